// Styles drawn with lines and shapes over a gradient: the inset gradient (0), the nested frames
// (1), lightened rows with dark frames (2), the rounded ramp under the top edge (6), and the
// edge lines over a linear (9) or radial (16) gradient.
#include <algorithm>
#include <array>
#include <cmath>

#include "button/background/background_styles.h"
#include "button/core/color_channels.h"
#include "button/core/draw_bounds.h"
#include "drawing/color_helpers.h"
#include "platform/gdi/color.h"
#include "platform/gdi/draw.h"
#include "platform/host/picture_box.h"

namespace zx::button::styles {

namespace {

using drawing::ClampByte;
using drawing::MixColors;
using drawing::ShiftColor;

// A ramp of plain colours from `from`, one `step` per channel (red, green, blue) at a time.
struct ChannelRamp {
    Channels from;
    std::array<double, 3> step;

    // The colour `i` steps along, each channel rounded and limited to a byte.
    ColorValue at(double i) const {
        return ColorValue(gdi::RGB(ClampByte(Whole(from.red + i * step[0])),
                                   ClampByte(Whole(from.green + i * step[1])),
                                   ClampByte(Whole(from.blue + i * step[2]))));
    }
};

// From `from` towards `to` in `count` steps; a count of 0 ends the background.
ChannelRamp RampBetween(ColorValue from, ColorValue to, double count) {
    const Channels a = ChannelsOf(from), b = ChannelsOf(to);
    return ChannelRamp{a,
                       {Quotient(b.red - a.red, count), Quotient(b.green - a.green, count),
                        Quotient(b.blue - a.blue, count)}};
}

void EdgeLines(BackgroundCanvas& c) {
    c.Line(3, 0, 3, c.H, ShiftColor(c.C1, 65));
    c.Line(c.W - 3, 0, c.W - 3, c.H, ShiftColor(c.C1, 65));
    c.Line(0, 2, c.W, 2, ShiftColor(c.C1, 142));
    c.Line(0, c.H - 2, c.W, c.H - 2, c.C1);
}

}  // namespace

void Style0(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, c.C1, c.C1, 1);
    c.Grad(c.B, c.B, c.W - c.B, c.H * 3 / 5, c.C2, c.C1, 1);
}

void Style1(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, c.C1, c.C1, 1);
    // The split size counts the frames here: C2 at the edge, C1 at inset S.
    const ChannelRamp ramp = RampBetween(c.C2, c.C1, c.S);
    // Frames S down to 0; one further in than the picture reaches lies wholly outside it. A pen
    // wider than twice the picture's diagonal paints all of the picture from the first pixel of
    // frame 0, its corner: the frames before are painted over, and only frame 0 is drawn.
    const bool penCoversPicture = c.pic.DrawWidth() > PenWidthCoveringPicture(c.W, c.H);
    const std::int32_t frames = BoundedCount(c.S + 1, penCoversPicture ? 1 : c.Reach());
    for (std::int32_t n = frames - 1; n >= 0; --n) {
        const double i = double(n);
        const ColorValue colour = ramp.at(i);
        c.Line(i, i, i, c.H - i, colour);
        c.Line(i, i, c.W - i, i, colour);
        c.Line(c.W - i, i, c.W - i, c.H - i, colour);
        c.Line(i, c.H - i, c.W + 1 - i, c.H - i, colour);
    }
}

void Style2(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, c.C1, c.C2, 1);
    for (int i = 1; i <= 10; ++i)
        c.Line(0, i + 1, c.W, i + 1, ShiftColor(c.C1, 30 - 3 * i));
    for (int i = 10; i >= 1; --i)
        c.Line(0, c.H - 1 - i, c.W, c.H - 1 - i, ShiftColor(c.C1, 30 - 3 * i));
    for (int i = 1; i <= 3; ++i)
        c.Box(i, i + 1, c.W - i, c.H - 1 - i,
              ShiftColor(MixColors(c.E1, c.C1), -(i - 5) * (i - 5)));
}

void Style6(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, c.C1, c.C2, 1);
    // The colour the ramp ends in is sampled 13 rows below the lower part's height: on a low
    // button that point is outside the picture, and the -1 read there mixes in as red.
    const ColorValue sample = c.pic.Point(float(c.W / 2), float(c.D + 13));
    const ChannelRamp ramp = RampBetween(c.E1, MixColors(sample, c.E2), c.D);

    c.pic.SetFillStyle(host::vbFSSolid);
    // Rounded rectangles from row i down to row D: one that starts below the picture shows
    // nothing, so the loop stops there; the pen and fill still end in the ramp's last colour.
    const std::int64_t shown = LastStep(1, c.D, c.Reach());
    for (std::int64_t i = 1; i <= shown; ++i) {
        const ColorValue colour = ramp.at(double(i));
        c.pic.SetFillColor(gdi::OLE_COLOR(colour));
        c.pic.SetForeColor(gdi::OLE_COLOR(colour));
        gdi::RoundRect(c.pic.hDC(), 2, Whole(double(i)), Whole(c.W - 2), Whole(c.D),
                       Whole(c.RoundWidth), Whole(c.RoundHeight));
    }
    const std::int64_t last = LastStep(1, c.D, INT32_MAX);
    if (last > shown) {
        const ColorValue colour = ramp.at(double(last));
        c.pic.SetFillColor(gdi::OLE_COLOR(colour));
        c.pic.SetForeColor(gdi::OLE_COLOR(colour));
    }
    c.pic.SetFillStyle(host::vbFSTransparent);
}

void Style9(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, ShiftColor(c.C1, 142), c.C1, 1);
    EdgeLines(c);
}

void Style16(BackgroundCanvas& c) {
    c.Grad(0, 0, c.W, c.H, ShiftColor(c.C1, 142), c.C1, 1);
    // Circles out to the larger side from the middle of the top edge cover the whole picture,
    // and leave the pen 2 pixels wide for the lines and the layers after.
    c.Grad(c.W / 2, 2, c.W, c.H, ShiftColor(c.C1, 142), c.C1, 2);
    EdgeLines(c);
}

}  // namespace zx::button::styles
