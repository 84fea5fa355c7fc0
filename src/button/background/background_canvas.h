// What the background recipes draw with: the state's colours and the sizes derived from the
// button, and the few drawing words every recipe is written in (gradients, four-corner
// gradients, strip blends, brightening, lines and box outlines, the highlight), all on the
// work picture.
//
// Coordinates and amounts are worked out in floating point and turned into whole numbers
// (halves to even) only where a routine takes one. A step that cannot be done (a value with no
// 32-bit whole number, a division by zero, a failing gradient, a missing image-adjustment
// library) raises host::StepFailure: the background ends there, keeping what it drew, and the
// painter that called it goes on. DrawBackground holds the guard.
#pragma once

#include <cstdint>
#include <functional>

#include "drawing/color_helpers.h"

namespace zx::host {
class PictureBox;
}

namespace zx::button {

using drawing::ColorValue;

// A rectangle of the work picture as a blend takes it.
struct Strip {
    std::int32_t x = 0, y = 0, w = 0, h = 0;
};

// Copies `from` onto `to` of the work picture with constant alpha and the per-pixel flag set;
// on the button's pictures, whose alpha bytes are 0, that adds alpha / 255 of the source.
using StripBlend = std::function<void(Strip to, Strip from, std::int32_t alpha)>;

// The button's values one background is painted from.
struct BackgroundInputs {
    std::int32_t state = 0;
    ColorValue C1 = 0, C2 = 0, E1 = 0, E2 = 0;  // translated from system colours
    double S = 50;                              // ButtonColorSplitSize
    double B = 1;                               // BorderSize: the inset of styles 0, 4 and 5
    double RoundWidth = 5, RoundHeight = 5;
    std::int32_t blendSize = 1;  // ButtonColorBlendSize
};

// The whole number nearest to `v`, halves to even; a StepFailure when there is none in 32 bits.
std::int32_t Whole(double v);

// A / b; a StepFailure for a zero divisor.
double Quotient(double a, double b);

// The last value a loop counter from `first` takes on its way up to the fractional `bound`
// (first - 1 when it takes none), limited so that the loop runs at most `limit` times.
std::int64_t LastStep(std::int64_t first, double bound, std::int32_t limit);

class BackgroundCanvas {
  public:
    BackgroundCanvas(host::PictureBox& pic, const BackgroundInputs& in, StripBlend blend);

    host::PictureBox& pic;
    std::int32_t state;
    ColorValue C1, C2, E1, E2;
    double S, B, RoundWidth, RoundHeight;
    // The picture's inner size; the split: T = S * H / 100 the upper part, D = H - T the lower.
    double W, H, T, D;

    // How far past the picture a line or rectangle of the current pen can still touch it: the
    // bound of loops of lines and shapes whose later steps would draw only outside the picture.
    std::int32_t Reach() const;
    // The same for blends and brightening, which use no pen: the picture's larger side and the
    // 2-row strips' height.
    std::int32_t Extent() const;

    // PaintButtonGradient over (x1, y1)-(x2, y2), colour a at the start, b at the end, mode m.
    void Grad(double x1, double y1, double x2, double y2, ColorValue a, ColorValue b,
              std::int32_t mode);
    // FourCornerGradient over (x, y, w, h): top-left, top-right, bottom-left, bottom-right.
    void Corners(double x, double y, double w, double h, ColorValue tl, ColorValue tr,
                 ColorValue bl, ColorValue br);
    // The strip (xs, ys, ws, hs) blended onto (xd, yd, wd, hd) with constant alpha `a`.
    void Blend(double xd, double yd, double wd, double hd, double xs, double ys, double ws,
               double hs, double a);
    // BrightenArea of (x, y, w, h) by `n` (positive lightens); nothing when w or h rounds to 0.
    void Bright(double n, double x, double y, double w, double h);
    // A line, and the outline of a box, in colour c with the picture's pen.
    void Line(double x1, double y1, double x2, double y2, ColorValue c);
    void Box(double x1, double y1, double x2, double y2, ColorValue c);
    // Fifteen 2-row strips taken from three quarters down, blended with rising alphas onto the
    // rows H - i (from the bottom edge up) or i (down from the top edge), i = 15 down to 1.
    void Highlight(bool fromBottom);

  private:
    std::int32_t blendSize_;
    StripBlend blend_;
};

}  // namespace zx::button
