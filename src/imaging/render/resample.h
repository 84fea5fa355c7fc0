// What the software drawing stages share: pixel rows in memory, prepared copies, and the
// bilinear sample between pixel centres, in fixed point so that the resampler and the
// rotation give the same bytes for the same position.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <new>

#include "imaging/image/byte_array.h"
#include "imaging/image/image.h"

namespace zx::imaging::detail {

// 32-bit pixels in memory, rows bottom-up and `width` x 4 bytes apart.
struct PixelRows {
    std::uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride() const { return std::ptrdiff_t(width) * 4; }
    std::uint8_t* row(std::int64_t memoryRow) const { return bits + memoryRow * stride(); }
    // Whether the rectangle (x, memory rows y.. y + h - 1) lies inside.
    bool holds(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const {
        return x >= 0 && y >= 0 && w >= 1 && h >= 1 && x + w <= width && y + h <= height;
    }
};

// A prepared copy as rows; empty when it holds none.
inline PixelRows RowsOf(ByteArray& copy) {
    if (copy.empty() || copy.columns % 4 != 0 || copy.rows == 0 ||
        copy.columns * copy.rows != copy.size()) {
        return {};
    }
    return {copy.data(), int(copy.columns / 4), int(copy.rows)};
}

// A blank prepared copy; false (and empty) when it is too large or the memory cannot be had.
inline bool MakePreparedCopy(ByteArray& copy, std::int64_t width, std::int64_t height) {
    copy.Erase();
    if (!gdi::PictureSizeAllowed(width, height)) return false;
    try {
        copy.Redim(std::size_t(width) * 4, std::size_t(height), true);
    } catch (const std::bad_alloc&) {
        copy.Erase();
        return false;
    }
    return true;
}

// A fraction 0..1 as a weight in 1/256 (0..256), rounded to nearest.
inline int Weight256(double fraction) {
    return int(fraction * 256.0 + 0.5);
}

// A position along one axis, in pixel-centre coordinates (pixel i at i), clamped to the
// pixels first..last: the two pixels to mix and the weight of the second in 1/256.
struct Tap {
    int first;
    int second;
    int weight;
};

inline Tap TapAt(double position, int first, int last) {
    if (!(position > first)) return {first, first, 0};  // also catches NaN
    if (position >= last) return {last, last, 0};
    const double whole = std::floor(position);
    const int i = int(whole);
    return {i, std::min(i + 1, last), Weight256(position - whole)};
}

// Mixes one channel of two pixels along a row: channel x 256 (0..65280).
inline std::uint32_t MixAcross(std::uint32_t a, std::uint32_t b, int weight) {
    return a * std::uint32_t(256 - weight) + b * std::uint32_t(weight);
}

// Mixes two row mixes along a column and rounds back to a byte.
inline std::uint8_t MixDown(std::uint32_t lower, std::uint32_t upper, int weight) {
    return std::uint8_t(
        (lower * std::uint32_t(256 - weight) + upper * std::uint32_t(weight) + 32768u) >> 16);
}

// The bilinear sample of 32-bit pixels (rows `stride` bytes apart) at column u and memory row
// v, both in pixel-centre coordinates and clamped to the columns left..right and the rows
// bottom..top. Constant areas give their value exactly; a premultiplied source stays so.
inline void SampleBilinear(const std::uint8_t* bits, std::ptrdiff_t stride, double u, double v,
                           int left, int right, int bottom, int top, std::uint8_t* out) {
    const Tap tx = TapAt(u, left, right);
    const Tap ty = TapAt(v, bottom, top);
    const std::uint8_t* r0 = bits + std::ptrdiff_t(ty.first) * stride;
    const std::uint8_t* r1 = bits + std::ptrdiff_t(ty.second) * stride;
    const std::ptrdiff_t c0 = std::ptrdiff_t(tx.first) * 4, c1 = std::ptrdiff_t(tx.second) * 4;
    for (int k = 0; k < 4; ++k) {
        out[k] = MixDown(MixAcross(r0[c0 + k], r0[c1 + k], tx.weight),
                         MixAcross(r1[c0 + k], r1[c1 + k], tx.weight), ty.weight);
    }
}

}  // namespace zx::imaging::detail
