// Targa files into the image object: colour-mapped (types 1, 9), true colour (2, 10) and grey
// (3, 11), raw or run-length encoded, 8, 15, 16, 24 and 32 bits per pixel. Colour of 15 and 16
// bits is 5-5-5 with an attribute bit; grey of 16 bits is a grey byte followed by an alpha byte.
// The file's records are in tga_format.h, which the writer shares.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace zx::imaging {

class cImage32;

class cTgaReader {
  public:
    // Decodes the slice [streamOffset, streamOffset + streamLength) of `inStream` into `cHost`.
    // True when `cHost` holds the picture afterwards (ImageType 128). A header that does not
    // fit the slice, or one of a picture larger than gdi::kMaxPicturePixels, is refused with
    // `cHost` untouched; damaged pixel data fails with no image.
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
