// Looking at painted frames: what a frame shows (its surface inside its shape, a checker board
// where the frame is see-through), sheets of several looks side by side for golden pictures,
// and a small picture to put on a frame.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/picture_box_pixels.h"
#include "common/png_io.h"
#include "controls/controls_test_support.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/owned.h"
#include "platform/host/windows.h"
#include "platform/picture/picture.h"

namespace zx::controls::test {

using zx::test::RgbaImage;

// Whether the frame takes the pointer at (x, y) of its own pixels.
inline bool Hits(host::ScriptedHost& host, const NimbiFrame& frame, int x, int y) {
    return host::WindowFromPoint(host.At(frame, float(x), float(y))) == frame.hWnd();
}

// The frame as the window shows it: its surface where its shape lets it show (a disabled
// frame too, which takes no pointer), a grey checker board elsewhere.
inline RgbaImage Shown(const NimbiFrame& frame) {
    const zx::test::BoxPixels pixels(frame.Surface());
    RgbaImage image = pixels.rgba();
    const gdi::HRGN shape = gdi::CreateRectRgn(0, 0, 0, 0);
    const bool shaped = host::GetWindowRgn(frame.hWnd(), shape) != gdi::ERROR;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            if (!shaped || gdi::PtInRegion(shape, x, y)) continue;
            const std::uint8_t level = ((x / 4 + y / 4) % 2) ? 0x60 : 0x90;
            std::uint8_t* p = image.at(x, y);
            p[0] = p[1] = p[2] = level;
        }
    gdi::DeleteObject(shape);
    return image;
}

// Pictures in rows of `columns`, 4 pixels apart, on dark grey.
inline RgbaImage Sheet(const std::vector<RgbaImage>& cells, int columns) {
    const int gap = 4;
    int cellW = 0, cellH = 0;
    for (const RgbaImage& c : cells) {
        cellW = std::max(cellW, c.width);
        cellH = std::max(cellH, c.height);
    }
    const int rows = (int(cells.size()) + columns - 1) / columns;
    RgbaImage sheet;
    sheet.width = gap + columns * (cellW + gap);
    sheet.height = gap + rows * (cellH + gap);
    sheet.pixels.assign(std::size_t(sheet.width) * sheet.height * 4, 0x30);
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x)
            sheet.at(x, y)[3] = 255;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const int ox = gap + int(i % columns) * (cellW + gap);
        const int oy = gap + int(i / columns) * (cellH + gap);
        for (int y = 0; y < cells[i].height; ++y)
            for (int x = 0; x < cells[i].width; ++x)
                std::copy_n(cells[i].at(x, y), 4, sheet.at(ox + x, oy + y));
    }
    return sheet;
}

// A bitmap picture of width x height: a diagonal blend from orange to blue with a white disc in
// the middle, so that placing, stretching and mirroring show.
inline host::PicturePtr PatternPicture(int width, int height) {
    const gdi::WindowDC screen;
    const gdi::HBITMAP bitmap = gdi::CreateCompatibleBitmap(screen.get(), width, height);
    const gdi::OwnedDC dc(gdi::CreateCompatibleDC(screen.get()));
    const gdi::HGDIOBJ old = gdi::SelectObject(dc.get(), bitmap);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int t = (x + y) * 255 / std::max(1, width + height - 2);
            gdi::SetPixelV(dc.get(), x, y, gdi::RGB(240 - t * 200 / 255, 140, 40 + t * 200 / 255));
        }
    const gdi::HBRUSH white = gdi::CreateSolidBrush(gdi::RGB(255, 255, 255));
    const gdi::HGDIOBJ oldBrush = gdi::SelectObject(dc.get(), white);
    gdi::Ellipse(dc.get(), width / 4, height / 4, width * 3 / 4, height * 3 / 4);
    gdi::SelectObject(dc.get(), oldBrush);
    gdi::DeleteObject(white);
    // The bottom rows in dark red, so that the reflection shows which way up it is.
    const gdi::HBRUSH red = gdi::CreateSolidBrush(gdi::RGB(150, 0, 0));
    const gdi::RECT band{0, height - height / 5, width, height};
    gdi::FillRect(dc.get(), &band, red);
    gdi::DeleteObject(red);
    gdi::SelectObject(dc.get(), old);
    return picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, bitmap, true);
}

}  // namespace zx::controls::test
