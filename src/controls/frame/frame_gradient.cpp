/*
 * Paints the frame's background gradients. DrawGradient picks a style by type: types 0 to 4 step a
 * LinearRamp from colour1 toward colour2, drawing one surface line or circle per step, and type 5
 * hands the four corners to FillCornerGradient. That function builds a ColorRamp down each side
 * edge and one per row between the two edges' entries, sending each row to the device as a one-row
 * 24-bit DIB.
 */
#include "controls/frame/frame_gradient.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "controls/frame/frame_color.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/host/picture_box.h"
#include "platform/host/rounding.h"

namespace zx::controls {

namespace {

// The size of the surface selected into the DC; 0 x 0 when there is none.
gdi::SIZE surfaceSize(gdi::HDC hdc) {
    gdi::BITMAP bm;
    const gdi::HGDIOBJ bitmap = gdi::GetCurrentObject(hdc, gdi::OBJ_BITMAP);
    if (!bitmap || !gdi::GetObject(bitmap, sizeof bm, &bm)) return {};
    return gdi::SIZE{bm.bmWidth, bm.bmHeight};
}

// The value is from + step * i in double, rounded half to even, then clamped so extrapolated
// entries stay in a byte: from 10, step -2.5 and i 5 give -2.5, which rounds to -2 and clamps to
// 0.
std::uint8_t channelAt(std::uint8_t from, float step, std::int64_t i) {
    const double v = host::RoundHalfEven(double(step) * double(i) + double(from));
    return std::uint8_t(std::clamp(v, 0.0, 255.0));
}

// The remainder of whole-number division with both operands rounded first; the divisor is
// never 0 here.
std::int64_t wholeMod(double dividend, double divisor) {
    // Example: 10.5 and 4 round to 10 and 4, giving 2; C++ gives a negative dividend a negative
    // remainder, but the callers pass none.
    return std::int64_t(host::RoundHalfEven(dividend)) % std::int64_t(host::RoundHalfEven(divisor));
}

// Steps from colour1 toward colour2 over the extent, and the colour at position t.
class LinearRamp {
  public:
    LinearRamp(std::int32_t colour1, std::int32_t colour2, double extent) {
        const FrameChannels a = ChannelsOf(colour1), b = ChannelsOf(colour2);
        from_[0] = a.red, from_[1] = a.green, from_[2] = a.blue;
        const int to[3] = {b.red, b.green, b.blue};
        for (int c = 0; c < 3; ++c) {
            // |to - from| / extent, pointing toward colour2.
            const double step = std::fabs(double(to[c] - from_[c])) / extent;
            // Comparing sets the sign, so an equal channel gets step 0.
            step_[c] = to[c] < from_[c] ? -step : step;
        }
    }
    std::int32_t at(double t) const {
        float v[3];
        for (int c = 0; c < 3; ++c)
            v[c] = ClampByte(float(from_[c] + t * step_[c]));
        return std::int32_t(RgbOfChannels(v[0], v[1], v[2]));
    }

  private:
    int from_[3] = {};
    double step_[3] = {};
};

}  // namespace

double UsableGradientSize(float gradientSize) {
    // Written as !(x >= 1) so NaN, for which every comparison is false, also falls back to 1.
    if (!(gradientSize >= 1.0f)) return 1.0;
    return double(gradientSize);
}

ColorTriple TripleOf(std::int32_t colour) {
    const FrameChannels c = ChannelsOf(colour);
    // Reordered into the blue, green, red byte order of a scan-line pixel.
    return ColorTriple{std::uint8_t(c.blue), std::uint8_t(c.green), std::uint8_t(c.red)};
}

ColorRamp::ColorRamp(std::int64_t count, ColorTriple from, const float step[3])
    : count_(count), from_(from), step_{step[0], step[1], step[2]} {}

ColorTriple ColorRamp::operator[](std::int64_t i) const {
    return ColorTriple{channelAt(from_.blue, step_[0], i), channelAt(from_.green, step_[1], i),
                       channelAt(from_.red, step_[2], i)};
}

ColorRamp BuildColorRamp(std::int64_t count, ColorTriple from, ColorTriple to, float gradientSize) {
    count = std::max<std::int64_t>(count, 0);
    // d exceeds count by at least 1, so the last entry stops short of `to`: count 9, GradientSize
    // 1 and a channel from 0 to 100 give step 10 and entry 9 = 90.
    const double d = double(count) + UsableGradientSize(gradientSize);
    const float step[3] = {float((int(to.blue) - int(from.blue)) / d),
                           float((int(to.green) - int(from.green)) / d),
                           float((int(to.red) - int(from.red)) / d)};
    return ColorRamp(count, from, step);
}

void FillCornerGradient(gdi::HDC device, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, std::int32_t topLeft, std::int32_t topRight,
                        std::int32_t bottomLeft, std::int32_t bottomRight, float gradientSize) {
    if (width <= 0 || height <= 0) return;
    // Each edge ramp has height + 1 entries but only rows 0..height - 1 read them, so the bottom
    // row also stops short of the lower corners.
    const ColorRamp left =
        BuildColorRamp(height, TripleOf(topLeft), TripleOf(bottomLeft), gradientSize);
    const ColorRamp right =
        BuildColorRamp(height, TripleOf(topRight), TripleOf(bottomRight), gradientSize);

    // The part of the rectangle on the surface, in the rectangle's own coordinates.
    const gdi::SIZE surface = surfaceSize(device);
    // Example: y = -5 and height 20 on a surface 10 rows high give rowFirst 5 and rowEnd min(20,
    // 10 + 5) = 15, so device rows 0..9 are sent.
    const std::int64_t rowFirst = std::max<std::int64_t>(0, -std::int64_t(y));
    const std::int64_t rowEnd = std::min<std::int64_t>(height, std::int64_t(surface.cy) - y);
    const std::int64_t colFirst = std::max<std::int64_t>(0, -std::int64_t(x));
    const std::int64_t colEnd = std::min<std::int64_t>(width, std::int64_t(surface.cx) - x);
    if (rowFirst >= rowEnd || colFirst >= colEnd) return;

    const std::int64_t columns = colEnd - colFirst;
    // DIB scan lines are padded to a multiple of 4 bytes: 5 columns need 15 bytes and get 16.
    std::vector<std::uint8_t> line(std::size_t((columns * 3 + 3) / 4 * 4), 0);
    gdi::BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = gdi::LONG(columns);
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = gdi::BI_RGB;

    for (std::int64_t i = rowFirst; i < rowEnd; ++i) {
        // Built over the full width and read from colFirst, so clipping columns away does not
        // shift the colours of the visible ones.
        const ColorRamp row = BuildColorRamp(width, left[i], right[i], gradientSize);
        for (std::int64_t j = 0; j < columns; ++j) {
            const ColorTriple c = row[colFirst + j];
            line[std::size_t(j * 3)] = c.blue;
            line[std::size_t(j * 3 + 1)] = c.green;
            line[std::size_t(j * 3 + 2)] = c.red;
        }
        gdi::SetDIBitsToDevice(device, int(x + colFirst), int(y + i), gdi::DWORD(columns), 1, 0, 0,
                               0, 1, line.data(), &info, gdi::DIB_RGB_COLORS);
    }
}

void DrawGradient(host::PictureBox& surface, std::int32_t colour1, std::int32_t colour2,
                  std::int32_t colour3, std::int32_t colour4, std::int32_t type,
                  float gradientSize) {
    const int sw = int(surface.ScaleWidth()), sh = int(surface.ScaleHeight());
    const double g = UsableGradientSize(gradientSize);
    const auto column = [&](int x, std::int32_t colour) {
        surface.Line(float(x), 0, float(x), float(sh), gdi::OLE_COLOR(colour));
    };
    const auto row = [&](int y, std::int32_t colour) {
        surface.Line(0, float(y), float(sw), float(y), gdi::OLE_COLOR(colour));
    };
    switch (type) {
        case 0: {
            // Example: sw 300 and GradientSize 1 give extent 101, so colour2 is reached near x =
            // 101 and later columns carry on past it as far as ClampByte allows.
            const LinearRamp ramp(colour1, colour2, double(sw) * g / 3.0 + 1.0);
            for (int x = 0; x <= sw; ++x)
                column(x, ramp.at(x));
            break;
        }
        case 1: {
            const LinearRamp ramp(colour1, colour2, double(sh) * g / 3.0 + 1.0);
            for (int y = 0; y <= sh; ++y)
                row(y, ramp.at(y));
            break;
        }
        case 2: {
            // max(sw, sh) is at least the centre's distance to any corner, so the rings reach the
            // whole surface.
            const int a = std::max(sw, sh);
            const LinearRamp ramp(colour1, colour2, g * a / 3.0 + 1.0);
            surface.SetDrawWidth(2);
            for (int r = 0; r <= a; ++r)
                surface.Circle(sw / 2.0f, sh / 2.0f, float(r), gdi::OLE_COLOR(ramp.at(r)));
            break;
        }
        case 3: {
            // Bands GradientSize + 1 rows high; without height there is nothing to band.
            if (sh <= 0) break;
            const LinearRamp ramp(colour1, colour2, double(sh) + 1.0);
            for (int y = 0; y <= sh; ++y)
                row(y, ramp.at(double(wholeMod(double(sh) * y / (g + 1.0), sh))));
            break;
        }
        case 4: {
            if (sw <= 0) break;
            const LinearRamp ramp(colour1, colour2, double(sw) + 1.0);
            for (int x = 0; x <= sw; ++x)
                column(x, ramp.at(double(wholeMod(double(sw) * x / (g + 1.0), sw))));
            break;
        }
        case 5:
            FillCornerGradient(surface.hDC(), 0, 0, sw, sh, colour1, colour2, colour3, colour4,
                               gradientSize);
            break;
        default:
            break;
    }
}

}  // namespace zx::controls
