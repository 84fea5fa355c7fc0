/*
 * ColorAdjust turns a COLORADJUSTMENT into three integers once, at construction: a 16.16
 * colorfulness factor and two offsets, each input clamped to -100..100 first. apply then rewrites
 * pixels in place and returns at once when all three are neutral.
 */
#include "platform/gdi/color_adjust.h"

#include <algorithm>

namespace zx::gdi::detail {

namespace {

// n / d rounded half away from zero (d > 0).
std::int32_t roundedDiv(std::int32_t n, std::int32_t d) {
    // Example: brightness 1 gives (255 + 100) / 200 = 1; brightness -1 gives -1, not 0.
    return n >= 0 ? (n + d / 2) / d : -((-n + d / 2) / d);
}

std::int32_t clampByte(std::int32_t v) {
    return std::clamp(v, 0, 255);
}

}  // namespace

ColorAdjust::ColorAdjust(const COLORADJUSTMENT& ca)
    : colorfulness_(
          roundedDiv((100 + std::clamp<std::int32_t>(ca.caColorfulness, -100, 100)) * kOne, 100)),
      brightness_(roundedDiv(std::clamp<std::int32_t>(ca.caBrightness, -100, 100) * 255, 200)),
      tint_(roundedDiv(std::clamp<std::int32_t>(ca.caRedGreenTint, -100, 100) * 255, 400)) {}

void ColorAdjust::apply(std::uint32_t* pixels, std::size_t count) const {
    if (identity()) return;
    // Colorfulness 50 gives a factor of 150 * 65536 / 100 = 98304; 0 gives exactly kOne, and then
    // the luma pass is skipped.
    const bool colorful = colorfulness_ != kOne;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t p = pixels[i];
        std::int32_t b = std::int32_t(p & 0xFF);
        std::int32_t g = std::int32_t((p >> 8) & 0xFF);
        std::int32_t r = std::int32_t((p >> 16) & 0xFF);
        if (colorful) {
            // Example: pure red 255, 0, 0 gives Y = (19635 + 128) >> 8 = 77; at colorfulness -100
            // the factor is 0 and every channel becomes 77.
            const std::int32_t y = (77 * r + 150 * g + 29 * b + 128) >> 8;
            // (C - Y) * factor stays below 2^31: |C - Y| <= 255, factor <= 2 * 2^16.
            r = clampByte(y + (((r - y) * colorfulness_ + (kOne / 2)) >> 16));
            g = clampByte(y + (((g - y) * colorfulness_ + (kOne / 2)) >> 16));
            b = clampByte(y + (((b - y) * colorfulness_ + (kOne / 2)) >> 16));
        }
        // Tint raises red and lowers green by the same amount; blue gets brightness only.
        r = clampByte(r + brightness_ + tint_);
        g = clampByte(g + brightness_ - tint_);
        b = clampByte(b + brightness_);
        pixels[i] = (p & 0xFF000000u) | (std::uint32_t(r) << 16) | (std::uint32_t(g) << 8) |
                    std::uint32_t(b);
    }
}

}  // namespace zx::gdi::detail
