// The fixed records of a Targa file, shared by the reader and the writer: the 18-byte header
// at the start, the 26-byte footer at the end of a file in the newer layout, and the extension
// area the footer can point to; and the numbers their fields take. Multi-byte fields are
// little-endian, as they lie in memory here: the records are read and written as they stand.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

namespace zx::imaging::tga {

static_assert(std::endian::native == std::endian::little, "Targa records are used as they lie");

// Image types. kRunLengthEncoded is added to any of the three when the pixel data are packets.
constexpr std::uint8_t kColorMapped = 1;
constexpr std::uint8_t kTrueColor = 2;
constexpr std::uint8_t kGrey = 3;
constexpr std::uint8_t kRunLengthEncoded = 8;

// Header::colorMapType when a colour map follows the ID field.
constexpr std::uint8_t kHasColorMap = 1;

// Header::descriptor: the number of attribute (alpha) bits per pixel, and the pixel order.
constexpr std::uint8_t kAttributeBitsMask = 0x0F;
constexpr std::uint8_t kRightToLeft = 0x10;
constexpr std::uint8_t kTopToBottom = 0x20;

// A run-length packet starts with a byte that holds its pixel count less one; with kRunPacket
// set one pixel follows for all of them, otherwise each of them follows. Packets never cross
// rows.
constexpr std::uint8_t kRunPacket = 0x80;
constexpr std::uint8_t kPacketCountMask = 0x7F;
constexpr int kMaxPacketPixels = 128;

// Footer::signature, in any case of letters when read.
constexpr char kSignature[] = "TRUEVISION-XFILE.";

// Extension::attributesType: what the attribute bits hold. 1 and 2 mean data to be ignored.
constexpr std::uint8_t kAttributesNone = 0;
constexpr std::uint8_t kAttributesStraight = 3;
constexpr std::uint8_t kAttributesPremultiplied = 4;

#pragma pack(push, 1)
struct Header {
    std::uint8_t idLength = 0;           // bytes of the ID field after the header
    std::uint8_t colorMapType = 0;       // kHasColorMap, or 0
    std::uint8_t imageType = 0;          // kColorMapped, kTrueColor, kGrey; + kRunLengthEncoded
    std::uint16_t colorMapOrigin = 0;    // index of the first map entry
    std::uint16_t colorMapLength = 0;    // entries in the file
    std::uint8_t colorMapEntrySize = 0;  // bits: 8, 15, 16, 24, 32
    std::uint16_t xOrigin = 0;
    std::uint16_t yOrigin = 0;
    std::uint16_t width = 0;
    std::uint16_t height = 0;
    std::uint8_t pixelDepth = 0;  // bits: 8, 15, 16, 24, 32
    std::uint8_t descriptor = 0;  // attribute bits, kRightToLeft, kTopToBottom
};
static_assert(sizeof(Header) == 18);

struct Footer {
    std::uint32_t extensionOffset = 0;  // from the start of the file; 0 = none
    std::uint32_t developerOffset = 0;  // 0 = none
    char signature[17] = {};            // kSignature
    std::uint8_t terminator = 0;        // 0
};
static_assert(sizeof(Footer) == 26);

struct Extension {
    std::uint16_t extensionSize = 0;  // sizeof(Extension)
    char authorName[41] = {};
    char authorComments[324] = {};
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t year = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    char jobName[41] = {};
    std::uint16_t jobTime[3] = {};  // hours, minutes, seconds
    char softwareId[41] = {};
    std::uint16_t softwareVersion = 0;  // times 100
    std::uint8_t versionLetter = 0;
    std::uint32_t keyColor = 0;
    std::uint16_t pixelAspectRatio[2] = {};  // numerator, denominator
    std::uint16_t gamma[2] = {};             // numerator, denominator
    std::uint32_t colorCorrectionOffset = 0;
    std::uint32_t postageStampOffset = 0;
    std::uint32_t scanLineTableOffset = 0;
    std::uint8_t attributesType = 0;  // kAttributesNone, kAttributesStraight, ...
};
static_assert(sizeof(Extension) == 495);
static_assert(offsetof(Extension, attributesType) == 494);
#pragma pack(pop)

constexpr std::uint16_t kExtensionSize = sizeof(Extension);

}  // namespace zx::imaging::tga
