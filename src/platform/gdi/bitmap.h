// Bitmaps and device-independent pixel transfer.
#pragma once

#include <cstdint>

#include "platform/gdi/types.h"

namespace zx::gdi {

// The largest picture the platform makes, reads or converts: 2^26 pixels (64 million; 256 MB at
// four bytes a pixel) and no side longer than 2^24. Every bitmap (DIB sections and device
// bitmaps alike: a drawing surface takes the same memory as a picture), every picture decoder
// and the pictures of the clipboard and of drops refuse a larger one before they take any
// memory for its pixels, as they refuse a damaged file. It is twice what a common toolkit's
// image reader accepts by default and far beyond any icon, texture or button.
constexpr std::int64_t kMaxPicturePixels = std::int64_t(1) << 26;
constexpr std::int64_t kMaxPictureSide = std::int64_t(1) << 24;

// The most memory a band of converted rows takes: a conversion on the way into or out of a
// picture (another pixel format, another toolkit's image) goes a band of rows at a time, so that
// a large picture is never held a third time, converted whole.
constexpr std::int64_t kBandBytes = std::int64_t(1) << 20;

// Whether a picture of width x height pixels may be made: neither side below 1, and within the
// limit above. The one rule every reader and every bitmap checks before taking memory.
constexpr bool PictureSizeAllowed(std::int64_t width, std::int64_t height) {
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

// A DIB section of 1, 4, 8, 16, 24 or 32 bits, bottom-up for a positive height, top-down for a
// negative one; `*bits` receives its pixel memory (zeroed), which stays put for the bitmap's
// life. The colour table of `info` is copied for 8 bits or fewer. 0 when the size is refused
// (more than kMaxPicturePixels or a side above kMaxPictureSide) or the header is unusable.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// A device bitmap in the screen's format (32 bits, top-down memory) of the given size.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A device bitmap (32 bits, top-down memory) of the header's width and height (a negative
// height counts by its size). With CBM_INIT its pixels come from `bits` as `info` describes
// them, exactly as SetDIBits writes them; without it the bitmap is black with alpha 0. 0 when
// the size is refused, or when CBM_INIT comes without usable pixels. `dc` is not consulted.
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);

// Copy scan lines [start, start + lines) between a bitmap and a caller's buffer described by
// `info`: 1, 4 or 8 bits with a colour table of biClrUsed entries (0 = full), 16 bits (5-5-5,
// or BI_BITFIELDS masks), 24 bits, 32 bits (BI_RGB or BI_BITFIELDS); rows padded to 4 bytes.
// Only DIB_RGB_COLORS is understood; `dc` is not consulted.
// - Scans count from the bottom for a bottom-up header (positive height) and from the top for
//   a top-down one; the buffer holds those scans only, scan `start` first.
// - A header larger or smaller than the bitmap copies only the overlap, lined up with the
//   top-left of the picture: GetDIBits leaves the rest of the buffer untouched (padding
//   included), SetDIBits ignores it. The bitmap may be selected into a DC.
// - Colour: 32 to 32 copies all four bytes; any other pair leaves alpha 0 in a 32-bit target.
//   Into an indexed buffer each pixel becomes the nearest entry of the header's own table by
//   squared RGB distance, lowest index on ties (the table is read, never written).
// - GetDIBits with null `bits`: biBitCount 0 fills width, height (positive), planes, depth,
//   BI_RGB and biSizeImage with the bitmap's own; otherwise biSizeImage for the asked format
//   (a zero width or height takes the bitmap's) and, for 8 bits or fewer, biClrUsed (0 = full)
//   table entries: the bitmap's own when it has that depth, else a fixed default. Returns the
//   bitmap's height or the header's.
// Returns the number of scans of the range that the header holds, 0 on failure (bad handle,
// null info or bits, unusable header).
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage);
// Copies the width x height block of the DIB at (xSrc, ySrc) to the DC's surface at (x, y),
// through the clip. ySrc names the block's bottom scan for a bottom-up DIB and its top scan for
// a top-down one; the buffer holds scans [startScan, startScan + lines) only, and block rows or
// columns the buffer does not hold are left out. Formats as SetDIBits: 32-bit sources keep
// their alpha byte, others write alpha 0. Returns the number of block rows the buffer supplied
// (clipping on the surface does not change it), 0 on failure or when it supplies none.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT lines, const void* bits, const BITMAPINFO* info,
                      UINT usage);

// ---- palettes ----------------------------------------------------------------------------------

// From palVersion 0x300 and 1..256 entries; 0 otherwise.
HPALETTE CreatePalette(const LOGPALETTE* palette);
// The entry nearest to `color` by squared RGB distance, lowest index on ties; CLR_INVALID for
// a bad handle or an empty palette.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
// Copies up to `count` entries from `start`; returns how many. Null `entries`: the palette's
// number of entries.
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
// The colour table of the DIB section of 8 bits or fewer selected into `dc`: up to `count`
// entries from `start`; returns how many were copied, 0 when the DC holds no such section.
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);

}  // namespace zx::gdi
