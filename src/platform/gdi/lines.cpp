// Lines and arcs drawn with the DC's pen.
#include <algorithm>
#include <vector>

#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"

namespace zx::gdi {

using namespace detail;

namespace detail {

void strokeLine(const DC& dc, Bitmap& surface, const Pen& pen, Coord x0, Coord y0, Coord x1,
                Coord y1) {
    if (pen.style == PS_NULL) return;
    const Coord w = pen.width;
    const SpanPainter painter(dc, surface, std::min(x0, x1) - w, std::min(y0, y1) - w,
                              std::max(x0, x1) + w + 1, std::max(y0, y1) + w + 1);
    if (painter.empty()) return;
    const std::uint32_t value = painter.encode(pen.color);

    if (pen.style == PS_DOT && w == 1) {
        // The step along the line decides, so a clipped line keeps its pattern.
        forEachLinePixel(x0, y0, x1, y1, painter.left(), painter.top(), painter.right() - 1,
                         painter.bottom() - 1, [&](Coord x, Coord y) {
                             const Coord step = std::max(magnitude(x - x0), magnitude(y - y0));
                             if (isDotDrawn(step)) painter.fill(y, x, x + 1, value);
                         });
        return;
    }

    if (w == 1) {
        // Consecutive pixels of a row go out as one run.
        Coord runY = 0, runX0 = 0, runX1 = 0;
        const auto flush = [&] {
            if (runX0 < runX1) painter.fill(runY, runX0, runX1, value);
        };
        forEachLinePixel(x0, y0, x1, y1, painter.left(), painter.top(), painter.right() - 1,
                         painter.bottom() - 1, [&](Coord x, Coord y) {
                             if (y == runY && x == runX1) {
                                 ++runX1;
                             } else if (y == runY && x == runX0 - 1) {
                                 --runX0;
                             } else {
                                 flush();
                                 runY = y;
                                 runX0 = x;
                                 runX1 = x + 1;
                             }
                         });
        flush();
        return;
    }

    // A wide pen: the union of the footprints, row by row. Every footprint row spans its centre's
    // column, so what the footprints of one line cover of a row is a single span. Only the
    // footprint's rows that land on the rows drawn are made, and a run of the line's pixels along
    // one row or one column is stamped at once: on each row, the run along a row reaches from its
    // first pixel's left end to its last's right end, and the run along a column as far as the
    // widest footprint row that lands there from it (the disc is widest in its middle and
    // narrows away from it). So a pen far wider than the surface, or a line far longer, costs no
    // more than the rows and runs that land on it.
    const Coord above = w / 2;
    const Coord yMin = std::min(y0, y1), yMax = std::max(y0, y1);
    const Coord rowTop = std::max(painter.top(), yMin - above);
    const Coord rowBottom = std::min(painter.bottom(), yMax - above + w);
    if (rowTop >= rowBottom) return;
    // Row k of a footprint centred on row y lands on row y - above + k.
    const Coord kFirst = std::max<Coord>(0, rowTop - yMax + above);
    const Coord kEnd = std::min<Coord>(w, rowBottom - yMin + above);
    const Coord kMiddle = (w - 1) / 2;  // a widest row
    const PenFootprint footprint(int(w), kFirst, kEnd);
    std::vector<Span> rows(std::size_t(rowBottom - rowTop), Span{INT64_MAX, INT64_MIN});
    // The run: the pixels [left, right] x [top, bottom], one row or one column of them.
    Coord left = 1, right = 0, top = 0, bottom = 0;
    const auto stamp = [&] {
        if (left > right) return;
        const Coord r0 = std::max(rowTop, top - above + kFirst);
        const Coord r1 = std::min(rowBottom, bottom - above + kEnd);
        for (Coord r = r0; r < r1; ++r) {
            // The footprint rows that land on row r from the run's pixels, and the widest.
            const Coord ka = std::max(kFirst, r - bottom + above);
            const Coord kb = std::min(kEnd - 1, r - top + above);
            const std::size_t k = std::size_t(std::clamp(kMiddle, ka, kb) - kFirst);
            Span& s = rows[std::size_t(r - rowTop)];
            s.x0 = std::min(s.x0, left + footprint.dx0[k]);
            s.x1 = std::max(s.x1, right + footprint.dx1[k]);
        }
    };
    forEachLinePixel(x0, y0, x1, y1, painter.left() - w, rowTop - w, painter.right() + w,
                     rowBottom + w, [&](Coord x, Coord y) {
                         if (left <= right) {
                             if (top == bottom && y == top) {  // along the row
                                 left = std::min(left, x);
                                 right = std::max(right, x);
                                 return;
                             }
                             if (left == right && x == left && (y == top - 1 || y == bottom + 1)) {
                                 top = std::min(top, y);  // down the column
                                 bottom = std::max(bottom, y);
                                 return;
                             }
                         }
                         stamp();
                         left = right = x;
                         top = bottom = y;
                     });
    stamp();
    for (Coord y = rowTop; y < rowBottom; ++y)
        painter.fill(y, rows[std::size_t(y - rowTop)], value);
}

}  // namespace detail

namespace {

// Directions in the plane with y pointing up (the screen's y flipped), so that positive
// rotation is counter-clockwise as the viewer sees it.
struct Direction {
    Coord x = 0, y = 0;
};

__int128 cross(Direction a, Direction b) {
    return __int128(a.x) * b.y - __int128(a.y) * b.x;
}
__int128 dot(Direction a, Direction b) {
    return __int128(a.x) * b.x + __int128(a.y) * b.y;
}

// The part of a counter-clockwise sweep that starts at `from` and runs up to `to`, both ends
// included; `to` in the direction of `from` means the whole turn.
class Sweep {
  public:
    Sweep(Direction from, Direction to) : from_(orDefault(from)), to_(orDefault(to)) {
        whole_ = cross(from_, to_) == 0 && dot(from_, to_) > 0;
    }
    bool contains(Direction d) const {
        if (whole_ || (d.x == 0 && d.y == 0)) return true;
        const int hd = half(d), ht = half(to_);
        if (hd != ht) return hd < ht;
        return cross(d, to_) >= 0;
    }

  private:
    // A radial through the middle itself points nowhere; take it as pointing right.
    static Direction orDefault(Direction d) { return d.x == 0 && d.y == 0 ? Direction{1, 0} : d; }
    // 0 for angles from `from` in [0, 180) degrees, 1 for [180, 360).
    int half(Direction d) const {
        const __int128 c = cross(from_, d);
        return c > 0 || (c == 0 && dot(from_, d) > 0) ? 0 : 1;
    }
    Direction from_, to_;
    bool whole_ = false;
};

}  // namespace

BOOL LineTo(HDC handle, int x, int y) {
    DC* dc = findDC(handle);
    if (!dc) return false;
    Bitmap* surface = surfaceOf(*dc);
    if (!surface) return false;
    const POINT from = dc->current;
    dc->current = POINT{x, y};
    if (const Pen* pen = findPen(dc->pen)) strokeLine(*dc, *surface, *pen, from.x, from.y, x, y);
    return true;
}

BOOL Arc(HDC handle, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd) {
    const DC* dc = findDC(handle);
    if (!dc) return false;
    Bitmap* surface = surfaceOf(*dc);
    RoundShape shape;
    if (!surface ||
        !makeRoundShape(left, top, right, bottom, Coord(right) - left, Coord(bottom) - top, &shape))
        return false;
    const Pen* pen = findPen(dc->pen);
    if (!pen || pen->style == PS_NULL) return true;
    const SpanPainter painter(*dc, *surface, shape.left, shape.top, shape.right, shape.bottom);
    if (painter.empty()) return true;
    const Coord y0 = std::max(shape.top, painter.top());
    const Coord y1 = std::min(shape.bottom, painter.bottom());
    const FramedShape framed(shape, pen->width, y0, y1);
    const std::uint32_t value = painter.encode(pen->color);

    // Offsets from the middle of the box are doubled to stay integers.
    const Coord midX = shape.left + shape.right - 1, midY = shape.top + shape.bottom - 1;
    const auto radial = [&](Coord x, Coord y) { return Direction{2 * x - midX, midY - 2 * y}; };
    const Sweep sweep(radial(xStart, yStart), radial(xEnd, yEnd));

    const auto paintPiece = [&](Coord y, Coord x0, Coord x1) {
        x0 = std::max(x0, painter.left());
        x1 = std::min(x1, painter.right());
        Coord runStart = x0;
        for (Coord x = x0; x < x1; ++x) {
            if (sweep.contains(radial(x, y))) continue;
            painter.fill(y, runStart, x, value);
            runStart = x + 1;
        }
        painter.fill(y, runStart, x1, value);
    };
    for (Coord y = y0; y < y1; ++y) {
        const Span outer = framed.outer(y), inner = framed.inner(y);
        if (inner.empty()) {
            paintPiece(y, outer.x0, outer.x1);
        } else {
            paintPiece(y, outer.x0, inner.x0);
            paintPiece(y, inner.x1, outer.x1);
        }
    }
    return true;
}

}  // namespace zx::gdi
