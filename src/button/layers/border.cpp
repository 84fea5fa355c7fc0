// The border: one of five outlines of the button's shape, drawn with the anti-aliased rounded
// rectangle. Styles 1 to 3 set the work picture's line width to the border size, and it stays
// so for the layers after; styles 4 and 5 draw with whatever width the picture has.
#include <cmath>

#include "button/core/color_channels.h"
#include "button/engine/button_engine.h"
#include "button/layers/ring_loop.h"
#include "button/layers/shape_corners.h"
#include "drawing/color_helpers.h"
#include "drawing/round_rect.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"

namespace zx::button {

using host::Require;

namespace {

std::int32_t coord(double v) {
    return Require(host::CheckedRoundToInt32(v));
}

// The colours of the rings: ring 0 in colour 2, ring `size` in colour 1, evenly between. A size
// of 0 is a division by zero and fails.
class RingColours {
  public:
    RingColours(ColorValue colour1, ColorValue colour2, double size) {
        const Channels a = ChannelsOf(colour1), b = ChannelsOf(colour2);
        const int from[3] = {a.red, a.green, a.blue}, to[3] = {b.red, b.green, b.blue};
        for (int c = 0; c < 3; ++c) {
            const double step =
                Require(host::CheckedDivide(std::fabs(double(to[c] - from[c])), size));
            step_[c] = from[c] < to[c] ? -step : step;
            base_[c] = to[c];
        }
    }
    ColorValue at(double ring) const {
        int v[3];
        for (int c = 0; c < 3; ++c)
            v[c] = drawing::ClampByte(coord(base_[c] + ring * step_[c]));
        return ColorValue(gdi::RGB(v[0], v[1], v[2]));
    }

  private:
    double base_[3] = {}, step_[3] = {};
};

}  // namespace

void ButtonEngine::DrawBorder() {
    const double w = pic_.ScaleWidth();
    double h = pic_.ScaleHeight();
    const std::int32_t shape = f_.ButtonShape;
    CornerSize corner;
    if (shape != 0) {
        const CornerSize round = RoundSizes(f_);
        corner = ShapeCorners(shape, f_.RoundSizeAuto, round.width, round.height, w, h);
    }
    // A rounded top: the bottom edge falls below the picture and the outline stays open there.
    if (shape == 3) h += 10;
    const std::int32_t cw = coord(corner.width), ch = coord(corner.height);
    const double size = f_.BorderSize;

    const auto outline = [&](double left, double top, double right, double bottom, ColorValue c) {
        drawing::DrawRoundRect(pic_, coord(left), coord(top), coord(right), coord(bottom), cw, ch,
                               c, false);
    };
    // The platform refuses a pen below 1 or past its widest.
    const auto takeLineWidth = [&] {
        const std::int32_t width = coord(size);
        Require(width >= 1 && width <= gdi::kMaxPenWidth);
        pic_.SetDrawWidth(width);
    };
    const auto eachRing = [&](double reach, auto&& draw) {
        const RingColours rings(f_.BorderColor1, f_.BorderColor2, size);
        for (double i = FirstRing(size, reach); i >= 0; i -= 1) {
            const ColorValue colour = rings.at(i);
            pic_.SetForeColor(gdi::OLE_COLOR(colour));
            draw(i, colour);
        }
    };

    // The bands of styles 4 and 5 draw with the picture's own pen.
    const double bandReach = BandRingReach(w, h, pic_.DrawWidth());

    switch (f_.BorderStyle) {
        case 1:
            takeLineWidth();
            outline(0, 0, w, h, f_.BorderColor1);
            break;
        case 2:
            takeLineWidth();
            eachRing(FilledRingReach(w, h, cw, ch), [&](double i, ColorValue colour) {
                outline(i, i, w - i, h - i, colour);
                // Once more with the picture's own pen and brush.
                gdi::RoundRect(pic_.hDC(), coord(i), coord(i), coord(w - i), coord(h - i), cw, ch);
            });
            break;
        case 3:
            takeLineWidth();
            outline(size, size, w - size, h - size, f_.BorderColor2);
            outline(0, 0, w, h, f_.BorderColor1);
            break;
        case 4:
            // Each band straddles its edge, given right to left.
            eachRing(bandReach, [&](double i, ColorValue colour) {
                outline(i, 0, -i, h, colour);
                outline(w + i, 0, w - i, h, colour);
            });
            break;
        case 5:
            eachRing(bandReach, [&](double i, ColorValue colour) {
                outline(0, i, w, -i, colour);
                outline(0, h + i, w, h - i, colour);
            });
            break;
        default:
            break;
    }
}

}  // namespace zx::button
