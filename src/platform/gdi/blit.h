// Pixel transfer between device contexts and compositing.
//
// The arithmetic is defined here once and pinned by tests:
// - BitBlt/StretchBlt SRCCOPY between 32-bit surfaces copy all four bytes; from any other
//   source into a 32-bit target the alpha byte becomes 0.
// - A negative extent runs backwards from its origin, covering (x + w, x]; when a destination
//   and a source extent differ in sign the picture is mirrored along that axis.
// - Nearest sampling (StretchBlt in COLORONCOLOR, BLACKONWHITE or WHITEONBLACK; AlphaBlend and
//   TransparentBlt whenever sizes differ): destination pixel k of W takes source pixel
//   floor((k + 1/2) * Ws / W) of Ws, counted along each span.
// - StretchBlt in HALFTONE decides per axis: equal size copies exactly; shrinking averages the
//   covered source area, partial pixels weighted by the part covered; growing interpolates
//   bilinearly between pixel centres, clamped at the edges of the source rectangle. Weights
//   are in 1/16384 and add up exactly. An axis filtering alone rounds once, to nearest; when
//   both filter, the sums between the two passes are kept to 1/256 of a level (1/128 when
//   the height grows).
//   Then the destination DC's colour adjustment acts on B, G, R as stored (alpha untouched):
//   colorfulness c: Y = (77 R + 150 G + 29 B + 128) >> 8, C = Y + (C - Y) * (100 + c) / 100
//   (c = -100 is grey); brightness b: all channels + b * 255 / 200; red-green tint t: red
//   + t * 255 / 400, green - the same. Each step clamps to 0..255; all zero is the identity.
// - StretchBlt and TransparentBlt cut the source rectangle to the source surface: destination
//   pixels whose centres map outside it are left alone. AlphaBlend fails instead.
// - Divisions by 255 round to nearest. AlphaBlend with constant opacity a (0..255):
//   without AC_SRC_ALPHA d = (s * a + d * (255 - a)) / 255 for all four channels; with it
//   s' = s * a / 255 (all four), then d = s' + d * (255 - s'A) / 255, saturating at 255, so a
//   source of alpha 0 adds its colour. Sources without an alpha byte count as opaque.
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
// applies the destination DC's colour adjustment. Negative extents mirror. Only SRCCOPY is
// supported; a zero extent draws nothing (false). Source and destination may be one surface.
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
// Fails on a zero or negative extent. Source and destination may be one surface.
BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, UINT transparent);

// CLR_INVALID outside the surface or the clip.
COLORREF GetPixel(HDC dc, int x, int y);
// Not alpha-aware: a 32-bit target gets alpha 0. Returns the colour stored (the nearest the
// surface holds), CLR_INVALID (-1) outside the surface or the clip.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF color);

}  // namespace zx::gdi
