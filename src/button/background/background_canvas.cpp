/*
 * Implements the canvas's drawing words on the work picture: each takes floating-point coordinates
 * and amounts, turns them into whole numbers with Whole, and hands them to a gradient, blend,
 * brightening or line routine. Whole, Quotient and every routine result pass through
 * host::Require, so the first impossible value or failing routine raises StepFailure and ends the
 * recipe. The sizes W, H, T and D are read once, when the canvas is built.
 */
#include "button/background/background_canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "button/core/draw_bounds.h"
#include "button/gradient/four_corner_gradient.h"
#include "button/gradient/gradient_painter.h"
#include "drawing/picture_adjust.h"
#include "platform/host/picture_box.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"

namespace zx::button {

std::int32_t Whole(double v) {
    return host::Require(host::CheckedRoundToInt32(v));
}

double Quotient(double a, double b) {
    return host::Require(host::CheckedDivide(a, b));
}

std::int64_t LastStep(std::int64_t first, double bound, std::int32_t limit) {
    const std::int32_t steps = BoundedCount(std::floor(bound) - double(first) + 1, limit);
    return first - 1 + std::max(steps, 0);
}

// Taken from the picture's scale size at construction: with H = 40 and S = 50, T is 20 and D is
// 20.
BackgroundCanvas::BackgroundCanvas(host::PictureBox& picture, const BackgroundInputs& in,
                                   StripBlend blend)
    : pic(picture),
      state(in.state),
      C1(in.C1),
      C2(in.C2),
      E1(in.E1),
      E2(in.E2),
      S(in.S),
      B(in.B),
      RoundWidth(in.RoundWidth),
      RoundHeight(in.RoundHeight),
      W(picture.ScaleWidth()),
      H(picture.ScaleHeight()),
      T(in.S * H / 100.0),
      D(H - T),
      blendSize_(in.blendSize),
      blend_(std::move(blend)) {}

// A pen of width w can still mark pixels about w past the edge, hence the pen width added to
// Extent.
std::int32_t BackgroundCanvas::Reach() const {
    return Extent() + pic.DrawWidth();
}

std::int32_t BackgroundCanvas::Extent() const {
    return std::int32_t(std::max(W, H)) + 2;
}

// All four coordinates are rounded before the gradient runs, so one with no whole number fails
// with nothing painted.
void BackgroundCanvas::Grad(double x1, double y1, double x2, double y2, ColorValue a, ColorValue b,
                            std::int32_t mode) {
    host::Require(PaintButtonGradient(pic, Whole(x1), Whole(y1), Whole(x2), Whole(y2), a, b, mode,
                                      blendSize_));
}

void BackgroundCanvas::Corners(double x, double y, double w, double h, ColorValue tl, ColorValue tr,
                               ColorValue bl, ColorValue br) {
    host::Require(FourCornerGradient(pic.hDC(), Whole(x), Whole(y), Whole(w), Whole(h), tl, tr, bl,
                                     br, blendSize_));
}

// Both strips are rounded first; any failure comes before the blend touches the picture.
void BackgroundCanvas::Blend(double xd, double yd, double wd, double hd, double xs, double ys,
                             double ws, double hs, double a) {
    const Strip to{Whole(xd), Whole(yd), Whole(wd), Whole(hd)};
    const Strip from{Whole(xs), Whole(ys), Whole(ws), Whole(hs)};
    blend_(to, from, Whole(a));
}

void BackgroundCanvas::Bright(double n, double x, double y, double w, double h) {
    const std::int32_t amount = Whole(n), left = Whole(x), top = Whole(y);
    const std::int32_t width = Whole(w), height = Whole(h);
    // A band that rounds to no rows or columns changes nothing; the loops of bands run up to the
    // picture's size, and most of a large split's bands are such.
    if (width == 0 || height == 0) return;
    host::Require(drawing::BrightenArea(pic, amount, left, top, width, height));
}

// Coordinates go to the picture as floats, unrounded and unchecked, so lines never raise
// StepFailure.
void BackgroundCanvas::Line(double x1, double y1, double x2, double y2, ColorValue c) {
    pic.Line(float(x1), float(y1), float(x2), float(y2), gdi::OLE_COLOR(c));
}

void BackgroundCanvas::Box(double x1, double y1, double x2, double y2, ColorValue c) {
    pic.Line(float(x1), float(y1), float(x2), float(y2), gdi::OLE_COLOR(c), host::LineForm::Box);
}

// i = 15 gives alpha 0, so the first strip adds nothing; the alphas rise to 108 at i = 1.
void BackgroundCanvas::Highlight(bool fromBottom) {
    for (int i = 15; i >= 1; --i) {
        // In this order of operations, so that 15 - 1 gives 0.55 x 196 = 107.8, alpha 108.
        const double alpha = (15 - i) * 0.55 * (15 - i);
        Blend(0, fromBottom ? H - i : i, W, 2, 0, 3 * H / 4, W, 2, alpha);
    }
}

}  // namespace zx::button
