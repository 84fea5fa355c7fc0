/*
 * Converts between QImage and the platform's pixel forms. It builds a packed 32-bit bottom-up DIB
 * (header, then pixels) from any QImage, opaque RGB32 images from arrays of 0x00RRGGBB pixels or
 * from bitmaps, and copies a QImage into an existing bitmap of the same size. The DIB path copies
 * Format_ARGB32 rows as they are and converts any other format a band at a time. The other paths
 * drop alpha: it becomes 255 toward Qt and 0 toward the platform.
 */
#include "platform/qt/dib_conversion.h"

#include <QImage>
#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <new>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/pixels32.h"
#include "platform/gdi/types.h"

namespace zx::qt {

// QImage::Format_ARGB32 keeps each pixel as the 32-bit value 0xAARRGGBB, which is B, G, R, A in
// memory on a little-endian machine: the DIB's own byte order, so rows copy as they are.
static_assert(std::endian::native == std::endian::little,
              "rows are copied from Format_ARGB32 as B, G, R, A bytes");

std::optional<std::vector<std::uint8_t>> PackedDibFromImage(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    // Widened to 64 bits, so width times 4 and the band arithmetic cannot overflow int.
    const std::int64_t width = image.width();
    const std::int64_t height = image.height();
    // PictureSizeAllowed bounds the pixel count, and that bound is what keeps pixelBytes within
    // the header's DWORD below.
    if (!gdi::PictureSizeAllowed(width, height)) return std::nullopt;

    const std::size_t rowBytes = std::size_t(width) * 4;
    const std::size_t pixelBytes = rowBytes * std::size_t(height);  // at most 2^28
    gdi::BITMAPINFOHEADER header;
    header.biWidth = gdi::LONG(width);
    header.biHeight = gdi::LONG(height);
    header.biBitCount = 32;
    header.biCompression = gdi::BI_RGB;
    header.biSizeImage = gdi::DWORD(pixelBytes);
    // Qt gives dots per meter as an int, and negative values are clamped to 0.
    header.biXPelsPerMeter = std::max(image.dotsPerMeterX(), 0);
    header.biYPelsPerMeter = std::max(image.dotsPerMeterY(), 0);

    std::vector<std::uint8_t> dib;
    try {
        // Header and pixels share one allocation; running out of memory returns nullopt instead of
        // letting the exception escape.
        dib.resize(sizeof header + pixelBytes);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    std::memcpy(dib.data(), &header, sizeof header);
    std::uint8_t* const pixels = dib.data() + sizeof header;
    // A positive height makes the DIB bottom-up, so image row y goes to DIB row height-1-y. With
    // height 3, row 0 lands at offset 2 * rowBytes, the last row.
    const auto putRow = [&](std::int64_t y, const uchar* row) {
        std::memcpy(pixels + std::size_t(height - 1 - y) * rowBytes, row, rowBytes);
    };
    // Only exactly Format_ARGB32 is copied directly; premultiplied ARGB and every other format go
    // through conversion.
    if (image.format() == QImage::Format_ARGB32) {
        for (std::int64_t y = 0; y < height; ++y)
            putRow(y, image.constScanLine(int(y)));
        return dib;
    }
    // Other formats are converted a band of rows at a time, straight into the result, so that
    // a large picture is never held a third time, converted whole.
    const std::int64_t bandRows =
        std::max<std::int64_t>(1, gdi::kBandBytes / std::int64_t(rowBytes));
    for (std::int64_t top = 0; top < height; top += bandRows) {
        const int rows = int(std::min(bandRows, height - top));
        const QImage band =
            image.copy(0, int(top), int(width), rows).convertToFormat(QImage::Format_ARGB32);
        if (band.isNull()) return std::nullopt;  // Qt could not allocate the band
        for (int r = 0; r < rows; ++r)
            putRow(top + r, band.constScanLine(r));
    }
    return dib;
}

}  // namespace zx::qt

namespace zx::qt {

QImage OpaqueImageFromRgb(std::span<const std::uint32_t> pixels, int width, int height) {
    // A non-positive side, or a pixel count other than width times height, gives a null image
    // instead of reading past the span.
    if (width <= 0 || height <= 0 || pixels.size() != std::size_t(width) * std::size_t(height))
        return QImage();
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) return image;
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint32_t* source = pixels.data() + std::size_t(y) * std::size_t(width);
        for (int x = 0; x < width; ++x)
            row[x] = 0xFF000000u | (source[x] & 0x00FFFFFFu);
    }
    return image;
}

QImage OpaqueImageFromBitmap(gdi::HBITMAP bitmap) {
    // A bitmap that cannot be read gives a null image.
    const auto read = gdi::ReadPixels32(bitmap);
    return read ? OpaqueImageFromRgb(read->pixels, read->width, read->height) : QImage();
}

bool CopyImageIntoBitmap(const QImage& image, gdi::HBITMAP bitmap) {
    gdi::BITMAP bm{};
    // GetObject must fill the whole BITMAP, and a bitmap of another size is refused, since nothing
    // is scaled.
    if (image.isNull() || gdi::GetObject(bitmap, sizeof bm, &bm) != int(sizeof bm)) return false;
    if (bm.bmWidth != image.width() || bm.bmHeight != image.height()) return false;
    // Converted to RGB32 so that each pixel is one QRgb; the copy below then clears its top byte
    // to 0.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    std::vector<std::uint32_t> pixels(std::size_t(rgb.width()) * std::size_t(rgb.height()));
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); ++x)
            pixels[std::size_t(y) * std::size_t(rgb.width()) + std::size_t(x)] =
                row[x] & 0x00FFFFFFu;
    }
    // A top-down 32-bit header matches the array's order, top row first.
    const gdi::BITMAPINFO info = gdi::TopDownInfo32(rgb.width(), rgb.height());
    // Succeeds only when SetDIBits reports every row as written.
    return gdi::SetDIBits(0, bitmap, 0, gdi::UINT(rgb.height()), pixels.data(), &info,
                          gdi::DIB_RGB_COLORS) == rgb.height();
}

}  // namespace zx::qt
