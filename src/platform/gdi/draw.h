// Pens, brushes and the shapes drawn with them. None of this is anti-aliased or alpha-aware: in
// a 32-bit target every pixel it writes gets alpha 0. Right and bottom edges are exclusive; a
// line leaves out its last pixel. Everything obeys the DC's clip.
//
// The pixel rules, so that callers can rely on them:
// - Rectangle, RoundRect and Ellipse with a pen w pixels wide: the shape is the set of pixels
//   its region call (CreateRectRgn, CreateRoundRectRgn, CreateEllipticRgn with the same
//   arguments) holds. The pen covers the pixels of the shape that lie within w of its outside
//   (a pixel is outline unless every pixel within distance w of it belongs to the shape), so a
//   wide pen grows inward and never leaves the box; the brush fills the rest. A 1-wide pen
//   draws exactly the pixels that touch the outside side by side.
// - Without a pen (PS_NULL) the brush fills the same shape one pixel narrower and one pixel
//   lower (right - 1, bottom - 1), as the platform does.
// - The ellipse of a box (and the corners of a rounded rectangle) takes the pixels whose centres
//   lie inside the ellipse that touches the four sides of the box, plus the middle row(s) and
//   column(s) of the box in full, so it is symmetric and always reaches all four sides.
// - Lines (LineTo, the edges of Polygon) are Bresenham's: one pixel per step along the longer
//   axis, the other coordinate rounded to nearest with ties toward the smaller coordinate. A
//   pen w > 1 wide stamps a disc w pixels across (the ellipse of a w x w box) on every pixel
//   the 1-wide line would draw: round ends and joins, the disc of the end point left out just
//   as the 1-wide line leaves out its end pixel.
// - Only what lands on the surface costs time, whatever the coordinates; but an ellipse (the
//   box of Ellipse or Arc, the corner of RoundRect) more than 2^30 pixels across is refused:
//   the call fails and draws nothing.
#pragma once

#include "platform/gdi/types.h"

namespace zx::gdi {

// The toolkit's line width goes up to 32767, and a button's border may be 1000 wide.
constexpr int kMaxPenWidth = 32767;

// PS_SOLID, PS_DOT or PS_NULL (any other style fails); a width below 1 is 1, above 32767 is
// 32767. A dotted pen draws dotted lines (LineTo, Polygon) and rectangle outlines (Rectangle);
// other shapes draw its outline solid.
HPEN CreatePen(int style, int width, COLORREF color);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);  // BS_SOLID or BS_NULL; others fail

// Fills [left, right) x [top, bottom) (swapped coordinates are put in order) with `brush`, not
// the DC's. Nonzero on success; a null brush succeeds and draws nothing.
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
// A frame one pixel wide along the inside of the rectangle, in `brush`.
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
// The shapes use the DC's pen for the outline and its brush for the interior.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// `ellipseWidth`/`ellipseHeight` size the corner ellipse (absolute values, limited to the box);
// 0 gives square corners, the size of the box gives the ellipse.
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth,
               int ellipseHeight);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// From the current point to (x, y) with the DC's pen; the current point moves to (x, y).
BOOL LineTo(HDC dc, int x, int y);
// The part of the outline Ellipse(left, top, right, bottom) would draw (same pen, same pixels)
// that lies counter-clockwise, as seen on the screen, from the radial through (xStart, yStart)
// to the radial through (xEnd, yEnd), both ends included; radials are taken from the middle of
// the box. Equal radials draw the whole outline.
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
// Filled with the DC's brush by the alternate (even-odd) rule, a pixel being inside when its
// centre is (ties: left and top edges in, right and bottom out); outlined with the DC's pen by
// the lines between consecutive points and from the last back to the first. At least 2 points.
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
// Paints the inner border of the region in `brush`: the pixels of the region with a pixel outside
// it no more than `width` columns to the left or right, or `height` rows above or below. Both
// must be at least 1.
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);

}  // namespace zx::gdi
