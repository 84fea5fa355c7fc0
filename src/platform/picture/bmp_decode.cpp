// BMP files: the OS/2 core header (12 bytes) and the info headers of 40, 52, 56, 108 and 124
// bytes; 1, 4 and 8 bits with a colour table, uncompressed or RLE8/RLE4; 16 and 32 bits as
// 5-5-5 / B, G, R, A or through bit-field masks of any width; 24 bits.
//
// Output: a bottom-up DIB section, 32 bits for 32-bit files and for 16-bit files with an alpha
// mask, 24 bits for everything else (palette files are expanded; the program turns every
// picture into 32 bits anyway). Choices of ours:
// - Channels of n bits widen to 8 as round(v * 255 / (2^n - 1)): 5 bits of 31 give 255.
// - 32-bit BI_RGB keeps its fourth byte as stored; with bit fields the alpha comes from the
//   alpha mask, and is 0 without one.
// - Indices beyond the colour table give black.
// - RLE pixels the data skips (delta, early end of line or of bitmap) take colour 0 of the
//   table. A run or delta that would leave the picture, and data that ends before the
//   end-of-bitmap escape, make the file refused.
// - Pixel data cut short is refused (only the padding of the last row may be missing).
// - The file size, image size, resolution and important-colour fields are not needed and not
//   checked: writers often get them wrong.
#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/byte_view.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/picture/decoders.h"

namespace zx::picture::detail {

namespace {

using gdi::BITMAPFILEHEADER;
using gdi::BITMAPINFOHEADER;
using gdi::DWORD;
using gdi::WORD;

// The OS/2 header: unsigned 16-bit sizes, bottom-up rows, 3-byte colour-table entries.
struct BitmapCoreHeader {
    DWORD bcSize;
    WORD bcWidth;
    WORD bcHeight;
    WORD bcPlanes;
    WORD bcBitCount;
};
static_assert(sizeof(BitmapCoreHeader) == 12);

// The masks that follow the 40-byte part of the longer headers (alpha from 56 bytes on), or
// that follow a 40-byte header for BI_BITFIELDS (red, green, blue only).
struct BitFieldMasks {
    DWORD red = 0, green = 0, blue = 0, alpha = 0;
};
static_assert(sizeof(BitFieldMasks) == 16);

constexpr std::uint64_t kFileHeaderSize = sizeof(BITMAPFILEHEADER);

using FileBytes = platform::ByteView;
using platform::ByteReader;

// What decoding needs, whichever header the file has.
struct Layout {
    std::int64_t width = 0;
    std::int64_t height = 0;  // rows, always positive
    bool topDown = false;
    int bitCount = 0;
    DWORD compression = gdi::BI_RGB;
    BitFieldMasks masks;
    bool alphaMask = false;
    std::uint64_t pixelOffset = 0;
    std::uint32_t palette[256] = {};  // B, G, R; entries the file does not give stay black
};

// The layout of `file`, whose info header starts at `headerAt`: a BMP file's own bytes with the
// header after the file header, or a packed DIB that starts with its info header (and a file
// header of ours with no pixel offset). Every offset it gives counts from the start of `file`.
std::optional<Layout> readLayout(const FileBytes& file, const BITMAPFILEHEADER& fileHeader,
                                 std::uint64_t headerAt) {
    const ByteReader in(file);
    const auto headerSizeField = in.at(headerAt).le32();
    if (!headerSizeField) return {};
    const DWORD headerSize = *headerSizeField;
    const auto header = in.at(headerAt).take(headerSize);
    if (!header) return {};
    Layout layout;
    int planes = 0;
    std::uint64_t colorsUsed = 0;
    std::uint64_t entrySize = 4;
    std::uint64_t tableOffset = headerAt + headerSize;
    if (headerSize == sizeof(BitmapCoreHeader)) {
        const auto core = ByteReader(*header).read<BitmapCoreHeader>();
        if (!core) return {};
        layout.width = core->bcWidth;
        layout.height = core->bcHeight;
        planes = core->bcPlanes;
        layout.bitCount = core->bcBitCount;
        entrySize = 3;
    } else if (gdi::IsInfoHeaderSize(headerSize)) {
        const auto info = ByteReader(*header).read<BITMAPINFOHEADER>();
        if (!info) return {};
        layout.width = info->biWidth;
        layout.height = info->biHeight;
        planes = info->biPlanes;
        layout.bitCount = info->biBitCount;
        layout.compression = info->biCompression;
        colorsUsed = info->biClrUsed;
        if (info->biCompression == gdi::BI_BITFIELDS) {
            // The masks live in the longer headers; a 40-byte header is followed by three.
            const std::uint64_t maskOffset = headerAt + sizeof(BITMAPINFOHEADER);
            const std::uint64_t maskBytes =
                headerSize == 40 ? 12 : std::min<DWORD>(headerSize - 40, 16);
            const auto masks = in.at(maskOffset).take(maskBytes);
            if (!masks) return {};
            std::memcpy(&layout.masks, masks->data(), masks->size());
            layout.alphaMask = maskBytes == 16 && layout.masks.alpha != 0;
            if (headerSize == 40) tableOffset += 12;
        }
    } else {
        return {};
    }

    if (planes != 1 || layout.width < 1 || layout.height == 0) return {};
    if (layout.height < 0) {
        layout.topDown = true;
        layout.height = -layout.height;  // 64-bit: the most negative 32-bit value is safe
    }
    if (!gdi::PictureSizeAllowed(layout.width, layout.height)) return {};

    const int bits = layout.bitCount;
    switch (layout.compression) {
        case gdi::BI_RGB:
            if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
                return {};
            break;
        case gdi::BI_RLE8:
        case gdi::BI_RLE4:
            // Run-length data is always bottom-up.
            if (bits != (layout.compression == gdi::BI_RLE8 ? 8 : 4) || layout.topDown) return {};
            break;
        case gdi::BI_BITFIELDS:
            if (bits != 16 && bits != 32) return {};
            break;
        default:
            return {};
    }

    std::uint64_t tableBytes = 0;
    if (bits <= 8) {
        const std::uint64_t full = std::uint64_t(1) << bits;
        std::uint64_t count = colorsUsed == 0 ? full : colorsUsed;
        if (count > full) return {};
        // A table that runs into the pixel data is cut where the pixels start.
        if (fileHeader.bfOffBits > tableOffset)
            count = std::min(count, (fileHeader.bfOffBits - tableOffset) / entrySize);
        tableBytes = count * entrySize;
        const auto table = in.at(tableOffset).take(tableBytes);
        if (!table) return {};
        ByteReader entries(*table);
        for (std::uint64_t i = 0; i < count; ++i) {
            const auto entry = entries.take(entrySize);
            if (!entry) return {};
            const std::uint8_t* e = entry->data();
            layout.palette[i] =
                std::uint32_t(e[0]) | (std::uint32_t(e[1]) << 8) | (std::uint32_t(e[2]) << 16);
        }
    }
    layout.pixelOffset = fileHeader.bfOffBits ? fileHeader.bfOffBits : tableOffset + tableBytes;
    if (layout.pixelOffset > file.size()) return {};
    return layout;
}

// One channel of a bit-field pixel: where its bits are and how they widen to 8 bits.
class Channel {
  public:
    // Nothing for a mask with gaps or with bits beyond the pixel.
    static std::optional<Channel> fromMask(DWORD mask, int bitCount) {
        Channel c;
        if (mask == 0) return c;
        if (bitCount < 32 && (mask >> bitCount) != 0) return {};
        c.mask_ = mask;
        c.shift_ = unsigned(std::countr_zero(mask));
        const std::uint64_t field = mask >> c.shift_;
        if ((field & (field + 1)) != 0) return {};
        c.max_ = field;
        if (field <= 0xFFFF) {
            c.table_.resize(std::size_t(field) + 1);
            for (std::uint64_t v = 0; v <= field; ++v)
                c.table_[std::size_t(v)] = widen(v, field);
        }
        return c;
    }
    std::uint8_t operator()(std::uint32_t pixel) const {
        if (mask_ == 0) return 0;
        const std::uint32_t v = (pixel & mask_) >> shift_;
        return table_.empty() ? widen(v, max_) : table_[v];
    }

  private:
    static std::uint8_t widen(std::uint64_t v, std::uint64_t max) {
        return std::uint8_t((v * 255 + max / 2) / max);
    }
    DWORD mask_ = 0;
    unsigned shift_ = 0;
    std::uint64_t max_ = 1;
    std::vector<std::uint8_t> table_;
};

struct Output {
    std::uint8_t* bits;
    std::size_t stride;
    std::int64_t height;
    bool topDown;  // of the file's rows
    // The DIB row (bottom-up memory) that file row r goes to.
    std::uint8_t* row(std::int64_t r) const {
        return bits + std::size_t(topDown ? height - 1 - r : r) * stride;
    }
};

void putBgr(std::uint8_t* p, std::uint32_t bgr) {
    p[0] = std::uint8_t(bgr);
    p[1] = std::uint8_t(bgr >> 8);
    p[2] = std::uint8_t(bgr >> 16);
}

std::uint64_t rowBytes(std::int64_t width, int bits) {
    return ((std::uint64_t(width) * unsigned(bits) + 31) / 32) * 4;
}

// The pixel bytes of one uncompressed row, without its padding.
std::uint64_t pixelBytes(const Layout& l) {
    return (std::uint64_t(l.width) * unsigned(l.bitCount) + 7) / 8;
}

// The uncompressed rows, which need all their pixels; the padding of the last one may be
// missing.
std::optional<FileBytes> pixelRows(const FileBytes& file, const Layout& l) {
    return ByteReader(file, l.pixelOffset)
        .take(rowBytes(l.width, l.bitCount) * std::uint64_t(l.height - 1) + pixelBytes(l));
}

// Row r of the rows pixelRows gave, without its padding.
const std::uint8_t* pixelRow(const FileBytes& rows, const Layout& l, std::int64_t r) {
    const auto row =
        ByteReader(rows, std::uint64_t(r) * rowBytes(l.width, l.bitCount)).take(pixelBytes(l));
    return row ? row->data() : nullptr;
}

bool decodeIndexed(const FileBytes& rows, const Layout& l, const Output& out) {
    const unsigned bits = unsigned(l.bitCount), perByte = 8 / bits, mask = (1u << bits) - 1;
    for (std::int64_t r = 0; r < l.height; ++r) {
        const std::uint8_t* in = pixelRow(rows, l, r);
        if (!in) return false;
        std::uint8_t* p = out.row(r);
        if (bits == 8) {
            for (std::int64_t x = 0; x < l.width; ++x, p += 3)
                putBgr(p, l.palette[in[x]]);
            continue;
        }
        for (std::int64_t x = 0; x < l.width; ++x, p += 3) {
            const unsigned shift = (perByte - 1 - unsigned(x) % perByte) * bits;
            putBgr(p, l.palette[(in[x / perByte] >> shift) & mask]);
        }
    }
    return true;
}

bool decodeDirect(const FileBytes& rows, const Layout& l, const Output& out) {
    const std::size_t bytes = std::size_t(l.width) * std::size_t(l.bitCount / 8);
    for (std::int64_t r = 0; r < l.height; ++r) {
        const std::uint8_t* in = pixelRow(rows, l, r);
        if (!in) return false;
        std::memcpy(out.row(r), in, bytes);
    }
    return true;
}

bool decodeBitFields(const FileBytes& rows, const Layout& l, const Output& out, int outBits) {
    BitFieldMasks masks = l.masks;
    if (l.compression == gdi::BI_RGB) masks = {0x7C00, 0x03E0, 0x001F, 0};  // 16-bit 5-5-5
    const auto red = Channel::fromMask(masks.red, l.bitCount);
    const auto green = Channel::fromMask(masks.green, l.bitCount);
    const auto blue = Channel::fromMask(masks.blue, l.bitCount);
    const auto alpha = Channel::fromMask(l.alphaMask ? masks.alpha : 0, l.bitCount);
    if (!red || !green || !blue || !alpha) return false;
    const unsigned inBytes = unsigned(l.bitCount / 8), outBytes = unsigned(outBits / 8);
    for (std::int64_t r = 0; r < l.height; ++r) {
        const std::uint8_t* in = pixelRow(rows, l, r);
        if (!in) return false;
        std::uint8_t* p = out.row(r);
        for (std::int64_t x = 0; x < l.width; ++x, in += inBytes, p += outBytes) {
            std::uint32_t v = 0;
            std::memcpy(&v, in, inBytes);
            p[0] = (*blue)(v);
            p[1] = (*green)(v);
            p[2] = (*red)(v);
            if (outBytes == 4) p[3] = (*alpha)(v);
        }
    }
    return true;
}

// Run-length data: pairs of (count, index) and escapes (0, 0) end of line, (0, 1) end of
// bitmap, (0, 2, dx, dy) delta, (0, n >= 3) n literal indices padded to a 16-bit boundary.
bool decodeRle(const FileBytes& file, const Layout& l, const Output& out) {
    const bool four = l.compression == gdi::BI_RLE4;
    // Skipped pixels show colour 0.
    for (std::int64_t r = 0; r < l.height; ++r) {
        std::uint8_t* p = out.row(r);
        for (std::int64_t x = 0; x < l.width; ++x, p += 3)
            putBgr(p, l.palette[0]);
    }
    ByteReader in(file, l.pixelOffset);
    std::int64_t x = 0, y = 0;
    const auto put = [&](unsigned index) {
        putBgr(out.row(y) + std::size_t(x) * 3, l.palette[index]);
        ++x;
    };
    const auto fits = [&](std::uint64_t n) {
        return y < l.height && std::uint64_t(x) + n <= std::uint64_t(l.width);
    };
    for (;;) {
        const auto pair = in.take(2);
        if (!pair) return false;
        const unsigned count = pair->data()[0], value = pair->data()[1];
        if (count > 0) {
            if (!fits(count)) return false;
            for (unsigned i = 0; i < count; ++i)
                put(four ? (i % 2 == 0 ? value >> 4 : value & 15) : value);
            continue;
        }
        switch (value) {
            case 0:  // end of line
                x = 0;
                ++y;
                if (y > l.height) return false;
                break;
            case 1:  // end of bitmap
                return true;
            case 2: {  // delta
                const auto delta = in.take(2);
                if (!delta) return false;
                x += delta->data()[0];
                y += delta->data()[1];
                if (x > l.width || y > l.height) return false;
                break;
            }
            default: {  // literal indices
                const std::uint64_t bytes = four ? (value + 1) / 2 : value;
                if (!fits(value)) return false;
                const auto literal = in.take(bytes);
                if (!literal) return false;
                const std::uint8_t* indices = literal->data();
                for (unsigned i = 0; i < value; ++i)
                    put(four ? (i % 2 == 0 ? indices[i / 2] >> 4 : indices[i / 2] & 15)
                             : indices[i]);
                // Padding to a 16-bit boundary; where the data ends instead, the next read
                // fails.
                in.skip(bytes % 2);
                break;
            }
        }
    }
}

// The picture of `file` as readLayout reads it.
gdi::HBITMAP decode(const FileBytes& file, const BITMAPFILEHEADER& fileHeader,
                    std::uint64_t headerAt) {
    const std::optional<Layout> layout = readLayout(file, fileHeader, headerAt);
    if (!layout) return 0;
    const Layout& l = *layout;
    const bool rle = l.compression == gdi::BI_RLE8 || l.compression == gdi::BI_RLE4;
    const std::optional<FileBytes> rows = rle ? std::nullopt : pixelRows(file, l);
    if (!rle && !rows) return 0;

    const int outBits = l.bitCount == 32 || (l.bitCount == 16 && l.alphaMask) ? 32 : 24;
    std::uint8_t* bits = nullptr;
    BitmapGuard bitmap(createDib(l.width, l.height, outBits, nullptr, 0, &bits));
    if (!bitmap.get()) return 0;
    const Output out{bits, std::size_t(rowBytes(l.width, outBits)), l.height, l.topDown};

    bool ok = true;
    if (rle)
        ok = decodeRle(file, l, out);
    else if (l.bitCount <= 8)
        ok = decodeIndexed(*rows, l, out);
    else if (l.compression == gdi::BI_RGB && l.bitCount >= 24)
        ok = decodeDirect(*rows, l, out);
    else
        ok = decodeBitFields(*rows, l, out, outBits);
    return ok ? bitmap.release() : 0;
}

}  // namespace

gdi::HBITMAP decodeBmp(std::span<const std::uint8_t> bytes) {
    const FileBytes file(bytes);
    const auto fileHeader = ByteReader(file).read<BITMAPFILEHEADER>();
    if (!fileHeader) return 0;
    return decode(file, *fileHeader, kFileHeaderSize);
}

gdi::HBITMAP decodePackedDib(std::span<const std::uint8_t> bytes) {
    // Read where it lies, not copied behind a file header: a file header whose pixel offset is
    // 0 puts the pixels right after the colour table.
    BITMAPFILEHEADER fileHeader{};
    fileHeader.bfType = gdi::BFT_BITMAP;
    return decode(FileBytes(bytes), fileHeader, 0);
}

}  // namespace zx::picture::detail
