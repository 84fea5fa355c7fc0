// Logical palettes and the colour tables of DIB sections.
#include <algorithm>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/objects.h"

namespace zx::gdi {

using namespace detail;

namespace {

// CreatePalette refuses any LOGPALETTE whose palVersion is not this value.
constexpr WORD kPaletteVersion = 0x300;
// CreatePalette refuses a palette with no entries or with more than this many.
constexpr std::size_t kMaxPaletteEntries = 256;

// The DIB section of 8 bits or fewer selected into a DC: the only owner of a colour table that
// callers may read or change.
Bitmap* indexedSectionOf(HDC handle) {
    const DC* dc = findDC(handle);
    Bitmap* bitmap = dc ? surfaceOf(*dc) : nullptr;
    // Null when there is no such DC, it has no surface, the surface is not a DIB section or it has
    // more than 8 bits per pixel; the colour-table calls then return 0.
    if (!bitmap || !bitmap->dibSection || bitmap->bitsPixel > 8) return nullptr;
    return bitmap;
}

// How many of `count` entries from `start` exist in a table of `size`.
UINT rangeIn(std::size_t size, UINT start, UINT count) {
    // A start at or past the end gives 0; otherwise the count is cut to what remains, so with size
    // 256, start 250 and count 10 the result is 6. It never exceeds count.
    if (start >= size) return 0;
    return UINT(std::min<std::size_t>(count, size - start));
}

}  // namespace

HPALETTE CreatePalette(const LOGPALETTE* palette) {
    if (!palette || palette->palVersion != kPaletteVersion) return 0;
    const std::size_t n = palette->palNumEntries;
    if (n == 0 || n > kMaxPaletteEntries) return 0;
    auto object = std::make_unique<Palette>();
    // Reads palNumEntries entries from the caller's array, which must hold that many.
    object->entries.assign(palette->palPalEntry, palette->palPalEntry + n);
    return add(std::move(object));
}

UINT GetNearestPaletteIndex(HPALETTE handle, COLORREF color) {
    Palette* palette = findPalette(handle);
    if (!palette || palette->entries.empty()) return CLR_INVALID;
    std::vector<RGBQUAD>& table = palette->searchTable;
    // The search table holds the entries in RGBQUAD order (blue, green, red, 0) for nearestIndex
    // and is rebuilt whenever its size differs from the entry count.
    if (table.size() != palette->entries.size()) {
        table.clear();
        for (const PALETTEENTRY& e : palette->entries)
            table.push_back(RGBQUAD{e.peBlue, e.peGreen, e.peRed, 0});
    }
    return nearestIndex(table.data(), table.size(), color);
}

UINT GetPaletteEntries(HPALETTE handle, UINT start, UINT count, PALETTEENTRY* entries) {
    const Palette* palette = findPalette(handle);
    if (!palette) return 0;
    // With no buffer the call returns the palette's entry count, ignoring start and count.
    if (!entries) return UINT(palette->entries.size());
    const UINT n = rangeIn(palette->entries.size(), start, count);
    std::copy_n(palette->entries.begin() + start, n, entries);
    return n;
}

UINT GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors) {
    const Bitmap* bitmap = indexedSectionOf(dc);
    // A null buffer reads nothing and returns 0.
    if (!bitmap || !colors) return 0;
    const UINT n = rangeIn(bitmap->colors.size(), start, count);
    std::copy_n(bitmap->colors.begin() + start, n, colors);
    return n;
}

UINT SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors) {
    Bitmap* bitmap = indexedSectionOf(dc);
    // A null source writes nothing and returns 0; otherwise only entries inside the section's
    // table change, and their number is returned.
    if (!bitmap || !colors) return 0;
    const UINT n = rangeIn(bitmap->colors.size(), start, count);
    std::copy_n(colors, n, bitmap->colors.begin() + start);
    return n;
}

}  // namespace zx::gdi
