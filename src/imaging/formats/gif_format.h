// The fixed records of a GIF file, shared by the reader and the writer.
#pragma once

#include <cstdint>

namespace zx::imaging::gif {

constexpr std::uint8_t kExtensionIntroducer = 0x21;
constexpr std::uint8_t kImageSeparator = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControlLabel = 0xF9;
constexpr std::uint8_t kApplicationLabel = 0xFF;
constexpr std::uint8_t kColorTableFlag = 0x80;
constexpr std::uint8_t kTransparencyFlag = 0x01;

struct ScreenDescriptor {
    char signature[6];
    std::uint8_t width[2];
    std::uint8_t height[2];
    std::uint8_t packed;  // 0x80: global colour table of 2^((packed & 7) + 1) entries
    std::uint8_t backgroundIndex;
    std::uint8_t aspectRatio;
};
static_assert(sizeof(ScreenDescriptor) == 13);

struct ImageDescriptor {
    std::uint8_t separator;  // 0x2C
    std::uint8_t left[2];
    std::uint8_t top[2];
    std::uint8_t width[2];
    std::uint8_t height[2];
    std::uint8_t packed;  // 0x80: local colour table of 2^((packed & 7) + 1) entries
};
static_assert(sizeof(ImageDescriptor) == 10);

// The graphic control extension in its standard 4-byte form.
struct GraphicControl {
    std::uint8_t introducer;  // 0x21
    std::uint8_t label;       // 0xF9
    std::uint8_t blockSize;   // 4
    std::uint8_t packed;      // bit 0: the transparent index is used
    std::uint8_t delay[2];
    std::uint8_t transparentIndex;
    std::uint8_t terminator;
};
static_assert(sizeof(GraphicControl) == 8);

}  // namespace zx::imaging::gif
