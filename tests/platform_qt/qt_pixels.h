// Small pictures and pixel read-back shared by the Qt side's tests.
#pragma once

#include <QImage>
#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"

namespace zx::test {

// 3 x 2 with partial alpha, a fully transparent pixel that still has a colour (which any
// premultiplying step would lose) and rows that differ (so a flip shows).
inline QImage straightAlphaImage() {
    QImage image(3, 2, QImage::Format_ARGB32);
    const QRgb pixels[2][3] = {{0x80FF0000, 0x00123456, 0xFF00FF00},
                               {0x4010A0F0, 0xC0FFFFFF, 0x01020304}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            image.setPixel(x, y, pixels[y][x]);
    return image;
}

// The image's pixels as 0xAARRGGBB, top row first.
inline std::vector<std::uint32_t> pixelsOf(const QImage& image) {
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            pixels.push_back(image.pixel(x, y));
    return pixels;
}

// A bitmap's pixels as 0xAARRGGBB, top row first, through GetDIBits; empty when it fails.
inline std::vector<std::uint32_t> pixelsOf(gdi::HBITMAP bitmap) {
    gdi::BITMAP info{};
    if (gdi::GetObject(bitmap, sizeof info, &info) != sizeof info) return {};
    gdi::BITMAPINFO header{};
    header.bmiHeader.biWidth = info.bmWidth;
    header.bmiHeader.biHeight = -info.bmHeight;
    header.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> pixels(std::size_t(info.bmWidth) * std::size_t(info.bmHeight));
    if (gdi::GetDIBits(0, bitmap, 0, gdi::UINT(info.bmHeight), pixels.data(), &header,
                       gdi::DIB_RGB_COLORS) != info.bmHeight)
        return {};
    return pixels;
}

}  // namespace zx::test
