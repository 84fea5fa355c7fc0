// A bitmap's pixels as 32-bit words, rows top to bottom: how the host reads a control's
// surface, a mask picture or a cursor to show them.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/types.h"

namespace zx::gdi {

// The header of 32-bit top-down rows of the given size, B, G, R, A bytes.
BITMAPINFO TopDownInfo32(int width, int height);

struct Pixels32 {
    int width = 0, height = 0;
    std::vector<std::uint32_t> pixels;  // 0xAARRGGBB as stored, rows top to bottom
};

// Any bitmap's pixels through GetDIBits (it may be selected into a DC); nullopt for a bad
// handle or one of more than `maxPixels`.
std::optional<Pixels32> ReadPixels32(HBITMAP bitmap, std::int64_t maxPixels = kMaxPicturePixels);

}  // namespace zx::gdi
