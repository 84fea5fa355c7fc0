// Qt pictures in the window system's exchange format for pictures: the packed DIB that the
// clipboard's CF_DIB and a drop's CF_DIB carry.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

class QImage;

namespace zx::qt {

// The image as a packed DIB: a 40-byte BITMAPINFOHEADER (32 bits, BI_RGB, positive height, the
// image's dots per metre), then the rows bottom-up, each pixel B, G, R, A with straight alpha, as
// the platform's 32-bit pictures hold them. Premultiplied and other formats are converted;
// formats without alpha give alpha 255. nullopt for a null image, one above 2^28 pixels or
// 2^24 on a side (the platform's cap on pictures), or when memory runs out.
std::optional<std::vector<std::uint8_t>> PackedDibFromImage(const QImage& image);

}  // namespace zx::qt
