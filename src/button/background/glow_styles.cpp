// Styles lit by blending strips of the picture onto itself: a C2 glow rising to the middle of
// the lower edge, highlights from the bottom or under the top, light streaks (3), a layered
// upper gradient (10, 11) and a band pattern over the turning gradient (14).
#include <cmath>

#include "button/background/background_styles.h"
#include "drawing/color_helpers.h"
#include "platform/host/random.h"

namespace zx::button::styles {

namespace {

using drawing::MixColors;
using drawing::ShiftColor;

// C1 over rows y..y + h, with C2 growing towards the middle of the lower edge.
void BottomGlow(BackgroundCanvas& c, double y, double h) {
    c.Corners(0, y, c.W / 2, h, c.C1, c.C1, c.C1, c.C2);
    c.Corners(c.W / 2, y, c.W / 2, h, c.C1, c.C1, c.C2, c.C1);
}

}  // namespace

void Style3(BackgroundCanvas& c) {
    const ColorValue mid = MixColors(c.C1, c.C2), light = ShiftColor(c.C2, 100);
    c.Grad(0, 0, c.W, 10, light, mid, 1);
    c.Grad(0, c.H - 10, c.W, c.H, mid, light, 1);
    BottomGlow(c, 10, c.H - 20);
    c.Highlight(true);
    // Streaks: the ten columns at either edge stretched over 5 i columns at every tenth of the
    // width, at a random strength that grows with i.
    for (int i = 0; i <= 10; ++i) {
        const double left = host::Rnd();
        c.Blend(i * c.W / 10, 0, 5 * i, c.H, 0, 0, 10, c.H, left * i * i / 5);
        const double right = host::Rnd();
        c.Blend(c.W - i * c.W / 10, 0, 5 * i, c.H, c.W - 10, 0, 10, c.H, right * i * i / 5);
    }
}

void Style10(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.T, ShiftColor(c.C1, 100), c.C1, 1);
    c.Grad(0, c.T, c.W, c.H, c.C2, ShiftColor(c.C2, 60), 1);
    const double half = c.W / 2;
    const ColorValue shine = ShiftColor(c.C1, 60);
    c.Corners(0, 0, half, c.D, shine, c.E1, c.C1, c.C1);
    c.Corners(half, 0, half, c.D, c.E1, shine, c.C1, c.C1);
    const ColorValue edge = ShiftColor(c.C2, 30), rim = ShiftColor(c.C2, 50);
    c.Corners(0, c.H - c.D / 2, half, c.D / 2, edge, edge, rim, c.E2);
    c.Corners(half, c.H - c.D / 2, half, c.D / 2, edge, edge, c.E2, rim);
    c.Highlight(true);
}

void Style11(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.T, ShiftColor(c.C2, 100), MixColors(c.C1, c.C2), 1);
    BottomGlow(c, c.T, c.D);
    c.Highlight(true);
}

void Style14(BackgroundCanvas& c) {
    Style13(c);
    // Rows from the bottom up, each lit by the strip three quarters down, least in the middle.
    const std::int64_t last = LastStep(0, c.H, c.Extent());
    for (std::int64_t i = 0; i <= last; ++i) {
        const double fromMiddle = std::fabs(double(i) - c.H / 2);
        const double alpha = drawing::ScaleRange(Whole(fromMiddle), 0, Whole(c.H), 100, 255);
        c.Blend(0, c.H - double(i), c.W, 2, 0, 3 * c.H / 4, c.W, 2, alpha);
    }
}

void Style15(BackgroundCanvas& c) {
    BottomGlow(c, 0, c.H);
    // Row 1 spread over the rows down to the lower part's height; below the picture a blend
    // lands nowhere, so the loop stops there.
    const std::int64_t last = LastStep(1, c.D, c.Extent());
    for (std::int64_t i = 1; i <= last; ++i)
        c.Blend(0, double(i), c.W, 2, 0, 1, c.W, 1, c.D + 100);
    c.Highlight(false);
}

}  // namespace zx::button::styles
