// The PNG reader's back half: inflating the image data, undoing the row filters pass by pass
// and converting each row into the image's premultiplied pixels.
#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "imaging/deflate/inflate.h"
#include "imaging/formats/png_format.h"
#include "imaging/formats/png_reader.h"
#include "imaging/image/image.h"

namespace zx::imaging {

using namespace png;

namespace png {

namespace {

// Checks at compile time, for all 65536 pairs, that the shift form of Premultiply equals truncated
// v * a / 255, so a wrong formula fails the build. For example v = a = 128 gives x = 16384, (16384
// + 1 + 64) >> 8 = 64, and 16384 / 255 also truncates to 64.
constexpr bool PremultiplyIsExact() {
    for (std::uint32_t a = 0; a < 256; ++a)
        for (std::uint32_t v = 0; v < 256; ++v)
            if (Premultiply(v, a) != v * a / 255) return false;
    return true;
}
static_assert(PremultiplyIsExact());

// A non-zero Stride fixes the look-back distance at compile time; 0 takes the run-time `stride`.
// Bytes are rebuilt left to right in place, so row[i - s] is already unfiltered when read. `up`
// must not be null.
template <int Stride>
void UnfilterPaeth(std::uint8_t* row, const std::uint8_t* up, std::size_t n, int stride) {
    const std::size_t s = Stride ? Stride : std::size_t(stride);
    // The first s bytes have no left neighbour, and the predictor with left and upper-left both 0
    // picks the byte above, so these bytes only add up[i]. min keeps rows shorter than one pixel
    // in bounds.
    const std::size_t first = std::min(s, n);
    for (std::size_t i = 0; i < first; ++i)
        row[i] = std::uint8_t(row[i] + up[i]);
    for (std::size_t i = first; i < n; ++i)
        row[i] = std::uint8_t(row[i] + PaethPredictor(row[i - s], up[i], up[i - s]));
}

// The first s bytes have no left neighbour and stay as stored. Working forwards means each byte
// adds its already rebuilt left neighbour.
template <int Stride>
void UnfilterSub(std::uint8_t* row, std::size_t n, int stride) {
    const std::size_t s = Stride ? Stride : std::size_t(stride);
    for (std::size_t i = s; i < n; ++i)
        row[i] = std::uint8_t(row[i] + row[i - s]);
}

}  // namespace

std::int64_t FilteredDataSize(std::int64_t width, std::int64_t height, int bitsPerPixel,
                              bool interlaced) {
    std::int64_t total = 0;
    // A plain picture uses only the last table entry; an interlaced one uses entries 0..6. For a 1
    // x 1 interlaced 8-bit RGBA picture only pass 0 has pixels, giving 4 + 1 = 5 bytes.
    const std::size_t first = interlaced ? 0 : kWholeImage;
    const std::size_t last = interlaced ? kWholeImage - 1 : kWholeImage;
    for (std::size_t p = first; p <= last; ++p) {
        const Pass& pass = kPassTable[p];
        const std::int64_t columns = PassCount(width, pass.startColumn, pass.columnStep);
        const std::int64_t rows = PassCount(height, pass.startRow, pass.rowStep);
        if (columns == 0 || rows == 0) continue;
        // The + 1 is each row's filter-type byte.
        total += (GetRowBytes(bitsPerPixel, columns) + 1) * rows;
    }
    return total;
}

bool UnfilterRow(int filterType, std::uint8_t* row, const std::uint8_t* previous,
                 std::size_t rowBytes, int stride) {
    const std::size_t s = std::size_t(stride);
    switch (filterType) {
        case 0:
            return true;
        case 1:
            // Stride 4 (such as 8-bit RGBA) gets its own instantiation; any other stride uses the
            // run-time form.
            if (stride == 4) {
                UnfilterSub<4>(row, rowBytes, stride);
            } else {
                UnfilterSub<0>(row, rowBytes, stride);
            }
            return true;
        case 2:
            // With no row above, the bytes above count as 0 and the row is already correct.
            if (previous) {
                for (std::size_t i = 0; i < rowBytes; ++i)
                    row[i] = std::uint8_t(row[i] + previous[i]);
            }
            return true;
        case 3:
            if (previous) {
                // The sum is taken in int before the shift, so 255 + 255 does not wrap before
                // halving. Bytes in the first pixel have a left of 0 and only add half the byte
                // above.
                const std::size_t first = std::min(s, rowBytes);
                for (std::size_t i = 0; i < first; ++i)
                    row[i] = std::uint8_t(row[i] + (previous[i] >> 1));
                for (std::size_t i = first; i < rowBytes; ++i)
                    row[i] = std::uint8_t(row[i] + ((row[i - s] + previous[i]) >> 1));
            } else {
                // Without a row above, only half of the left byte is added.
                for (std::size_t i = s; i < rowBytes; ++i)
                    row[i] = std::uint8_t(row[i] + (row[i - s] >> 1));
            }
            return true;
        case 4:
            // Without a row above, the predictor always picks the left byte.
            if (!previous) return UnfilterRow(1, row, nullptr, rowBytes, stride);
            // Strides 3 and 4 get their own instantiations; others use the run-time stride.
            switch (stride) {
                case 3:
                    UnfilterPaeth<3>(row, previous, rowBytes, stride);
                    break;
                case 4:
                    UnfilterPaeth<4>(row, previous, rowBytes, stride);
                    break;
                default:
                    UnfilterPaeth<0>(row, previous, rowBytes, stride);
                    break;
            }
            return true;
        // An unknown filter type leaves the row untouched; DecodeRows fails on this only for
        // interlaced pictures.
        default:
            return false;
    }
}

}  // namespace png

namespace {

inline void PutPixel(std::uint8_t* to, std::uint32_t blue, std::uint32_t green, std::uint32_t red,
                     std::uint32_t alpha) {
    // Blue goes in the low byte and alpha in the high byte. memcpy writes to a destination of any
    // alignment.
    const std::uint32_t v = Premultiply(blue, alpha) | Premultiply(green, alpha) << 8 |
                            Premultiply(red, alpha) << 16 | alpha << 24;
    std::memcpy(to, &v, 4);
}

inline void PutOpaque(std::uint8_t* to, std::uint32_t blue, std::uint32_t green,
                      std::uint32_t red) {
    // With alpha 255, premultiplying leaves each channel unchanged, so the channels are packed as
    // they are.
    const std::uint32_t v = blue | green << 8 | red << 16 | 0xFF000000u;
    std::memcpy(to, &v, 4);
}

// What one row of one pass needs to become pixels: its samples, where its first pixel goes and
// how far apart its pixels lie (4 bytes times the pass's column step).
struct RowTarget {
    // The row's samples, after its filter byte.
    const std::uint8_t* src;
    // Where the row's first pixel goes in the image.
    std::uint8_t* dst;
    std::size_t step;
    // Pixels in this row of the pass.
    std::size_t count;
};

// The decoder's conversion context for one picture.
struct Converter {
    int colourType = 0;
    int bitDepth = 0;
    bool keyed = false;
    // Compared byte for byte with the big-endian samples, so all 16 bits must match.
    std::array<std::uint8_t, 6> key16{};  // 16-bit tRNS levels as stored
    // An 8-bit RGB key packed red << 16 | green << 8 | blue; -1 for none, which no packed sample
    // can equal.
    std::int32_t key = -1;
    std::array<std::uint32_t, 256> lookup{};  // premultiplied pixel per sample (depth <= 8)

    // Serves grey and palette samples of depth 8 or less, mapped through `lookup`. Samples below 8
    // bits are packed from the byte's most significant end: at depth 2 the byte 11100100 gives 3,
    // 2, 1, 0. The inner n < count check stops inside the row's last, partly filled byte.
    void ConvertRowsIndexed(const RowTarget& t) const {
        if (bitDepth == 8) {
            for (std::size_t n = 0; n < t.count; ++n)
                std::memcpy(t.dst + n * t.step, &lookup[t.src[n]], 4);
            return;
        }
        const unsigned depth = unsigned(bitDepth);
        const unsigned mask = (1u << depth) - 1;
        const unsigned perByte = 8 / depth;
        std::size_t n = 0;
        for (const std::uint8_t* in = t.src; n < t.count; ++in) {
            const unsigned byte = *in;
            for (unsigned k = 0; k < perByte && n < t.count; ++k, ++n) {
                const unsigned sample = (byte >> (8 - depth * (k + 1))) & mask;
                std::memcpy(t.dst + n * t.step, &lookup[sample], 4);
            }
        }
    }

    // Reaches only 8-bit RGB, grey-alpha and RGBA, since Convert sends grey and palette to
    // ConvertRowsIndexed.
    void ConvertRows8(const RowTarget& t) const {
        const std::uint8_t* s = t.src;
        std::uint8_t* d = t.dst;
        switch (colourType) {
            case ctRGBA:
                for (std::size_t n = 0; n < t.count; ++n, s += 4, d += t.step)
                    PutPixel(d, s[2], s[1], s[0], s[3]);
                break;
            case ctGreyAlpha:
                for (std::size_t n = 0; n < t.count; ++n, s += 2, d += t.step)
                    PutPixel(d, s[0], s[0], s[0], s[1]);
                break;
            default:  // RGB
                for (std::size_t n = 0; n < t.count; ++n, s += 3, d += t.step) {
                    const std::int32_t rgb = std::int32_t(s[0]) << 16 | s[1] << 8 | s[2];
                    if (rgb == key) {
                        // A pixel matching the key becomes all zero: fully transparent, and black
                        // once premultiplied.
                        std::memset(d, 0, 4);
                    } else {
                        PutOpaque(d, s[2], s[1], s[0]);
                    }
                }
                break;
        }
    }

    // Each 16-bit sample keeps its high byte; transparency keys compare all 16 bits.
    void ConvertRows16(const RowTarget& t) const {
        const std::uint8_t* s = t.src;
        std::uint8_t* d = t.dst;
        switch (colourType) {
            // Offsets 0, 2, 4 and 6 are the high bytes of the big-endian red, green, blue and
            // alpha samples.
            case ctRGBA:
                for (std::size_t n = 0; n < t.count; ++n, s += 8, d += t.step)
                    PutPixel(d, s[4], s[2], s[0], s[6]);
                break;
            case ctGreyAlpha:
                for (std::size_t n = 0; n < t.count; ++n, s += 4, d += t.step)
                    PutPixel(d, s[0], s[0], s[0], s[2]);
                break;
            case ctRGB:
                for (std::size_t n = 0; n < t.count; ++n, s += 6, d += t.step) {
                    if (keyed && std::memcmp(s, key16.data(), 6) == 0) {
                        std::memset(d, 0, 4);
                    } else {
                        PutOpaque(d, s[4], s[2], s[0]);
                    }
                }
                break;
            default:  // grey
                for (std::size_t n = 0; n < t.count; ++n, s += 2, d += t.step) {
                    if (keyed && std::memcmp(s, key16.data(), 2) == 0) {
                        std::memset(d, 0, 4);
                    } else {
                        PutOpaque(d, s[0], s[0], s[0]);
                    }
                }
                break;
        }
    }

    // 16-bit data goes to ConvertRows16, grey and palette of 8 bits or less to the lookup path,
    // and the rest to ConvertRows8.
    void Convert(const RowTarget& t) const {
        if (bitDepth == 16) {
            ConvertRows16(t);
        } else if (colourType == ctGrey || colourType == ctPalette) {
            ConvertRowsIndexed(t);
        } else {
            ConvertRows8(t);
        }
    }
};

}  // namespace

// Grey pictures of 8 bits or less also decode through the palette, filled here with evenly spaced
// levels i * (255 / m). At depth 2, m = 3 gives 0, 85, 170 and 255. A 1-bit palette picture
// without a palette gets black and white.
void cPngReader::BuildDefaultPalette() {
    if (colourType_ != ctGrey && colourType_ != ctPalette) return;
    if (palette_.empty()) {
        palette_.assign(256 * 3, 0);
        if (colourType_ == ctGrey && bitDepth_ <= 8) {
            const int m = (1 << bitDepth_) - 1;
            for (int i = 1; i <= m; ++i)
                std::fill_n(palette_.begin() + i * 3, 3, std::uint8_t(i * (255 / m)));
        } else if (colourType_ == ctPalette && bitDepth_ == 1) {
            std::fill_n(palette_.begin() + 3, 3, std::uint8_t(255));
        }
    }
    // Indices beyond the palette's entries show black.
    if (palette_.size() < 256 * 3) palette_.resize(256 * 3, 0);
}

bool cPngReader::DecodePNGImage() {
    if (width_ < 1 || height_ < 1) return false;  // no IHDR
    // A tRNS read before a later IHDR changed the colour type describes another picture.
    if (transparentKey_ != -1 && transparencyColourType_ != colourType_) transparentKey_ = -1;

    // DEFLATE cannot expand a byte into more than about 1032; data that claims more is damaged
    // or hostile, and is refused before the output is allocated.
    if (expectedSize_ > 1032 * imageDataBytes_) return false;
    const std::size_t size = std::size_t(expectedSize_);
    // The buffer is not zeroed; the check at 651 stops the rows from being read unless inflation
    // filled all of it.
    auto output = std::make_unique_for_overwrite<std::uint8_t[]>(size);
    const std::span<std::uint8_t> filtered(output.get(), size);

    std::size_t produced = 0;
    const bool byZlib = ZlibInflate(filtered, &produced);
    // The reader's own inflater runs only when ZlibInflate fails, over the image data joined into
    // one span.
    const bool inflated = byZlib || InflateData(filtered, WholeImageData(), false, &produced);
    // The compressed data is dropped once inflated, including any joined copy WholeImageData made.
    imageData_ = {};
    collected_ = {};
    if (!inflated || produced < size) return false;
    inflater_ = byZlib ? PngInflater::Zlib : PngInflater::Own;

    BuildDefaultPalette();
    cImage32& target = *target_;
    if (!target.InitializeDIB(width_, height_)) return false;
    // A failed row pass destroys the half-filled DIB, so the target is not left holding a partial
    // picture.
    if (!DecodeRows(filtered)) {
        target.DestroyDIB();
        return false;
    }
    target.Alpha(AlphaKindOfImage());
    target.SetImageType(itPNG);
    return true;
}

// A single piece is returned as it is, without copying. Several are joined into collected_, and
// the span stays valid until collected_ changes.
std::span<const std::uint8_t> cPngReader::WholeImageData() {
    if (imageData_.size() == 1) return imageData_.front();
    collected_.clear();
    collected_.reserve(std::size_t(imageDataBytes_));
    for (const auto piece : imageData_)
        collected_.insert(collected_.end(), piece.begin(), piece.end());
    return collected_;
}

bool cPngReader::DecodeRows(std::span<std::uint8_t> filtered) {
    Converter converter;
    converter.colourType = colourType_;
    converter.bitDepth = bitDepth_;
    converter.key = transparentKey_;
    converter.keyed = transparentKey_ != -1;
    // Only when keyed and 16-bit: the tRNS bytes are copied for ConvertRows16, at most 6 (RGB) and
    // fewer if tRNS is shorter.
    if (converter.keyed && bitDepth_ == 16) {
        std::copy_n(transparency_.begin(),
                    std::min<std::size_t>(transparency_.size(), converter.key16.size()),
                    converter.key16.begin());
    }
    if (bitDepth_ <= 8 && (colourType_ == ctGrey || colourType_ == ctPalette)) {
        for (std::size_t i = 0; i < 256; ++i) {
            const std::uint8_t* entry = &palette_[i * 3];
            std::uint32_t pixel = 0;
            if (colourType_ == ctGrey) {
                // The grey level equal to the key stays 0, so that level decodes as transparent.
                if (std::int32_t(i) != transparentKey_)
                    pixel = entry[0] | entry[0] << 8 | entry[0] << 16 | 0xFF000000u;
            } else {
                // Each palette index takes its own tRNS alpha, or 255 when there is no tRNS.
                const std::uint32_t alpha = converter.keyed ? transparency_[i] : 255;
                pixel = Premultiply(entry[2], alpha) | Premultiply(entry[1], alpha) << 8 |
                        Premultiply(entry[0], alpha) << 16 | alpha << 24;
            }
            converter.lookup[i] = pixel;
        }
    }

    const PixelFormat format = GetPixelFormat(colourType_, bitDepth_);
    const bool interlaced = interlace_ == 1;
    const std::size_t firstPass = interlaced ? 0 : kWholeImage;
    const std::size_t lastPass = interlaced ? kWholeImage - 1 : kWholeImage;
    std::uint8_t* const bits = target_->BitsPointer();
    // Bytes in one image line of the 32-bit target.
    const std::size_t scan = std::size_t(width_) * 4;

    std::size_t offset = 0;
    for (std::size_t p = firstPass; p <= lastPass; ++p) {
        const Pass& pass = kPassTable[p];
        const std::int64_t columns = PassCount(width_, pass.startColumn, pass.columnStep);
        const std::int64_t rows = PassCount(height_, pass.startRow, pass.rowStep);
        if (columns == 0 || rows == 0) continue;
        const std::size_t rowBytes = std::size_t(GetRowBytes(format.bitsPerPixel, columns));
        // The whole pass must fit in the data that remains before any of its rows is touched;
        // offset grows only after this check, so the subtraction cannot wrap.
        if (std::int64_t(rowBytes + 1) * rows > std::int64_t(filtered.size() - offset))
            return false;
        // Each pass is filtered apart from the others, so its first row has no row above.
        const std::uint8_t* previous = nullptr;
        for (std::int64_t y = 0; y < rows; ++y) {
            std::uint8_t* row = filtered.data() + offset;
            // A bad filter type is tolerated in a plain picture, where the row is used as stored,
            // but it fails an interlaced one.
            if (!UnfilterRow(row[0], row + 1, previous, rowBytes, format.stride) && interlaced)
                return false;
            const std::int64_t imageRow = pass.startRow + y * pass.rowStep;
            std::uint8_t* line = bits + std::size_t(height_ - 1 - imageRow) * scan;
            // Pixels of a pass lie columnStep apart; pass 1 (start column 4, step 8) writes x = 4,
            // 12, 20, and so on.
            converter.Convert({row + 1, line + std::size_t(pass.startColumn) * 4,
                               std::size_t(pass.columnStep) * 4, std::size_t(columns)});
            // The unfiltered bytes of this row, without the filter byte, serve as the row above
            // for the next row.
            previous = row + 1;
            offset += rowBytes + 1;
        }
    }
    return true;
}

// Alpha-channel types are partial, and an image with no key has no alpha. A key on grey or RGB
// gives simple alpha. A palette gives partial alpha only when some of its first 256 tRNS entries
// lie strictly between 0 and 255.
std::int32_t cPngReader::AlphaKindOfImage() const {
    if (colourType_ == ctGreyAlpha || colourType_ == ctRGBA) return AlphaPartial;
    if (transparentKey_ == -1) return AlphaNone;
    if (colourType_ == ctPalette) {
        const bool partial = std::any_of(transparency_.begin(), transparency_.begin() + 256,
                                         [](std::uint8_t a) { return a != 0 && a != 255; });
        return partial ? AlphaPartial : AlphaSimple;
    }
    return AlphaSimple;
}

}  // namespace zx::imaging
