/*
 * Wraps a DIB section selected into its own memory DC. The constructor makes both, works out the
 * padded row length that row() and color() depend on, and fills the pixels. The destructor undoes
 * the selection before freeing them.
 */
#include "common/canvas.h"

#include <stdexcept>

namespace zx::test {

Canvas::Canvas(int width, int height, std::uint32_t fill, int bitsPixel, bool bottomUp)
    : width_(width), height_(height), bitsPixel_(bitsPixel), bottomUp_(bottomUp) {
    gdi::BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    // A negative height asks GDI for a top-down bitmap, which is how row() reads a canvas that is
    // not bottomUp_.
    info.bmiHeader.biHeight = bottomUp ? height : -height;
    info.bmiHeader.biBitCount = gdi::WORD(bitsPixel);
    void* bits = nullptr;
    dc_ = gdi::CreateCompatibleDC(0);
    bitmap_ = gdi::CreateDIBSection(dc_, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
    if (!dc_ || !bitmap_) throw std::runtime_error("Canvas: cannot make the surface");
    bits_ = static_cast<std::uint8_t*>(bits);
    // Rows are padded to whole four-byte words: a 5-wide 24-bit canvas takes (120 + 31) / 32 * 4 =
    // 16 bytes.
    stride_ = ((width * bitsPixel + 31) / 32) * 4;
    previous_ = gdi::SelectObject(dc_, bitmap_);
    // The this-> picks the member function over the parameter of the same name.
    this->fill(fill);
}

Canvas::~Canvas() {
    // The old object goes back first, because GDI does not delete a bitmap that is still selected
    // into a DC.
    gdi::SelectObject(dc_, previous_);
    gdi::DeleteObject(bitmap_);
    gdi::DeleteDC(dc_);
}

gdi::COLORREF Canvas::color(int x, int y) const {
    const std::uint8_t* p = row(y) + x * (bitsPixel_ / 8);
    return gdi::RGB(p[2], p[1], p[0]);
}

void Canvas::fill(std::uint32_t argb) {
    if (bitsPixel_ < 24) {
        // Indexed and 16-bit canvases start at index or value 0 whatever is asked.
        for (int y = 0; y < height_; ++y)
            std::memset(row(y), 0, std::size_t(stride_));
        return;
    }
    for (int y = 0; y < height_; ++y) {
        std::uint8_t* r = row(y);
        for (int x = 0; x < width_; ++x) {
            std::uint8_t* p = r + x * (bitsPixel_ / 8);
            p[0] = std::uint8_t(argb);
            p[1] = std::uint8_t(argb >> 8);
            p[2] = std::uint8_t(argb >> 16);
            if (bitsPixel_ == 32) p[3] = std::uint8_t(argb >> 24);
        }
    }
}

}  // namespace zx::test
