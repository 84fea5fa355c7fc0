// Drawing a picture onto a DC: a nearest-pixel stretch from the picture's bitmap or icon, row
// by row. Source positions are worked out once per column and once per row, so the inner loops
// only copy (bitmaps) or combine (icons) pixels; both kinds share that sampling.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "platform/gdi/icon_draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/pixel_rows.h"
#include "platform/picture/picture.h"

namespace zx::picture {

namespace {

using gdi::LONG;
using gdi::RECT;
using gdi::detail::Bitmap;

// The picture's pixels as Render reads them: the bitmap itself, or a copy of its memory when
// the bitmap is also the surface being drawn on.
struct Source {
    const std::uint8_t* bits = nullptr;
    LONG stride = 0;
    LONG height = 0;
    bool topDown = false;
    int bitsPixel = 32;
    const std::uint8_t* row(LONG y) const {
        return bits + std::ptrdiff_t(topDown ? y : height - 1 - y) * stride;
    }
};

// Maps destination pixel i (0 at the reference edge, counting towards the far edge of an
// extent of `extent` pixels, which may be negative) to a source pixel between s0 and s1 by
// the source position under the destination pixel's centre; -1 when that lies outside
// [0, limit).
struct AxisMap {
    double s0, s1;
    std::int64_t extent;
    LONG limit;
    LONG at(std::int64_t i) const {
        const double s = s0 + (double(i) + 0.5) / double(extent) * (s1 - s0);
        const double f = std::floor(s);
        return f >= 0 && f < double(limit) ? LONG(f) : -1;
    }
};

// One source row's pixels, at the mapped columns, as B, G, R and a zero alpha byte.
void fetchRow(const Source& src, const std::uint8_t* row, const LONG* cols, LONG n,
              const std::uint32_t* palette, std::uint32_t* out) {
    switch (src.bitsPixel) {
        case 32: {
            const auto* p = reinterpret_cast<const std::uint32_t*>(row);
            for (LONG i = 0; i < n; ++i)
                out[i] = p[cols[i]] & 0x00FFFFFFu;
            return;
        }
        case 24:
            for (LONG i = 0; i < n; ++i) {
                const std::uint8_t* p = row + std::ptrdiff_t(cols[i]) * 3;
                out[i] =
                    std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16);
            }
            return;
        case 16:
            for (LONG i = 0; i < n; ++i) {
                const unsigned v = row[cols[i] * 2] | (row[cols[i] * 2 + 1] << 8);
                const auto expand = [](unsigned c) { return std::uint32_t((c << 3) | (c >> 2)); };
                out[i] =
                    expand(v & 31) | (expand((v >> 5) & 31) << 8) | (expand((v >> 10) & 31) << 16);
            }
            return;
        case 8:
            for (LONG i = 0; i < n; ++i)
                out[i] = palette[row[cols[i]]];
            return;
        default: {
            const unsigned bpp = unsigned(src.bitsPixel);
            const unsigned perByte = 8 / bpp;
            const unsigned mask = (1u << bpp) - 1;
            for (LONG i = 0; i < n; ++i) {
                const unsigned x = unsigned(cols[i]);
                const unsigned shift = (perByte - 1 - x % perByte) * bpp;
                out[i] = palette[(row[x / perByte] >> shift) & mask];
            }
            return;
        }
    }
}

// Where Render puts the picture's pixels: the destination extent and, along each axis, the
// picture pixel under each destination pixel.
struct Placement {
    std::int32_t x, y, cx, cy;
    AxisMap columns, rows;
};

// Calls drawRow(Y, left, count, columns, sourceRow) for each destination row Y and each run of
// `count` destination pixels from `left` that may be drawn (inside the surface and the clip)
// and whose centres fall inside the picture; columns[i] is the picture column under pixel
// left + i and sourceRow the picture row under the whole run.
template <typename DrawRow>
void forEachSampledRow(const gdi::detail::DC& dc, const Bitmap& target, const Placement& at,
                       DrawRow drawRow) {
    const auto farEdge = [](std::int32_t origin, std::int32_t extent) {
        return LONG(std::clamp<std::int64_t>(std::int64_t(origin) + extent, INT32_MIN, INT32_MAX));
    };
    const RECT dest{at.x, at.y, farEdge(at.x, at.cx), farEdge(at.y, at.cy)};
    const std::vector<RECT> parts = gdi::detail::drawableRects(dc, target, dest);
    if (parts.empty()) return;
    RECT span = parts.front();
    for (const RECT& r : parts) {
        span.left = std::min(span.left, r.left);
        span.right = std::max(span.right, r.right);
    }

    // The mapping is monotonic, so the columns that land inside the picture are one run.
    std::vector<LONG> cols(std::size_t(span.right - span.left));
    LONG first = LONG(cols.size()), last = -1;
    for (LONG X = span.left; X < span.right; ++X) {
        const LONG c = at.columns.at(std::int64_t(X) - at.x);
        cols[std::size_t(X - span.left)] = c;
        if (c >= 0) {
            first = std::min(first, X - span.left);
            last = std::max(last, X - span.left);
        }
    }
    if (last < 0) return;

    for (const RECT& r : parts) {
        const LONG left = std::max(r.left, span.left + first);
        const LONG right = std::min(r.right, span.left + last + 1);
        if (left >= right) continue;
        const LONG* mapped = cols.data() + (left - span.left);
        for (LONG Y = r.top; Y < r.bottom; ++Y) {
            const LONG sy = at.rows.at(std::int64_t(Y) - at.y);
            if (sy >= 0) drawRow(Y, left, right - left, mapped, sy);
        }
    }
}

}  // namespace

HRESULT Picture::Render(gdi::HDC hdc, std::int32_t x, std::int32_t y, std::int32_t cx,
                        std::int32_t cy, OLE_XPOS_HIMETRIC xSrc, OLE_YPOS_HIMETRIC ySrc,
                        OLE_XSIZE_HIMETRIC cxSrc, OLE_YSIZE_HIMETRIC cySrc,
                        const gdi::RECT*) const {
    if (cx == 0 || cy == 0 || cxSrc == 0 || cySrc == 0) return E_INVALIDARG;
    const gdi::detail::DC* dc = gdi::detail::findDC(hdc);
    if (!dc) return E_INVALIDARG;
    Bitmap* target = gdi::detail::surfaceOf(*dc);
    if (!target) return E_INVALIDARG;
    if (type_ == PICTYPE_NONE) return S_OK;
    if (himetricWidth_ <= 0 || himetricHeight_ <= 0) return E_FAIL;

    // HIMETRIC runs up from the picture's bottom edge; pixel rows run down from its top.
    const auto place = [&](LONG width, LONG height) {
        const double w = width, h = height;
        const double hmW = himetricWidth_, hmH = himetricHeight_;
        return Placement{
            x,
            y,
            cx,
            cy,
            AxisMap{double(xSrc) * w / hmW, (double(xSrc) + cxSrc) * w / hmW, cx, width},
            AxisMap{(hmH - double(ySrc)) * h / hmH, (hmH - double(ySrc) - cySrc) * h / hmH, cy,
                    height}};
    };

    if (type_ == PICTYPE_ICON) {
        const gdi::detail::Icon* icon = gdi::detail::findIcon(handle_);
        if (!icon) return E_FAIL;
        gdi::detail::IconRows pixels(*icon);
        if (!pixels.valid()) return E_FAIL;
        std::vector<std::uint32_t> line;
        forEachSampledRow(*dc, *target, place(pixels.width(), pixels.height()),
                          [&](LONG Y, LONG left, LONG n, const LONG* cols, LONG sy) {
                              line.resize(std::size_t(n));
                              gdi::detail::loadRow(*target, Y, left, n, line.data(), 0);
                              pixels.draw(sy, cols, n, line.data());
                              gdi::detail::storeRow(*target, Y, left, n, line.data());
                          });
        return S_OK;
    }

    const Bitmap* bitmap = gdi::detail::findBitmap(handle_);
    if (!bitmap) return E_FAIL;
    Source src{bitmap->bits, bitmap->stride, bitmap->height, bitmap->topDown, bitmap->bitsPixel};
    std::vector<std::uint8_t> copy;
    if (bitmap == target) {
        copy.assign(bitmap->bits, bitmap->bits + bitmap->byteSize());
        src.bits = copy.data();
    }
    std::uint32_t palette[256] = {};
    for (std::size_t i = 0; i < bitmap->colors.size() && i < 256; ++i) {
        const gdi::RGBQUAD& q = bitmap->colors[i];
        palette[i] = std::uint32_t(q.rgbBlue) | (std::uint32_t(q.rgbGreen) << 8) |
                     (std::uint32_t(q.rgbRed) << 16);
    }
    std::vector<std::uint32_t> line;
    forEachSampledRow(*dc, *target, place(bitmap->width, bitmap->height),
                      [&](LONG Y, LONG left, LONG n, const LONG* cols, LONG sy) {
                          line.resize(std::size_t(n));
                          fetchRow(src, src.row(sy), cols, n, palette, line.data());
                          // Alpha 0, as a blit that is not alpha-aware writes it.
                          gdi::detail::storeRow(*target, Y, left, n, line.data());
                      });
    return S_OK;
}

}  // namespace zx::picture
