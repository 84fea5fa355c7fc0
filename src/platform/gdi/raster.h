// Shared rasterisation for the shape calls, the lines and the shaped regions: the pixel rules
// of ellipses and rounded rectangles (so RoundRect and CreateRoundRectRgn always agree), the
// pixels of a line, and a painter that writes clipped horizontal spans.
//
// Coordinates are 64-bit here so that the arithmetic on caller-supplied 32-bit values never
// overflows; only what lies on the surface is ever touched.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/objects.h"

namespace zx::gdi::detail {

using Coord = std::int64_t;

// The pixels [x0, x1) of one row.
struct Span {
    Coord x0 = 0, x1 = 0;
    bool empty() const { return x0 >= x1; }
};

// Ellipses with a side longer than this are refused: their exact arithmetic would not fit.
constexpr Coord kMaxEllipseSide = Coord(1) << 30;

// Row `row` (0 <= row < height) of the ellipse inscribed in the box [0, width) x [0, height).
//
// The rule: a pixel belongs to the ellipse when its centre lies inside the ellipse that touches
// the four sides of the box (centre at the middle of the box, radii width/2 and height/2), with
// one addition: the middle row(s) always span the whole width and the middle column(s) the
// whole height, so a thin ellipse still touches all four sides of its box. Every row is one
// span, symmetric about the middle of the box.
Span ellipseRow(Coord width, Coord height, Coord row);

// A box [left, right) x [top, bottom) whose corners are rounded by the quarters of the ellipse
// inscribed in a cornerW x cornerH box (ellipseRow), the straight sides joining them. Square
// corners when cornerW or cornerH is 0. With the corner box as large as the box this is the
// ellipse itself. Every row is a single span.
struct RoundShape {
    Coord left = 0, top = 0, right = 0, bottom = 0;
    Coord cornerW = 0, cornerH = 0;

    bool empty() const { return left >= right || top >= bottom; }
    Span row(Coord y) const;
};

// Normalises the box (swapped coordinates are put in order), takes the corner sizes as their
// absolute values limited to the box, and refuses (false) a corner ellipse larger than
// kMaxEllipseSide.
bool makeRoundShape(Coord left, Coord top, Coord right, Coord bottom, Coord cornerW, Coord cornerH,
                    RoundShape* shape);

// Writes solid horizontal spans onto a DC's surface, cut to the surface and to the DC's clip.
// Not alpha-aware: a 32-bit target gets alpha 0, a palette target the nearest entry.
class SpanPainter {
  public:
    // Prepares to draw inside the box [left, right) x [top, bottom) of `dc`'s surface.
    SpanPainter(const DC& dc, Bitmap& surface, Coord left, Coord top, Coord right, Coord bottom);

    // Nothing of the box may be drawn.
    bool empty() const { return clips_.empty(); }
    // The bounds of what may be drawn (valid when not empty).
    Coord left() const { return bounds_.left; }
    Coord top() const { return bounds_.top; }
    Coord right() const { return bounds_.right; }
    Coord bottom() const { return bounds_.bottom; }

    // The colour as the surface stores it.
    std::uint32_t encode(COLORREF color) const;
    // Writes an encoded colour over the pixels [x0, x1) of row y that may be drawn.
    void fill(Coord y, Coord x0, Coord x1, std::uint32_t value) const;
    void fill(Coord y, Span span, std::uint32_t value) const { fill(y, span.x0, span.x1, value); }

  private:
    void run(std::uint8_t* row, LONG x0, LONG x1, std::uint32_t value) const;

    Bitmap& surface_;
    std::vector<RECT> clips_;
    bool banded_ = true;  // clips_ in y-x bands: a row's rectangles are found by binary search
    RECT bounds_{};
};

// A shape drawn with a pen `penWidth` wide that grows inward: for each row of [y0, y1) (rows of
// the shape), the shape's span and the span of what the pen leaves inside it (possibly empty). A
// pixel of the shape is inside when every pixel within distance penWidth of it belongs to the
// shape, so a 1-wide pen takes the pixels that touch the outside side by side and a w-wide pen
// takes a band w pixels thick, straight edges and curves alike. A pen wider than the shape costs
// no more than the shape's rows within its reach of [y0, y1).
class FramedShape {
  public:
    FramedShape(const RoundShape& shape, int penWidth, Coord y0, Coord y1);
    Span outer(Coord y) const {
        // Rows of the window [y0 - penWidth, y1 + penWidth) outside the kept ones lie outside
        // the shape.
        const Coord i = y - rowsFrom_;
        return i >= 0 && i < Coord(outer_.size()) ? outer_[std::size_t(i)] : Span{};
    }
    Span inner(Coord y) const { return inner_[std::size_t(y - y0_)]; }

  private:
    Coord rowsFrom_ = 0, y0_ = 0;
    std::vector<Span> outer_;  // the shape's rows within penWidth of [y0, y1), from rowsFrom_
    std::vector<Span> inner_;  // rows [y0, y1)
};

// Draws the line from (x0, y0) to (x1, y1) without its end with the pen (forEachLinePixel and,
// for wide pens, PenFootprint say which pixels), cut to the DC's clip. A null pen draws nothing.
void strokeLine(const DC& dc, Bitmap& surface, const Pen& pen, Coord x0, Coord y0, Coord x1,
                Coord y1);

// Whether a dotted pen draws the pixel `step` pixels from the start of its path.
inline bool isDotDrawn(Coord step) {
    return step % 6 < 3;
}

// Integer square root: the largest r with r * r <= v.
std::uint64_t isqrt(std::uint64_t v);

inline Coord magnitude(Coord v) {
    return v < 0 ? -v : v;
}

// Visits the pixels of the line from (x0, y0) to (x1, y1), in order, without its last pixel,
// calling visit(x, y) for those whose coordinates lie within [minX, maxX] x [minY, maxY] (the
// rest are skipped without being walked, so a line of any length costs no more than its visible
// part).
//
// The rule (Bresenham's): the line steps one pixel at a time along its longer axis (x when the
// two are equal); the other coordinate is the exact one rounded to the nearest pixel, a tie
// going to the smaller coordinate, so a line covers the same pixels whichever way it is drawn
// (but for the end it leaves out).
template <typename Visit>
void forEachLinePixel(Coord x0, Coord y0, Coord x1, Coord y1, Coord minX, Coord minY, Coord maxX,
                      Coord maxY, Visit&& visit);

// The pixel footprint of a pen `width` pixels wide centred on a pixel: the disc inscribed in a
// width x width box (ellipseRow) whose middle is the pixel (the pixel and the one above-left of
// the middle for even widths). Row k (first <= k < end, the rows made) covers the pixels
// [x + dx0[k - first], x + dx1[k - first]) of row y - width / 2 + k.
struct PenFootprint {
    PenFootprint(int width, Coord first, Coord end);
    int width;
    Coord first;
    std::vector<Coord> dx0, dx1;
};

// ---- implementation of the template ----------------------------------------------------------

template <typename Visit>
void forEachLinePixel(Coord x0, Coord y0, Coord x1, Coord y1, Coord minX, Coord minY, Coord maxX,
                      Coord maxY, Visit&& visit) {
    const Coord dx = x1 - x0, dy = y1 - y0;
    const bool xMajor = magnitude(dx) >= magnitude(dy);
    // Work in (major, minor) terms.
    const Coord m0 = xMajor ? x0 : y0, n0 = xMajor ? y0 : x0;
    const Coord dm = xMajor ? dx : dy, dn = xMajor ? dy : dx;
    const Coord minM = xMajor ? minX : minY, maxM = xMajor ? maxX : maxY;
    const Coord minN = xMajor ? minY : minX, maxN = xMajor ? maxY : maxX;
    const Coord am = magnitude(dm), an = magnitude(dn);
    if (am == 0) return;  // the line ends where it starts: nothing to draw
    const Coord sm = dm > 0 ? 1 : -1, sn = dn >= 0 ? 1 : -1;

    // Steps i in [0, am) whose major coordinate is in range.
    Coord iLo = 0, iHi = am - 1;
    if (sm > 0) {
        iLo = std::max(iLo, minM - m0);
        iHi = std::min(iHi, maxM - m0);
    } else {
        iLo = std::max(iLo, m0 - maxM);
        iHi = std::min(iHi, m0 - minM);
    }
    if (iLo > iHi) return;

    // minor(i) = n0 + sn * floor((2 i an + bias) / (2 am)): rounding to nearest, the bias
    // sending ties toward the smaller coordinate whichever the direction.
    const Coord twoAm = 2 * am, twoAn = 2 * an;
    const Coord bias = sn > 0 ? am - 1 : am;
    const __int128 num = __int128(2) * iLo * an + bias;
    Coord n = n0 + sn * Coord(num / twoAm);
    Coord rem = Coord(num % twoAm);
    Coord m = m0 + sm * iLo;
    for (Coord i = iLo; i <= iHi; ++i) {
        if (n >= minN && n <= maxN) {
            if (xMajor)
                visit(m, n);
            else
                visit(n, m);
        } else if ((sn > 0 && n > maxN) || (sn < 0 && n < minN)) {
            break;  // the minor coordinate only moves further away
        }
        m += sm;
        rem += twoAn;
        if (rem >= twoAm) {
            rem -= twoAm;
            n += sn;
        }
    }
}

}  // namespace zx::gdi::detail
