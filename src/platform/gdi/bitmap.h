// Bitmaps and device-independent pixel transfer.
#pragma once

#include "platform/gdi/types.h"

namespace zx::gdi {

// A DIB section of 1, 4, 8, 16, 24 or 32 bits, bottom-up for a positive height, top-down for a
// negative one; `*bits` receives its pixel memory (zeroed), which stays put for the bitmap's
// life. The colour table of `info` is copied for 8 bits or fewer. 0 when the size is refused
// (more than 2^28 pixels or a side above 2^24) or the header is unusable.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section,
                         DWORD offset);
// A device bitmap in the screen's format (32 bits, top-down memory) of the given size.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// A device bitmap of the header's size; with CBM_INIT its pixels come from `bits` as `info`
// describes them (any depth SetDIBits accepts).
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);

// Copies `lines` picture rows starting at DIB row `start` (counted from the bottom for a
// bottom-up header) between a bitmap and a caller's buffer described by `info` (1, 4, 8, 16,
// 24 or 32 bits; BI_RGB or BI_BITFIELDS; top-down for a negative height). The bitmap may be
// selected into a DC. A header larger than the bitmap copies only the overlap, lined up with
// the top-left of the picture. With null `bits`, GetDIBits fills in the header (size, depth,
// image size; the colour table for 8 bits or fewer) and returns nonzero. Returns the number of
// rows copied, 0 on failure.
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, void* bits, BITMAPINFO* info,
              UINT usage);
int SetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, const void* bits,
              const BITMAPINFO* info, UINT usage);
// Copies a block of DIB pixels (24-bit or 32-bit rows, or any depth SetDIBits reads) to the
// DC's surface at (x, y), through the clip; 32-bit sources keep their alpha byte, others write
// alpha 0. Returns the number of rows drawn.
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc,
                      UINT startScan, UINT lines, const void* bits, const BITMAPINFO* info,
                      UINT usage);

// ---- palettes ----------------------------------------------------------------------------------

HPALETTE CreatePalette(const LOGPALETTE* palette);
// The entry nearest to `color` by squared RGB distance, lowest index on ties; CLR_INVALID for
// a bad handle or an empty palette.
UINT GetNearestPaletteIndex(HPALETTE palette, COLORREF color);
UINT GetPaletteEntries(HPALETTE palette, UINT start, UINT count, PALETTEENTRY* entries);
UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors);
UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors);

}  // namespace zx::gdi
