#include "button/gradient/four_corner_gradient.h"

#include <algorithm>
#include <vector>

#include "button/gradient/color_ramp.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

namespace zx::button {

namespace {

// The size of the surface selected into the DC; 0 x 0 when there is none.
gdi::SIZE surfaceSize(gdi::HDC hdc) {
    gdi::BITMAP bm;
    const gdi::HGDIOBJ bitmap = gdi::GetCurrentObject(hdc, gdi::OBJ_BITMAP);
    if (!bitmap || !gdi::GetObject(bitmap, sizeof bm, &bm)) return {};
    return gdi::SIZE{bm.bmWidth, bm.bmHeight};
}

}  // namespace

bool FourCornerGradient(gdi::HDC hdc, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, std::int32_t colorTopLeft, std::int32_t colorTopRight,
                        std::int32_t colorBottomLeft, std::int32_t colorBottomRight,
                        std::int32_t blendSize) {
    if (width <= 0 || height <= 0) return true;
    const auto left =
        ColorRamp(height, TripleOf(colorTopLeft), TripleOf(colorBottomLeft), blendSize);
    if (!left) return false;
    const auto right =
        ColorRamp(height, TripleOf(colorTopRight), TripleOf(colorBottomRight), blendSize);
    if (!right) return false;

    // The part of the rectangle that lies on the surface, in the rectangle's own coordinates.
    const gdi::SIZE surface = surfaceSize(hdc);
    const std::int64_t rowFirst = std::max<std::int64_t>(0, -std::int64_t(y));
    const std::int64_t rowEnd = std::min<std::int64_t>(height, std::int64_t(surface.cy) - y);
    const std::int64_t colFirst = std::max<std::int64_t>(0, -std::int64_t(x));
    const std::int64_t colEnd = std::min<std::int64_t>(width, std::int64_t(surface.cx) - x);
    if (rowFirst >= rowEnd || colFirst >= colEnd) return true;

    const std::int64_t columns = colEnd - colFirst;
    std::vector<std::uint8_t> line(std::size_t((columns * 3 + 3) / 4 * 4), 0);
    gdi::BITMAPINFO info{};
    info.bmiHeader.biSize = 40;
    info.bmiHeader.biWidth = gdi::LONG(columns);
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = gdi::BI_RGB;

    for (std::int64_t i = rowFirst; i < rowEnd; ++i) {
        const auto row = ColorRamp(width, (*left)[i], (*right)[i], blendSize);
        if (!row) return false;
        for (std::int64_t j = 0; j < columns; ++j) {
            const ColorTriple c = (*row)[colFirst + j];
            line[std::size_t(j * 3)] = c.blue;
            line[std::size_t(j * 3 + 1)] = c.green;
            line[std::size_t(j * 3 + 2)] = c.red;
        }
        gdi::SetDIBitsToDevice(hdc, int(x + colFirst), int(y + i), gdi::DWORD(columns), 1, 0, 0, 0,
                               1, line.data(), &info, gdi::DIB_RGB_COLORS);
    }
    return true;
}

}  // namespace zx::button
