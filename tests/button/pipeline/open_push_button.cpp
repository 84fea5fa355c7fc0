#include "button/pipeline/open_push_button.h"

#include "common/sheet.h"

#include <algorithm>

namespace zx::button::test {

host::PicturePtr DiscIcon(int width, int height) {
    gdi::BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const gdi::HBITMAP bitmap = gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    const double cx = (width - 1) / 2.0, cy = (height - 1) / 2.0;
    const double r = std::min(width, height) * 0.45;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const double dx = (x - cx) / r, dy = (y - cy) / r, d = dx * dx + dy * dy;
            pixels[y * width + x] = d > 1 ? 0xFF00FF : d > 0.6 ? 0x102080 : 0xFFD800;
        }
    return picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, bitmap, true);
}

zx::test::RgbaImage FrameSheet(const std::vector<host::ScriptedHost::Frame>& frames, int perRow) {
    std::vector<zx::test::RgbaImage> cells;
    for (const auto& f : frames)
        cells.push_back(zx::test::OpaqueRgba(f.width, f.height, f.pixels));
    return zx::test::MagentaSheet(cells, perRow);
}

bool HasColor(const std::vector<std::uint32_t>& pixels, std::uint32_t color) {
    return std::find(pixels.begin(), pixels.end(), color) != pixels.end();
}

std::uint32_t Rgb(gdi::COLORREF c) {
    return (std::uint32_t(gdi::GetRValue(c)) << 16) | (std::uint32_t(gdi::GetGValue(c)) << 8) |
           gdi::GetBValue(c);
}

}  // namespace zx::button::test
