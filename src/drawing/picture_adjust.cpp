// The routines that change a picture's colours: through the image-adjustment library
// (TintPicture, BrightenArea) and through the platform's colour adjustment
// (AdjustPictureColors).
#include "drawing/picture_adjust.h"

#include <algorithm>
#include <cstdint>

#include "drawing/color_helpers.h"
#include "drawing/image_adjustment.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/owned.h"
#include "platform/host/picture_box.h"
#include "platform/host/rounding.h"

namespace zx::drawing {

namespace {

// A copy of a rectangle of the picture (the whole picture unless told) in a memory DC of its
// own, its top-left corner at (0, 0), released with the object.
class PictureCopy {
  public:
    explicit PictureCopy(const host::PictureBox& pic)
        : PictureCopy(pic, 0, 0, host::RoundToInt32(pic.ScaleWidth()),
                      host::RoundToInt32(pic.ScaleHeight())) {}
    PictureCopy(const host::PictureBox& pic, int left, int top, int width, int height)
        : width_(width),
          height_(height),
          dc_(gdi::CreateCompatibleDC(pic.hDC())),
          bitmap_(gdi::CreateCompatibleBitmap(pic.hDC(), width_, height_)),
          selection_(dc_.get(), bitmap_.get()) {
        if (ok()) gdi::BitBlt(dc_.get(), 0, 0, width_, height_, pic.hDC(), left, top, gdi::SRCCOPY);
    }
    bool ok() const { return selection_.ok(); }
    gdi::HDC dc() const { return dc_.get(); }
    int width() const { return width_; }
    int height() const { return height_; }

  private:
    int width_, height_;
    gdi::OwnedDC dc_;
    gdi::OwnedObject bitmap_;
    gdi::Selection selection_;  // undone before the bitmap is deleted
};

// The pixels [low, high) that a stretch's span from `origin` over `extent` covers (a negative
// extent runs back from its origin), cut to [0, size).
struct Span {
    std::int64_t low, high;
    bool empty() const { return low >= high; }
};
Span Covered(std::int32_t origin, std::int32_t extent, std::int64_t size) {
    const std::int64_t o = origin;
    const std::int64_t low = extent < 0 ? o + extent + 1 : o;
    const std::int64_t high = extent < 0 ? o + 1 : o + extent;
    return Span{std::max<std::int64_t>(low, 0), std::min(high, size)};
}

}  // namespace

bool TintPicture(host::PictureBox& pic, std::int32_t bright, std::int32_t hue, std::int32_t sat) {
    const std::int32_t satAmount =
        host::RoundToInt32(sat < 0 ? sat * 255.0 / 100.0 : sat * 512.0 / 100.0);
    const std::int32_t hueAmount = host::RoundToInt32((hue * 350.0 + 35000.0) / 200.0);
    const std::int32_t brightAmount = host::RoundToInt32(bright * 255.0 / 100.0);

    const detail::ImageAdjustment library;
    if (!library.Saturation || !library.Hue || !library.Brightness) return false;
    const PictureCopy copy(pic);
    if (!copy.ok()) return false;
    std::int32_t result = 0;
    library.Saturation(copy.dc(), copy.dc(), satAmount, &result);
    library.Hue(copy.dc(), copy.dc(), hueAmount, &result);
    library.Brightness(copy.dc(), copy.dc(), brightAmount, &result);

    gdi::SetStretchBltMode(pic.hDC(), gdi::HALFTONE);
    gdi::StretchBlt(pic.hDC(), 0, 0, copy.width(), copy.height(), copy.dc(), 0, 0, copy.width(),
                    copy.height(), gdi::SRCCOPY);
    return true;
}

bool BrightenArea(host::PictureBox& pic, std::int32_t amount, std::int32_t x, std::int32_t y,
                  std::int32_t w, std::int32_t h) {
    const std::int32_t brightAmount = host::RoundToInt32(amount * 255.0 / 200.0);

    const detail::ImageAdjustment library;
    if (!library.Brightness) return false;
    // Only the part of the picture under the rectangle is copied and brightened: loops of thin
    // bands would otherwise each pay for the whole picture.
    const Span across = Covered(x, w, host::RoundToInt32(pic.ScaleWidth()));
    const Span down = Covered(y, h, host::RoundToInt32(pic.ScaleHeight()));
    if (across.empty() || down.empty()) return true;
    const int left = int(across.low), top = int(down.low);
    const int width = int(across.high - across.low), height = int(down.high - down.low);
    const PictureCopy copy(pic, left, top, width, height);
    if (!copy.ok()) return false;
    std::int32_t result = 0;
    library.Brightness(copy.dc(), copy.dc(), brightAmount, &result);

    gdi::SetStretchBltMode(pic.hDC(), gdi::HALFTONE);
    gdi::StretchBlt(pic.hDC(), left, top, width, height, copy.dc(), 0, 0, width, height,
                    gdi::SRCCOPY);
    return true;
}

void AdjustPictureColors(host::PictureBox& pic, std::int32_t brightness, std::int32_t redGreenTint,
                         std::int32_t colorfulness) {
    const gdi::HDC dc = pic.hDC();
    gdi::SetStretchBltMode(dc, gdi::HALFTONE);
    gdi::COLORADJUSTMENT adjustment;
    gdi::GetColorAdjustment(dc, &adjustment);
    adjustment.caBrightness = std::int16_t(Clamp(brightness, -100, 100));
    adjustment.caRedGreenTint = std::int16_t(Clamp(redGreenTint, -100, 100));
    adjustment.caColorfulness = std::int16_t(Clamp(colorfulness, -100, 100));
    gdi::SetColorAdjustment(dc, &adjustment);
    gdi::SetStretchBltMode(dc, gdi::HALFTONE);
    const int w = host::RoundToInt32(pic.ScaleWidth()), h = host::RoundToInt32(pic.ScaleHeight());
    gdi::StretchBlt(dc, 0, 0, w, h, dc, 0, 0, w, h, gdi::SRCCOPY);
    pic.Refresh();
}

}  // namespace zx::drawing
