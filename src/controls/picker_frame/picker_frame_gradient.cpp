// The frame's background gradient, drawn line by line (or circle by circle) over the whole
// surface with the surface's current pen width:
//   0 horizontal, 1 vertical: W + 1 columns or H + 1 rows, each channel moving from colour 1 by a
//     fixed step, held to 0..255. At Gradients2ize 3 colour 2 is reached at the far edge; more
//     reaches it sooner and runs on until the channel stops at 0 or 255; less stops short.
//   2 radial: the same along the radius, circles of pen width 2 around the centre, out to the
//     larger side, so the corners are covered.
//   3, 4 stripes across the rows or the columns: a ramp from colour 1 toward colour 2 that starts
//     again every Gradients2ize pixels.
//   any other type: nothing.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "controls/common/clamp_byte.h"
#include "controls/picker_frame/nimbi_frame_ncp.h"
#include "platform/gdi/types.h"
#include "platform/host/rounding.h"
#include "platform/host/user_control.h"

namespace zx::controls {

namespace {

struct Channels {
    std::int32_t k[3];
};

// Red, green and blue, taken apart as the rest of the program does (division toward zero), so
// an untranslated system colour comes apart by the same rule.
Channels channelsOf(ColorValue c) {
    return Channels{{c & 255, (c / 256) & 255, (c / 65536) & 255}};
}

// Each channel to the nearest whole number, halves to even.
gdi::COLORREF colourOf(const double (&channel)[3]) {
    std::int32_t v[3];
    for (int i = 0; i < 3; ++i)
        v[i] = std::clamp(host::RoundToInt32(channel[i]), 0, 255);
    return gdi::RGB(v[0], v[1], v[2]);
}

// The change per pixel that takes colour 1 to colour 2 over `extent` pixels; the steep types
// scale it by size / 3 (in that order of operations, which decides the halves rounded later).
void stepsOf(const Channels& c1, const Channels& c2, double extent, const float* size,
             double (&step)[3]) {
    for (int i = 0; i < 3; ++i) {
        double s = double(std::abs(c2.k[i] - c1.k[i])) / extent;
        if (size) s = s * double(*size) / 3;
        step[i] = c2.k[i] < c1.k[i] ? -s : s;
    }
}

// Where in its stripe a line lies: round(at * extent / size) modulo round(extent), always in
// 0 .. round(extent) - 1 so that every line stays between colour 1 and colour 2, whatever the
// sign of the size. A position that is no finite number starts a stripe.
double stripePhase(double at, double extent, float size) {
    const double position = host::RoundHalfEven(at * extent / double(size));
    const double period = host::RoundHalfEven(extent);
    if (!std::isfinite(position) || period <= 0) return 0;
    double phase = std::fmod(position, period);
    if (phase < 0) phase += period;
    return phase;
}

}  // namespace

float NimbiFrameNCP::ClampByte(float value) { return float(controls::ClampByte(double(value))); }

void NimbiFrameNCP::PaintGradient(ColorValue colour1, ColorValue colour2,
                                  std::int32_t gradientType) {
    host::UserControl& s = Surface();
    const double W = s.ScaleWidth(), H = s.ScaleHeight();
    const Channels c1 = channelsOf(colour1), c2 = channelsOf(colour2);
    // A stored 0 never went through the setter, which would have made it 1.
    const float size = f_.Gradients2ize == 0 ? 1.0f : f_.Gradients2ize;
    double step[3];

    // One line or circle at distance `at` from colour 1, with clamped channels.
    const auto steepColour = [&](double at) {
        double channel[3];
        for (int i = 0; i < 3; ++i)
            channel[i] = ClampByte(float(c1.k[i] + at * step[i]));
        return colourOf(channel);
    };
    const auto stripeColour = [&](double phase) {
        double channel[3];
        for (int i = 0; i < 3; ++i)
            channel[i] = c1.k[i] + phase * step[i];
        return colourOf(channel);
    };

    switch (gradientType) {
        case 0:
            stepsOf(c1, c2, W, &size, step);
            for (double x = 0; x <= W; ++x)
                s.Line(float(x), 0, float(x), float(H), steepColour(x));
            break;
        case 1:
            stepsOf(c1, c2, H, &size, step);
            for (double y = 0; y <= H; ++y)
                s.Line(0, float(y), float(W), float(y), steepColour(y));
            break;
        case 2: {
            const double E = host::RoundHalfEven(H > W ? H : W);
            stepsOf(c1, c2, E, &size, step);
            s.SetDrawWidth(2);
            for (double r = 0; r <= E; ++r)
                s.Circle(float(W / 2), float(H / 2), float(r), steepColour(r));
            break;
        }
        case 3:
            stepsOf(c1, c2, H, nullptr, step);
            for (double y = 0; y <= H; ++y)
                s.Line(0, float(y), float(W), float(y), stripeColour(stripePhase(y, H, size)));
            break;
        case 4:
            stepsOf(c1, c2, W, nullptr, step);
            for (double x = 0; x <= W; ++x)
                s.Line(float(x), 0, float(x), float(H), stripeColour(stripePhase(x, W, size)));
            break;
        default:
            break;
    }
}

}  // namespace zx::controls
