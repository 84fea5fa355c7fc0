// The parts of the PNG format the decoder and the encoder work with: the signature, the fixed
// chunk layouts, the Adam7 passes, pixel layouts and the four row filters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zx::imaging::png {

constexpr std::array<std::uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Every PNG number is big-endian: a four-byte field of a record as its number.
constexpr std::uint32_t ReadBigEndian32(const std::uint8_t (&field)[4]) {
    return std::uint32_t(field[0]) << 24 | std::uint32_t(field[1]) << 16 |
           std::uint32_t(field[2]) << 8 | std::uint32_t(field[3]);
}

constexpr std::uint32_t ChunkType(const char (&name)[5]) {
    return std::uint32_t(std::uint8_t(name[0])) << 24 | std::uint32_t(std::uint8_t(name[1])) << 16 |
           std::uint32_t(std::uint8_t(name[2])) << 8 | std::uint32_t(std::uint8_t(name[3]));
}

// What stands before a chunk's data, and what follows it.
struct ChunkHeader {
    std::uint8_t length[4];
    std::uint8_t type[4];
};
static_assert(sizeof(ChunkHeader) == 8);
constexpr std::int64_t kChunkOverhead = sizeof(ChunkHeader) + 4;  // header and CRC
// The walk refuses lengths that would not fit a signed 32-bit count.
constexpr std::uint32_t kMaxChunkLength = 0x7FFFFFFF;

struct IhdrData {
    std::uint8_t width[4];
    std::uint8_t height[4];
    std::uint8_t bitDepth;
    std::uint8_t colourType;
    std::uint8_t compressionMethod;
    std::uint8_t filterMethod;
    std::uint8_t interlaceMethod;
};
static_assert(sizeof(IhdrData) == 13);

// The last modification time, in UTC.
struct TimeData {
    std::uint8_t year[2];  // big-endian
    std::uint8_t month, day, hour, minute, second;
};
static_assert(sizeof(TimeData) == 7);

enum ColourType : std::uint8_t {
    ctGrey = 0,
    ctRGB = 2,
    ctPalette = 3,
    ctGreyAlpha = 4,
    ctRGBA = 6,
};

// The colour type and depth pairs a PNG may have.
constexpr bool IsLegalFormat(int colourType, int bitDepth) {
    switch (colourType) {
        case ctGrey:
            return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8 ||
                   bitDepth == 16;
        case ctPalette:
            return bitDepth == 1 || bitDepth == 2 || bitDepth == 4 || bitDepth == 8;
        case ctRGB:
        case ctGreyAlpha:
        case ctRGBA:
            return bitDepth == 8 || bitDepth == 16;
        default:
            return false;
    }
}

// Bits per pixel and the byte distance the filters look back ("stride"): one byte for
// depths below 8, else the whole pixel.
struct PixelFormat {
    int bitsPerPixel = 0;
    int stride = 0;
};
constexpr PixelFormat GetPixelFormat(int colourType, int bitDepth) {
    int channels = 1;
    switch (colourType) {
        case ctRGB:
            channels = 3;
            break;
        case ctGreyAlpha:
            channels = 2;
            break;
        case ctRGBA:
            channels = 4;
            break;
        default:
            break;
    }
    const int bits = channels * bitDepth;
    return {bits, bits < 8 ? 1 : bits / 8};
}

// Bytes of one row of `columns` pixels, without its filter byte.
constexpr std::int64_t GetRowBytes(int bitsPerPixel, std::int64_t columns) {
    return (bitsPerPixel * columns + 7) / 8;
}

// One interlace pass; the last entry stands for a picture that is not interlaced.
struct Pass {
    int startRow, startColumn, rowStep, columnStep;
};
constexpr std::array<Pass, 8> kPassTable = {{
    {0, 0, 8, 8},
    {0, 4, 8, 8},
    {4, 0, 8, 4},
    {0, 2, 4, 4},
    {2, 0, 4, 2},
    {0, 1, 2, 2},
    {1, 0, 2, 1},
    {0, 0, 1, 1},
}};
constexpr std::size_t kWholeImage = 7;

// Pixels of a pass along a side of `size` pixels, starting at `start`, every `step`.
constexpr std::int64_t PassCount(std::int64_t size, int start, int step) {
    return size / step + (size % step > start ? 1 : 0);
}

// Size of the filtered data of a picture: a filter byte and the row's bytes for every row of
// every pass that has pixels. Empty passes take no bytes.
std::int64_t FilteredDataSize(std::int64_t width, std::int64_t height, int bitsPerPixel,
                              bool interlaced);

// Undoes one row's filter in place. `previous` is the row above in the same pass, already
// unfiltered, or nullptr for the first row. False for a filter type that does not exist (the
// row is left as it is).
bool UnfilterRow(int filterType, std::uint8_t* row, const std::uint8_t* previous,
                 std::size_t rowBytes, int stride);

constexpr int PaethPredictor(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = p > a ? p - a : a - p;
    const int pb = p > b ? p - b : b - p;
    const int pc = p > c ? p - c : c - p;
    if (pa <= pb && pa <= pc) return a;
    return pb <= pc ? b : c;
}

// (value * alpha) / 255 truncated, for value and alpha 0..255.
constexpr std::uint32_t Premultiply(std::uint32_t value, std::uint32_t alpha) {
    const std::uint32_t x = value * alpha;
    return (x + 1 + (x >> 8)) >> 8;
}

}  // namespace zx::imaging::png
