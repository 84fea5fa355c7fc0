// The drop-down arrow: a small filled triangle drawn line by line, and for the four edge
// positions two separator lines that mark the arrow's own click zone. The lines take the work
// picture's current line width, so after a thick border they are thick too. The centre and the
// zone boundary stay in the button between draws.
#include <algorithm>
#include <cmath>

#include "button/engine/button_engine.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"

namespace zx::button {

using host::Require;

namespace {

float coord(double v) {
    return float(Require(host::CheckedRoundToInt32(v)));
}

}  // namespace

void ButtonEngine::DrawArrow() {
    const double w = pic_.ScaleWidth(), h = pic_.ScaleHeight();
    const std::int32_t halfW = host::RoundToInt32(w) / 2, halfH = host::RoundToInt32(h) / 2;
    const double s = f_.ArrowSize;

    // Two separators, each in the colour found under a point just before it is drawn: one
    // from `a` to `b`, the next one pixel further along `step`.
    const auto separators = [&](double ax, double ay, double bx, double by, double dx, double dy) {
        const auto line = [&](double offsetX, double offsetY, double px, double py) {
            const std::int32_t colour = pic_.Point(float(px), float(py));
            pic_.Line(coord(ax + offsetX), coord(ay + offsetY), coord(bx + offsetX),
                      coord(by + offsetY), gdi::OLE_COLOR(colour));
        };
        line(0, 0, w / 2, h / 2);
        line(dx, dy, w / 4, h / 4);
    };
    const bool split = f_.ArrowSplit;
    switch (f_.ArrowPosition) {
        case 0:
            s_.ArrowCenterX = w - 2 * s;
            s_.ArrowCenterY = halfH;
            if (split) {
                separators(w - 4 * s, 0, w - 4 * s, h, 1, 0);
                s_.ArrowSplitPosition = float(w - 4 * s);
            }
            break;
        case 1:
            s_.ArrowCenterX = 2 * s;
            s_.ArrowCenterY = halfH;
            if (split) {
                separators(4 * s, 0, 4 * s, h, 1, 0);
                s_.ArrowSplitPosition = float(4 * s);
            }
            break;
        case 2:
            s_.ArrowCenterX = halfW;
            s_.ArrowCenterY = h - s - 5;
            if (split) {
                separators(0, h - s - 10, w, h - s - 10, 0, 1);
                s_.ArrowSplitPosition = float(h - s - 10);
            }
            break;
        case 3:
            s_.ArrowCenterX = halfW;
            s_.ArrowCenterY = s + 5;
            if (split) {
                separators(0, s + 10, w, s + 10, 0, 1);
                s_.ArrowSplitPosition = float(s + 10);
            }
            break;
        case 4:
            s_.ArrowCenterX = halfW;
            s_.ArrowCenterY = halfH;
            break;
        default:
            break;  // the centre stays where the last draw put it
    }

    // The triangle: one line for i = 0..s, from the tip to the base. Lines whose row (or
    // column) lies further than the pen off the picture draw nothing, so the loop runs only
    // over those that can show, however large a loaded size is.
    const double cx = s_.ArrowCenterX, cy = s_.ArrowCenterY;
    const double pen = pic_.DrawWidth();
    // The line of i sits at `base + sign * i` across the direction of the arrow.
    double base = 0, sign = 0, extent = 0;
    switch (f_.ArrowDirection) {
        case 0:
            base = cy + s, sign = -1, extent = h;
            break;
        case 1:
            base = cy - s, sign = 1, extent = h;
            break;
        case 2:
            base = cx + s, sign = -1, extent = w;
            break;
        case 3:
            base = cx - s, sign = 1, extent = w;
            break;
        default:
            return;
    }
    // Positions from -pen to extent + pen can show.
    const double lo = sign < 0 ? base - extent - pen : -pen - base;
    const double hi = sign < 0 ? base + pen : extent + pen - base;
    const double first = std::max(0.0, std::ceil(lo)),
                 last = std::min(std::floor(s), std::floor(hi));
    const gdi::OLE_COLOR colour = gdi::OLE_COLOR(f_.ArrowColor);
    // Counted in whole steps: at sizes where adding 1 is lost, the coordinates fail anyway.
    const double count = std::min(last - first + 1, extent + 2 * pen + 2);
    for (std::int64_t k = 0; k < count; ++k) {
        const double i = first + double(k);
        const double across = base + sign * i;
        if (f_.ArrowDirection <= 1)
            pic_.Line(coord(cx - i), coord(across), coord(cx + i), coord(across), colour);
        else
            pic_.Line(coord(across), coord(cy - i), coord(across), coord(cy + i), colour);
    }
}

}  // namespace zx::button
