// The picture loader's decoders. Each takes the whole file and returns a DIB section it made,
// or 0 when it refuses the bytes; a refusal leaves no handle behind.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/gdi/types.h"

namespace zx::picture {
class Picture;
}

namespace zx::picture::detail {

gdi::HBITMAP decodeJpeg(std::span<const std::uint8_t> bytes);
gdi::HBITMAP decodeGif(std::span<const std::uint8_t> bytes);
gdi::HBITMAP decodeBmp(std::span<const std::uint8_t> bytes);
// A DIB as the clipboard holds it: a BMP file without its 14-byte file header.
gdi::HBITMAP decodePackedDib(std::span<const std::uint8_t> bytes);

// A picture that owns the bitmap or icon, which is deleted when it cannot be wrapped; nullptr
// for 0.
std::unique_ptr<Picture> bitmapPicture(gdi::HBITMAP bitmap);
std::unique_ptr<Picture> iconPicture(gdi::HICON icon);

// A bottom-up DIB section of `bitsPixel` bits (the colour table, `colorCount` entries, padded
// with black, only for 8 bits or fewer), its pixel memory in `*bits`. 0 when refused.
gdi::HBITMAP createDib(std::int64_t width, std::int64_t height, int bitsPixel,
                       const gdi::RGBQUAD* colors, int colorCount, std::uint8_t** bits);

// Deletes the bitmap it holds unless released: keeps failure paths from leaking handles.
class BitmapGuard {
  public:
    explicit BitmapGuard(gdi::HBITMAP bitmap) : bitmap_(bitmap) {}
    ~BitmapGuard();
    BitmapGuard(const BitmapGuard&) = delete;
    BitmapGuard& operator=(const BitmapGuard&) = delete;
    gdi::HBITMAP get() const { return bitmap_; }
    gdi::HBITMAP release() {
        const gdi::HBITMAP b = bitmap_;
        bitmap_ = 0;
        return b;
    }

  private:
    gdi::HBITMAP bitmap_;
};

}  // namespace zx::picture::detail
