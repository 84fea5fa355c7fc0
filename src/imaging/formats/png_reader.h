// The PNG reader: a PNG from a slice of a byte array or from an open file into an image object
// (32-bit, bottom-up, colour premultiplied by alpha).
//
// GDI+ gets the first try; when it cannot load the data the reader's own path runs: a walk over
// the chunks, inflation of the image data through zlib when a zlib library is present and
// otherwise through the library's own inflater, removal of the row filters, Adam7
// de-interlacing and conversion of every colour type and depth. Image data in memory is inflated
// where it lies, its chunks streamed to zlib one after the other; the own inflater reads one
// piece of memory, so data split over several chunks is joined for it.
//
// The answer of LoadStream and LoadFile is whether the data is a PNG, not whether a picture
// came out of it: after a true answer the image either holds the complete picture (ImageType
// itPNG, Alpha set) or no picture at all. A new reader serves each load.
//
// Limits, so that no file can make the reader read outside its bytes or allocate without end:
// - a chunk must lie inside the data, and its length must fit a signed 32-bit count;
// - IHDR must be whole, with a colour type and depth pair that PNG allows, a picture size that
//   gdi::PictureSizeAllowed accepts (at most 2^26 pixels, no side longer than 2^24), and a bit
//   count that fits a signed 32-bit number (which leaves out a picture of exactly 2^26 pixels);
// - the image data must be able to inflate to the picture: more than 1032 bytes of filtered
//   data per compressed byte (beyond what DEFLATE can express) is refused before anything is
//   allocated for it, and data that inflates short of the picture is refused;
// - palette indices beyond the palette give black; a tRNS too short for its colour type is
//   ignored; an unknown filter type leaves its row as it is (a non-interlaced picture) or ends
//   the decode (an interlaced one).
// Without zlib no CRC can be computed, so none is checked; with zlib the CRCs of IHDR, PLTE
// and IDAT must match (a tRNS that does not match is ignored), and a stored CRC of 0 is never
// tested.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/types.h"

namespace zx::imaging {

class cImage32;
class cDllCall;

// Which inflater turned the image data of a load into filtered rows.
enum class PngInflater : std::uint8_t {
    None,  // no picture's worth was inflated: no PNG, GDI+ loaded it, or the data was refused
    Zlib,  // zlib's stream, fed the image data chunk after chunk
    Own,   // the library's own inflater, after zlib was missing or refused the data
};

class cPngReader {
  public:
    cPngReader();
    ~cPngReader();
    cPngReader(const cPngReader&) = delete;
    cPngReader& operator=(const cPngReader&) = delete;

    // The PNG that starts at `streamOffset` of `Stream` and is `streamLength` bytes long (cut to
    // what the array holds). False when those bytes do not start with the PNG signature; the
    // image is then untouched.
    bool LoadStream(std::span<const std::uint8_t> Stream, cImage32& dibClass,
                    std::int32_t streamOffset = 0, std::int32_t streamLength = 0,
                    std::uintptr_t GlobalToken = 0);

    // The PNG file open for reading as `FileHandle` (its position is moved); GDI+ reads it by
    // `FileName`, which must not be empty. Result as for LoadStream.
    bool LoadFile(kernel::HANDLE FileHandle, std::string_view FileName, cImage32& dibClass,
                  std::uintptr_t GlobalToken = 0);

    // The description of an error that the last load trapped and that its caller should show
    // (running out of memory for a buffer); empty when there is none.
    const std::string& ErrorDescription() const { return errorDescription_; }

    // The inflater whose output the last load decoded; the own inflater stands in for zlib
    // without a word, so only this tells whether zlib read the data itself.
    PngInflater Inflater() const { return inflater_; }

  private:
    struct ChunkSource;

    bool ParsePNGChunks(ChunkSource& source, std::string_view FileName,
                        std::span<const std::uint8_t> stream, std::uintptr_t GlobalToken);
    bool WalkChunks(ChunkSource& source);
    bool DecodePNGImage();

    bool ReadIHDR(std::span<const std::uint8_t> chunk, std::uint32_t storedCRC);
    bool ReadPLTE(std::span<const std::uint8_t> chunk, std::uint32_t storedCRC);
    void ReadTRNS(std::span<const std::uint8_t> chunk, std::uint32_t storedCRC);

    bool ProbeZlib();
    // `chunk` is the chunk's type followed by its data.
    bool CheckChunkCRC(std::span<const std::uint8_t> chunk, std::uint32_t storedCRC);
    // Inflates the image data's pieces, in order, into `output` through zlib's stream
    // interface; true, with the count in *produced, when the stream ended within `output`.
    bool ZlibInflate(std::span<std::uint8_t> output, std::size_t* produced);
    // The image data as one piece of memory for the own inflater: the one piece there is, or
    // the pieces joined into collected_.
    std::span<const std::uint8_t> WholeImageData();

    void BuildDefaultPalette();
    bool DecodeRows(std::span<std::uint8_t> filtered);
    std::int32_t AlphaKindOfImage() const;

    // From IHDR.
    std::int32_t width_ = 0;
    std::int32_t height_ = 0;
    std::uint8_t bitDepth_ = 0;
    std::uint8_t colourType_ = 0;
    std::uint8_t interlace_ = 0;
    std::int64_t expectedSize_ = 0;  // of the filtered data

    std::vector<std::uint8_t> palette_;  // red, green, blue per entry
    // The tRNS data as stored; for palette pictures padded with 255 to 256 entries.
    std::vector<std::uint8_t> transparency_;
    // -1 without tRNS. Grey: the grey level's low byte. RGB: the low bytes of red, green and
    // blue as red * 65536 + green * 256 + blue. Palette: 0 (the table is in transparency_).
    std::int32_t transparentKey_ = -1;
    std::uint8_t transparencyColourType_ = 0;  // the colour type the tRNS was read for

    std::unique_ptr<cDllCall> zlibCaller_;
    std::string zlibName_;

    // The IDAT chunks' data in file order: where it lies in the caller's bytes, or (from a
    // file) one piece read into collected_.
    std::vector<std::span<const std::uint8_t>> imageData_;
    std::int64_t imageDataBytes_ = 0;
    std::vector<std::uint8_t> collected_;
    cImage32* target_ = nullptr;
    std::string errorDescription_;
    PngInflater inflater_ = PngInflater::None;
};

}  // namespace zx::imaging
