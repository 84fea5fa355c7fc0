/*
 * Draws a 32-bit premultiplied image over a solid colour into a byte grid without alpha.
 * fillShares precomputes, per channel, the fill colour's share for each alpha value. flattenRow
 * adds that share to each source channel, row by row. FlattenOnColor sizes the output and picks
 * the 3- or 4-byte row layout.
 */
#include "imaging/formats/flatten.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "imaging/image/color_channels.h"
#include "imaging/image/image.h"
#include "imaging/image/scanline.h"

namespace zx::imaging {
namespace {

// What the fill colour adds under a pixel of each alpha, for one channel.
std::array<std::uint8_t, 256> fillShares(int fill) {
    // Example: fill 200 under alpha 128 gives 200 * 127 / 255 = 99, truncated.
    std::array<std::uint8_t, 256> share{};
    for (int a = 0; a < 256; ++a)
        share[a] = std::uint8_t(fill * (255 - a) / 255);
    return share;
}

template <int kBytes>
void flattenRow(const std::uint8_t* src, std::uint8_t* dst, int width,
                const std::array<std::uint8_t, 256> (&share)[3], const std::uint8_t (&fill)[3]) {
    for (int x = 0; x < width; ++x, src += 4, dst += kBytes) {
        const unsigned a = src[3];
        // Opaque and fully transparent pixels skip the table; the result matches the general sum,
        // since their shares are 0 and the fill itself.
        if (a == 255) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
        } else if (a == 0) {
            dst[0] = fill[0];
            dst[1] = fill[1];
            dst[2] = fill[2];
        } else {
            // A channel above its alpha would pass 255; it saturates.
            for (int c = 0; c < 3; ++c) {
                dst[c] = std::uint8_t(std::min(255u, unsigned(src[c]) + share[c][a]));
            }
        }
        if constexpr (kBytes == 4) dst[3] = 255;
    }
}

}  // namespace

bool FlattenOnColor(const cImage32& image, std::int32_t fillColor, ByteArray& outArray,
                    bool as24bpp) {
    // An empty grid returns before `outArray` is resized, so it stays untouched.
    const ConstPixelByteGrid pixels = OverlayDIBBits(image);
    if (pixels.empty()) return false;
    const int width = image.Width();
    const int height = image.Height();
    // Rows are padded to 4 bytes, e.g. a 24-bit width of 3 gives 9 bytes rounded up to 12.
    const std::size_t rowBytes = std::size_t(ScanlineWidth(as24bpp ? 24 : 32, width));
    outArray.Redim(rowBytes, std::size_t(height), true);

    // The fill colour is stored red in the low byte; it is split into blue, green, red to match
    // the output byte order.
    const std::uint8_t fill[3] = {std::uint8_t(BlueOf(fillColor)), std::uint8_t(GreenOf(fillColor)),
                                  std::uint8_t(RedOf(fillColor))};
    const std::array<std::uint8_t, 256> share[3] = {fillShares(fill[0]), fillShares(fill[1]),
                                                    fillShares(fill[2])};
    for (int y = 0; y < height; ++y) {
        std::uint8_t* dst = outArray.data() + std::size_t(y) * rowBytes;
        if (as24bpp) {
            flattenRow<3>(pixels.row(y), dst, width, share, fill);
        } else {
            flattenRow<4>(pixels.row(y), dst, width, share, fill);
        }
    }
    return true;
}

}  // namespace zx::imaging
