// PNG files built and taken apart chunk by chunk: for files no encoder would write, and for
// checking what a writer wrote. Checksums come from zlib, the reference CRC.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zx::test {

inline constexpr std::array<std::uint8_t, 8> kPngSignature = {0x89, 'P',  'N',  'G',
                                                              '\r', '\n', 0x1A, '\n'};

// Appends one chunk: the data's length, the four-letter type, the data and the CRC of type and
// data, the numbers big-endian.
void appendPngChunk(std::vector<std::uint8_t>& out, std::string_view type,
                    std::span<const std::uint8_t> data);

// The 13 bytes of an IHDR chunk's data.
std::vector<std::uint8_t> pngHeaderData(std::uint32_t width, std::uint32_t height, int depth,
                                        int colourType, int interlace = 0, int compression = 0,
                                        int filter = 0);

struct PngChunk {
    std::string type;
    std::vector<std::uint8_t> data;
    bool crcOk = false;
};

// The chunks of a PNG from after the signature, up to the first that does not fit in the
// bytes. `signatureOk`: the bytes start with the signature; `endsAtEnd`: the last chunk ends
// exactly where the bytes do.
struct PngChunks {
    bool signatureOk = false;
    bool endsAtEnd = false;
    std::vector<PngChunk> chunks;
};
PngChunks readPngChunks(std::span<const std::uint8_t> png);

}  // namespace zx::test
