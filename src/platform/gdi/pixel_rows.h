// Row access shared by the stretching and blending calls: any surface read as rows of 32-bit
// B, G, R, A pixels, such rows written back to any surface, and the mapping of destination
// pixels onto source pixels along one axis. Internal to the drawing stand-in.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/objects.h"

namespace zx::gdi::detail {

// Reads `count` pixels of row y from x0 as B, G, R, A. Formats without an alpha byte read as
// `alpha`. The pixels must lie inside the bitmap.
void loadRow(const Bitmap& bitmap, LONG y, LONG x0, LONG count, std::uint32_t* out,
             std::uint8_t alpha);
// Writes `count` B, G, R, A pixels to row y from x0: a 32-bit bitmap takes all four bytes, a
// 24-bit one the colour, smaller formats the nearest colour they hold.
void storeRow(Bitmap& bitmap, LONG y, LONG x0, LONG count, const std::uint32_t* in);

inline std::uint32_t* pixels32(Bitmap& bitmap, LONG y) {
    return reinterpret_cast<std::uint32_t*>(bitmap.row(y));
}
inline const std::uint32_t* pixels32(const Bitmap& bitmap, LONG y) {
    return reinterpret_cast<const std::uint32_t*>(bitmap.row(y));
}

// A B, G, R, A pixel as the platform's colour value and back (alpha 0).
inline COLORREF toColor(std::uint32_t bgra) {
    return RGB(int(bgra >> 16) & 0xFF, int(bgra >> 8) & 0xFF, int(bgra) & 0xFF);
}
inline std::uint32_t fromColor(COLORREF c) {
    return (std::uint32_t(GetRValue(c)) << 16) | (std::uint32_t(GetGValue(c)) << 8) | GetBValue(c);
}

// The pixels of a transfer's source area as 32-bit rows. A 32-bit source is read in place;
// any other format, and any source that is also the destination, is copied first so that
// writing the destination cannot change what is still to be read.
class SourcePixels {
  public:
    // `area` must lie inside the bitmap; `alpha` is what formats without an alpha byte read as.
    SourcePixels(const Bitmap& bitmap, const RECT& area, bool aliased, std::uint8_t alpha);
    // The pixels of row y, the first being column area.left.
    const std::uint32_t* row(LONG y) const {
        if (direct_) return pixels32(bitmap_, y) + area_.left;
        return copy_.data() + std::size_t(y - area_.top) * std::size_t(area_.right - area_.left);
    }
    const RECT& area() const { return area_; }

  private:
    const Bitmap& bitmap_;
    RECT area_;
    bool direct_;
    std::vector<std::uint32_t> copy_;
};

// One axis of a transfer as the caller gives it: origins and signed extents. A negative
// extent runs from its origin backwards (origin, origin - 1, ...), as on the platform, so the
// pixels covered are (origin + extent, origin]; when the two signs differ the axis mirrors.
struct AxisSpan {
    std::int64_t dst, dstExtent, src, srcExtent;

    std::int64_t dstSize() const { return dstExtent < 0 ? -dstExtent : dstExtent; }
    std::int64_t srcSize() const { return srcExtent < 0 ? -srcExtent : srcExtent; }
    std::int64_t dstLow() const { return dstExtent > 0 ? dst : dst + dstExtent + 1; }
    std::int64_t srcLow() const { return srcExtent > 0 ? src : src + srcExtent + 1; }
    // Position of destination coordinate X along the span (0 = the origin's pixel).
    std::int64_t dstIndex(std::int64_t x) const { return dstExtent > 0 ? x - dst : dst - x; }
    // Source coordinate of position m along the source span.
    std::int64_t srcAt(std::int64_t m) const { return srcExtent > 0 ? src + m : src - m; }
    // The source position under the centre of destination position k: floor((k + 1/2) * Ws / W).
    // Exact in 64 bits for any pair of 32-bit extents.
    std::int64_t nearest(std::int64_t k) const { return (2 * k + 1) * srcSize() / (2 * dstSize()); }
};

// The destination pixels [begin, end) of a span, within [dLow, dHigh), whose centres fall on
// a source pixel inside [sLow, sHigh); for each, that nearest source coordinate. The pixels
// form one run because the mapping is monotonic.
struct NearestMap {
    LONG begin = 0, end = 0;
    std::vector<LONG> source;

    bool empty() const { return begin >= end; }
    LONG operator[](LONG x) const { return source[std::size_t(x - begin)]; }
};
NearestMap mapNearest(const AxisSpan& axis, LONG dLow, LONG dHigh, LONG sLow, LONG sHigh);

// A rectangle from 64-bit edges, limited to the 32-bit range (surfaces are far smaller).
RECT clampedRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom);

}  // namespace zx::gdi::detail
