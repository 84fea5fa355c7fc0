// Regions: sets of pixels kept as non-overlapping rectangles.
#pragma once

#include "platform/gdi/types.h"

namespace zx::gdi {

HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
// The pixels RoundRect and Ellipse with the same arguments fill (interior and outline).
HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight);
HRGN CreateEllipticRgn(int left, int top, int right, int bottom);
// From RGNDATA (32-byte header + rectangles); `count` is the size of the whole block. The
// rectangles may overlap and come in any order. `transform` must be null.
HRGN ExtCreateRegion(const void* transform, DWORD count, const RGNDATA* data);
// Fills `data` (when large enough) and returns the size of the whole block.
DWORD GetRegionData(HRGN region, DWORD count, RGNDATA* data);
// dst = src1 op src2 (RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY); dst may be either source.
int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL RectInRegion(HRGN region, const RECT* rect);
int GetRgnBox(HRGN region, RECT* box);
BOOL EqualRgn(HRGN a, HRGN b);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);

}  // namespace zx::gdi
