// The weights of red, green and blue in a grey value: grey = red * redWeight +
// green * greenWeight + blue * blueWeight.
#pragma once

namespace zx::imaging {

// Formula -1 is "no grey" (all weights 1); 1 luminance of HD video, 2 an even mix, 3..7
// tinted mixes; 0 and every other value the luminance of standard video.
void GetGrayscaleWeights(int formula, float& redWeight, float& greenWeight, float& blueWeight);

}  // namespace zx::imaging
