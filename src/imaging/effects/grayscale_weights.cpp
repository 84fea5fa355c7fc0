/*
 * Maps a formula number to red, green and blue weights by starting from one default set and
 * overwriting it for each listed case.
 */
#include "imaging/effects/grayscale_weights.h"

namespace zx::imaging {

void GetGrayscaleWeights(int formula, float& redWeight, float& greenWeight, float& blueWeight) {
    struct Weights {
        float red, green, blue;
    };
    // Formula 0 and every unlisted value, including negatives other than -1, keep this set.
    Weights w{0.299f, 0.587f, 0.114f};
    switch (formula) {
        case -1:
            // Every other set sums to 1; this one sums to 3.
            w = {1.0f, 1.0f, 1.0f};
            break;
        case 1:
            w = {0.213f, 0.715f, 0.072f};
            break;
        case 2:
            w = {0.333f, 0.334f, 0.333f};
            break;
        case 3:
            w = {0.8f, 0.1f, 0.1f};
            break;
        case 4:
            w = {0.1f, 0.8f, 0.1f};
            break;
        case 5:
            w = {0.1f, 0.1f, 0.8f};
            break;
        case 6:
            w = {0.45f, 0.45f, 0.1f};
            break;
        case 7:
            w = {0.1f, 0.45f, 0.45f};
            break;
        default:
            break;
    }
    redWeight = w.red;
    greenWeight = w.green;
    blueWeight = w.blue;
}

}  // namespace zx::imaging
