/*
 * Builds the header of 32-bit top-down rows and uses it to read a bitmap's pixels through
 * GetDIBits. ReadPixels32 calls GetDIBits twice: first with no buffer to learn the bitmap's size,
 * then to copy every row into a buffer of that size.
 */
#include "platform/gdi/pixels32.h"

#include <cstdlib>

#include "platform/gdi/bitmap.h"

namespace zx::gdi {

BITMAPINFO TopDownInfo32(int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A negative height asks for rows top to bottom.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

std::optional<Pixels32> ReadPixels32(HBITMAP bitmap, std::int64_t maxPixels) {
    BITMAPINFO size{};
    size.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    // With no buffer, GetDIBits only fills the header with the bitmap's size.
    if (!GetDIBits(0, bitmap, 0, 0, nullptr, &size, DIB_RGB_COLORS)) return std::nullopt;
    const std::int64_t w = size.bmiHeader.biWidth;
    // The height may come back negative for a top-down bitmap, hence its absolute value.
    const std::int64_t h = std::abs(std::int64_t(size.bmiHeader.biHeight));
    // The product is taken in 64 bits, so a large width and height cannot overflow before the
    // comparison.
    if (w <= 0 || h <= 0 || w * h > maxPixels) return std::nullopt;
    Pixels32 out;
    out.width = int(w);
    out.height = int(h);
    out.pixels.resize(std::size_t(w * h));
    BITMAPINFO info = TopDownInfo32(out.width, out.height);
    // Fails unless all h rows were copied.
    if (GetDIBits(0, bitmap, 0, UINT(h), out.pixels.data(), &info, DIB_RGB_COLORS) != h)
        return std::nullopt;
    return out;
}

}  // namespace zx::gdi
