// Styles finished by brightening or darkening parts of the picture: stacks of brightened bands
// (4, 5), a lens of lightened lines near the top (8) and darkened edges (17).
#include <cmath>

#include "button/background/background_styles.h"
#include "drawing/color_helpers.h"

namespace zx::button::styles {

namespace {

using drawing::MixColors;

// Nested bands under the top inset and above the bottom one, brightened most where they
// overlap: a quarter of the split size of them, each one taller and brightened less. With
// `narrowing` each band is also a quarter pixel further in at either side.
void BrightBands(BackgroundCanvas& c, bool narrowing) {
    const double count = c.S / 4;
    // Loaded split sizes can ask for more bands than the picture has pixels.
    const std::int64_t last = LastStep(1, count, c.Extent());
    for (std::int64_t step = 1; step <= last; ++step) {
        const double i = double(step);
        const double n = count - i;
        const double x = narrowing ? c.B + i / 4 : c.B;
        const double w = narrowing ? c.W - 2 * c.B - i / 2 : c.W - 2 * c.B;
        const double h = i * c.H / (c.S + 1);
        c.Bright(n, x, c.B, w, h);
        c.Bright(n, x, c.H - c.B - i, w, h);
    }
}

}  // namespace

void Style4(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H / 2, MixColors(c.E1, c.C1), c.C1, 1);
    c.Grad(0, c.H / 2, c.W, c.H, c.C2, MixColors(c.E2, c.C2), 1);
    BrightBands(c, false);
}

void Style5(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, c.C1, c.C2, 1);
    BrightBands(c, true);
}

void Style8(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, c.C1, c.C2, 1);
    // Lines inset along a cosine, least in the middle of the lens, lightened less the lower
    // they lie.
    const ColorValue mid = MixColors(c.C1, c.C2);
    const double q = c.H / 6;
    const std::int64_t last = LastStep(0, c.H / 3, c.Reach());
    for (std::int64_t step = 0; step <= last; ++step) {
        const double i = double(step);
        const double x = 18 - 10 * std::cos(Quotient(i - q, q));
        c.Line(x, i + 5, c.W - x, i + 5, drawing::ShiftColor(mid, Whole(c.H + c.D - 4 * i)));
    }
}

void Style17(BackgroundCanvas& c) {
    Style7(c);
    // Nested strips along the edges: the bottom, left and right darkened a little, the top more.
    for (int step = 0; step <= 12; ++step) {
        const double i = step;
        const double n = -(6 - i / 2) * (6 - i / 2) / 4;
        const double m = -(12 - i) * (12 - i) / 4;
        c.Bright(n, 0, c.H - i, c.W, i);
        c.Bright(n, 0, 0, i, c.H);
        c.Bright(n, c.W - i, 0, i, c.H);
        c.Bright(m, 0, 0, c.W, i);
    }
}

}  // namespace zx::button::styles
