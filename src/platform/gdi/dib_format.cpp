/*
 * Converts pixel rows between every layout a bitmap or a caller's DIB may have, always passing
 * through 32-bit B, G, R, A words. describeDib and layoutOf turn a BITMAPINFO or a Bitmap into a
 * PixelLayout. RowReader unpacks a span of a row into words, and RowWriter packs words back,
 * sending colours bound for indexed rows through NearestColor. SpanConverter pairs one reader with
 * one writer and uses a direct byte path when both layouts allow it; otherwise it goes through a
 * scratch buffer that it reuses between rows. Readers and nearest-colour searches copy the colour
 * table they are given when they are built.
 */
#include "platform/gdi/dib_format.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "platform/gdi/objects.h"

namespace zx::gdi::detail {

namespace {

// Packs separate channels into a B, G, R word whose alpha byte is 0, the same word RowReader
// produces from a colour table entry.
constexpr std::uint32_t bgr(BYTE r, BYTE g, BYTE b) {
    return std::uint32_t(b) | (std::uint32_t(g) << 8) | (std::uint32_t(r) << 16);
}

// A field of `width` bits widened to 8 by repeating its bits, so that full scale stays full.
unsigned widen(unsigned value, int width) {
    // Fields of 8 bits or wider keep only their top 8 bits. Fields narrower than 8 are shifted to
    // the top, and each pass ORs in a copy shifted down by the current width, which doubles the
    // filled span. For example, 5-bit 16 becomes 128, then 128 | 4 = 132, while 5-bit 31 becomes
    // 248 | 7 = 255. 1-bit 1 goes 128 → 192 → 240 → 255.
    if (width >= 8) return (value >> (width - 8)) & 0xFF;
    unsigned v = value << (8 - width);
    for (int k = width; k < 8; k *= 2)
        v |= v >> k;
    return v & 0xFF;
}

std::uint32_t narrow(unsigned value, int width) {
    // Up to 8 bits, the low bits are dropped (255 at width 5 gives 31). Wider fields are scaled
    // with rounding, so 255 at width 10 gives (255·1023 + 127) / 255 = 1023 and 128 gives 514.
    if (width <= 8) return value >> (8 - width);
    const std::uint64_t full = (std::uint64_t(1) << width) - 1;
    return std::uint32_t((value * full + 127) / 255);
}

bool channelOf(DWORD mask, int bits, Channel& out) {
    if (mask == 0) return false;
    // A mask with bits above the pixel width is refused. The test is skipped at 32 bits, where
    // shifting a 32-bit value by 32 would be undefined.
    if (bits < 32 && (mask >> bits) != 0) return false;
    const int shift = std::countr_zero(mask);
    const DWORD run = mask >> shift;
    // run has the form 2^k − 1 exactly when run & (run + 1) is 0. For 0x7C00, shift is 10 and run
    // is 0x1F, which passes. For 0x5, run & 6 = 4, which fails.
    if ((run & (run + 1)) != 0) return false;  // not one run of set bits
    out = Channel{mask, shift, std::popcount(mask)};
    return true;
}

std::uint32_t unpackMasked(const PixelLayout& l, std::uint32_t v) {
    // Each channel is cut out, moved down to bit 0 and widened to 8 bits. Alpha is left 0 because
    // masked layouts carry none.
    const auto field = [v](const Channel& c) { return widen((v & c.mask) >> c.shift, c.width); };
    return field(l.blue) | (field(l.green) << 8) | (field(l.red) << 16);
}

std::uint32_t packMasked(const PixelLayout& l, std::uint32_t w) {
    const auto field = [](const Channel& c, unsigned v) {
        return (narrow(v, c.width) << c.shift) & c.mask;
    };
    // Alpha in the input word is ignored. Each channel is narrowed to its width, then shifted and
    // masked into place.
    return field(l.blue, w & 0xFF) | field(l.green, (w >> 8) & 0xFF) |
           field(l.red, (w >> 16) & 0xFF);
}

}  // namespace

int PixelLayout::bitsPerPixel() const {
    switch (kind) {
        case PixelKind::Index1:
            return 1;
        case PixelKind::Index4:
            return 4;
        case PixelKind::Index8:
            return 8;
        case PixelKind::Masks16:
            return 16;
        case PixelKind::Bgr24:
            return 24;
        case PixelKind::Bgra32:
        case PixelKind::Masks32:
            return 32;
    }
    // Reached only for a value outside the enumerators.
    return 0;
}

bool maskedLayout(int bits, DWORD red, DWORD green, DWORD blue, PixelLayout& out) {
    if (bits != 16 && bits != 32) return false;
    PixelLayout l;
    if (!channelOf(red, bits, l.red) || !channelOf(green, bits, l.green) ||
        !channelOf(blue, bits, l.blue))
        return false;
    // Overlapping masks are refused even when each mask is valid on its own.
    if ((red & green) || (red & blue) || (green & blue)) return false;
    if (bits == 16) {
        l.kind = PixelKind::Masks16;
    } else if (red == 0x00FF0000 && green == 0x0000FF00 && blue == 0x000000FF) {
        l.kind = PixelKind::Bgra32;  // the usual layout keeps its fourth byte as alpha
    } else {
        l.kind = PixelKind::Masks32;
    }
    // `out` is written only on success, so a caller's layout is untouched when this returns false.
    out = l;
    return true;
}

PixelLayout rgb555Layout() {
    PixelLayout l;
    // The return value is not checked because these three masks always pass.
    maskedLayout(16, 0x7C00, 0x03E0, 0x001F, l);
    return l;
}

PixelLayout layoutOf(const Bitmap& bitmap) {
    PixelLayout l;
    switch (bitmap.bitsPixel) {
        case 1:
            l.kind = PixelKind::Index1;
            break;
        case 4:
            l.kind = PixelKind::Index4;
            break;
        case 8:
            l.kind = PixelKind::Index8;
            break;
        // 16-bit bitmaps are read as 5-5-5, and no colour table is attached to them.
        case 16:
            return rgb555Layout();
        case 24:
            l.kind = PixelKind::Bgr24;
            break;
        // 32 bits and any depth not listed above are treated as B, G, R, A.
        default:
            l.kind = PixelKind::Bgra32;
            break;
    }
    if (l.indexed()) {
        // This points into the bitmap's own vector, so the layout can be used only while that
        // vector is neither resized nor destroyed.
        l.colors = bitmap.colors.data();
        l.colorCount = bitmap.colors.size();
    }
    return l;
}

bool describeDib(const BITMAPINFO* info, UINT usage, DibDescription& out) {
    if (!info || usage != DIB_RGB_COLORS) return false;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biSize > kMaxInfoHeaderSize) return false;
    // The magnitude of INT32_MIN would not fit back into the LONG height written below.
    if (h.biHeight == INT32_MIN) return false;
    const std::int64_t height = std::llabs(h.biHeight);
    if (!PictureSizeAllowed(h.biWidth, height)) return false;

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(info);
    PixelLayout layout;
    switch (h.biBitCount) {
        case 1:
        case 4:
        case 8: {
            if (h.biCompression != BI_RGB) return false;
            layout.kind = h.biBitCount == 1   ? PixelKind::Index1
                          : h.biBitCount == 4 ? PixelKind::Index4
                                              : PixelKind::Index8;
            const std::size_t full = std::size_t(1) << h.biBitCount;
            // The colour table starts immediately after the header, at biSize bytes, whichever
            // header length the caller used.
            layout.colors = reinterpret_cast<const RGBQUAD*>(bytes + h.biSize);
            // A count of 0, or one larger than the depth allows, means a full table. An 8-bit DIB
            // with biClrUsed 300 gets 256 entries, and a 4-bit DIB with 0 gets 16.
            layout.colorCount = h.biClrUsed == 0 || h.biClrUsed > full ? full : h.biClrUsed;
            break;
        }
        case 16:
        case 32: {
            if (h.biCompression == BI_RGB) {
                if (h.biBitCount == 16)
                    layout = rgb555Layout();
                else
                    layout.kind = PixelKind::Bgra32;
            } else if (h.biCompression == BI_BITFIELDS) {
                // The three masks follow a 40-byte header and are the first fields of the
                // longer ones: at offset 40 either way.
                DWORD masks[3];
                std::memcpy(masks, bytes + sizeof(BITMAPINFOHEADER), sizeof masks);
                if (!maskedLayout(h.biBitCount, masks[0], masks[1], masks[2], layout)) return false;
            } else {
                return false;
            }
            break;
        }
        case 24:
            if (h.biCompression != BI_RGB) return false;
            layout.kind = PixelKind::Bgr24;
            break;
        default:
            return false;
    }
    out.layout = layout;
    out.width = h.biWidth;
    out.height = LONG(height);
    out.topDown = h.biHeight < 0;
    // Rows are padded to 4 bytes. A 24-bit width of 3 takes 72 bits; (72 + 31) / 32 = 3 words, so
    // the stride is 12 bytes.
    out.stride = dibStride(h.biWidth, h.biBitCount);
    return true;
}

// ---- reading -----------------------------------------------------------------------------------

RowReader::RowReader(const PixelLayout& layout) : layout_(layout) {
    if (!layout.indexed()) return;
    // The cap matches the size of palette_. Entries past the table stay 0 from palette_'s
    // initialiser, so out-of-range indices read as black.
    const std::size_t n = layout.colorCount < 256 ? layout.colorCount : 256;
    for (std::size_t i = 0; i < n; ++i) {
        const RGBQUAD& q = layout.colors[i];
        palette_[i] = bgr(q.rgbRed, q.rgbGreen, q.rgbBlue);
    }
}

void RowReader::read(const std::uint8_t* row, LONG x, LONG count, std::uint32_t* out) const {
    switch (layout_.kind) {
        case PixelKind::Index1:
            for (LONG i = 0; i < count; ++i) {
                const LONG p = x + i;
                // The leftmost pixel sits in the most significant bit. Pixel 10 is bit 5 of byte
                // 1.
                out[i] = palette_[(row[p >> 3] >> (7 - (p & 7))) & 1];
            }
            return;
        case PixelKind::Index4:
            for (LONG i = 0; i < count; ++i) {
                const LONG p = x + i;
                // An even pixel is the high nibble of its byte, and an odd pixel is the low
                // nibble.
                out[i] = palette_[(row[p >> 1] >> ((p & 1) ? 0 : 4)) & 15];
            }
            return;
        case PixelKind::Index8: {
            const std::uint8_t* s = row + x;
            for (LONG i = 0; i < count; ++i)
                out[i] = palette_[s[i]];
            return;
        }
        case PixelKind::Masks16: {
            const std::uint8_t* s = row + std::ptrdiff_t(x) * 2;
            for (LONG i = 0; i < count; ++i, s += 2)
                out[i] = unpackMasked(layout_, unsigned(s[0]) | (unsigned(s[1]) << 8));
            return;
        }
        case PixelKind::Bgr24: {
            const std::uint8_t* s = row + std::ptrdiff_t(x) * 3;
            for (LONG i = 0; i < count; ++i, s += 3)
                out[i] =
                    std::uint32_t(s[0]) | (std::uint32_t(s[1]) << 8) | (std::uint32_t(s[2]) << 16);
            return;
        }
        case PixelKind::Bgra32:
            // This is a straight copy, so alpha passes through unchanged.
            std::memcpy(out, row + std::ptrdiff_t(x) * 4, std::size_t(count) * 4);
            return;
        case PixelKind::Masks32: {
            const std::uint8_t* s = row + std::ptrdiff_t(x) * 4;
            for (LONG i = 0; i < count; ++i, s += 4) {
                std::uint32_t v;
                // memcpy reads the word without needing the row pointer to be 4-byte aligned.
                std::memcpy(&v, s, 4);
                out[i] = unpackMasked(layout_, v);
            }
            return;
        }
    }
}

// ---- writing -----------------------------------------------------------------------------------

NearestColor::NearestColor(const RGBQUAD* table, std::size_t count) {
    // A 24-bit key can never equal this fill value, so empty slots never report a hit.
    cachedColor_.fill(0xFFFFFFFF);  // never a key: keys carry no alpha
    const std::size_t n = count < 256 ? count : 256;
    for (std::size_t i = 0; i < n; ++i)
        byRed_.push_back(Entry{table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue, BYTE(i)});
    // Entries with equal red keep their table order. Ties are still settled by the explicit index
    // test in search.
    std::stable_sort(byRed_.begin(), byRed_.end(),
                     [](const Entry& a, const Entry& b) { return a.red < b.red; });
}

unsigned NearestColor::operator()(std::uint32_t word) {
    const std::uint32_t key = word & 0x00FFFFFF;
    // The 32-bit product's top 10 bits pick one of the 1024 slots. A colour that lands in an
    // occupied slot replaces what was cached there.
    const unsigned slot = (key * 2654435761u) >> 22;
    if (cachedColor_[slot] == key) return cachedIndex_[slot];
    const unsigned index = search(int(key >> 16), int(key >> 8) & 0xFF, int(key) & 0xFF);
    cachedColor_[slot] = key;
    cachedIndex_[slot] = std::uint8_t(index);
    return index;
}

unsigned NearestColor::search(int red, int green, int blue) const {
    long best = LONG_MAX;
    unsigned bestIndex = 0;
    // False once red alone is farther than the best: every entry beyond is farther still.
    const auto consider = [&](const Entry& e) {
        const long dr = e.red - red, dg = e.green - green, db = e.blue - blue;
        // Entries are sorted by red, so once the red difference alone exceeds the best distance,
        // every further entry in this direction is farther still.
        if (dr * dr > best) return false;
        const long d = dr * dr + dg * dg + db * db;
        // On equal distance the lower index wins, whichever direction found it first.
        if (d < best || (d == best && e.index < bestIndex)) {
            best = d;
            bestIndex = e.index;
        }
        return true;
    };
    // The search walks forward from the first entry whose red is at least the target, then
    // backward from the entry before it. With the table {0: black, 1: white} and the colour (200,
    // 200, 200), white scores 3·55² = 9075 first. Black's red difference alone is 40000, which
    // stops the backward walk, so the answer is 1.
    const auto first = std::lower_bound(byRed_.begin(), byRed_.end(), red,
                                        [](const Entry& e, int r) { return e.red < r; });
    for (auto it = first; it != byRed_.end() && consider(*it); ++it) {
    }
    for (auto it = first; it != byRed_.begin() && consider(*(it - 1)); --it) {
    }
    // An empty table leaves the starting value, index 0.
    return bestIndex;
}

RowWriter::RowWriter(const PixelLayout& layout) : layout_(layout) {
    // Only indexed layouts build the search. write reaches nearest_ only for those kinds.
    if (layout.indexed())
        nearest_ = std::make_unique<NearestColor>(layout.colors, layout.colorCount);
}

void RowWriter::write(const std::uint32_t* in, LONG count, std::uint8_t* row, LONG x) {
    switch (layout_.kind) {
        case PixelKind::Index1:
            for (LONG i = 0; i < count; ++i) {
                const LONG p = x + i;
                const unsigned bit = 7 - (p & 7);
                std::uint8_t& b = row[p >> 3];
                // The target bit is cleared and then set from the low bit of the nearest index.
                // Neighbouring pixels in the same byte keep their values.
                b = std::uint8_t((b & ~(1u << bit)) | (((*nearest_)(in[i]) & 1) << bit));
            }
            return;
        case PixelKind::Index4:
            for (LONG i = 0; i < count; ++i) {
                const LONG p = x + i;
                const unsigned shift = (p & 1) ? 0 : 4;
                std::uint8_t& b = row[p >> 1];
                // Only the target nibble is replaced, using the same high-nibble-for-even order
                // that read uses.
                b = std::uint8_t((b & ~(15u << shift)) | (((*nearest_)(in[i]) & 15) << shift));
            }
            return;
        case PixelKind::Index8: {
            std::uint8_t* d = row + x;
            for (LONG i = 0; i < count; ++i)
                d[i] = std::uint8_t((*nearest_)(in[i]));
            return;
        }
        case PixelKind::Masks16: {
            std::uint8_t* d = row + std::ptrdiff_t(x) * 2;
            for (LONG i = 0; i < count; ++i, d += 2) {
                const std::uint32_t v = packMasked(layout_, in[i]);
                // The word is stored low byte first, mirroring read.
                d[0] = std::uint8_t(v);
                d[1] = std::uint8_t(v >> 8);
            }
            return;
        }
        case PixelKind::Bgr24: {
            std::uint8_t* d = row + std::ptrdiff_t(x) * 3;
            for (LONG i = 0; i < count; ++i, d += 3) {
                // Alpha is dropped because 24-bit rows have no room for it.
                d[0] = std::uint8_t(in[i]);
                d[1] = std::uint8_t(in[i] >> 8);
                d[2] = std::uint8_t(in[i] >> 16);
            }
            return;
        }
        case PixelKind::Bgra32:
            // Alpha is stored as given, so a word read from a non-alpha source writes 0.
            std::memcpy(row + std::ptrdiff_t(x) * 4, in, std::size_t(count) * 4);
            return;
        case PixelKind::Masks32: {
            std::uint8_t* d = row + std::ptrdiff_t(x) * 4;
            for (LONG i = 0; i < count; ++i, d += 4) {
                const std::uint32_t v = packMasked(layout_, in[i]);
                std::memcpy(d, &v, 4);
            }
            return;
        }
    }
}

// ---- converting --------------------------------------------------------------------------------

namespace {

bool sameChannels(const PixelLayout& a, const PixelLayout& b) {
    return a.red.mask == b.red.mask && a.green.mask == b.green.mask && a.blue.mask == b.blue.mask;
}

}  // namespace

SpanConverter::SpanConverter(const PixelLayout& from, const PixelLayout& to)
    : path_(Path::Generic), reader_(from), writer_(to) {
    if (from.kind == to.kind) {
        switch (from.kind) {
            case PixelKind::Bgra32:
                bytesPerPixel_ = 4;
                break;
            case PixelKind::Bgr24:
                bytesPerPixel_ = 3;
                break;
            case PixelKind::Masks16:
                // Rows can be moved as raw bytes only when the masks match. Different masks need a
                // real repack through the generic path.
                if (sameChannels(from, to)) bytesPerPixel_ = 2;
                break;
            case PixelKind::Masks32:
                if (sameChannels(from, to)) bytesPerPixel_ = 4;
                break;
            case PixelKind::Index8:
                // Indexes can be copied unchanged only when both sides use the same table, which
                // is judged by the pointer and count. Index1 and Index4 never take the byte path,
                // because a span can begin partway through a byte.
                if (from.colors == to.colors && from.colorCount == to.colorCount)
                    bytesPerPixel_ = 1;
                break;
            default:
                break;
        }
        // Any case left with no byte size falls back to the generic read-then-write path.
        if (bytesPerPixel_) path_ = Path::Move;
    } else if (from.kind == PixelKind::Bgr24 && to.kind == PixelKind::Bgra32) {
        path_ = Path::Bgr24ToBgra32;
    } else if (from.kind == PixelKind::Bgra32 && to.kind == PixelKind::Bgr24) {
        path_ = Path::Bgra32ToBgr24;
    }
}

void SpanConverter::convert(const std::uint8_t* srcRow, LONG srcX, std::uint8_t* dstRow, LONG dstX,
                            LONG count) {
    if (count <= 0) return;
    switch (path_) {
        case Path::Move:
            // memmove keeps same-row copies correct when source and target overlap.
            std::memmove(dstRow + std::ptrdiff_t(dstX) * bytesPerPixel_,
                         srcRow + std::ptrdiff_t(srcX) * bytesPerPixel_,
                         std::size_t(count) * bytesPerPixel_);
            return;
        case Path::Bgr24ToBgra32: {
            // Four pixels are three words: unpack them with shifts rather than byte by byte.
            const std::uint8_t* s = srcRow + std::ptrdiff_t(srcX) * 3;
            std::uint8_t* d = dstRow + std::ptrdiff_t(dstX) * 4;
            LONG i = 0;
            for (; i + 4 <= count; i += 4, s += 12, d += 16) {
                std::uint32_t w[3], out[4];
                std::memcpy(w, s, 12);
                // The 12 bytes hold B0 G0 R0 B1 | G1 R1 B2 G2 | R2 B3 G3 R3. Each output word
                // gathers its three bytes from these and leaves alpha 0.
                out[0] = w[0] & 0x00FFFFFF;
                out[1] = (w[0] >> 24) | ((w[1] & 0xFFFF) << 8);
                out[2] = (w[1] >> 16) | ((w[2] & 0xFF) << 16);
                out[3] = w[2] >> 8;
                std::memcpy(d, out, 16);
            }
            // Fewer than four pixels may remain, and these are widened one at a time.
            for (; i < count; ++i, s += 3, d += 4) {
                const std::uint32_t v =
                    std::uint32_t(s[0]) | (std::uint32_t(s[1]) << 8) | (std::uint32_t(s[2]) << 16);
                std::memcpy(d, &v, 4);
            }
            return;
        }
        case Path::Bgra32ToBgr24: {
            const std::uint8_t* s = srcRow + std::ptrdiff_t(srcX) * 4;
            std::uint8_t* d = dstRow + std::ptrdiff_t(dstX) * 3;
            for (LONG i = 0; i < count; ++i, s += 4, d += 3) {
                // Only B, G and R are copied, and the source's alpha byte is skipped.
                d[0] = s[0];
                d[1] = s[1];
                d[2] = s[2];
            }
            return;
        }
        case Path::Generic:
            // Read the whole span before writing any of it, so overlapping spans of one row
            // come out as if copied through a buffer.
            if (scratch_.size() < std::size_t(count)) scratch_.resize(std::size_t(count));
            reader_.read(srcRow, srcX, count, scratch_.data());
            writer_.write(scratch_.data(), count, dstRow, dstX);
            return;
    }
}

// ---- default tables ----------------------------------------------------------------------------

std::vector<RGBQUAD> defaultColorTable(int bits) {
    static constexpr BYTE kStandard[16][3] = {
        {0, 0, 0},     {128, 0, 0},     {0, 128, 0},     {128, 128, 0},  {0, 0, 128}, {128, 0, 128},
        {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0},    {0, 255, 0}, {255, 255, 0},
        {0, 0, 255},   {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    const auto quad = [](int r, int g, int b) { return RGBQUAD{BYTE(b), BYTE(g), BYTE(r), 0}; };
    std::vector<RGBQUAD> table;
    if (bits == 1) {
        // A 1-bit table holds 2 entries, black and white.
        table = {quad(0, 0, 0), quad(255, 255, 255)};
    } else if (bits == 4 || bits == 8) {
        for (const auto& c : kStandard)
            table.push_back(quad(c[0], c[1], c[2]));
        if (bits == 8) {
            // Steps of 51 give six levels per channel from 0 to 255, making a cube of 216 colours.
            for (int r = 0; r < 6; ++r)
                for (int g = 0; g < 6; ++g)
                    for (int b = 0; b < 6; ++b)
                        table.push_back(quad(r * 51, g * 51, b * 51));
            // The 24 greys run from 8 to 238 in steps of 10. Together with the 16 standard entries
            // and the cube, the 8-bit table has 256 entries.
            for (int i = 0; i < 24; ++i)
                table.push_back(quad(8 + i * 10, 8 + i * 10, 8 + i * 10));
        }
    }
    // Depths other than 1, 4 or 8 get an empty table.
    return table;
}

}  // namespace zx::gdi::detail
