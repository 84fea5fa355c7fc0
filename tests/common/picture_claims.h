// Small, well-formed files of pictures of any size: highly compressible data that decodes to a
// whole picture, so that one file at the limit on pictures loads and the same file one row
// larger is refused for its size alone, by every reader.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/bitmap.h"

namespace zx::test {

using ClaimBytes = std::vector<std::uint8_t>;

// The side of the largest square picture: kLimitSide x kLimitSide is allowed, one row more is
// over the limit.
constexpr int kLimitSide = 8192;
static_assert(std::int64_t(kLimitSide) * kLimitSide == gdi::kMaxPicturePixels);

// A BMP file: the 14-byte file header, a 40-byte info header of the given size, depth and
// compression, a colour table of black for 8 bits or fewer, then `data`.
ClaimBytes BmpClaiming(std::int32_t width, std::int32_t height, int bits, std::uint32_t compression,
                       const ClaimBytes& data = {});

// The same picture without the file header, as the clipboard and drops hold it (a packed DIB).
ClaimBytes PackedDibClaiming(std::int32_t width, std::int32_t height, int bits,
                             std::uint32_t compression, const ClaimBytes& data = {});

// Run-length data that ends the bitmap at once: every pixel takes colour 0, a whole picture
// from two bytes.
inline const ClaimBytes kRleEndOfBitmap = {0, 1};

// Uncompressed 1-bit rows for a width x height picture, all colour 0: the data of a bitmap
// that cannot be run-length coded (one drawn top-down).
ClaimBytes MonochromeRows(std::int32_t width, std::int32_t height);

// A GIF89a of a screenWidth x screenHeight screen with a global table of black and white and
// one image of width x height at (0, 0), all white: real LZW data for every pixel, a few
// kilobytes per million.
ClaimBytes GifClaiming(std::uint16_t screenWidth, std::uint16_t screenHeight, std::uint16_t width,
                       std::uint16_t height);

// A PNG of grey pixels of 1 or 8 bits, all black: its IDAT is a real zlib stream of the rows,
// about a kilobyte per million pixels at 1 bit.
ClaimBytes PngClaiming(std::uint32_t width, std::uint32_t height, int bitDepth = 1);

// A baseline JPEG of one grey component, all mid-grey: quantisation and Huffman tables whose
// only codes (a DC difference of 0, the end of the block) take one bit each, so every 8 x 8
// block is two bits of data.
ClaimBytes JpegClaiming(std::uint16_t width, std::uint16_t height);

// A run-length Targa of 8-bit grey pixels, all black: packets of 128 pixels, two bytes each.
ClaimBytes TargaClaiming(std::uint16_t width, std::uint16_t height);

// The bitmap form of an icon entry: a 40-byte 1-bit info header whose height counts the
// picture and its mask (2 x height), the two colours, then the picture's rows and the mask's,
// all 0 (black, shown).
ClaimBytes IconDibClaiming(std::int32_t width, std::int32_t height);

// An icon file of one entry holding `entry` (a bitmap entry or a PNG), its directory sizes 0
// (256).
ClaimBytes IconFileHolding(const ClaimBytes& entry);

}  // namespace zx::test
