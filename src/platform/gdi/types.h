// The value types of the drawing interface: handles, colours, geometry, bitmap headers and
// the records that describe fonts, palettes and regions. Layouts that travel as bytes
// (bitmap headers, colour-table entries, region data) are fixed and checked.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/base_types.h"

namespace zx::gdi {

using platform::BOOL;
using platform::BYTE;
using platform::DWORD;
using platform::HANDLE;
using platform::HWND;
using platform::LONG;
using platform::UINT;
using platform::WORD;

using HGDIOBJ = HANDLE;
using HDC = HANDLE;
using HBITMAP = HANDLE;
using HPEN = HANDLE;
using HBRUSH = HANDLE;
using HFONT = HANDLE;
using HRGN = HANDLE;
using HPALETTE = HANDLE;
using HICON = HANDLE;

// Red in the low byte, then green, then blue; the high bit set names a system colour.
using COLORREF = std::uint32_t;
constexpr COLORREF CLR_INVALID = 0xFFFFFFFF;
constexpr COLORREF RGB(int r, int g, int b) {
    return COLORREF(BYTE(r)) | (COLORREF(BYTE(g)) << 8) | (COLORREF(BYTE(b)) << 16);
}
constexpr BYTE GetRValue(COLORREF c) {
    return BYTE(c);
}
constexpr BYTE GetGValue(COLORREF c) {
    return BYTE(c >> 8);
}
constexpr BYTE GetBValue(COLORREF c) {
    return BYTE(c >> 16);
}

struct POINT {
    LONG x = 0, y = 0;
};
struct SIZE {
    LONG cx = 0, cy = 0;
};
// Right and bottom are exclusive, as everywhere on this platform.
struct RECT {
    LONG left = 0, top = 0, right = 0, bottom = 0;
    friend bool operator==(const RECT&, const RECT&) = default;
};
static_assert(sizeof(RECT) == 16);

// ---- bitmaps -------------------------------------------------------------------------------

constexpr DWORD BI_RGB = 0;
constexpr DWORD BI_RLE8 = 1;
constexpr DWORD BI_RLE4 = 2;
constexpr DWORD BI_BITFIELDS = 3;

constexpr UINT DIB_RGB_COLORS = 0;
constexpr UINT DIB_PAL_COLORS = 1;
constexpr DWORD CBM_INIT = 4;

#pragma pack(push, 2)
struct BITMAPFILEHEADER {
    WORD bfType = 0;
    DWORD bfSize = 0;
    WORD bfReserved1 = 0;
    WORD bfReserved2 = 0;
    DWORD bfOffBits = 0;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14);
// The bfType of every BMP file: the letters "BM", little-endian.
constexpr WORD BFT_BITMAP = 0x4D42;

struct BITMAPINFOHEADER {
    DWORD biSize = 40;
    LONG biWidth = 0;
    LONG biHeight = 0;  // positive: bottom-up rows; negative: top-down
    WORD biPlanes = 1;
    WORD biBitCount = 0;
    DWORD biCompression = BI_RGB;
    DWORD biSizeImage = 0;
    LONG biXPelsPerMeter = 0;
    LONG biYPelsPerMeter = 0;
    DWORD biClrUsed = 0;
    DWORD biClrImportant = 0;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40);
// The info header sizes a file may hold besides the OS/2 core header: BITMAPINFOHEADER itself,
// with three or four masks inside (52, 56), and its fourth and fifth versions (108, 124).
constexpr bool IsInfoHeaderSize(DWORD size) {
    return size == 40 || size == 52 || size == 56 || size == 108 || size == 124;
}

struct RGBQUAD {
    BYTE rgbBlue = 0, rgbGreen = 0, rgbRed = 0, rgbReserved = 0;
};
static_assert(sizeof(RGBQUAD) == 4);

// A header followed by its colour table (or the three masks of BI_BITFIELDS). Callers that
// need a longer table allocate a larger block and address it through bmiColors.
struct BITMAPINFO {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[1];
};

// What GetObject reports for a bitmap.
struct BITMAP {
    LONG bmType = 0;
    LONG bmWidth = 0;
    LONG bmHeight = 0;
    LONG bmWidthBytes = 0;  // bytes per row, padded to a multiple of 4
    WORD bmPlanes = 1;
    WORD bmBitsPixel = 0;
    void* bmBits = nullptr;  // non-null exactly for DIB sections
};

// GetObject on a DIB section with a DIBSECTION-sized buffer also fills the header.
struct DIBSECTION {
    BITMAP dsBm;
    BITMAPINFOHEADER dsBmih;
    DWORD dsBitfields[3] = {0, 0, 0};
    HANDLE dshSection = 0;
    DWORD dsOffset = 0;
};

// ---- palettes ------------------------------------------------------------------------------

struct PALETTEENTRY {
    BYTE peRed = 0, peGreen = 0, peBlue = 0, peFlags = 0;
};
static_assert(sizeof(PALETTEENTRY) == 4);

// A header followed by palNumEntries entries (allocate the block as a whole).
struct LOGPALETTE {
    WORD palVersion = 0x300;
    WORD palNumEntries = 0;
    PALETTEENTRY palPalEntry[1];
};

// ---- pens, brushes, fonts ------------------------------------------------------------------

constexpr int PS_SOLID = 0;
// Dotted: three pixels drawn, three left, from the start of each line (and round a rectangle
// from its top-left corner, clockwise). Only one pixel wide; a wider dotted pen draws solid.
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;
constexpr UINT BS_SOLID = 0;
constexpr UINT BS_NULL = 1;

struct LOGPEN {
    UINT lopnStyle = PS_SOLID;
    POINT lopnWidth;  // x is the width; y is unused
    COLORREF lopnColor = 0;
};

struct LOGBRUSH {
    UINT lbStyle = BS_SOLID;
    COLORREF lbColor = 0;
    std::uintptr_t lbHatch = 0;
};

constexpr int LF_FACESIZE = 32;
constexpr LONG FW_NORMAL = 400;
constexpr LONG FW_BOLD = 700;
constexpr BYTE ANTIALIASED_QUALITY = 4;
constexpr BYTE CLEARTYPE_QUALITY = 5;
constexpr BYTE CLEARTYPE_NATURAL_QUALITY = 6;

// Face names are UTF-8 here; a name of LF_FACESIZE bytes or more is cut to LF_FACESIZE - 1.
struct LOGFONT {
    LONG lfHeight = 0;      // < 0: em height in pixels; > 0: cell height (ascent + descent)
    LONG lfWidth = 0;       // 0: natural; otherwise |lfWidth| is the average character width
    LONG lfEscapement = 0;  // tenths of a degree, counter-clockwise
    LONG lfOrientation = 0;
    LONG lfWeight = 0;  // < 600 regular, >= 600 bold
    BYTE lfItalic = 0;
    BYTE lfUnderline = 0;
    BYTE lfStrikeOut = 0;
    BYTE lfCharSet = 0;
    BYTE lfOutPrecision = 0;
    BYTE lfClipPrecision = 0;
    BYTE lfQuality = 0;
    BYTE lfPitchAndFamily = 0;
    char lfFaceName[LF_FACESIZE] = {};
};

struct TEXTMETRIC {
    LONG tmHeight = 0;
    LONG tmAscent = 0;
    LONG tmDescent = 0;
    LONG tmInternalLeading = 0;
    LONG tmExternalLeading = 0;
    LONG tmAveCharWidth = 0;
    LONG tmMaxCharWidth = 0;
    LONG tmWeight = 0;
    LONG tmOverhang = 0;  // always 0 for the outline fonts this platform renders
    LONG tmDigitizedAspectX = 96;
    LONG tmDigitizedAspectY = 96;
    char32_t tmFirstChar = 0x20;
    char32_t tmLastChar = 0xFFFD;
    char32_t tmDefaultChar = 0xFFFD;
    char32_t tmBreakChar = 0x20;
    BYTE tmItalic = 0;
    BYTE tmUnderlined = 0;
    BYTE tmStruckOut = 0;
    BYTE tmPitchAndFamily = 0;
    BYTE tmCharSet = 0;
};

// ---- compositing -----------------------------------------------------------------------------

constexpr BYTE AC_SRC_OVER = 0;
constexpr BYTE AC_SRC_ALPHA = 1;

struct BLENDFUNCTION {
    BYTE BlendOp = AC_SRC_OVER;
    BYTE BlendFlags = 0;
    BYTE SourceConstantAlpha = 255;
    BYTE AlphaFormat = 0;  // 0: constant opacity only; AC_SRC_ALPHA: premultiplied per pixel
};

constexpr int BLACKONWHITE = 1;
constexpr int WHITEONBLACK = 2;
constexpr int COLORONCOLOR = 3;
constexpr int HALFTONE = 4;

// The colour adjustment a HALFTONE stretch applies. Each of brightness, red-green tint and
// colorfulness runs -100..100; colorfulness -100 gives grey.
struct COLORADJUSTMENT {
    WORD caSize = sizeof(COLORADJUSTMENT);
    WORD caFlags = 0;
    WORD caIlluminantIndex = 0;
    WORD caRedGamma = 10000;
    WORD caGreenGamma = 10000;
    WORD caBlueGamma = 10000;
    WORD caReferenceBlack = 0;
    WORD caReferenceWhite = 10000;
    std::int16_t caContrast = 0;
    std::int16_t caBrightness = 0;
    std::int16_t caColorfulness = 0;
    std::int16_t caRedGreenTint = 0;
};

// Raster operations used by the program.
constexpr DWORD SRCCOPY = 0x00CC0020;
constexpr DWORD SRCPAINT = 0x00EE0086;
constexpr DWORD SRCAND = 0x008800C6;
constexpr DWORD SRCINVERT = 0x00660046;
constexpr DWORD SRCERASE = 0x00440328;
constexpr DWORD NOTSRCCOPY = 0x00330008;
constexpr DWORD NOTSRCERASE = 0x001100A6;
constexpr DWORD MERGEPAINT = 0x00BB0226;
constexpr DWORD PATCOPY = 0x00F00021;
constexpr DWORD PATINVERT = 0x005A0049;
constexpr DWORD DSTINVERT = 0x00550009;
constexpr DWORD BLACKNESS = 0x00000042;
constexpr DWORD WHITENESS = 0x00FF0062;

// ---- text ----------------------------------------------------------------------------------

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr UINT TA_LEFT = 0;
constexpr UINT TA_RIGHT = 2;
constexpr UINT TA_CENTER = 6;
constexpr UINT TA_TOP = 0;
constexpr UINT TA_BOTTOM = 8;
constexpr UINT TA_BASELINE = 24;
constexpr UINT TA_UPDATECP = 1;

constexpr UINT DT_LEFT = 0;
constexpr UINT DT_CENTER = 1;
constexpr UINT DT_RIGHT = 2;
constexpr UINT DT_VCENTER = 4;
constexpr UINT DT_BOTTOM = 8;
constexpr UINT DT_WORDBREAK = 16;
constexpr UINT DT_SINGLELINE = 32;
constexpr UINT DT_EXPANDTABS = 64;
constexpr UINT DT_NOCLIP = 256;
constexpr UINT DT_CALCRECT = 1024;
constexpr UINT DT_NOPREFIX = 2048;

// ---- regions -------------------------------------------------------------------------------

constexpr int ERROR = 0;
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;
constexpr int COMPLEXREGION = 3;

constexpr int RGN_AND = 1;
constexpr int RGN_OR = 2;
constexpr int RGN_XOR = 3;
constexpr int RGN_DIFF = 4;
constexpr int RGN_COPY = 5;

constexpr DWORD RDH_RECTANGLES = 1;

struct RGNDATAHEADER {
    DWORD dwSize = sizeof(RGNDATAHEADER);
    DWORD iType = RDH_RECTANGLES;
    DWORD nCount = 0;
    DWORD nRgnSize = 0;
    RECT rcBound;
};
static_assert(sizeof(RGNDATAHEADER) == 32);

// A header followed by nCount rectangles (allocate the block as a whole).
struct RGNDATA {
    RGNDATAHEADER rdh;
    char Buffer[1];
};

// ---- icons and cursors --------------------------------------------------------------------

// An icon or cursor as its bitmaps: the mask (1 = keep the screen, 0 = the colour's pixel) and
// the colour bitmap. Without a colour bitmap the icon is monochrome: its mask is twice as high,
// the AND mask on top and the XOR bitmap below.
struct ICONINFO {
    BOOL fIcon = true;  // false: a cursor
    DWORD xHotspot = 0;
    DWORD yHotspot = 0;
    HBITMAP hbmMask = 0;
    HBITMAP hbmColor = 0;
};

// ---- object types --------------------------------------------------------------------------

constexpr DWORD OBJ_PEN = 1;
constexpr DWORD OBJ_BRUSH = 2;
constexpr DWORD OBJ_DC = 3;
constexpr DWORD OBJ_PAL = 5;
constexpr DWORD OBJ_FONT = 6;
constexpr DWORD OBJ_BITMAP = 7;
constexpr DWORD OBJ_REGION = 8;
constexpr DWORD OBJ_METAFILE = 9;
constexpr DWORD OBJ_MEMDC = 10;
constexpr DWORD OBJ_ENHMETAFILE = 13;
constexpr DWORD OBJ_ICON = 100;  // our own: icons are not GDI objects on the platform

}  // namespace zx::gdi
