#include "controls/color_picker/palette.h"

#include <cmath>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/pixels32.h"
#include "platform/host/rounding.h"
#include "platform/picture/picture.h"

namespace zx::controls {

namespace {

constexpr int kMiddleRow = 37;
constexpr int kLastRow = kPaletteHeight - 1;
constexpr int kHueSpan = kPaletteWidth - 1;  // the column where red comes round again

// One channel of the fully saturated hue at column x, the circle cut into six sectors; the
// channel's curve is red's shifted by `sectors` (red 0, green 4, blue 2).
double hueChannel(int x, int sectors) {
    double h = 6.0 * x / kHueSpan + sectors;
    h = std::fmod(h, 6.0);
    if (h < 1) return 255.0;
    if (h < 2) return 255.0 * (2 - h);
    if (h < 4) return 0.0;
    if (h < 5) return 255.0 * (h - 4);
    return 255.0;
}

std::uint8_t shade(double hue, int y) {
    double v;
    if (y <= kMiddleRow)
        v = 255.0 + (hue - 255.0) * y / kMiddleRow;  // white to the hue
    else
        v = hue * (kLastRow - y) / (kLastRow - kMiddleRow);  // the hue to black
    return std::uint8_t(host::RoundHalfEven(v));
}

}  // namespace

gdi::COLORREF PaletteColor(int x, int y) {
    if (x < 0 || y < 0 || x >= kPaletteWidth || y >= kPaletteHeight) return 0;
    const std::uint8_t r = shade(hueChannel(x, 0), y);
    const std::uint8_t g = shade(hueChannel(x, 4), y);
    const std::uint8_t b = shade(hueChannel(x, 2), y);
    return gdi::COLORREF(r | (g << 8) | (b << 16));
}

std::shared_ptr<const picture::Picture> MakePalettePicture() {
    const gdi::BITMAPINFO info = gdi::TopDownInfo32(kPaletteWidth, kPaletteHeight);
    void* bits = nullptr;
    const gdi::HBITMAP bitmap = gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
    if (!bitmap || !bits) return nullptr;
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int y = 0; y < kPaletteHeight; ++y)
        for (int x = 0; x < kPaletteWidth; ++x) {
            const gdi::COLORREF c = PaletteColor(x, y);
            // B, G, R, A in memory: 0xAARRGGBB as a number.
            pixels[y * kPaletteWidth + x] =
                0xFF000000u | ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
        }
    auto picture = picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, bitmap, true);
    if (!picture) {
        gdi::DeleteObject(bitmap);
        return nullptr;
    }
    return picture;
}

}  // namespace zx::controls
