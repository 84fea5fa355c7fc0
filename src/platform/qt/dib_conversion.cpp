#include "platform/qt/dib_conversion.h"

#include <QImage>
#include <algorithm>
#include <bit>
#include <cstring>
#include <new>

#include "platform/gdi/objects.h"
#include "platform/gdi/types.h"

namespace zx::qt {

// QImage::Format_ARGB32 keeps each pixel as the 32-bit value 0xAARRGGBB, which is B, G, R, A in
// memory on a little-endian machine: the DIB's own byte order, so rows copy as they are.
static_assert(std::endian::native == std::endian::little,
              "rows are copied from Format_ARGB32 as B, G, R, A bytes");

std::optional<std::vector<std::uint8_t>> PackedDibFromImage(const QImage& image) {
    if (image.isNull()) return std::nullopt;
    const std::int64_t width = image.width();
    const std::int64_t height = image.height();
    if (width <= 0 || height <= 0 || width > gdi::detail::kMaxSide ||
        height > gdi::detail::kMaxSide || width * height > gdi::detail::kMaxPixels)
        return std::nullopt;

    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    if (argb.isNull()) return std::nullopt;  // Qt could not allocate the converted copy

    const std::size_t rowBytes = std::size_t(width) * 4;
    const std::size_t pixelBytes = rowBytes * std::size_t(height);  // at most 2^30
    gdi::BITMAPINFOHEADER header;
    header.biWidth = gdi::LONG(width);
    header.biHeight = gdi::LONG(height);
    header.biBitCount = 32;
    header.biCompression = gdi::BI_RGB;
    header.biSizeImage = gdi::DWORD(pixelBytes);
    header.biXPelsPerMeter = std::max(argb.dotsPerMeterX(), 0);
    header.biYPelsPerMeter = std::max(argb.dotsPerMeterY(), 0);

    std::vector<std::uint8_t> dib;
    try {
        dib.resize(sizeof header + pixelBytes);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
    std::memcpy(dib.data(), &header, sizeof header);
    std::uint8_t* const pixels = dib.data() + sizeof header;
    for (std::int64_t y = 0; y < height; ++y)
        std::memcpy(pixels + std::size_t(height - 1 - y) * rowBytes, argb.constScanLine(int(y)),
                    rowBytes);
    return dib;
}

}  // namespace zx::qt
