// Making bitmaps: DIB sections and device bitmaps.
#include <cstdlib>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/objects.h"

namespace zx::gdi {

using namespace detail;

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* info, UINT usage, void** bits, HANDLE, DWORD) {
    // Cleared first, so every failure path leaves *bits null.
    if (bits) *bits = nullptr;
    if (!info || usage != DIB_RGB_COLORS) return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1) return 0;
    if (h.biCompression != BI_RGB && h.biCompression != BI_BITFIELDS) return 0;
    // INT32_MIN is refused before std::abs, whose result for it would not fit an int.
    if (h.biHeight == 0 || h.biHeight == INT32_MIN) return 0;
    auto bitmap = makeBitmap(h.biWidth, std::abs(h.biHeight), h.biBitCount, h.biHeight < 0);
    if (!bitmap) return 0;
    if (h.biBitCount <= 8) {
        // The header's own colour table; biClrUsed 0 means a full table.
        const std::size_t full = std::size_t(1) << h.biBitCount;
        // Example: 4 bits with biClrUsed 0 or 40 copies 16 entries; 4 bits with biClrUsed 5 copies
        // 5.
        const std::size_t used = h.biClrUsed == 0 || h.biClrUsed > full ? full : h.biClrUsed;
        const auto* table = reinterpret_cast<const RGBQUAD*>(
            reinterpret_cast<const std::uint8_t*>(info) + h.biSize);
        for (std::size_t i = 0; i < used; ++i)
            bitmap->colors[i] = table[i];
    }
    bitmap->dibSection = true;
    // Taken before the move, since bitmap is empty after add takes it.
    void* memory = bitmap->bits;
    const HBITMAP handle = add(std::move(bitmap));
    if (handle && bits) *bits = memory;
    return handle;
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height) {
    if (!findDC(dc)) return 0;
    // The DC is only checked to exist: the bitmap is always 32 bits, top-down.
    return add(makeBitmap(width, height, 32, true));
}

}  // namespace zx::gdi
