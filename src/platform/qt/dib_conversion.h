// Qt pictures in the window system's exchange format for pictures: the packed DIB that the
// clipboard's CF_DIB and a drop's CF_DIB carry.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "platform/gdi/types.h"

class QImage;

namespace zx::qt {

// The image as a packed DIB: a 40-byte BITMAPINFOHEADER (32 bits, BI_RGB, positive height, the
// image's dots per metre), then the rows bottom-up, each pixel B, G, R, A with straight alpha, as
// the platform's 32-bit pictures hold them. Premultiplied and other formats are converted;
// formats without alpha give alpha 255. nullopt for a null image, one above 2^26 pixels or
// 2^24 on a side (gdi::kMaxPicturePixels and gdi::kMaxPictureSide, the platform's cap on
// pictures), or when memory runs out. Besides the image and the result it takes memory for a
// few rows at a time only.
std::optional<std::vector<std::uint8_t>> PackedDibFromImage(const QImage& image);

// Our surfaces on the screen: rows top to bottom of 0x00RRGGBB (what UserControl::ComposeFrame
// gives) as an opaque Format_RGB32 image. The alpha byte our drawing leaves is never shown. A
// null image when the pixels do not fill width x height or a side is not positive.
QImage OpaqueImageFromRgb(std::span<const std::uint32_t> pixels, int width, int height);

// Any bitmap as an opaque image, read through GetDIBits (it may be selected into a DC).
QImage OpaqueImageFromBitmap(gdi::HBITMAP bitmap);

// Puts an image into a 32-bit bitmap of the same size, as the platform's ordinary drawing would
// leave it: colours opaque-composited over black, alpha 0. False when the sizes differ or the
// bitmap cannot be written.
bool CopyImageIntoBitmap(const QImage& image, gdi::HBITMAP bitmap);

}  // namespace zx::qt
