// Bulk import and export of pixel bytes between the image object and a caller's array, in the
// byte layouts other formats and libraries use.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>

#include "imaging/image/alpha_channel.h"
#include "imaging/image/image.h"
#include "imaging/image/scanline.h"

namespace zx::imaging {
namespace {

struct TransferRect {
    int x, y, width, height;  // picture rows counted from the top
};

// The caller's rectangle with 0 sizes standing for the picture's and cut at the right and
// bottom edges. None when it starts left of or above the picture, or has no pixels left: a
// start at or beyond the right or bottom edge, or a negative size.
std::optional<TransferRect> cutRect(const cImage32& image, int X, int Y, int Width, int Height) {
    if (!image.BitsPointer() || X < 0 || Y < 0) return std::nullopt;
    std::int64_t width = Width == 0 ? image.Width() : Width;
    std::int64_t height = Height == 0 ? image.Height() : Height;
    if (X + width > image.Width()) width = std::int64_t(image.Width()) - X;
    if (Y + height > image.Height()) height = std::int64_t(image.Height()) - Y;
    if (width <= 0 || height <= 0) return std::nullopt;
    return TransferRect{X, Y, int(width), int(height)};
}

std::size_t pixelRowBytes(int width, bool is32bpp, bool wordAligned) {
    if (is32bpp) return std::size_t(width) * 4;
    return wordAligned ? std::size_t(ScanlineWidth(24, width)) : std::size_t(width) * 3;
}

std::size_t maskRowBytes(int width, bool wordAligned) {
    return wordAligned ? std::size_t(ScanlineWidth(8, width)) : std::size_t(width);
}

using RowCopy = void (*)(const std::uint8_t* src, std::uint8_t* dst, int width);

void copyRow32(const std::uint8_t* src, std::uint8_t* dst, int width) {
    std::memcpy(dst, src, std::size_t(width) * 4);
}

// One row of premultiplied B, G, R, A pixels out in the caller's layout.
template <bool kBGR, int kBytes, bool kStraight>
void exportRow(const std::uint8_t* src, std::uint8_t* dst, int width) {
    for (int x = 0; x < width; ++x, src += 4, dst += kBytes) {
        unsigned b = src[0], g = src[1], r = src[2];
        const unsigned a = src[3];
        if constexpr (kStraight) {
            if (a == 0) {
                b = g = r = 0;
            } else if (a != 255) {
                // A channel above its alpha saturates rather than wrapping to a dark byte.
                b = std::min(255u, b * 255 / a);
                g = std::min(255u, g * 255 / a);
                r = std::min(255u, r * 255 / a);
            }
        }
        dst[0] = std::uint8_t(kBGR ? b : r);
        dst[1] = std::uint8_t(g);
        dst[2] = std::uint8_t(kBGR ? r : b);
        if constexpr (kBytes == 4) dst[3] = std::uint8_t(a);
    }
}

RowCopy exporter(bool bgr, bool is32bpp, bool straight) {
    if (bgr && is32bpp && !straight) return copyRow32;
    static constexpr RowCopy table[2][2][2] = {
        {{exportRow<false, 3, false>, exportRow<false, 3, true>},
         {exportRow<false, 4, false>, exportRow<false, 4, true>}},
        {{exportRow<true, 3, false>, exportRow<true, 3, true>},
         {exportRow<true, 4, false>, exportRow<true, 4, true>}},
    };
    return table[bgr][is32bpp][straight];
}

// One row of the caller's bytes into B, G, R(, A) of the pixels; 24-bit input keeps alpha.
template <bool kBGR, int kBytes>
void importRow(const std::uint8_t* src, std::uint8_t* dst, int width) {
    for (int x = 0; x < width; ++x, src += kBytes, dst += 4) {
        dst[0] = src[kBGR ? 0 : 2];
        dst[1] = src[1];
        dst[2] = src[kBGR ? 2 : 0];
        if constexpr (kBytes == 4) dst[3] = src[3];
    }
}

RowCopy importer(bool bgr, bool is32bpp) {
    if (bgr && is32bpp) return copyRow32;
    if (bgr) return importRow<true, 3>;
    return is32bpp ? importRow<false, 4> : importRow<false, 3>;
}

}  // namespace

bool cImage32::GetDIBbits(ByteArray& outStream, bool as2dArray, bool asBGRformat, bool as32bpp,
                          bool asWordAligned, bool asBottomUp, int X, int Y, int Width, int Height,
                          bool asPreMultiplied) const {
    const std::optional<TransferRect> rect = cutRect(*this, X, Y, Width, Height);
    if (!rect) return false;
    const std::size_t rowBytes = pixelRowBytes(rect->width, as32bpp, asWordAligned);
    outStream.Redim(rowBytes, std::size_t(rect->height), as2dArray);

    const bool whole = rect->width == width_ && rect->height == height_;
    if (whole && as32bpp && asBGRformat && asBottomUp && asPreMultiplied) {
        std::memcpy(outStream.data(), bits_, std::size_t(scanWidth()) * std::size_t(height_));
        return true;
    }
    const RowCopy copy = exporter(asBGRformat, as32bpp, !asPreMultiplied);
    const ConstPixelByteGrid pixels = OverlayDIBBits(*this);
    for (int r = 0; r < rect->height; ++r) {
        const int pictureRow = rect->y + r;
        const std::uint8_t* src = pixels.row(height_ - 1 - pictureRow) + std::size_t(rect->x) * 4;
        const int outRow = asBottomUp ? rect->height - 1 - r : r;
        copy(src, outStream.data() + std::size_t(outRow) * rowBytes, rect->width);
    }
    return true;
}

bool cImage32::SetDIBbits(std::span<const std::uint8_t> inStream, bool isBGRformat, bool is32bpp,
                          bool isWordAligned, bool isBottomUp, int dstX, int dstY, int dstWidth,
                          int dstHeight) {
    const std::optional<TransferRect> rect = cutRect(*this, dstX, dstY, dstWidth, dstHeight);
    if (!rect || inStream.empty()) return false;
    const std::size_t rowBytes = pixelRowBytes(rect->width, is32bpp, isWordAligned);
    if (inStream.size() / rowBytes < std::size_t(rect->height)) return false;

    const RowCopy copy = importer(isBGRformat, is32bpp);
    const PixelByteGrid pixels = OverlayDIBBits(*this);
    for (int r = 0; r < rect->height; ++r) {
        const int pictureRow = rect->y + r;
        const int inRow = isBottomUp ? rect->height - 1 - r : r;
        copy(inStream.data() + std::size_t(inRow) * rowBytes,
             pixels.row(height_ - 1 - pictureRow) + std::size_t(rect->x) * 4, rect->width);
    }

    // Only what was written is classified and repaired: the rest of the picture is already
    // premultiplied, and repairing it again would darken it.
    const PixelByteGrid written =
        pixels.part(std::ptrdiff_t(rect->x) * 4, height_ - rect->y - rect->height,
                    std::ptrdiff_t(rect->width) * 4, rect->height);
    std::int32_t kind = AlphaNone;
    std::int32_t type = itBlank;  // anything but itNone: classify
    ValidateAlphaChannel(written, true, kind, type);
    const bool whole = rect->width == width_ && rect->height == height_;
    alpha_ = whole ? kind : AlphaKindOf(pixels);
    return true;
}

bool cImage32::GetAlphaMask(ByteArray& outStream, bool as2dArray, bool asWordAligned,
                            bool asBottomUp, int X, int Y, int Width, int Height) const {
    const std::optional<TransferRect> rect = cutRect(*this, X, Y, Width, Height);
    if (!rect) return false;
    const std::size_t rowBytes = maskRowBytes(rect->width, asWordAligned);
    outStream.Redim(rowBytes, std::size_t(rect->height), as2dArray);

    const ConstPixelByteGrid pixels = OverlayDIBBits(*this);
    for (int r = 0; r < rect->height; ++r) {
        const int pictureRow = rect->y + r;
        const std::uint8_t* src =
            pixels.row(height_ - 1 - pictureRow) + std::size_t(rect->x) * 4 + 3;
        const int outRow = asBottomUp ? rect->height - 1 - r : r;
        std::uint8_t* dst = outStream.data() + std::size_t(outRow) * rowBytes;
        for (int x = 0; x < rect->width; ++x)
            dst[x] = src[std::size_t(x) * 4];
    }
    return true;
}

}  // namespace zx::imaging
