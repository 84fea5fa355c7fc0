// Reading a picture box's image in tests: its pixels as 0xAARRGGBB, its colours as text, and
// an RGBA copy for golden pictures.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/png_io.h"
#include "platform/gdi/gdi.h"
#include "platform/host/picture_box.h"

namespace zx::test {

// Rows top to bottom of 0x00RRGGBB pixels (a box's, or a frame a host presented) as an opaque
// picture for goldens.
inline RgbaImage OpaqueRgba(int width, int height, const std::vector<std::uint32_t>& rows) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    image.pixels.resize(rows.size() * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t p = rows[std::size_t(y) * width + x];
            std::uint8_t* o = image.at(x, y);
            o[0] = std::uint8_t(p >> 16);
            o[1] = std::uint8_t(p >> 8);
            o[2] = std::uint8_t(p);
            o[3] = 255;
        }
    return image;
}

// The image, top row first, each pixel 0xAARRGGBB.
class BoxPixels {
  public:
    explicit BoxPixels(const host::PictureBox& box)
        : width_(int(box.ScaleWidth())),
          height_(int(box.ScaleHeight())),
          pixels_(std::size_t(width_) * std::size_t(height_)) {
        gdi::BITMAPINFO info{};
        info.bmiHeader.biWidth = width_;
        info.bmiHeader.biHeight = -height_;
        info.bmiHeader.biBitCount = 32;
        gdi::GetDIBits(box.hDC(), box.Image().Handle, 0, gdi::UINT(height_), pixels_.data(), &info,
                       gdi::DIB_RGB_COLORS);
    }
    int width() const { return width_; }
    int height() const { return height_; }
    std::uint32_t at(int x, int y) const { return pixels_[std::size_t(y) * width_ + x]; }
    gdi::COLORREF color(int x, int y) const {
        const std::uint32_t p = at(x, y);
        return gdi::RGB(int((p >> 16) & 255), int((p >> 8) & 255), int(p & 255));
    }

    struct Ink {
        gdi::COLORREF color;
        char symbol;
    };
    // One character per pixel, one line per row; '?' for a colour not in the legend.
    std::string art(std::initializer_list<Ink> legend) const {
        std::string out;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                char symbol = '?';
                for (const Ink& ink : legend)
                    if (color(x, y) == ink.color) symbol = ink.symbol;
                out += symbol;
            }
            out += '\n';
        }
        return out;
    }

    RgbaImage rgba() const { return OpaqueRgba(width_, height_, pixels_); }

  private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace zx::test
