/*
 * Keeps every drawing object in one handle table for the whole process, each stored with its kind
 * as a tag so the typed finders look a handle up with the kind they expect. Objects enter through
 * add and leave through removeObject. A DC's pen, brush, font and palette slots change through
 * holdInDc, which keeps each object's heldByDcs equal to the number of DCs holding it. A DC's
 * destructor gives those counts back and clears its bitmap's selectedInto mark. Bitmaps are made
 * zeroed by makeBitmap and read, written and blended one pixel at a time in their own format.
 */
#include "platform/gdi/objects.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/handle_table.h"
#include "platform/pixel_memory.h"

namespace zx::gdi::detail {

namespace {

// A function-local static, so the table is made on first use and shared by every lookup below.
HandleTable<Object>& table() {
    static HandleTable<Object> instance;
    return instance;
}

template <typename T>
T* findAs(HGDIOBJ handle, Kind kind) {
    return static_cast<T*>(table().find(handle, static_cast<std::uint8_t>(kind)));
}

}  // namespace

Object* find(HGDIOBJ handle) {
    return table().find(handle, nullptr);
}
Bitmap* findBitmap(HBITMAP h) {
    return findAs<Bitmap>(h, Kind::Bitmap);
}
Region* findRegion(HRGN h) {
    return findAs<Region>(h, Kind::Region);
}
Pen* findPen(HPEN h) {
    return findAs<Pen>(h, Kind::Pen);
}
Brush* findBrush(HBRUSH h) {
    return findAs<Brush>(h, Kind::Brush);
}
Font* findFont(HFONT h) {
    return findAs<Font>(h, Kind::Font);
}
Palette* findPalette(HPALETTE h) {
    return findAs<Palette>(h, Kind::Palette);
}
Icon* findIcon(HICON h) {
    return findAs<Icon>(h, Kind::Icon);
}
DC* findDC(HDC h) {
    return findAs<DC>(h, Kind::DC);
}

// A null object gets handle 0 and touches no table; the tag stored with the handle is the object's
// own kind.
HGDIOBJ add(std::unique_ptr<Object> object) {
    if (!object) return 0;
    const auto kind = static_cast<std::uint8_t>(object->kind);
    return table().add(std::move(object), kind);
}

bool removeObject(HGDIOBJ handle) {
    return table().remove(handle);
}

// Putting the handle already in the slot changes no count, so selecting the same object twice
// counts it once. The check on heldByDcs > 0 keeps the unsigned count from wrapping below zero.
// Example: pen A sits in the slot and B comes in; A's count goes 1 to 0, B's goes 0 to 1, and A is
// returned.
HGDIOBJ holdInDc(HGDIOBJ& slot, HGDIOBJ object) {
    if (slot == object) return object;
    if (Object* leaving = find(slot); leaving && leaving->heldByDcs > 0) --leaving->heldByDcs;
    if (Object* coming = find(object)) ++coming->heldByDcs;
    return std::exchange(slot, object);
}

// With kind -1 every tag matches; stock objects are never counted.
std::size_t countLive(int kind) {
    std::size_t n = 0;
    table().forEach([&](HGDIOBJ, std::uint8_t k, const Object& o) {
        if (!o.stock && (kind < 0 || k == kind)) ++n;
    });
    return n;
}

// ---- bitmaps ---------------------------------------------------------------------------------

Bitmap::~Bitmap() {
    // Freed with the size and fill it was allocated with; byteSize is stride times height.
    platform::FreePixels(bits, byteSize(), platform::PixelFill::Zeroed);
}

bool isSupportedDepth(int bitsPixel) {
    switch (bitsPixel) {
        case 1:
        case 4:
        case 8:
        case 16:
        case 24:
        case 32:
            return true;
        default:
            return false;
    }
}

std::unique_ptr<Bitmap> makeBitmap(LONG width, LONG height, WORD bitsPixel, bool topDown) {
    if (!isSupportedDepth(bitsPixel)) return nullptr;
    if (!PictureSizeAllowed(width, height)) return nullptr;
    // Rows are padded to whole 32-bit words, computed in 64 bits. Example: width 10 at 24 bits is
    // 240 bits; (240 + 31) / 32 gives 8 words, so the stride is 32 bytes.
    const std::int64_t stride = ((std::int64_t(width) * bitsPixel + 31) / 32) * 4;
    const std::int64_t bytes = stride * height;
    auto bitmap = std::make_unique<Bitmap>();
    // The pixels start zeroed (a DIB section promises it), without a pass over them: a
    // picture's reader then writes each page once.
    bitmap->bits = static_cast<std::uint8_t*>(
        platform::AllocatePixels(std::size_t(bytes), platform::PixelFill::Zeroed));
    if (!bitmap->bits) return nullptr;
    bitmap->width = width;
    bitmap->height = height;
    bitmap->bitsPixel = bitsPixel;
    bitmap->topDown = topDown;
    bitmap->stride = LONG(stride);
    // Palette depths get a table of 2^bits entries, all zero until the caller fills them: 4 bits
    // gives 16.
    if (bitsPixel <= 8) bitmap->colors.assign(std::size_t(1) << bitsPixel, RGBQUAD{});
    return bitmap;
}

Icon::~Icon() {
    // The icon owns its two bitmaps.
    if (color) DeleteObject(color);
    if (mask) DeleteObject(mask);
}

DC::~DC() {
    // A DC going away releases what is selected into it.
    if (Bitmap* b = findBitmap(bitmap); b && b->selectedInto) b->selectedInto = 0;
    // Gives back one count for each object in the four slots, with the same guard against wrapping
    // as holdInDc.
    for (HGDIOBJ held : {pen, brush, font, palette})
        if (Object* o = find(held); o && o->heldByDcs > 0) --o->heldByDcs;
}

Bitmap* surfaceOf(const DC& dc) {
    return findBitmap(dc.bitmap);
}

// ---- rectangles --------------------------------------------------------------------------------

RECT intersect(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    // Rectangles that do not overlap give an all-zero RECT rather than one with reversed sides.
    if (r.left >= r.right || r.top >= r.bottom) return RECT{};
    return r;
}

bool isEmpty(const RECT& r) {
    return r.left >= r.right || r.top >= r.bottom;
}

RECT normalized(const RECT& r) {
    return RECT{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
                std::max(r.top, r.bottom)};
}

RECT Region::box() const {
    if (rects.empty()) return RECT{};
    // Starting at the extremes lets the first rectangle set all four sides.
    RECT b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (const RECT& r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

std::vector<RECT> drawableRects(const DC& dc, const Bitmap& surface, const RECT& area) {
    std::vector<RECT> out;
    // The area is normalised first, so corners given in reverse order still draw. With no clip the
    // result is one rectangle; otherwise each clip rectangle is cut to it and the empty pieces are
    // dropped.
    const RECT onSurface = intersect(normalized(area), surface.bounds());
    if (isEmpty(onSurface)) return out;
    if (!dc.clip) {
        out.push_back(onSurface);
        return out;
    }
    for (const RECT& c : *dc.clip) {
        const RECT r = intersect(c, onSurface);
        if (!isEmpty(r)) out.push_back(r);
    }
    return out;
}

// ---- pixels ------------------------------------------------------------------------------------

UINT nearestIndex(const RGBQUAD* table, std::size_t count, COLORREF color) {
    const int r = GetRValue(color), g = GetGValue(color), b = GetBValue(color);
    UINT best = 0;
    long bestDistance = LONG_MAX;
    for (std::size_t i = 0; i < count; ++i) {
        const long dr = table[i].rgbRed - r, dg = table[i].rgbGreen - g, db = table[i].rgbBlue - b;
        const long d = dr * dr + dg * dg + db * db;
        // Strict less-than keeps the lowest index on ties; an empty table returns 0.
        if (d < bestDistance) {
            bestDistance = d;
            best = UINT(i);
        }
    }
    return best;
}

COLORREF readColor(const Bitmap& bm, LONG x, LONG y) {
    const std::uint8_t* row = bm.row(y);
    switch (bm.bitsPixel) {
        case 32:
        case 24: {
            // 24- and 32-bit pixels differ only in their step; the alpha byte is not read.
            const std::uint8_t* p = row + std::ptrdiff_t(x) * (bm.bitsPixel / 8);
            return RGB(p[2], p[1], p[0]);
        }
        case 16: {
            // 5-bit channels are widened by repeating their top bits: 31 gives 255, 16 gives 128 |
            // 4 = 132.
            const unsigned v = row[x * 2] | (row[x * 2 + 1] << 8);
            const auto expand = [](unsigned c) { return int((c << 3) | (c >> 2)); };
            return RGB(expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31));
        }
        default: {
            const unsigned perByte = 8 / bm.bitsPixel;
            // Packed pixels fill each byte from its high bits. Example at 4 bits: x = 0 sits at
            // shift 4, x = 3 at shift 0 of byte 1.
            const unsigned shift = (perByte - 1 - x % perByte) * bm.bitsPixel;
            const unsigned index = (row[x / perByte] >> shift) & ((1u << bm.bitsPixel) - 1);
            const RGBQUAD& q = bm.colors[index];
            return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue);
        }
    }
}

void writeColor(Bitmap& bm, LONG x, LONG y, COLORREF color) {
    std::uint8_t* row = bm.row(y);
    switch (bm.bitsPixel) {
        case 32: {
            std::uint8_t* p = row + std::ptrdiff_t(x) * 4;
            p[0] = GetBValue(color);
            p[1] = GetGValue(color);
            p[2] = GetRValue(color);
            // Alpha 0, as drawing that is not alpha-aware leaves it.
            p[3] = 0;
            return;
        }
        case 24: {
            std::uint8_t* p = row + std::ptrdiff_t(x) * 3;
            p[0] = GetBValue(color);
            p[1] = GetGValue(color);
            p[2] = GetRValue(color);
            return;
        }
        case 16: {
            // Each channel keeps only its top 5 bits, so 255 becomes 31.
            const unsigned v = ((GetRValue(color) >> 3) << 10) | ((GetGValue(color) >> 3) << 5) |
                               (GetBValue(color) >> 3);
            row[x * 2] = std::uint8_t(v);
            row[x * 2 + 1] = std::uint8_t(v >> 8);
            return;
        }
        default: {
            const unsigned index = nearestIndex(bm.colors.data(), bm.colors.size(), color);
            const unsigned perByte = 8 / bm.bitsPixel;
            const unsigned shift = (perByte - 1 - x % perByte) * bm.bitsPixel;
            const unsigned mask = ((1u << bm.bitsPixel) - 1) << shift;
            std::uint8_t& b = row[x / perByte];
            b = std::uint8_t((b & ~mask) | ((index << shift) & mask));
        }
    }
}

void blendColor(Bitmap& bm, LONG x, LONG y, COLORREF color, unsigned coverage) {
    if (coverage == 0) return;
    // Full coverage writes the colour without reading the pixel first.
    if (coverage >= 255) {
        writeColor(bm, x, y, color);
        return;
    }
    const COLORREF under = readColor(bm, x, y);
    const auto mix = [coverage](int over, int back) {
        // Rounds to nearest: coverage 128 of 255 over 0 gives (32640 + 127) / 255 = 128.
        return (over * int(coverage) + back * (255 - int(coverage)) + 127) / 255;
    };
    writeColor(bm, x, y,
               RGB(mix(GetRValue(color), GetRValue(under)), mix(GetGValue(color), GetGValue(under)),
                   mix(GetBValue(color), GetBValue(under))));
}

}  // namespace zx::gdi::detail
