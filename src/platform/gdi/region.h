// Regions: sets of pixels kept as non-overlapping rectangles in a canonical order, so that two
// regions with the same pixels hold the same rectangles. Right and bottom edges are exclusive.
#pragma once

#include "platform/gdi/types.h"

namespace zx::gdi {

// Swapped coordinates are put in order; a rectangle without width or height is the empty region.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// The pixels RoundRect and Ellipse with the same arguments cover with a 1-wide pen (interior and
// outline). 0 when the corner ellipse is too large to build.
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
// From RGNDATA (32-byte header + rectangles); `count` is the size of the whole block. The
// rectangles may overlap and come in any order; empty and inverted ones add nothing; the
// header's bounds are not used. 0 when `transform` is not null, the header is not a
// 32-byte RDH_RECTANGLES header or `count` is too small for its rectangles.
HRGN ExtCreateRegion(const void* transform, DWORD count, const RGNDATA* data);
// With a null `data`, the size of the whole block; otherwise fills `data` and returns `count`
// when `count` is large enough, 0 when it is not.
DWORD GetRegionData(HRGN region, DWORD count, RGNDATA* data);
// dst = src1 op src2 (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY); dst may be either source.
// Returns the result's complexity (NULLREGION, SIMPLEREGION, COMPLEXREGION) or ERROR, leaving
// dst untouched. src2 is not used with RGN_COPY.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
// ERROR, changing nothing, when the region would leave the 32-bit coordinate range.
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
// Whether any pixel of the rectangle (put in order) is in the region.
BOOL RectInRegion(HRGN region, const RECT* rect);
// The bounding box (all 0 for the empty region) and the complexity.
int GetRgnBox(HRGN region, RECT* box);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);

}  // namespace zx::gdi
