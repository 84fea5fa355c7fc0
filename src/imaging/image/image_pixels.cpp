// Single pixels of the image object, and the size at which a picture fits a box.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "imaging/image/color_channels.h"
#include "imaging/image/image.h"

namespace zx::imaging {

std::int32_t cImage32::GetPixel(int X, int Y, std::int32_t* AlphaValue,
                                bool asPreMultiplied) const {
    if (AlphaValue) *AlphaValue = 0;
    if (!bits_ || X < 0 || X >= width_ || Y < 0 || Y >= height_) return -1;
    const std::uint8_t* p = bits_ + (std::ptrdiff_t(height_ - 1 - Y) * width_ + X) * 4;
    int b = p[0], g = p[1], r = p[2];
    const int a = p[3];
    if (AlphaValue) *AlphaValue = a;
    if (!asPreMultiplied && a != 0 && a != 255) {
        // A channel above its alpha (a malformed pixel) saturates instead of spilling into the
        // next channel of the result.
        b = std::min(255, b * 255 / a);
        g = std::min(255, g * 255 / a);
        r = std::min(255, r * 255 / a);
    }
    return ComposeColor(r, g, b);
}

std::uint8_t* cImage32::SetPixel(int X, int Y, std::int32_t color, std::int32_t AlphaValue,
                                 bool isPreMultiplied) {
    if (!bits_ || AlphaValue < 0 || AlphaValue > 255) return nullptr;
    if (X < 0 || X >= width_ || Y < 0 || Y >= height_) return nullptr;
    std::uint8_t* p = bits_ + (std::ptrdiff_t(height_ - 1 - Y) * width_ + X) * 4;
    const int a = AlphaValue;
    int r = 0, g = 0, b = 0;
    if (a != 0) {
        r = RedOf(color);
        g = GreenOf(color);
        b = BlueOf(color);
        if (a == 255 || isPreMultiplied) {
            // Premultiplied already: only channels that could not be premultiplied (above
            // their alpha) are scaled down.
            if (r > a) r = r * a / 255;
            if (g > a) g = g * a / 255;
            if (b > a) b = b * a / 255;
        } else {
            r = r * a / 255;
            g = g * a / 255;
            b = b * a / 255;
        }
    }
    p[0] = std::uint8_t(b);
    p[1] = std::uint8_t(g);
    p[2] = std::uint8_t(r);
    p[3] = std::uint8_t(a);
    if (a < 255) alpha_ = AlphaPartial;
    return p;
}

void cImage32::ScaleImage(int destWidth, int destHeight, int& newWidth, int& newHeight,
                          int ScaleMode) const {
    if (!bits_) return;
    if (ScaleMode == 0 || ScaleMode == 1) {
        // The ratios are kept in single precision and the products taken in double, then
        // floored: 7 / 10 held as a float is a little below 0.7, so a 10-pixel side fitted
        // into 7 becomes 6. Callers' layouts depend on exactly these sizes.
        float xr = float(double(destWidth) / double(width_));
        float yr = float(double(destHeight) / double(height_));
        if (ScaleMode == 1 && xr > 1.0f && yr > 1.0f) {
            xr = 1.0f;
            yr = 1.0f;
        }
        const float r = std::min(xr, yr);
        const auto toInt = [](double v) {
            v = std::floor(v);
            v = std::clamp(v, double(std::numeric_limits<int>::min()),
                           double(std::numeric_limits<int>::max()));
            return int(v);
        };
        newWidth = toInt(double(width_) * double(r));
        newHeight = toInt(double(height_) * double(r));
    } else if (ScaleMode == 2) {
        newWidth = destWidth;
        newHeight = destHeight;
    } else {
        newWidth = width_;
        newHeight = height_;
    }
}

}  // namespace zx::imaging
