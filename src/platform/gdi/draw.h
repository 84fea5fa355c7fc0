// Pens, brushes and the shapes drawn with them. None of this is alpha-aware: in a 32-bit
// target every pixel it writes gets alpha 0. Right and bottom edges are exclusive; a line
// leaves out its last pixel.
#pragma once

#include "platform/gdi/types.h"

namespace zx::gdi {

HPEN CreatePen(int style, int width, COLORREF color);  // PS_SOLID or PS_NULL; width 1..255 (0 = 1)
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);  // BS_SOLID or BS_NULL

int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// `ellipseWidth`/`ellipseHeight` size the corner ellipse; 0 gives square corners.
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int ellipseWidth,
               int ellipseHeight);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
BOOL LineTo(HDC dc, int x, int y);
// Counter-clockwise from the radial through (xStart, yStart) to the radial through (xEnd, yEnd).
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xStart, int yStart, int xEnd,
         int yEnd);
BOOL Polygon(HDC dc, const POINT* points, int count);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
BOOL FrameRgn(HDC dc, HRGN region, HBRUSH brush, int width, int height);

}  // namespace zx::gdi
