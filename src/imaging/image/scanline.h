// Row lengths of bitmaps in memory and in files.
#pragma once

#include <cstdint>

namespace zx::imaging {

// Bytes of one bitmap row of `width` pixels at `bitCount` bits each, filled up to a multiple
// of 4. Computed in 64 bits, so the width of an untrusted header cannot overflow it; a
// negative width gives a result of 0 or below, which callers refuse.
constexpr std::int64_t ScanlineWidth(std::uint8_t bitCount, std::int64_t width) {
    return ((std::int64_t(bitCount) * width + 31) & ~std::int64_t(31)) / 8;
}

}  // namespace zx::imaging
