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

#include <array>
#include <cstdint>
#include <limits>
#include <span>
#include <string_view>
#include <vector>

#include "imaging/image/byte_array.h"
#include "imaging/image/gdi_raii.h"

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
    // ---- reading: the first image of a GIF (gif_reader.cpp) ------------------------------------
    //
    // The first image, with its colour table and the graphic control extension before it, is
    // cut out into a single-image GIF of its own size and decoded by the platform's picture
    // loader; with a transparent index the colours are then looked up in the file's own table.
    // True means the bytes were taken as a GIF: `cHost` then holds the picture (ImageType
    // itGIF, Alpha 0, or 1 with transparency), or no image when decoding failed at run time.
    // False, `cHost` untouched, for: a slice outside `inStream` (a streamLength of 0 takes the
    // rest of the array), no GIF signature, a block that is not an extension or an image before
    // the first image, any block or sub-block that runs past the data, an image without a
    // colour table, of 0 width or height or of more than gdi::kMaxPicturePixels pixels, image data
    // too short to fill the picture, a picture the loader refuses, or a pixel index beyond the
    // colour table.
    bool LoadStream(std::span<const std::uint8_t> inStream, cImage32& cHost,
                    std::int64_t streamOffset = 0, std::int64_t streamLength = 0);

    // What each palette index of a transparent GIF becomes: B, G, R, A in one little-endian
    // value from `table` (red, green, blue per entry); the transparent index and nothing else
    // gives 0; an index beyond the table (which the reader refuses before it looks anything up)
    // gives opaque black.
    static std::array<std::uint32_t, 256> IndexedPixelLookup(std::span<const std::uint8_t> table,
                                                             int transparentIndex);
    // One decoded row: `width` indices of `bitsPerPixel` (1, 4 or 8) bits, the leftmost in the
    // high bits of each byte, into `width` pixels.
    static void IndexedRowToPixels(const std::uint8_t* indices, int bitsPerPixel, int width,
                                   const std::array<std::uint32_t, 256>& lookup,
                                   std::uint32_t* pixels);

  private:
    bool ExtractFirstFrame(cImage32& cHost);
    bool ConvertGIFPicture(int transparentIndex, std::int64_t tablePosition, cImage32& cHost);

    std::span<const std::uint8_t> InputView;
    std::vector<std::uint8_t> GifBuffer;  // the rebuilt single-image GIF
    int colorCount_ = 0;                  // entries of the table the first image uses
    // ---- end of reading ------------------------------------------------------------------------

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
