// Targa files into the image object: colour-mapped (types 1, 9), true colour (2, 10) and grey
// (3, 11), raw or run-length encoded, 8, 15, 16, 24 and 32 bits per pixel. Also the layouts of
// the Targa header, footer and extension area, which the writer shares.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace zx::imaging {

class cImage32;

#pragma pack(push, 1)
// The 18 bytes at the start of every Targa file; multi-byte fields little-endian.
struct TgaHeader {
    std::uint8_t idLength;
    std::uint8_t colorMapType;       // 1: a colour map follows the ID field
    std::uint8_t imageType;          // 1, 2, 3; + 8 when run-length encoded
    std::uint16_t colorMapOrigin;    // index of the first map entry
    std::uint16_t colorMapLength;    // entries in the file
    std::uint8_t colorMapEntrySize;  // bits: 8, 15, 16, 24, 32
    std::uint16_t xOrigin;
    std::uint16_t yOrigin;
    std::uint16_t width;
    std::uint16_t height;
    std::uint8_t pixelDepth;  // bits: 8, 15, 16, 24, 32
    std::uint8_t descriptor;  // bits 0-3 attribute bits, 4 right-to-left, 5 top-to-bottom
};
static_assert(sizeof(TgaHeader) == 18);

// The last 26 bytes of a file in the newer layout.
struct TgaFooter {
    std::uint32_t extensionOffset;  // from the start of the file; 0 = none
    std::uint32_t developerOffset;  // 0 = none
    char signature[17];             // "TRUEVISION-XFILE."
    std::uint8_t terminator;        // 0
};
static_assert(sizeof(TgaFooter) == 26);
#pragma pack(pop)

constexpr char kTgaSignature[] = "TRUEVISION-XFILE.";
constexpr std::uint16_t kTgaExtensionSize = 495;
// Offset of the attributes type in the extension area: 0 no alpha, 1 and 2 undefined data,
// 3 straight alpha, 4 premultiplied alpha.
constexpr std::size_t kTgaAttributesTypeOffset = 494;

constexpr std::uint8_t kTgaRightToLeft = 0x10;
constexpr std::uint8_t kTgaTopToBottom = 0x20;

class cTgaReader {
  public:
    // Decodes the slice [streamOffset, streamOffset + streamLength) of `inStream` into `cHost`.
    // True when `cHost` holds the picture afterwards (ImageType 128). A header that does not
    // fit the slice is refused with `cHost` untouched; damaged pixel data fails with no image.
    bool LoadStream(std::span<const std::uint8_t> inStream, cImage32& cHost,
                    std::int64_t streamOffset = 0, std::int64_t streamLength = 0);

    // The 5-bit expansion: entry i = i * 8 + (i mod 8).
    const std::array<std::uint8_t, 32>& FiveBitTable() {
        BuildFiveBitTable();
        return fiveBit_;
    }

  private:
    void BuildFiveBitTable();

    std::array<std::uint8_t, 32> fiveBit_{};
    bool fiveBitBuilt_ = false;
};

}  // namespace zx::imaging
