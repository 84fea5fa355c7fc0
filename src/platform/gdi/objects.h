// The objects behind the drawing handles. Internal to the platform stand-in: the rest of the
// program sees only handles and the calls of the public headers.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/types.h"

namespace zx::gdi::detail {

enum class Kind : std::uint8_t {
    DC = 1,
    Bitmap = 2,
    Pen = 3,
    Brush = 4,
    Font = 5,
    Region = 6,
    Palette = 7,
    Icon = 8,
};

struct Object {
    explicit Object(Kind k) : kind(k) {}
    virtual ~Object() = default;
    Kind kind;
    bool stock = false;  // stock objects live for the whole process and never count as leaks
    // How many DCs have this pen, brush, font or palette selected: DeleteObject refuses while
    // any does. Counted rather than searched for, as programs delete objects by the thousand.
    std::uint32_t heldByDcs = 0;
};

// A bitmap: its pixel memory, its format and, for 8 bits or fewer, its colour table.
// 16-bit pixels are 5-5-5; 32-bit pixels are B, G, R, A.
struct Bitmap : Object {
    Bitmap() : Object(Kind::Bitmap) {}
    ~Bitmap() override;

    LONG width = 0;
    LONG height = 0;  // always positive; the order of rows is topDown
    WORD bitsPixel = 32;
    bool topDown = false;
    bool dibSection = false;      // made by CreateDIBSection: GetObject reports bmBits
    LONG stride = 0;              // bytes per row, a multiple of 4
    std::vector<RGBQUAD> colors;  // colour table, for 1, 4 and 8 bits
    std::uint8_t* bits = nullptr;
    HDC selectedInto = 0;  // a bitmap is selected into at most one DC

    // Memory of picture row y, counted from the top.
    std::uint8_t* row(LONG y) {
        return bits + std::ptrdiff_t(topDown ? y : height - 1 - y) * stride;
    }
    const std::uint8_t* row(LONG y) const {
        return bits + std::ptrdiff_t(topDown ? y : height - 1 - y) * stride;
    }
    RECT bounds() const { return RECT{0, 0, width, height}; }
    std::size_t byteSize() const { return std::size_t(stride) * std::size_t(height); }
};

// Region: non-overlapping rectangles in y-x bands, sorted by top then left; empty = no rects.
struct Region : Object {
    Region() : Object(Kind::Region) {}
    std::vector<RECT> rects;
    RECT box() const;
};

struct Pen : Object {
    Pen() : Object(Kind::Pen) {}
    int style = PS_SOLID;
    int width = 1;
    COLORREF color = 0;
};

struct Brush : Object {
    Brush() : Object(Kind::Brush) {}
    UINT style = BS_SOLID;
    COLORREF color = 0;
};

struct Font : Object {
    Font() : Object(Kind::Font) {}
    LOGFONT logfont;
    // What the text renderer resolved this font to, made on first use.
    std::shared_ptr<void> realized;
};

struct Palette : Object {
    Palette() : Object(Kind::Palette) {}
    std::vector<PALETTEENTRY> entries;  // fixed once the palette is made
    // The entries as a colour table for nearest-colour searches, made on first use: a writer
    // looks up thousands of colours in one palette.
    std::vector<RGBQUAD> searchTable;
};

struct Icon : Object {
    Icon() : Object(Kind::Icon) {}
    bool isIcon = true;  // false: a cursor
    DWORD xHotspot = 0, yHotspot = 0;
    HBITMAP color = 0;  // owned copies, deleted with the icon
    HBITMAP mask = 0;
    ~Icon() override;
};

struct DC : Object {
    DC() : Object(Kind::DC) {}
    ~DC() override;

    bool memory = true;  // a memory DC (CreateCompatibleDC) rather than a window's or the screen's
    HWND window = 0;
    HBITMAP bitmap = 0;
    HPEN pen = 0;
    HBRUSH brush = 0;
    HFONT font = 0;
    HPALETTE palette = 0;
    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = OPAQUE;
    UINT textAlign = TA_LEFT | TA_TOP;
    int stretchMode = BLACKONWHITE;
    int graphicsMode = 1;  // GM_COMPATIBLE
    COLORADJUSTMENT colorAdjustment;
    POINT current;
    POINT brushOrigin;
    std::optional<std::vector<RECT>> clip;  // in device coordinates; nullopt: no clip
};

// ---- lookup ----------------------------------------------------------------------------------

Object* find(HGDIOBJ handle);
Bitmap* findBitmap(HBITMAP handle);
Region* findRegion(HRGN handle);
Pen* findPen(HPEN handle);
Brush* findBrush(HBRUSH handle);
Font* findFont(HFONT handle);
Palette* findPalette(HPALETTE handle);
Icon* findIcon(HICON handle);
DC* findDC(HDC handle);

HGDIOBJ add(std::unique_ptr<Object> object);
// Destroys the object behind a handle (no checks of selection or stock).
bool removeObject(HGDIOBJ handle);
// Puts `object` into a DC's pen, brush, font or palette slot, keeping the held counts of the
// object that leaves and the one that comes; returns the one that left.
HGDIOBJ holdInDc(HGDIOBJ& slot, HGDIOBJ object);
// Live objects that are not stock; kind -1 counts every kind.
std::size_t countLive(int kind);

// The depths bitmaps and DIB buffers come in: 1, 4, 8, 16, 24 and 32 bits.
bool isSupportedDepth(int bitsPixel);

// Makes a bitmap with its memory zeroed, without a pass over it where it can
// (platform/pixel_memory.h); nullptr when the size is refused or memory is short.
std::unique_ptr<Bitmap> makeBitmap(LONG width, LONG height, WORD bitsPixel, bool topDown);

// The bitmap a DC draws on (its selected bitmap), or nullptr.
Bitmap* surfaceOf(const DC& dc);

// The rectangles of `area` that drawing on the DC may touch: `area` cut to the surface and to
// the DC's clip. Empty when nothing may be drawn.
std::vector<RECT> drawableRects(const DC& dc, const Bitmap& surface, const RECT& area);

// ---- pixels ----------------------------------------------------------------------------------
// The colour of a pixel (alpha ignored); (x, y) must lie inside the bitmap.
COLORREF readColor(const Bitmap& bitmap, LONG x, LONG y);
// Writes a colour the way drawing that is not alpha-aware does: in a 32-bit bitmap the alpha
// byte becomes 0; in a palette bitmap the nearest entry is written.
void writeColor(Bitmap& bitmap, LONG x, LONG y, COLORREF color);
// Mixes `color` over the pixel by `coverage` (0..255), as anti-aliased text does; alpha -> 0.
void blendColor(Bitmap& bitmap, LONG x, LONG y, COLORREF color, unsigned coverage);

// Rectangle helpers.
RECT intersect(const RECT& a, const RECT& b);
bool isEmpty(const RECT& r);
// Rectangles normalised so that left <= right and top <= bottom.
RECT normalized(const RECT& r);

// Nearest palette entry: squared RGB distance, lowest index on ties.
UINT nearestIndex(const RGBQUAD* table, std::size_t count, COLORREF color);

}  // namespace zx::gdi::detail
