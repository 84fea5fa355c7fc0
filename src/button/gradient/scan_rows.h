// Sending a rectangle of computed colours to a device one 24-bit scan line per row, limited to
// the part that lies on the bitmap selected into the device: the four-corner gradients of the
// button and of the frame both paint this way.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"

namespace zx::button {

// The size of the surface selected into the DC; 0 x 0 when there is none.
gdi::SIZE SelectedBitmapSize(gdi::HDC hdc);

// Sends the part of the width x height rectangle at (x, y) that lies on the surface: `rowAt(i)`
// gives row i's colours (anything that holds an indexable row of blue/green/red triples, entries
// 0..width - 1 being the pixels), or nothing to stop there. Rows and columns off the surface are
// neither asked for nor sent. False when `rowAt` stopped.
template <typename RowAt>
bool SendScanRows(gdi::HDC hdc, std::int32_t x, std::int32_t y, std::int32_t width,
                  std::int32_t height, RowAt&& rowAt) {
    // The part of the rectangle that lies on the surface, in the rectangle's own coordinates.
    const gdi::SIZE surface = SelectedBitmapSize(hdc);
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
        const auto row = rowAt(i);
        if (!row) return false;
        for (std::int64_t j = 0; j < columns; ++j) {
            const auto c = (*row)[colFirst + j];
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
