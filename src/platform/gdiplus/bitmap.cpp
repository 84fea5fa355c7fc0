// Bitmaps: over a caller's memory or owning their own, their orientation, size and pixels.
#include <algorithm>
#include <new>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/objects.h"
#include "platform/gdiplus/objects.h"

namespace zx::gdiplus {

namespace detail {

// The only layouts accepted; makeOwnedImage and GdipCreateBitmapFromScan0 both refuse any other
// format.
bool isSupportedFormat(PixelFormat format) {
    return format == PixelFormat24bppRGB || format == PixelFormat32bppARGB ||
           format == PixelFormat32bppPARGB;
}

// Allocates a top-down image with scan0 at the first row. Returns null rather than throwing when
// the size or format is refused or the pixel allocation fails.
std::unique_ptr<Image> makeOwnedImage(int width, int height, PixelFormat format,
                                      platform::PixelFill fill) {
    if (!gdi::PictureSizeAllowed(width, height) || !isSupportedFormat(format)) return nullptr;
    auto image = std::make_unique<Image>();
    image->format = format;
    image->memoryWidth = width;
    image->memoryHeight = height;
    // Rows are padded to a multiple of 4 bytes in 64-bit arithmetic: width 5 at 3 bytes a pixel
    // needs 15 bytes, so the stride is 16.
    image->stride = ((std::int64_t(width) * image->bytesPerPixel() + 3) / 4) * 4;
    const std::size_t bytes = std::size_t(image->stride) * std::size_t(height);
    image->owned = decltype(image->owned)(static_cast<BYTE*>(platform::AllocatePixels(bytes, fill)),
                                          platform::PixelDeleter{bytes, fill});
    if (!image->owned) return nullptr;
    image->scan0 = image->owned.get();
    return image;
}

// 24-bit pixels come back opaque. Premultiplied ones are divided back by alpha with rounding, e.g.
// a = 128, c = 64 gives (16320 + 64) / 128 = 128, clamped at 255 since a channel may exceed its
// alpha.
ARGB readArgb(const BYTE* p, PixelFormat format) {
    if (format == PixelFormat24bppRGB)
        return 0xFF000000u | (ARGB(p[2]) << 16) | (ARGB(p[1]) << 8) | p[0];
    const unsigned a = p[3];
    if (format == PixelFormat32bppARGB || a == 255)
        return (ARGB(a) << 24) | (ARGB(p[2]) << 16) | (ARGB(p[1]) << 8) | p[0];
    // Alpha 0 would divide by zero, so such a pixel reads as all zero.
    if (a == 0) return 0;
    const auto straight = [a](unsigned c) { return std::min(255u, (c * 255 + a / 2) / a); };
    return (ARGB(a) << 24) | (straight(p[2]) << 16) | (straight(p[1]) << 8) | straight(p[0]);
}

// Seen (x, y) lies at memory column ox + axx*x + axy*y and row oy + ayx*x + ayy*y. So one seen
// step along x moves axx pixels and ayx rows.
PixelView Image::seen() const {
    const Orientation& o = orientation;
    const std::ptrdiff_t bpp = bytesPerPixel();
    PixelView view;
    view.origin = scan0 + o.oy * stride + o.ox * bpp;
    view.xStep = o.axx * bpp + o.ayx * stride;
    view.yStep = o.axy * bpp + o.ayy * stride;
    view.width = width();
    view.height = height();
    return view;
}

// With a negative stride the rows lie below scan0: memoryHeight 3 and stride -16 put the first
// byte at scan0 - 32.
const BYTE* Image::memoryBegin() const {
    return scan0 + std::min<std::ptrdiff_t>(0, (memoryHeight - 1) * stride);
}

// One past the last pixel byte of the highest row; that row's padding is not counted.
const BYTE* Image::memoryEnd() const {
    return scan0 + std::max<std::ptrdiff_t>(0, (memoryHeight - 1) * stride) +
           std::ptrdiff_t(memoryWidth) * bytesPerPixel();
}

namespace {

// Seen coordinates before a step, from seen coordinates after it: old = B * new + c.
struct Step {
    // oldX = bxx*newX + bxy*newY + cx and oldY = byx*newX + byy*newY + cy.
    int bxx, bxy, byx, byy, cx, cy;
};

// Substitutes the step into the orientation, memory = A*(B*new + c) + o, so each step acts on the
// image as already seen. The copy keeps the old entries while the new ones are written.
void compose(Orientation& o, const Step& s) {
    const Orientation a = o;
    o.axx = a.axx * s.bxx + a.axy * s.byx;
    o.axy = a.axx * s.bxy + a.axy * s.byy;
    o.ayx = a.ayx * s.bxx + a.ayy * s.byx;
    o.ayy = a.ayx * s.bxy + a.ayy * s.byy;
    o.ox = a.axx * s.cx + a.axy * s.cy + a.ox;
    o.oy = a.ayx * s.cx + a.ayy * s.cy + a.oy;
}

}  // namespace

// The low two bits count clockwise quarter turns, and bit 4 mirrors horizontally after the turn.
// Only the orientation changes; no pixel moves.
bool Image::rotateFlip(RotateFlipType type) {
    if (type < 0 || type > 7) return false;
    const int w = width(), h = height();
    switch (type & 3) {
        case 1:
            // Seen (x, y) after the turn reads (y, h - 1 - x) before it, so the new top-left pixel
            // is the old bottom-left.
            compose(orientation, Step{0, 1, -1, 0, 0, h - 1});
            break;  // 90
        case 2:
            compose(orientation, Step{-1, 0, 0, -1, w - 1, h - 1});
            break;  // 180
        case 3:
            compose(orientation, Step{0, -1, 1, 0, w - 1, 0});
            break;  // 270
        default:
            break;
    }
    // The mirror reads width() again instead of w, which was taken before the turn; with width 4,
    // new x 0 reads old x 3.
    if (type & 4) compose(orientation, Step{-1, 0, 0, 1, width() - 1, 0});  // then mirror
    return true;
}

}  // namespace detail

using detail::findImage;

namespace {

// A bitmap that shows the caller's memory.
std::unique_ptr<detail::Image> overMemory(INT width, INT height, INT stride, PixelFormat format,
                                          BYTE* scan0) {
    // The owned block stays empty, so the image never frees the caller's pixels; a negative stride
    // addresses bottom-up memory.
    auto image = std::make_unique<detail::Image>();
    image->format = format;
    image->memoryWidth = width;
    image->memoryHeight = height;
    image->scan0 = scan0;
    image->stride = stride;
    return image;
}

}  // namespace

// Wraps the caller's memory when scan0 is given and allocates otherwise; *bitmap is cleared first
// so every failure leaves it null.
GpStatus GdipCreateBitmapFromScan0(INT width, INT height, INT stride, PixelFormat format,
                                   BYTE* scan0, GpBitmap** bitmap) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    if (!bitmap) return InvalidParameter;
    *bitmap = nullptr;
    if (width <= 0 || height <= 0 || !detail::isSupportedFormat(format)) return InvalidParameter;
    if (!gdi::PictureSizeAllowed(width, height)) return OutOfMemory;
    if (scan0) {
        const std::int64_t rowBytes = std::int64_t(width) * (format == PixelFormat24bppRGB ? 3 : 4);
        const std::int64_t step = stride < 0 ? -std::int64_t(stride) : stride;
        // The stride's magnitude must be a multiple of 4 and hold a full row: width 10 at 24 bits
        // needs 30 bytes, so 32 passes and 30 fails.
        if (step % 4 != 0 || step < rowBytes) return InvalidParameter;
    }
    try {
        *bitmap = detail::track(scan0 ? overMemory(width, height, stride, format, scan0)
                                      : detail::makeOwnedImage(width, height, format));
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    // A null image, such as a refused allocation in makeOwnedImage, is reported as OutOfMemory.
    return *bitmap ? Ok : OutOfMemory;
}

GpStatus GdipImageRotateFlip(GpImage* image, RotateFlipType type) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    detail::Image* img = findImage(image);
    if (!img) return InvalidParameter;
    return img->rotateFlip(type) ? Ok : InvalidParameter;
}

// Releasing needs no session: it only gives memory back.
GpStatus GdipDisposeImage(GpImage* image) {
    return detail::release(image) ? Ok : InvalidParameter;
}

GpStatus GdipGetImageBounds(GpImage* image, RectF* srcRect, GpUnit* srcUnit) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    const detail::Image* img = findImage(image);
    if (!img || !srcRect || !srcUnit) return InvalidParameter;
    *srcRect = RectF{0, 0, REAL(img->width()), REAL(img->height())};
    *srcUnit = UnitPixel;
    return Ok;
}

GpStatus GdipGetImageWidth(GpImage* image, UINT* width) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    const detail::Image* img = findImage(image);
    if (!img || !width) return InvalidParameter;
    *width = UINT(img->width());
    return Ok;
}

GpStatus GdipGetImageHeight(GpImage* image, UINT* height) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    const detail::Image* img = findImage(image);
    if (!img || !height) return InvalidParameter;
    *height = UINT(img->height());
    return Ok;
}

GpStatus GdipGetImagePixelFormat(GpImage* image, PixelFormat* format) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    const detail::Image* img = findImage(image);
    if (!img || !format) return InvalidParameter;
    *format = img->format;
    return Ok;
}

// Coordinates are checked against the image as seen and read through seen(), so turns and mirrors
// apply; premultiplied pixels come back straight.
GpStatus GdipBitmapGetPixel(GpBitmap* bitmap, INT x, INT y, ARGB* color) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    const detail::Image* img = findImage(bitmap);
    if (!img || !color) return InvalidParameter;
    if (x < 0 || y < 0 || x >= img->width() || y >= img->height()) return InvalidParameter;
    *color = detail::readArgb(img->seen().at(x, y), img->format);
    return Ok;
}

}  // namespace zx::gdiplus
