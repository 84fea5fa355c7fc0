// Classifying and repairing the alpha of 32-bit pixels (B, G, R, A). Readers meet three kinds
// of 32-bit data: bitmaps whose fourth byte carries nothing (all 0 or all 255), premultiplied
// pixels, and straight alpha; the image object holds only the second, so every reader passes
// its pixels through here.
#pragma once

#include <cstdint>

#include "imaging/image/pixel_view.h"

namespace zx::imaging {

// Sets every pixel's alpha byte to 255: the picture has no alpha.
void MakeOpaque(PixelByteGrid pixels);

// `pixels`: rows of 4-byte pixels (columns = row bytes), scanned in memory order.
// `imageType` -1 on entry skips the scan and takes the pixels as having no alpha. On exit
// `imageType` is 1 (no alpha), 7 (premultiplied) or 6 (straight) and `alphaKind` 0, 1 or 2.
// With `fixAlpha`: no alpha makes every alpha byte 255; straight alpha is premultiplied in
// place (c * a / 255, truncating; alpha 0 clears the pixel) and the kind is counted again
// over what was fixed.
//
// Straight alpha is recognised by a colour byte above its alpha, or by a transparent pixel with
// colour followed by any pixel that is not transparent. The scan stops at the first proof, so
// without `fixAlpha` a kind found that way describes only the pixels before it.
void ValidateAlphaChannel(PixelByteGrid pixels, bool fixAlpha, std::int32_t& alphaKind,
                          std::int32_t& imageType);

// The alpha kind of premultiplied pixels, without changing them: 0 when every alpha byte is
// 255, 2 when any lies strictly between 0 and 255, else 1.
std::int32_t AlphaKindOf(ConstPixelByteGrid pixels);

}  // namespace zx::imaging
