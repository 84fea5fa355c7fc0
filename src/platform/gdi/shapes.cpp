// Rectangle, RoundRect, Ellipse and Polygon: outline with the DC's pen, interior with its brush.
#include <algorithm>
#include <utility>
#include <vector>

#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace zx::gdi {

using namespace detail;

namespace {

const Pen* activePen(const DC& dc) {
    const Pen* pen = findPen(dc.pen);
    return pen && pen->style != PS_NULL ? pen : nullptr;
}

const Brush* activeBrush(const DC& dc) {
    const Brush* brush = findBrush(dc.brush);
    return brush && brush->style != BS_NULL ? brush : nullptr;
}

// The shape a brush fills when no pen is drawn: one pixel narrower and lower.
RoundShape withoutPen(const RoundShape& s) {
    RoundShape t = s;
    t.right = std::max(s.left, s.right - 1);
    t.bottom = std::max(s.top, s.bottom - 1);
    t.cornerW = std::min(s.cornerW, t.right - t.left);
    t.cornerH = std::min(s.cornerH, t.bottom - t.top);
    if (t.cornerW == 0 || t.cornerH == 0) t.cornerW = t.cornerH = 0;
    return t;
}

BOOL paintShape(HDC handle, Coord left, Coord top, Coord right, Coord bottom, Coord cornerW,
                Coord cornerH) {
    const DC* dc = findDC(handle);
    if (!dc) return false;
    Bitmap* surface = surfaceOf(*dc);
    RoundShape shape;
    if (!surface || !makeRoundShape(left, top, right, bottom, cornerW, cornerH, &shape))
        return false;
    const Pen* pen = activePen(*dc);
    const Brush* brush = activeBrush(*dc);

    if (!pen) {
        if (!brush) return true;
        const RoundShape s = withoutPen(shape);
        const SpanPainter painter(*dc, *surface, s.left, s.top, s.right, s.bottom);
        if (painter.empty()) return true;
        const std::uint32_t fill = painter.encode(brush->color);
        const Coord y1 = std::min(s.bottom, painter.bottom());
        for (Coord y = std::max(s.top, painter.top()); y < y1; ++y)
            painter.fill(y, s.row(y), fill);
        return true;
    }

    const SpanPainter painter(*dc, *surface, shape.left, shape.top, shape.right, shape.bottom);
    if (painter.empty()) return true;
    const Coord y0 = std::max(shape.top, painter.top());
    const Coord y1 = std::min(shape.bottom, painter.bottom());
    const FramedShape framed(shape, pen->width, y0, y1);
    const std::uint32_t line = painter.encode(pen->color);
    const std::uint32_t fill = brush ? painter.encode(brush->color) : 0;
    for (Coord y = y0; y < y1; ++y) {
        const Span outer = framed.outer(y), inner = framed.inner(y);
        if (inner.empty()) {
            painter.fill(y, outer, line);
            continue;
        }
        painter.fill(y, outer.x0, inner.x0, line);
        painter.fill(y, inner.x1, outer.x1, line);
        if (brush) painter.fill(y, inner, fill);
    }
    return true;
}

// ceil(num / den) for den > 0.
Coord ceilDiv(__int128 num, __int128 den) {
    __int128 q = num / den;
    if (num % den != 0 && num > 0) ++q;
    return Coord(q);
}

// Fills the polygon by the alternate rule: on each row, the pixels whose centres lie between
// the first and second crossing of the row's centre line with the edges, the third and fourth,
// and so on. An edge counts on the rows from its upper end to just above its lower end, so
// shared vertices and horizontal edges cross nothing twice.
void fillPolygon(const DC& dc, Bitmap& surface, const POINT* points, int count,
                 const Brush& brush) {
    Coord minX = points[0].x, maxX = minX, minY = points[0].y, maxY = minY;
    for (int i = 1; i < count; ++i) {
        minX = std::min<Coord>(minX, points[i].x);
        maxX = std::max<Coord>(maxX, points[i].x);
        minY = std::min<Coord>(minY, points[i].y);
        maxY = std::max<Coord>(maxY, points[i].y);
    }
    const SpanPainter painter(dc, surface, minX, minY, maxX, maxY);
    if (painter.empty()) return;
    const std::uint32_t fill = painter.encode(brush.color);
    std::vector<Coord> crossings;
    const Coord y1 = std::min(maxY, painter.bottom());
    for (Coord y = std::max(minY, painter.top()); y < y1; ++y) {
        crossings.clear();
        for (int i = 0; i < count; ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % count];
            if (a.y == b.y) continue;
            const POINT& upper = a.y < b.y ? a : b;
            const POINT& lower = a.y < b.y ? b : a;
            if (y < upper.y || y >= lower.y) continue;
            // x = upper.x + (y - upper.y) * (lower.x - upper.x) / (lower.y - upper.y), rounded
            // up to the first pixel centre at or right of it.
            const __int128 num = __int128(y - upper.y) * (Coord(lower.x) - upper.x);
            const Coord den = Coord(lower.y) - upper.y;
            crossings.push_back(upper.x + ceilDiv(num, den));
        }
        std::sort(crossings.begin(), crossings.end());
        for (std::size_t k = 0; k + 1 < crossings.size(); k += 2)
            painter.fill(y, crossings[k], crossings[k + 1], fill);
    }
}

}  // namespace

// A rectangle's outline in a dotted pen: the pattern runs once round the edge, clockwise from
// the top-left pixel; the brush fills what lies inside the outline.
static BOOL dottedRectangle(const DC& dc, Bitmap& surface, const Pen& pen, Coord left, Coord top,
                     Coord right, Coord bottom) {
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (right - left < 1 || bottom - top < 1) return true;
    const SpanPainter painter(dc, surface, left, top, right, bottom);
    if (painter.empty()) return true;
    if (const Brush* brush = activeBrush(dc)) {
        const std::uint32_t fill = painter.encode(brush->color);
        for (Coord y = top + 1; y < bottom - 1; ++y) painter.fill(y, left + 1, right - 1, fill);
    }
    const std::uint32_t value = painter.encode(pen.color);
    Coord step = 0;
    const auto dot = [&](Coord x, Coord y) {
        if (isDotDrawn(step++)) painter.fill(y, x, x + 1, value);
    };
    for (Coord x = left; x < right; ++x) dot(x, top);
    for (Coord y = top + 1; y < bottom; ++y) dot(right - 1, y);
    if (bottom - 1 > top)
        for (Coord x = right - 2; x >= left; --x) dot(x, bottom - 1);
    if (right - 1 > left)
        for (Coord y = bottom - 2; y > top; --y) dot(left, y);
    return true;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    if (const DC* d = findDC(dc)) {
        const Pen* pen = activePen(*d);
        Bitmap* surface = surfaceOf(*d);
        if (pen && surface && pen->style == PS_DOT && pen->width == 1)
            return dottedRectangle(*d, *surface, *pen, left, top, right, bottom);
    }
    return paintShape(dc, left, top, right, bottom, 0, 0);
}

BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth,
               int ellipseHeight) {
    return paintShape(dc, left, top, right, bottom, ellipseWidth, ellipseHeight);
}

BOOL Ellipse(HDC dc, int left, int top, int right, int bottom) {
    // A corner ellipse the size of the box rounds the whole shape.
    return paintShape(dc, left, top, right, bottom, Coord(right) - left, Coord(bottom) - top);
}

BOOL Polygon(HDC handle, const POINT* points, int count) {
    const DC* dc = findDC(handle);
    if (!dc || !points || count < 2) return false;
    Bitmap* surface = surfaceOf(*dc);
    if (!surface) return false;
    if (const Brush* brush = activeBrush(*dc)) fillPolygon(*dc, *surface, points, count, *brush);
    if (const Pen* pen = activePen(*dc)) {
        for (int i = 0; i < count; ++i) {
            const POINT& a = points[i];
            const POINT& b = points[(i + 1) % count];
            strokeLine(*dc, *surface, *pen, a.x, a.y, b.x, b.y);
        }
    }
    return true;
}

}  // namespace zx::gdi
