// The encoders and decoders behind saving and loading. Internal to the stand-in.
//
// Encoders read the image as seen (its orientation applied) in straight colour. Decoders
// make owned PixelFormat32bppARGB images. Every decoder refuses pictures above 2^26 pixels or
// 2^24 on a side (gdi::kMaxPicturePixels, gdi::kMaxPictureSide) before allocating
// (OutOfMemory) and reports damaged data as GenericError.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/gdiplus/objects.h"

namespace zx::gdiplus::detail {

// Row y of the image as seen, as straight B, G, R, A (alpha 255 for 24-bit images).
void readStraightRow(const Image& image, int y, BYTE* bgra);

// Appends the encoded picture to `out`; on failure `out` may hold part of it.
GpStatus encodePng(const Image& image, std::vector<BYTE>* out);
GpStatus encodeJpeg(const Image& image, int quality, std::vector<BYTE>* out);

GpStatus decodePng(std::span<const BYTE> bytes, std::unique_ptr<Image>* out);
GpStatus decodeJpeg(std::span<const BYTE> bytes, std::unique_ptr<Image>* out);
// GIF and BMP, which the platform's picture service reads.
GpStatus decodeWithPictureService(std::span<const BYTE> bytes, std::unique_ptr<Image>* out);

}  // namespace zx::gdiplus::detail
