/*
 * Converts pixel rows of any surface format to and from 32-bit B, G, R, A words and maps
 * destination pixels onto their nearest source pixels along one axis. A transfer reads its source
 * through SourcePixels, which snapshots rows with loadRow unless it can read a 32-bit source in
 * place. mapNearest picks the source coordinate for each destination pixel on an axis, and
 * storeRow writes the results back in the destination's format.
 */
#include "platform/gdi/pixel_rows.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace zx::gdi::detail {

void loadRow(const Bitmap& bm, LONG y, LONG x0, LONG count, std::uint32_t* out,
             std::uint8_t alpha) {
    const std::uint8_t* row = bm.row(y);
    switch (bm.bitsPixel) {
        case 32:
            // A 32-bit row is copied as stored, alpha byte included, so `alpha` is not used.
            std::memcpy(out, row + std::ptrdiff_t(x0) * 4, std::size_t(count) * 4);
            return;
        case 24: {
            const std::uint8_t* p = row + std::ptrdiff_t(x0) * 3;
            const std::uint32_t a = std::uint32_t(alpha) << 24;
            for (LONG i = 0; i < count; ++i, p += 3)
                out[i] = p[0] | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | a;
            return;
        }
        default: {
            const std::uint32_t a = std::uint32_t(alpha) << 24;
            for (LONG i = 0; i < count; ++i)
                out[i] = fromColor(readColor(bm, x0 + i, y)) | a;
        }
    }
}

void storeRow(Bitmap& bm, LONG y, LONG x0, LONG count, const std::uint32_t* in) {
    std::uint8_t* row = bm.row(y);
    switch (bm.bitsPixel) {
        case 32:
            // All four bytes are written, so the caller's alpha reaches the surface.
            std::memcpy(row + std::ptrdiff_t(x0) * 4, in, std::size_t(count) * 4);
            return;
        case 24: {
            std::uint8_t* p = row + std::ptrdiff_t(x0) * 3;
            for (LONG i = 0; i < count; ++i, p += 3) {
                // Only the low three bytes are kept; the alpha byte is dropped.
                p[0] = std::uint8_t(in[i]);
                p[1] = std::uint8_t(in[i] >> 8);
                p[2] = std::uint8_t(in[i] >> 16);
            }
            return;
        }
        default:
            for (LONG i = 0; i < count; ++i)
                writeColor(bm, x0 + i, y, toColor(in[i]));
    }
}

SourcePixels::SourcePixels(const Bitmap& bitmap, const RECT& area, bool aliased, std::uint8_t alpha)
    : bitmap_(bitmap), area_(area), direct_(bitmap.bitsPixel == 32 && !aliased) {
    if (direct_ || isEmpty(area)) return;
    const LONG width = area.right - area.left;
    // Rows lie back to back, width words each, so row(y) starts at (y - area.top) * width.
    copy_.resize(std::size_t(width) * std::size_t(area.bottom - area.top));
    std::uint32_t* out = copy_.data();
    for (LONG y = area.top; y < area.bottom; ++y, out += width)
        loadRow(bitmap, y, area.left, width, out, alpha);
}

NearestMap mapNearest(const AxisSpan& axis, LONG dLow, LONG dHigh, LONG sLow, LONG sHigh) {
    NearestMap map;
    // A zero extent on either axis covers no pixels, so the map stays empty.
    if (axis.dstExtent == 0 || axis.srcExtent == 0) return map;
    // Only destination pixels both inside [dLow, dHigh) and covered by the span are walked.
    const std::int64_t from = std::max<std::int64_t>(dLow, axis.dstLow());
    const std::int64_t to = std::min<std::int64_t>(dHigh, axis.dstLow() + axis.dstSize());
    bool inside = false;
    for (std::int64_t x = from; x < to; ++x) {
        // With dst 0, extent 4, src 10, extent 2, columns 0 to 3 give k = 0..3 and nearest 0, 0,
        // 1, 1, so sources 10, 10, 11, 11.
        const std::int64_t s = axis.srcAt(axis.nearest(axis.dstIndex(x)));
        if (s < sLow || s >= sHigh) {
            if (inside) break;  // past the run
            continue;
        }
        if (!inside) {
            inside = true;
            // begin is the first pixel of the run and end one past its last, so source[i] belongs
            // to pixel begin + i.
            map.begin = LONG(x);
        }
        map.source.push_back(LONG(s));
        map.end = LONG(x + 1);
    }
    return map;
}

RECT clampedRect(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom) {
    const auto clamp = [](std::int64_t v) {
        // Each edge is clamped into the 32-bit range, e.g. 3000000000 becomes INT32_MAX.
        return LONG(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
    };
    return RECT{clamp(left), clamp(top), clamp(right), clamp(bottom)};
}

}  // namespace zx::gdi::detail
