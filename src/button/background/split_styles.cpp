// Styles made of gradients alone: the two-part split (7, 19), the plain gradient (12), the
// gradient that turns at a point of the width (13), four-corner quadrants (18) and rectangle
// (20), and the band and wave modes (21 to 24).
#include "button/background/background_styles.h"
#include "drawing/color_helpers.h"

namespace zx::button::styles {

using drawing::MixColors;
using drawing::ShiftColor;

void Style7(BackgroundCanvas& c) {
    // Over and down soften the extra colours towards the state's own.
    const bool lit = c.state != 0;
    const ColorValue top = lit ? MixColors(c.C1, c.E1) : c.E1;
    const ColorValue bottom = lit ? MixColors(c.C2, c.E2) : c.E2;
    c.Grad(0, 0, c.W, c.T, top, c.C1, 1);
    c.Grad(0, c.T, c.W, c.H, c.C2, bottom, 1);
}

void Style12(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, c.C1, c.C2, 1);
}

void Style13(BackgroundCanvas& c) {
    // The split is a share of the width here.
    const double right = c.W - c.S * c.W / 100;
    const double left = c.W - right;
    c.Corners(0, 0, left, c.H, c.C1, c.C2, c.C1, c.C2);
    c.Corners(left, 0, right, c.H, c.C2, c.C1, c.C2, c.C1);
}

void Style18(BackgroundCanvas& c) {
    const ColorValue dark1 = ShiftColor(c.C1, -50), light1 = ShiftColor(c.C1, 50);
    const ColorValue dark2 = ShiftColor(c.C2, -50), light2 = ShiftColor(c.C2, 50);
    const double half = c.W / 2;
    c.Corners(0, 0, half, c.T, dark2, dark1, light1, light2);
    c.Corners(half, 0, half, c.T, dark1, dark2, light2, light1);
    c.Corners(0, c.T, half, c.D, light1, light2, dark2, dark1);
    c.Corners(half, c.T, half, c.D, light2, light1, dark1, dark2);
}

void Style19(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.T, c.E1, c.C1, 1);
    c.Grad(0, c.T, c.W, c.H, c.C2, c.E2, 1);
    c.Line(0, c.T - 1, c.W, c.T - 1, drawing::ShiftColorRGB(c.C1, -23, -17, -9));
}

void Style20(BackgroundCanvas& c) {
    c.Corners(0, 0, c.W, c.H, c.E1, c.C1, c.C2, c.E2);
}

void Style21(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, c.C1, c.C2, 3);
}

void Style22(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, c.C1, c.C2, 4);
}

void Style23(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, c.C1, c.C2, 5);
}

void Style24(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, c.C1, c.C2, 6);
}

}  // namespace zx::button::styles
