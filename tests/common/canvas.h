// A 32-bit (or 24-bit) DIB section selected into its own memory DC, for drawing tests.
#pragma once

#include <cstdint>
#include <cstring>

#include "platform/gdi/gdi.h"

namespace zx::test {

class Canvas {
  public:
    // Top-down unless bottomUp; pixels start as `fill` (B, G, R, A in memory: 0xAARRGGBB) on
    // 24-bit and 32-bit canvases, as 0 on the others.
    Canvas(int width, int height, std::uint32_t fill = 0, int bitsPixel = 32,
           bool bottomUp = false);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    gdi::HDC dc() const { return dc_; }
    gdi::HBITMAP bitmap() const { return bitmap_; }
    int width() const { return width_; }
    int height() const { return height_; }
    int stride() const { return stride_; }
    int bitsPixel() const { return bitsPixel_; }
    bool bottomUp() const { return bottomUp_; }

    std::uint8_t* row(int y) const {
        return bits_ + std::ptrdiff_t(bottomUp_ ? height_ - 1 - y : y) * stride_;
    }
    // The 32-bit pixel (x, y) as 0xAARRGGBB; 32-bit canvases only.
    std::uint32_t& px(int x, int y) const { return reinterpret_cast<std::uint32_t*>(row(y))[x]; }
    // The colour at (x, y) as a COLORREF, any depth.
    gdi::COLORREF color(int x, int y) const;
    void fill(std::uint32_t argb);

  private:
    int width_, height_, bitsPixel_, stride_;
    bool bottomUp_;
    gdi::HDC dc_ = 0;
    gdi::HBITMAP bitmap_ = 0;
    gdi::HGDIOBJ previous_ = 0;
    std::uint8_t* bits_ = nullptr;
};

}  // namespace zx::test
