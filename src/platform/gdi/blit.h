// Pixel transfer between device contexts and compositing.
//
// The arithmetic is defined here once and pinned by tests:
// - BitBlt/StretchBlt SRCCOPY between 32-bit surfaces copy all four bytes; from any other
//   source into a 32-bit target the alpha byte becomes 0.
// - AlphaBlend with constant opacity a (0..255) and, with AC_SRC_ALPHA, the source's
//   premultiplied alpha sA: d = s*a/255 + d*(255 - sA*a/255)/255 per channel, alpha included,
//   saturating at 255; without AC_SRC_ALPHA: d = (s*a + d*(255 - a))/255.
#pragma once

#include "platform/gdi/types.h"

namespace zx::gdi {

// Raster operations combine the colours of the pattern (the destination DC's solid brush; a
// hollow brush paints nothing), source and destination bit by bit; only SRCCOPY between
// 32-bit surfaces carries alpha, everything else leaves alpha 0 in a 32-bit target. A pixel is
// drawn only where both its source and its destination exist (the destination also inside the
// clip). Source and destination may be one surface and overlap. Width or height <= 0 draws
// nothing and succeeds; a missing source for an operation that reads one fails.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc, DWORD rop);
// COLORONCOLOR (and the two mono modes) repeat or drop pixels; HALFTONE gives an exact copy at
// equal size, averages areas when shrinking and interpolates bilinearly when growing, and
// applies the destination DC's colour adjustment. Negative extents mirror.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int srcWidth, int srcHeight, DWORD rop);
// BitBlt without a source: PATCOPY, PATINVERT, DSTINVERT, BLACKNESS, WHITENESS (an operation
// that reads a source fails). Width or height <= 0 draws nothing and succeeds.
BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
// Fails, changing nothing, on a zero or negative extent or a source rectangle outside the
// source surface. The destination is clipped. Source and destination may be one surface.
BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                int srcWidth, int srcHeight, BLENDFUNCTION blend);
// Stretched copy that skips source pixels equal to `transparent` (compared on the source).
BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, UINT transparent);

// CLR_INVALID outside the surface or the clip.
COLORREF GetPixel(HDC dc, int x, int y);
// Not alpha-aware: a 32-bit target gets alpha 0. Returns the colour stored (the nearest the
// surface holds), CLR_INVALID (-1) outside the surface or the clip.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);

}  // namespace zx::gdi
