#include "platform/gdi/raster.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace zx::gdi::detail {

namespace {

using Wide = unsigned __int128;

LONG toLong(Coord v) {
    return LONG(std::clamp<Coord>(v, INT32_MIN, INT32_MAX));
}

// Whether the rectangles lie in y-x bands (as a region keeps them): each rectangle either
// continues the band of the one before it, to its right, or starts a band below it.
bool isBanded(const std::vector<RECT>& rects) {
    for (std::size_t i = 1; i < rects.size(); ++i) {
        const RECT& a = rects[i - 1];
        const RECT& b = rects[i];
        const bool sameBand = b.top == a.top && b.bottom == a.bottom && b.left >= a.right;
        if (!sameBand && b.top < a.bottom) return false;
    }
    return true;
}

}  // namespace

std::uint64_t isqrt(std::uint64_t v) {
    auto r = std::uint64_t(std::sqrt(double(v)));
    while (r > 0 && Wide(r) * r > v)
        --r;
    while (Wide(r + 1) * (r + 1) <= v)
        ++r;
    return r;
}

Span ellipseRow(Coord width, Coord height, Coord row) {
    // Offsets are doubled so that the middle of an even-sized box stays an integer.
    const Coord dy = magnitude(2 * row + 1 - height);
    if (dy <= 1) return Span{0, width};
    // The largest doubled column offset dx with (dx / width)^2 + (dy / height)^2 <= 1.
    const Wide hh = Wide(height) * Wide(height);
    const Wide limit = Wide(width) * Wide(width) * Wide((height - dy) * (height + dy));
    Coord dx = Coord(double(width) * std::sqrt(double(height - dy) * double(height + dy)) /
                     double(height));
    while (dx > 0 && Wide(dx) * Wide(dx) * hh > limit)
        --dx;
    while (Wide(dx + 1) * Wide(dx + 1) * hh <= limit)
        ++dx;
    // Pixel centres sit at offsets of the parity of width - 1.
    if ((dx - (width - 1)) & 1) --dx;
    dx = std::max<Coord>(dx, (width & 1) ? 0 : 1);
    return Span{(width - 1 - dx) / 2, (width - 1 + dx) / 2 + 1};
}

Span RoundShape::row(Coord y) const {
    if (y < top || y >= bottom || left >= right) return Span{};
    if (cornerW == 0 || cornerH == 0) return Span{left, right};
    // The upper half of the corner ellipse rounds the top corners, the lower half the bottom
    // ones; an odd middle row is a full row anyway.
    const Coord half = cornerH / 2;
    Span e;
    if (y < top + half)
        e = ellipseRow(cornerW, cornerH, y - top);
    else if (y >= bottom - half)
        e = ellipseRow(cornerW, cornerH, y - (bottom - cornerH));
    else
        return Span{left, right};
    return Span{left + e.x0, right - (cornerW - e.x1)};
}

bool makeRoundShape(Coord left, Coord top, Coord right, Coord bottom, Coord cornerW, Coord cornerH,
                    RoundShape* shape) {
    RoundShape s;
    s.left = std::min(left, right);
    s.right = std::max(left, right);
    s.top = std::min(top, bottom);
    s.bottom = std::max(top, bottom);
    s.cornerW = std::min(magnitude(cornerW), s.right - s.left);
    s.cornerH = std::min(magnitude(cornerH), s.bottom - s.top);
    if (s.cornerW == 0 || s.cornerH == 0) s.cornerW = s.cornerH = 0;
    if (s.cornerW > kMaxEllipseSide || s.cornerH > kMaxEllipseSide) return false;
    *shape = s;
    return true;
}

// ---- the painter -------------------------------------------------------------------------------

SpanPainter::SpanPainter(const DC& dc, Bitmap& surface, Coord left, Coord top, Coord right,
                         Coord bottom)
    : surface_(surface) {
    if (left >= right || top >= bottom) return;
    clips_ =
        drawableRects(dc, surface, RECT{toLong(left), toLong(top), toLong(right), toLong(bottom)});
    if (clips_.empty()) return;
    banded_ = isBanded(clips_);
    bounds_ = clips_.front();
    for (const RECT& r : clips_) {
        bounds_.left = std::min(bounds_.left, r.left);
        bounds_.top = std::min(bounds_.top, r.top);
        bounds_.right = std::max(bounds_.right, r.right);
        bounds_.bottom = std::max(bounds_.bottom, r.bottom);
    }
}

std::uint32_t SpanPainter::encode(COLORREF color) const {
    const std::uint32_t r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    switch (surface_.bitsPixel) {
        case 32:
        case 24:
            return b | (g << 8) | (r << 16);  // alpha byte 0
        case 16:
            return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
        default:
            return nearestIndex(surface_.colors.data(), surface_.colors.size(), color);
    }
}

void SpanPainter::run(std::uint8_t* row, LONG x0, LONG x1, std::uint32_t value) const {
    switch (surface_.bitsPixel) {
        case 32:
            std::fill(reinterpret_cast<std::uint32_t*>(row) + x0,
                      reinterpret_cast<std::uint32_t*>(row) + x1, value);
            return;
        case 24:
            for (std::uint8_t* p = row + std::ptrdiff_t(x0) * 3; x0 < x1; ++x0, p += 3) {
                p[0] = std::uint8_t(value);
                p[1] = std::uint8_t(value >> 8);
                p[2] = std::uint8_t(value >> 16);
            }
            return;
        case 16:
            for (std::uint8_t* p = row + std::ptrdiff_t(x0) * 2; x0 < x1; ++x0, p += 2) {
                p[0] = std::uint8_t(value);
                p[1] = std::uint8_t(value >> 8);
            }
            return;
        default: {
            const unsigned bits = surface_.bitsPixel, perByte = 8 / bits;
            for (; x0 < x1; ++x0) {
                const unsigned shift = (perByte - 1 - unsigned(x0) % perByte) * bits;
                const unsigned mask = ((1u << bits) - 1) << shift;
                std::uint8_t& b = row[x0 / perByte];
                b = std::uint8_t((b & ~mask) | ((value << shift) & mask));
            }
        }
    }
}

void SpanPainter::fill(Coord y, Coord x0, Coord x1, std::uint32_t value) const {
    if (clips_.empty() || y < bounds_.top || y >= bounds_.bottom) return;
    x0 = std::max<Coord>(x0, bounds_.left);
    x1 = std::min<Coord>(x1, bounds_.right);
    if (x0 >= x1) return;
    std::uint8_t* row = surface_.row(LONG(y));
    auto it = clips_.begin();
    if (banded_)
        it = std::partition_point(clips_.begin(), clips_.end(),
                                  [y](const RECT& r) { return r.bottom <= y; });
    for (; it != clips_.end(); ++it) {
        if (it->top > y) {
            if (banded_) break;  // the bands below start lower still
            continue;
        }
        if (it->bottom <= y) continue;
        const Coord a = std::max<Coord>(x0, it->left), b = std::min<Coord>(x1, it->right);
        if (a < b) run(row, LONG(a), LONG(b), value);
    }
}

FramedShape::FramedShape(const RoundShape& shape, int penWidth, Coord y0, Coord y1) : y0_(y0) {
    if (y0 >= y1) return;
    const Coord w = penWidth;
    // Only the shape's own rows are kept, and only offsets within its height are measured: the
    // search below ends at the first row outside the shape.
    rowsFrom_ = std::max(y0 - w, shape.top);
    const Coord rowsTo = std::min(y1 + w, shape.bottom);
    if (rowsFrom_ < rowsTo) outer_.resize(std::size_t(rowsTo - rowsFrom_));
    for (std::size_t i = 0; i < outer_.size(); ++i)
        outer_[i] = shape.row(rowsFrom_ + Coord(i));
    // reach[d]: how far the disc of radius w reaches sideways d rows away from its centre.
    const Coord farthest = std::min(w, shape.bottom - shape.top);
    std::vector<Coord> reach(std::size_t(std::max<Coord>(farthest, 0)) + 1);
    for (Coord d = 0; d < Coord(reach.size()); ++d)
        reach[std::size_t(d)] = Coord(isqrt(std::uint64_t(w * w - d * d)));
    inner_.resize(std::size_t(y1 - y0));
    for (Coord y = y0; y < y1; ++y) {
        Span in{INT64_MIN, INT64_MAX};
        for (Coord d = -w; d <= w && !in.empty(); ++d) {
            const Span o = outer(y + d);
            if (o.empty()) {
                in = Span{};
                break;
            }
            // Both rows are the shape's, so d lies within its height.
            const Coord r = reach[std::size_t(d < 0 ? -d : d)];
            in.x0 = std::max(in.x0, o.x0 + r);
            in.x1 = std::min(in.x1, o.x1 - r);
        }
        inner_[std::size_t(y - y0)] = in.empty() ? Span{} : in;
    }
}

PenFootprint::PenFootprint(int w, Coord first, Coord end)
    : width(w), first(first), dx0(std::size_t(end - first)), dx1(std::size_t(end - first)) {
    const Coord middle = w / 2;
    for (Coord k = first; k < end; ++k) {
        const Span s = ellipseRow(w, w, k);
        dx0[std::size_t(k - first)] = s.x0 - middle;
        dx1[std::size_t(k - first)] = s.x1 - middle;
    }
}

}  // namespace zx::gdi::detail
