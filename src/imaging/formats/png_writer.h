// The program's own PNG writer: one image object into a PNG file or byte array, always at 8 bits
// per sample. A colour analysis picks the smallest colour type that keeps every pixel (grey or
// palette up to 256 distinct pixels, else RGB with a transparent key colour or RGBA); the rows
// are filtered and compressed by the system's zlib, reached at run time through cDllCall so
// that a missing zlib is a failure the save chain can route around (to GDI+).
//
// The writer is also the holder of an image's PNG properties (its base class), which it writes
// as text, tIME and bKGD chunks and uses to choose the row filter.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "imaging/bindings/dll_call.h"
#include "imaging/formats/png_properties.h"
#include "imaging/image/image.h"

namespace zx::imaging {

class cPngWriter : public cPngPropertyStore {
  public:
    cPngWriter();
    ~cPngWriter();
    cPngWriter(const cPngWriter&) = delete;
    cPngWriter& operator=(const cPngWriter&) = delete;

    // Encodes the image. A non-empty FileName replaces that file's contents in one step, so a
    // failing save leaves whatever was there untouched; an empty one makes *outStream the whole
    // PNG (and empties it on failure). False without image, without a zlib library exporting
    // compress2 or compress (before anything is touched), or when any step fails. The
    // properties are only read; nothing of one save survives into the next.
    bool SaveAsPNG(cImage32& cHost, std::string_view FileName,
                   std::vector<std::uint8_t>* outStream);

  private:
    bool ProbeZlib();
    bool AnalyzePNGColors(std::int32_t alphaKind);
    void PrepareTrueColor(std::int32_t alphaKind);
    bool WriteIHDR();
    bool WriteTextChunks(bool firstGroup);
    bool WritePLTE(bool& noBackground);
    bool WriteBKGD();
    bool WriteTRNS();
    bool BuildIDAT(std::int32_t filterChoice);
    bool WriteTIME();
    bool WriteCustomTextChunks();
    bool WriteIEND();

    // Appends one chunk (length, type, data, CRC) to the encoded file.
    bool WriteChunk(std::string_view type, std::span<const std::uint8_t> data);
    std::uint32_t ZlibCrc32(const std::uint8_t* data, std::size_t length);
    // Level 9; destLength in: room, out: bytes written. filteredRows selects zlib's strategy
    // for filtered image rows (small values near zero), as the reference encoder does, through
    // zlib's stream interface; compress2 (or compress) serves when that interface is missing.
    bool ZlibCompress(std::uint8_t* dest, std::uint64_t& destLength, const std::uint8_t* source,
                      std::size_t sourceLength, bool filteredRows = false);
    bool ZlibDeflateStream(std::uint8_t* dest, std::uint64_t& destLength,
                           const std::uint8_t* source, std::size_t sourceLength, int strategy);
    void ReleaseSaveState();

    // ---- state of one save ---------------------------------------------------------------------
    std::unique_ptr<cDllCall> ZlibCaller;
    bool HasCompress2 = false;
    bool HasDeflateStream = false;
    std::string ZlibDllName;
    std::vector<std::uint8_t> PaletteBuffer;       // red, green, blue per entry
    std::vector<std::uint8_t> TransparencyBuffer;  // the tRNS data of a palette image
    std::vector<std::uint8_t> PixelBuffer;  // unfiltered samples, rows in memory order, packed
    const std::uint8_t* pixels_ = nullptr;  // the image's pixels, bottom row first
    int width_ = 0;
    int height_ = 0;
    std::int32_t TransparencyKey = -1;
    std::int32_t ColorType = 0;
    int backgroundIndex_ = -1;
    std::vector<std::uint8_t> file_;  // the encoded file as it grows
};

// A writer owned the way the image object keeps it (see PartOwner in image.h).
PartOwner<cPngWriter> MakePngWriter();

}  // namespace zx::imaging
