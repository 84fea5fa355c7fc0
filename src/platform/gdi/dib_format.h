// Rows of pixels in every layout a bitmap or a caller's DIB buffer may have, and the
// conversions between them. Internal to the drawing stand-in.
//
// Conversions go through 32-bit words holding B, G, R, A from the low byte up (the layout of
// a 32-bit surface in memory). Rules shared by every caller:
// - only a 32-bit B, G, R, A source carries alpha; every other source reads as alpha 0, so a
//   32-bit target receives alpha 0 from it (drawing that is not alpha-aware);
// - channels narrower than 8 bits are widened by repeating their bits (5-bit 31 -> 255) and
//   narrowed by dropping the low bits;
// - an index past the end of a colour table reads as black;
// - a colour written to an indexed row becomes the nearest table entry by squared RGB
//   distance, the lowest index on ties.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/gdi/types.h"

namespace zx::gdi::detail {

struct Bitmap;

enum class PixelKind : std::uint8_t {
    Index1,
    Index4,
    Index8,
    Masks16,  // 16 bits with channel masks (5-5-5 for plain 16-bit rows)
    Bgr24,
    Bgra32,   // B, G, R and an alpha byte
    Masks32,  // 32 bits with channel masks other than the usual ones: no alpha
};

// One channel of a masked layout: mask, position of its lowest bit and its width in bits.
struct Channel {
    DWORD mask = 0;
    int shift = 0;
    int width = 0;
};

struct PixelLayout {
    PixelKind kind = PixelKind::Bgra32;
    Channel red, green, blue;         // Masks16 and Masks32
    const RGBQUAD* colors = nullptr;  // Index1/4/8: the colour table
    std::size_t colorCount = 0;

    int bitsPerPixel() const;
    bool indexed() const { return kind <= PixelKind::Index8; }
};

// The layout of a bitmap's own rows (16-bit bitmaps are 5-5-5).
PixelLayout layoutOf(const Bitmap& bitmap);
// Layouts for 16 and 32 bits from three masks; false when a mask is empty, not one run of
// bits, wider than the pixel or overlapping another.
bool maskedLayout(int bits, DWORD red, DWORD green, DWORD blue, PixelLayout& out);
PixelLayout rgb555Layout();

// Bytes per row of `width` pixels of `bits` bits, padded to 4 bytes.
constexpr std::int64_t dibStride(std::int64_t width, int bits) {
    return ((width * bits + 31) / 32) * 4;
}

// A caller's pixel buffer as its BITMAPINFO describes it.
struct DibDescription {
    PixelLayout layout;
    LONG width = 0;
    LONG height = 0;  // always positive
    bool topDown = false;
    std::int64_t stride = 0;
};

// Headers from 40 up to this many bytes are read (the longer ones add fields we do not use).
constexpr DWORD kMaxInfoHeaderSize = 124;

// Reads the header that travels with a caller's pixels: 1, 4, 8 bits with a colour table
// (biClrUsed entries, 0 = all), 16 bits (5-5-5, or BI_BITFIELDS), 24 bits, 32 bits (BI_RGB or
// BI_BITFIELDS). Sizes beyond the program's picture limits are refused, which also keeps
// every row offset far inside 64-bit arithmetic. Only DIB_RGB_COLORS tables are understood.
bool describeDib(const BITMAPINFO* info, UINT usage, DibDescription& out);

// Reads pixels of a row into B, G, R, A words.
class RowReader {
  public:
    explicit RowReader(const PixelLayout& layout);
    void read(const std::uint8_t* row, LONG x, LONG count, std::uint32_t* out) const;

  private:
    PixelLayout layout_;
    std::array<std::uint32_t, 256> palette_{};  // indexed layouts: the table as words
};

// The nearest entry of a colour table to a colour by squared RGB distance, the lowest index on
// ties (the rule of nearestIndex). Pictures hold many colours, so instead of walking the whole
// table for each it walks outwards from the colour's red among entries sorted by red, stopping
// once red alone is farther than the best found, and remembers recent answers.
class NearestColor {
  public:
    NearestColor(const RGBQUAD* table, std::size_t count);
    unsigned operator()(std::uint32_t word);  // a B, G, R, A word; alpha is ignored

  private:
    struct Entry {
        std::uint8_t red, green, blue, index;
    };
    unsigned search(int red, int green, int blue) const;

    std::vector<Entry> byRed_;
    std::array<std::uint32_t, 1024> cachedColor_;
    std::array<std::uint8_t, 1024> cachedIndex_{};
};

// Writes B, G, R, A words into a row; pixels outside [x, x + count) are left alone, even
// those sharing a byte with the span.
class RowWriter {
  public:
    explicit RowWriter(const PixelLayout& layout);
    void write(const std::uint32_t* in, LONG count, std::uint8_t* row, LONG x);

  private:
    PixelLayout layout_;
    std::unique_ptr<NearestColor> nearest_;  // indexed layouts only
};

// Copies spans from rows of one layout to rows of another. Source and target may be the same
// memory and overlap (memmove semantics). Make one per transfer: it keeps scratch memory and
// the nearest-colour cache between rows.
class SpanConverter {
  public:
    SpanConverter(const PixelLayout& from, const PixelLayout& to);
    void convert(const std::uint8_t* srcRow, LONG srcX, std::uint8_t* dstRow, LONG dstX,
                 LONG count);

  private:
    enum class Path : std::uint8_t { Move, Bgr24ToBgra32, Bgra32ToBgr24, Generic };
    Path path_;
    int bytesPerPixel_ = 0;  // Move
    RowReader reader_;
    RowWriter writer_;
    std::vector<std::uint32_t> scratch_;
};

// The colour table a query reports for a depth of 8 bits or fewer when the bitmap has none of
// its own: black and white; the 16 standard colours; those 16, a 6x6x6 colour cube and 24
// greys.
std::vector<RGBQUAD> defaultColorTable(int bits);

}  // namespace zx::gdi::detail
