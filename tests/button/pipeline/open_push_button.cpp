/*
 * Helpers for the push-button tests: a keyed disc bitmap to use as an icon, a sheet that lays
 * captured frames side by side in rows, and colour tests in the 0x00RRGGBB order that frame pixels
 * use.
 */
#include "button/pipeline/open_push_button.h"

#include <algorithm>

namespace zx::button::test {

host::PicturePtr DiscIcon(int width, int height) {
    gdi::BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    // The negative height makes the bitmap top-down, so row y of `pixels` is row y of the picture.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const gdi::HBITMAP bitmap = gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    const double r = std::min(width, height) * 0.45;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // d is the squared distance from the centre in units of r: beyond 1 is the magenta
            // key, from 0.6 to 1 the blue ring, and within 0.6 the yellow disc.
            const double dx = (x - cx) / r, dy = (y - cy) / r, d = dx * dx + dy * dy;
            pixels[y * width + x] = d > 1 ? 0xFF00FF : d > 0.6 ? 0x102080 : 0xFFD800;
        }
    return picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, bitmap, true);
}

zx::test::RgbaImage FrameSheet(const std::vector<host::ScriptedHost::Frame>& frames, int perRow) {
    int cellW = 0, cellH = 0;
    for (const auto& f : frames) {
        cellW = std::max(cellW, f.width);
        cellH = std::max(cellH, f.height);
    }
    // Rounds up, so 5 frames at 3 per row take 2 rows.
    const int rows = (int(frames.size()) + perRow - 1) / perRow;
    zx::test::RgbaImage out;
    out.width = perRow * (cellW + 2);
    out.height = rows * (cellH + 2);
    // Every byte starts at 255, and clearing green leaves magenta in the gaps and around frames
    // smaller than the largest.
    out.pixels.assign(std::size_t(out.width) * out.height * 4, 255);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x)
            out.at(x, y)[1] = 0;  // magenta
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const auto& f = frames[i];
        const int ox = int(i % perRow) * (cellW + 2), oy = int(i / perRow) * (cellH + 2);
        for (int y = 0; y < f.height; ++y)
            for (int x = 0; x < f.width; ++x) {
                const std::uint32_t p = f.Pixel(x, y);
                std::uint8_t* o = out.at(ox + x, oy + y);
                // Splits the 0x00RRGGBB frame pixel into the image's R, G, B bytes.
                o[0] = std::uint8_t(p >> 16), o[1] = std::uint8_t(p >> 8), o[2] = std::uint8_t(p);
                o[3] = 255;
            }
    }
    return out;
}

bool HasColor(const std::vector<std::uint32_t>& pixels, std::uint32_t color) {
    return std::find(pixels.begin(), pixels.end(), color) != pixels.end();
}

// A COLORREF keeps red in its low byte, so RGB(255, 0, 0) becomes 0xFF0000 to match frame pixels.
std::uint32_t Rgb(gdi::COLORREF c) {
    return (std::uint32_t(gdi::GetRValue(c)) << 16) | (std::uint32_t(gdi::GetGValue(c)) << 8) |
           gdi::GetBValue(c);
}

}  // namespace zx::button::test
