// Small files that claim a picture of any size over a few bytes: headers a reader accepts up to
// the point where it would need memory for the pixels, for the limits of every reader.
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

// The process's peak resident size so far, in KB: a refusal that took memory for the pixels
// shows as a jump.
long PeakResidentKb();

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

// A GIF89a of a screenWidth x screenHeight screen with a two-colour global table and one image
// of width x height at (0, 0), whose LZW data gives a single pixel of colour 1.
ClaimBytes GifClaiming(std::uint16_t screenWidth, std::uint16_t screenHeight, std::uint16_t width,
                       std::uint16_t height);

// A PNG of 8-bit RGBA pixels with the given size, an empty IDAT and IEND.
ClaimBytes PngClaiming(std::uint32_t width, std::uint32_t height);

// A baseline JPEG up to its first scan: SOI, a frame header of one grey component, the scan
// header, no tables and no data. A decoder knows the size before it needs anything more.
ClaimBytes JpegClaiming(std::uint16_t width, std::uint16_t height);

// The bitmap form of an icon entry: a 40-byte 32-bit info header whose height counts the
// picture and its mask (2 x height), and four bytes of data.
ClaimBytes IconDibClaiming(std::int32_t width, std::int32_t height);

// An icon file of one entry holding `entry` (a bitmap entry or a PNG), its directory sizes 0
// (256).
ClaimBytes IconFileHolding(const ClaimBytes& entry);

}  // namespace zx::test
