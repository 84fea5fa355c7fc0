// Writing an image object as a single-picture GIF89a: one global colour table of at most 256
// colours, transparency through a graphic control extension, and our own LZW compression.
//
// GIF has no partial transparency: a pixel whose alpha lies below the opaqueness tolerance is
// transparent, any other is opaque in its straight (un-premultiplied) colour. An image whose
// alpha bytes carry nothing (all 0 or all 255) is opaque throughout.
//
// The colours come from the first palette that fits:
// - the exact palette, the picture's own colours in ascending order of their value, when there
//   are at most 256 of them (255 when a slot is needed for transparency);
// - otherwise an adaptive palette from the octree quantiser, or the fixed palette of a
//   6 x 6 x 6 colour cube and 31 greys; pixels then take the nearest entry.
// With transparency, the table's last entry is a slot of its own that only transparent pixels
// use, and the graphic control extension names it.
#pragma once

#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "imaging/byte_array.h"
#include "imaging/gdi_raii.h"

namespace zx::imaging {

class cImage32;

// GIF stores its sizes in 16 bits.
constexpr int kMaxGifSide = 65535;

// Appends the LZW data of `indices` (one palette index per pixel, below 2^bits) to `out` as
// GIF data sub-blocks: every block but the last holds 254 bytes. `bits` is the minimum code
// size, 2..8. The block terminator is not written.
void CompressLZW(std::span<const std::uint8_t> indices, int bits, std::vector<std::uint8_t>& out);

class cGifCodec {
  public:
    // Writes the picture of `cHost` to `FileName` when it is not empty, else into `outStream`
    // (exactly the GIF's bytes, one dimension). A file is replaced as a whole only once the GIF
    // is complete, so a failed save leaves what was there. On return `AdaptivePalette` is true
    // exactly when a nearest-colour palette (adaptive or fixed) was used. False, with the file
    // and `outStream` untouched, without image, for a side above kMaxGifSide, without either
    // target, or when the palette cannot be made or the file cannot be written.
    bool SaveAsGIF(cImage32& cHost, std::string_view FileName, ByteArray* outStream,
                   bool& AdaptivePalette, std::uint8_t& OpaquenessTolerance);

  private:
    // The transparent slot's value in PaletteColors: above every colour, so the exact palette
    // stays sorted with it last; its table colour is white.
    static constexpr std::int32_t kTransparentSlot = std::numeric_limits<std::int32_t>::max();

    // The straight colour of every pixel, or -1 for a transparent one; k gets the alpha kind.
    void BuildColorGrid(cImage32& cHost, std::int32_t& k, std::uint8_t OpaquenessTolerance);
    bool BuildExactPalette(std::int32_t k, int& count);
    bool BuildOctreePalette(std::int32_t k, int& count, int depth);
    void BuildFixedPalette(int& count, std::int32_t k);
    // A platform palette of the opaque entries, for nearest-colour lookup.
    bool MakePaletteHandle(int count, std::int32_t k);
    // Every pixel's palette index in GIF order (top row first).
    bool MapPixels(int count, std::vector<std::uint8_t>& indices);
    // The whole file: header, colour table, extension, image and trailer.
    bool EncodeGif(int count, std::int32_t k, std::uint16_t width, std::uint16_t height,
                   std::vector<std::uint8_t>& gif);

    int gridWidth_ = 0;
    int gridHeight_ = 0;
    std::vector<std::int32_t> ColorGrid;  // row 0 is the bottom picture row
    std::vector<std::int32_t> PaletteColors;
    GdiObject PaletteHandle;
};

}  // namespace zx::imaging
