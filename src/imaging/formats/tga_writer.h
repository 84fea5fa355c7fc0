// Writing an image object as a Targa file in the newer layout (with the 26-byte footer).
//
// The output form follows the picture:
// - opaque (its alpha bytes carry nothing): 24-bit true colour, or with ReduceBitDepth and at
//   most 256 colours an 8-bit grey or colour-mapped picture (map of 3-byte entries, sorted
//   ascending by red, then green, then blue);
// - transparent: 32-bit with 8 attribute bits, straight alpha (colour * 255 / alpha, truncated),
//   or with AllowPreMultipliedPixels the image's own premultiplied bytes, flagged in an
//   extension area whose attributes type is 4.
// Rows are stored bottom-up, pixels left to right, as the image object holds them. With Compress
// the pixel data are run-length encoded row by row, but only when that makes them smaller and
// the picture is at least 3 pixels wide.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "imaging/image/byte_array.h"

namespace zx::imaging {

class cImage32;

// Targa stores its sizes in 16 bits.
constexpr int kMaxTgaSide = 65535;

// Writes the picture of `image` to `fileName` when it is not empty, else into `outStream`. When
// both are given the array receives the same bytes as the file. `outStream` holds exactly the
// file's bytes, one dimension. A file is replaced as a whole only once the Targa is complete, so
// a failed save leaves what was there. False, with the file and `outStream` untouched, without
// image, for a side above kMaxTgaSide, without either target, or when the bytes cannot be built
// or the file cannot be written.
bool SaveAsTGA(std::string_view fileName, ByteArray* outStream, const cImage32* image,
               bool AllowPreMultipliedPixels, bool Compress, bool ReduceBitDepth);

// Run-length encodes `rows` rows of `width` pixels of `bytesPerPixel` (1, 3 or 4) bytes each,
// lying one after the other in `pixels`; each row is encoded by itself. Appends the packets to
// `out` and returns their length. With `limit` >= 0 it gives up once the packets would be longer
// than `limit` bytes and returns -1 (`out` then holds an unfinished encoding).
std::int64_t CompressTargaRows(std::span<const std::uint8_t> pixels, int width, int rows,
                               int bytesPerPixel, std::vector<std::uint8_t>& out,
                               std::int64_t limit = -1);

// The 495-byte extension area that marks premultiplied pixels, dated with the local time now.
std::vector<std::uint8_t> BuildTargaExtension();

}  // namespace zx::imaging
