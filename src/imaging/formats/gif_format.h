// The fixed records of a GIF file, shared by the reader and the writer. Multi-byte fields are
// little-endian, as they lie in memory here: the records are read and written as they stand.
#pragma once

#include <bit>
#include <cstdint>

namespace zx::imaging::gif {

static_assert(std::endian::native == std::endian::little, "GIF records are used as they lie");

// The file starts with one of these, in any case of letters when read.
constexpr char kSignature87a[] = "GIF87a";
constexpr char kSignature89a[] = "GIF89a";

constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr std::uint8_t kApplicationLabel = 0xFF;
constexpr std::uint8_t kColorTableFlag = 0x80;
constexpr std::uint8_t kTransparencyFlag = 0x01;

#pragma pack(push, 1)
struct ScreenDescriptor {
    char signature[6];
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t packed;  // 0x80: global colour table of 2^((packed & 7) + 1) entries
    std::uint8_t backgroundIndex;
    std::uint8_t aspectRatio;
};
static_assert(sizeof(ScreenDescriptor) == 13);

struct ImageDescriptor {
    std::uint8_t separator;  // kImageSeparator
    std::uint16_t left;
    std::uint16_t top;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t packed;  // 0x80: local colour table of 2^((packed & 7) + 1) entries
};
static_assert(sizeof(ImageDescriptor) == 10);

// The graphic control extension in its standard 4-byte form.
struct GraphicControl {
    std::uint8_t introducer;  // kExtensionIntroducer
    std::uint8_t label;       // kGraphicControlLabel
    std::uint8_t blockSize;   // 4
    std::uint8_t packed;      // kTransparencyFlag: the transparent index is used
    std::uint16_t delay;
    std::uint8_t transparentIndex;
    std::uint8_t terminator;
};
static_assert(sizeof(GraphicControl) == 8);
#pragma pack(pop)

}  // namespace zx::imaging::gif
