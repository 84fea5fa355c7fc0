// The colour adjustment that HALFTONE stretches apply to what they write (the destination DC's
// COLORADJUSTMENT). Internal to the drawing stand-in.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdi/types.h"

namespace zx::gdi::detail {

// Of the record only colorfulness, brightness and red-green tint act, in that order, on each
// pixel's stored B, G, R bytes (premultiplied or not); the alpha byte is left as it is.
//   colorfulness c: Y = (77 R + 150 G + 29 B + 128) >> 8, then each channel
//                   C = Y + (C - Y) * (100 + c) / 100, the factor in 16.16 fixed point and
//                   the product rounded half up; c = -100 gives R = G = B = Y.
//   brightness b:   every channel + round(b * 255 / 200), so -128..+128.
//   tint t:         red + round(t * 255 / 400), green - the same, so -64..+64; positive leans
//                   towards red, negative towards green.
// The two offsets round half away from zero; every step clamps to 0..255. All zero is the
// identity, and then nothing is touched at all.
class ColorAdjust {
  public:
    explicit ColorAdjust(const COLORADJUSTMENT& adjustment);
    bool identity() const { return colorfulness_ == kOne && brightness_ == 0 && tint_ == 0; }
    // Adjusts `count` B, G, R, A pixels in place.
    void apply(std::uint32_t* pixels, std::size_t count) const;

  private:
    static constexpr std::int32_t kOne = 1 << 16;
    std::int32_t colorfulness_;  // (100 + c) / 100 in 16.16
    std::int32_t brightness_;
    std::int32_t tint_;
};

}  // namespace zx::gdi::detail
