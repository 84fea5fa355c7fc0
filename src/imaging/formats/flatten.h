// Compositing an image over a solid colour, for writers whose formats have no alpha.
#pragma once

#include <cstdint>

#include "imaging/image/byte_array.h"

namespace zx::imaging {

class cImage32;

// Fills `outArray` (two dimensions: row bytes x Height) with the image's pixels drawn over
// `fillColor` (red in the low byte), in the image's own row order (bottom row first): 24-bit
// rows blue, green, red padded with zeros to a multiple of 4 bytes, or 32-bit rows blue,
// green, red, 255. Each channel is the premultiplied source plus fill * (255 - alpha) / 255,
// truncating. The image is not changed. False, with `outArray` untouched, without image.
bool FlattenOnColor(const cImage32& image, std::int32_t fillColor, ByteArray& outArray,
                    bool as24bpp);

}  // namespace zx::imaging
