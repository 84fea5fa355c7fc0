#include "button/gradient/gradient_painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "button/core/checked_math.h"
#include "button/core/color_channels.h"
#include "drawing/color_helpers.h"
#include "platform/host/picture_box.h"
#include "platform/host/rounding.h"

namespace zx::button {

namespace {

using Triple = std::array<double, 3>;  // red, green, blue

Triple asTriple(Channels c) {
    return {double(c.red), double(c.green), double(c.blue)};
}

// |b - a| / n per channel, negated when b is below a; nothing for n = 0.
std::optional<Triple> stepsOver(const Triple& a, const Triple& b, double n) {
    Triple step{};
    for (int c = 0; c < 3; ++c) {
        const auto s = host::CheckedDivide(std::fabs(b[c] - a[c]), n);
        if (!s) return std::nullopt;
        step[c] = b[c] < a[c] ? -*s : *s;
    }
    return step;
}

// The gradient's direction: which coordinate the lines step along.
struct Axis {
    bool alongX;
    std::int32_t from, to;              // x1, x2 or y1, y2
    std::int32_t crossFrom, crossTo;    // the other pair: the lines' ends
    std::int64_t visibleLo, visibleHi;  // positions whose line can touch the picture
};

Axis axisOf(const host::PictureBox& pic, bool alongX, std::int32_t x1, std::int32_t y1,
            std::int32_t x2, std::int32_t y2) {
    // A line as wide as the pen reaches DrawWidth pixels past its position at the most.
    const std::int64_t reach = pic.DrawWidth() + 1;
    const std::int64_t size = std::int64_t(alongX ? pic.ScaleWidth() : pic.ScaleHeight());
    if (alongX) return Axis{true, x1, x2, y1, y2, -reach, size + reach};
    return Axis{false, y1, y2, x1, x2, -reach, size + reach};
}

void lineAt(host::PictureBox& pic, const Axis& axis, std::int64_t position, gdi::COLORREF colour) {
    const float p = float(position);
    if (axis.alongX)
        pic.Line(p, float(axis.crossFrom), p, float(axis.crossTo), colour);
    else
        pic.Line(float(axis.crossFrom), p, float(axis.crossTo), p, colour);
}

// Modes 0 and 1: each channel a + t * step rounded to 16 bits, no limit but the colour's.
std::optional<gdi::COLORREF> linearColour(const Triple& a, const Triple& step, std::int64_t t) {
    std::array<std::int32_t, 3> v{};
    for (int c = 0; c < 3; ++c) {
        const auto rounded = host::CheckedRoundToInt16(a[c] + double(t) * step[c]);
        if (!rounded) return std::nullopt;
        v[c] = *rounded;
    }
    return CheckedRGB(v[0], v[1], v[2]);
}

// Modes 2 to 6: each channel a + k * step rounded and limited to a byte.
std::optional<gdi::COLORREF> clampedColour(const Triple& a, const Triple& step, double k) {
    std::array<std::int32_t, 3> v{};
    for (int c = 0; c < 3; ++c) {
        const auto rounded = host::CheckedRoundToInt32(a[c] + k * step[c]);
        if (!rounded) return std::nullopt;
        v[c] = drawing::ClampByte(*rounded);
    }
    return CheckedRGB(v[0], v[1], v[2]);
}

bool linear(host::PictureBox& pic, const Axis& axis, const Triple& a, const Triple& b,
            std::int32_t blendSize) {
    const auto extent = CheckedSubtract(axis.to, axis.from);
    if (!extent || *extent == 0) return false;
    // A blend size of 0 spreads the ramp over an infinite span: every line is plain a.
    Triple step{};
    if (blendSize != 0) {
        const auto s = stepsOver(a, b, double(*extent) / double(blendSize));
        if (!s) return false;
        step = *s;
    }
    const std::int64_t last = *extent;
    if (last < 0) return true;  // the loop runs from x1 up to x2: no line

    // The channels move in straight lines from a, which is valid, so the lines that fail form
    // the tail of the range from the first failing one on.
    std::int64_t firstFailing = last + 1;
    if (!linearColour(a, step, last)) {
        std::int64_t good = 0, bad = last;
        while (bad - good > 1) {
            const std::int64_t mid = good + (bad - good) / 2;
            (linearColour(a, step, mid) ? good : bad) = mid;
        }
        firstFailing = bad;
    }
    const std::int64_t first = std::max<std::int64_t>(0, axis.visibleLo - axis.from);
    const std::int64_t end = std::min<std::int64_t>(firstFailing - 1, axis.visibleHi - axis.from);
    for (std::int64_t t = first; t <= end; ++t)
        lineAt(pic, axis, axis.from + t, *linearColour(a, step, t));
    return firstFailing > last;
}

bool radial(host::PictureBox& pic, std::int32_t x1, std::int32_t y1, const Triple& a,
            const Triple& b) {
    const double width = pic.ScaleWidth(), height = pic.ScaleHeight();
    const auto m = host::CheckedRoundToInt32(height > width ? height : width);
    if (!m) return false;
    const auto step = stepsOver(a, b, double(*m));
    if (!step) return false;
    pic.SetDrawWidth(2);
    for (std::int32_t r = 0; r <= *m; ++r) {
        const auto colour = clampedColour(a, *step, double(r));
        if (!colour) return false;
        pic.Circle(float(x1), float(y1), float(r), *colour);
    }
    return true;
}

// Modes 3 to 6: k from the absolute position of the line.
bool periodic(host::PictureBox& pic, const Axis& axis, const Triple& a, const Triple& b,
              std::int32_t blendSize, bool waves) {
    const auto length = CheckedSubtract(axis.to, axis.from);
    if (!length) return false;
    const double L = double(*length);
    const auto step = stepsOver(a, b, L + 1.0);
    if (!step) return false;
    if (axis.to < axis.from) return true;  // no line

    const std::int64_t first = std::max<std::int64_t>(axis.from, axis.visibleLo);
    const std::int64_t last = std::min<std::int64_t>(axis.to, axis.visibleHi);
    // The first line divides by the blend size (and the bands take the remainder by L), so a
    // zero there fails before anything is drawn, whether or not that line shows.
    if (blendSize == 0 || (!waves && *length == 0)) return false;
    for (std::int64_t p = first; p <= last; ++p) {
        double k = 0.0;
        if (waves) {
            const double angle = (L - double(p)) / double(blendSize);
            const auto rounded = host::CheckedRoundToInt32(std::fabs(std::cos(angle) * L));
            if (!rounded) return false;
            k = *rounded;
        } else {
            const auto band = CheckedMod(double(p) * L / double(blendSize), L);
            if (!band) return false;
            k = *band;
        }
        const auto colour = clampedColour(a, *step, k);
        if (!colour) return false;
        lineAt(pic, axis, p, *colour);
    }
    return true;
}

}  // namespace

bool PaintButtonGradient(host::PictureBox& picture, std::int32_t x1, std::int32_t y1,
                         std::int32_t x2, std::int32_t y2, std::int32_t colour1,
                         std::int32_t colour2, std::int32_t mode, std::int32_t blendSize) {
    const Triple a = asTriple(ChannelsOf(colour1)), b = asTriple(ChannelsOf(colour2));
    switch (mode) {
        case 0:
        case 1:
            return linear(picture, axisOf(picture, mode == 0, x1, y1, x2, y2), a, b, blendSize);
        case 2:
            return radial(picture, x1, y1, a, b);
        case 3:
        case 4:
            return periodic(picture, axisOf(picture, mode == 4, x1, y1, x2, y2), a, b, blendSize,
                            false);
        case 5:
        case 6:
            return periodic(picture, axisOf(picture, mode == 6, x1, y1, x2, y2), a, b, blendSize,
                            true);
        default:
            return true;
    }
}

}  // namespace zx::button
