#include "drawing/smooth_line.h"

#include <algorithm>
#include <cmath>

#include "platform/application_title.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/color.h"
#include "platform/host/rounding.h"
#include "platform/kernel/message_box.h"

namespace zx::drawing {

namespace {

// The array is refused beyond the platform's own limit on pictures.
constexpr std::int64_t kMaxPixels = gdi::kMaxPicturePixels;

// A quarter turn, as the angles of ellipses and arcs are offset by it.
constexpr double kQuarterTurn = 1.570796;
constexpr float kDegreesToRadians = 0.017453289f;

std::int32_t intensity(double k) {
    return std::clamp(host::RoundToInt32(k), 0, 255);
}

// A coordinate with no fractional part is nudged off the pixel boundary.
float nudged(float v) {
    return v == std::floor(v) ? v + 0.001f : v;
}

void missingArray(const char* routine) {
    kernel::MessageBox(
        0, std::string("You must create a DIB array\r\nbefore calling ") + routine + ".",
        platform::kApplicationTitle, kernel::MB_OK);
}

}  // namespace

// ---- colour and pixels -------------------------------------------------------------------------

ColorValue cSmoothLine::TranslateLineColor(ColorValue color) {
    gdi::COLORREF translated = 0;
    if (gdi::OleTranslateColor(gdi::OLE_COLOR(color), 0, &translated) != gdi::S_OK) return 0;
    return ColorValue(translated);
}

void cSmoothLine::SetRGBComponents(ColorValue color) {
    color_ = TranslateLineColor(color);
    if (color_ != 0) {
        red_ = color_ & 255;
        green_ = (color_ / 256) & 255;
        blue_ = color_ / 65536;
    } else {
        red_ = green_ = blue_ = 0;
    }
}

void cSmoothLine::BlendPixelDC(std::int32_t x, std::int32_t y, std::int32_t K) {
    // A step that covers nothing leaves the pixel as it was: the blend below would take one off
    // every channel, and a mask drawn with these figures would no longer read its mask colour
    // beside them.
    if (K <= 0) return;
    if (K >= 253) {
        gdi::SetPixelV(dc_, x, y, gdi::COLORREF(color_));
        return;
    }
    // A point off the surface reads as CLR_INVALID, which comes apart as white.
    const gdi::COLORREF v = gdi::GetPixel(dc_, x, y);
    const std::int32_t vr = v & 255, vg = (v >> 8) & 255, vb = (v >> 16) & 255;
    const std::int32_t r = (K * red_ + (255 - K) * vr) / 256;
    const std::int32_t g = (K * green_ + (255 - K) * vg) / 256;
    const std::int32_t b = (K * blue_ + (255 - K) * vb) / 256;
    gdi::SetPixelV(dc_, x, y, gdi::RGB(r, g, b));
}

void cSmoothLine::BlendPixelDIB(std::int32_t x, std::int32_t y, std::int32_t K) {
    if (K <= 0 || x < 0 || x >= W1_ || y < 0 || y >= H1_) return;
    std::uint32_t& p = pixels_[std::size_t(y) * std::size_t(W1_) + std::size_t(x)];
    std::int32_t b = blue_, g = green_, r = red_;
    if (K < 253) {
        b = (K * blue_ + (255 - K) * std::int32_t(p & 255)) / 256;
        g = (K * green_ + (255 - K) * std::int32_t((p >> 8) & 255)) / 256;
        r = (K * red_ + (255 - K) * std::int32_t((p >> 16) & 255)) / 256;
    }
    // The fourth byte is never drawn.
    p = (p & 0xFF000000u) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) | std::uint32_t(b);
}

// ---- the array -------------------------------------------------------------------------------

void cSmoothLine::DIB(gdi::HDC hdc, gdi::HBITMAP Handle, std::int32_t W1, std::int32_t H1) {
    dc_ = hdc;
    bitmap_ = Handle;
    W1_ = W1;
    H1_ = H1;
    LoadDIBArray();
}

void cSmoothLine::LoadDIBArray() {
    loaded_ = false;
    pixels_.clear();
    const std::int64_t count = std::int64_t(W1_) * std::int64_t(H1_);
    if (W1_ <= 0 || H1_ <= 0 || count > kMaxPixels) return;
    pixels_.assign(std::size_t(count), 0);
    info_ = gdi::BITMAPINFO{};
    info_.bmiHeader.biSize = sizeof(gdi::BITMAPINFOHEADER);
    info_.bmiHeader.biWidth = W1_;
    info_.bmiHeader.biHeight = -H1_;  // top-down: row 0 is the top row
    info_.bmiHeader.biPlanes = 1;
    info_.bmiHeader.biBitCount = 32;
    info_.bmiHeader.biCompression = gdi::BI_RGB;
    gdi::GetDIBits(dc_, bitmap_, 0, gdi::UINT(H1_), pixels_.data(), &info_, gdi::DIB_RGB_COLORS);
    loaded_ = true;
}

void cSmoothLine::Array2Pic() {
    if (!loaded_) return;
    gdi::SetDIBits(dc_, bitmap_, 0, gdi::UINT(H1_), pixels_.data(), &info_, gdi::DIB_RGB_COLORS);
    loaded_ = false;
}

// ---- lines -----------------------------------------------------------------------------------

template <typename Full, typename Blend>
void cSmoothLine::drawLine(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                           Full full, Blend blend) {
    const std::int32_t dx = X2 - X1, dy = Y2 - Y1;
    const std::int32_t sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    const std::int32_t adx = std::abs(dx), ady = std::abs(dy);
    if (adx + ady == 0) return;

    if (adx > ady) {
        const std::int32_t t = 85 * ady / adx;
        blend(X1 - sx, Y1 - sy, t);
        blend(X1 - sx, Y1, 127);
        blend(X2 + sx, Y2 + sy, t);
        blend(X2 + sx, Y2, 127);
        std::int32_t e = adx / 2, x = X1, y = Y1;
        for (std::int32_t i = 0; i <= adx; ++i) {
            full(x, y);
            const std::int32_t w = 255 * e / adx;
            blend(x, y - sy, 255 - w);
            blend(x, y + sy, w);
            e += ady;
            if (e >= adx) {
                e -= adx;
                y += sy;
            }
            x += sx;
        }
    } else {
        // Ties go here: a diagonal is drawn row by row.
        const std::int32_t t = 85 * adx / ady;
        blend(X1 - sx, Y1 - sy, t);
        blend(X1, Y1 - sy, 127);
        blend(X2 + sx, Y2 + sy, t);
        blend(X2, Y2 + sy, 127);
        std::int32_t e = ady / 2, x = X1, y = Y1;
        for (std::int32_t i = 0; i <= ady; ++i) {
            full(x, y);
            const std::int32_t w = 255 * e / ady;
            blend(x - sx, y, 255 - w);
            blend(x + sx, y, w);
            e += adx;
            if (e >= ady) {
                e -= ady;
                x += sx;
            }
            y += sy;
        }
    }
}

void cSmoothLine::LineGP(gdi::HDC hdc, std::int16_t X1, std::int16_t Y1, std::int16_t X2,
                         std::int16_t Y2, ColorValue color) {
    dc_ = hdc;
    if (X1 == X2 && Y1 == Y2) return;
    SetRGBComponents(color);
    drawLine(
        X1, Y1, X2, Y2,
        [this](std::int32_t x, std::int32_t y) {
            gdi::SetPixelV(dc_, x, y, gdi::COLORREF(color_));
        },
        [this](std::int32_t x, std::int32_t y, std::int32_t k) { BlendPixelDC(x, y, k); });
}

void cSmoothLine::LineDIB(std::int16_t X1, std::int16_t Y1, std::int16_t X2, std::int16_t Y2,
                          ColorValue color) {
    if (!loaded_) {
        missingArray("LineDIB");
        return;
    }
    if (X1 == X2 && Y1 == Y2) return;
    SetRGBComponents(color);
    drawLine(
        X1, Y1, X2, Y2, [this](std::int32_t x, std::int32_t y) { BlendPixelDIB(x, y, 255); },
        [this](std::int32_t x, std::int32_t y, std::int32_t k) { BlendPixelDIB(x, y, k); });
}

// ---- ellipses and arcs -------------------------------------------------------------------------

float cSmoothLine::AngleStep(std::int32_t r, std::int32_t Thickness) {
    const float c = Thickness == 1 ? 0.5340707f : 1.0681413f;
    if (r == 0) return c;
    return c / std::fabs(float(r));
}

// One point between pixel centres, shared out over the 2 x 2 pixels around it by how near it
// lies to each.
template <typename Blend>
void cSmoothLine::plotSample(double px, double py, Blend blend) {
    const std::int32_t ix = host::RoundToInt32(px);
    const std::int32_t iy = host::RoundToInt32(py);
    const std::int32_t iy1 = host::RoundToInt32(py + 1);
    const double a = 255.0 * (ix + 0.5 - px);
    const double wTop = iy + 0.5 - py;
    const double wBottom = (py + 1) - iy1 + 0.5;
    blend(ix, iy, intensity(a * wTop));
    blend(ix + 1, iy, intensity((255.0 - a) * wTop));
    blend(ix, iy1, intensity(a * wBottom));
    blend(ix + 1, iy1, intensity((255.0 - a) * wBottom));
}

template <typename Blend>
void cSmoothLine::drawEllipse(std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX,
                              std::int32_t RadiusY, std::int32_t Thickness, Blend blend) {
    const float step = AngleStep(std::max(RadiusX, RadiusY), Thickness);
    // With a very large radius the step stops moving the angle: the ellipse is done then.
    for (float theta = 0; double(theta) <= kQuarterTurn && theta + step != theta; theta += step) {
        const float dx = nudged(float(RadiusX * std::cos(double(theta))));
        const float dy = nudged(float(RadiusY * std::sin(double(theta))));
        plotSample(X1 + double(dx) - 0.5, Y1 - double(dy) - 0.5, blend);
        plotSample(X1 + double(dx) - 0.5, Y1 + double(dy) - 0.5, blend);
        plotSample(X1 - double(dx) - 0.5, Y1 + double(dy) - 0.5, blend);
        plotSample(X1 - double(dx) - 0.5, Y1 - double(dy) - 0.5, blend);
    }
}

template <typename Blend>
void cSmoothLine::drawArc(std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX,
                          std::int32_t RadiusY, float StartAngle, float StopAngle,
                          std::int32_t Thickness, bool fromBottom, bool onArray, Blend blend) {
    const float step = AngleStep(std::max(RadiusX, RadiusY), Thickness);
    if (!std::isfinite(StartAngle) || !std::isfinite(StopAngle)) return;
    if (StartAngle > StopAngle) StopAngle += 360;
    const float start = StartAngle * kDegreesToRadians;
    const float stop = StopAngle * kDegreesToRadians;
    // Measured from the bottom, the sine runs the other way round.
    const double sineOffset = fromBottom ? kQuarterTurn : -kQuarterTurn;

    // A sample blends into the pixels round(px) and the one right of it, round(py) and
    // round(py + 1): nothing of the array when px < -1.5 or px > W1 - 0.5 (likewise py), which
    // `off` measures. From one sample to the next the point moves no more than the larger radius
    // times the angle's step (its float rounding included), and each computed point lies within
    // `error` of the true one; so a sample found off the array tells how many of the next ones
    // are off it too, and those are passed over without being computed. An arc bent far outside
    // the picture costs no more than its samples near it.
    const double radius = std::max(std::fabs(double(RadiusX)), std::fabs(double(RadiusY)));
    const double turn =
        double(step) + (std::max(std::fabs(start), std::fabs(stop)) + double(step)) * 1.2e-7;
    const double error = radius * 1.2e-7 + 0.002;
    const auto off = [&](double px, double py) {
        return std::max({-1.5 - px, px - (W1_ - 0.5), -1.5 - py, py - (H1_ - 0.5)});
    };
    double passOver = 0;  // samples still to pass over
    for (float theta = start; theta <= stop && theta + step != theta; theta += step) {
        if (passOver >= 1) {
            passOver -= 1;
            continue;
        }
        const float dx = nudged(float(RadiusX * std::cos(double(theta) - kQuarterTurn)));
        const float dy = nudged(float(RadiusY * std::sin(double(theta) + sineOffset)));
        const double px = X1 + double(dx) - 0.5, py = Y1 + double(dy) - 0.5;
        if (onArray) {
            const double out = off(px, py);
            if (out > 0) {
                // How far the next samples may move and still be off the array.
                const double room = out - 2 * error - 1e-6, move = radius * turn;
                passOver = room <= 0 ? 0 : move > 0 ? std::floor(room / move) : HUGE_VAL;
                continue;
            }
        }
        plotSample(px, py, blend);
    }
}

void cSmoothLine::CircleGP(gdi::HDC hdc, std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX,
                           std::int32_t RadiusY, ColorValue color, std::int32_t Thickness) {
    dc_ = hdc;
    SetRGBComponents(color);
    drawEllipse(X1, Y1, RadiusX, RadiusY, Thickness,
                [this](std::int32_t x, std::int32_t y, std::int32_t k) { BlendPixelDC(x, y, k); });
}

void cSmoothLine::CircleDIB(std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX,
                            std::int32_t RadiusY, ColorValue color, std::int32_t Thickness) {
    if (!loaded_) {
        missingArray("CircleDIB");
        return;
    }
    SetRGBComponents(color);
    drawEllipse(X1, Y1, RadiusX, RadiusY, Thickness,
                [this](std::int32_t x, std::int32_t y, std::int32_t k) { BlendPixelDIB(x, y, k); });
}

void cSmoothLine::ArcGP(gdi::HDC hdc, std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX,
                        std::int32_t RadiusY, float StartAngle, float StopAngle, ColorValue color,
                        std::int32_t Thickness) {
    dc_ = hdc;
    SetRGBComponents(color);
    drawArc(X1, Y1, RadiusX, RadiusY, StartAngle, StopAngle, Thickness, false, false,
            [this](std::int32_t x, std::int32_t y, std::int32_t k) { BlendPixelDC(x, y, k); });
}

void cSmoothLine::ArcDIB(std::int32_t X1, std::int32_t Y1, std::int32_t RadiusX,
                         std::int32_t RadiusY, float StartAngle, float StopAngle, ColorValue color,
                         std::int32_t Thickness) {
    if (!loaded_) return;
    SetRGBComponents(color);
    drawArc(X1, Y1, RadiusX, RadiusY, StartAngle, StopAngle, Thickness, true, true,
            [this](std::int32_t x, std::int32_t y, std::int32_t k) { BlendPixelDIB(x, y, k); });
}

}  // namespace zx::drawing
