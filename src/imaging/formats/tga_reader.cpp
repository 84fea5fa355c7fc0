// The Targa reader. Targa data has no signature at its start, so the load chain offers it last
// and the header is checked strictly against the bytes that are there before anything is made.
#include "imaging/formats/tga_reader.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <vector>

#include "imaging/formats/tga_format.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/image.h"
#include "platform/byte_reader.h"

namespace zx::imaging {
namespace {

using platform::ByteReader;
using platform::ByteView;

using TgaHeader = tga::Header;
using TgaFooter = tga::Footer;
using TgaExtension = tga::Extension;

constexpr std::int64_t kHeaderSize = sizeof(TgaHeader);
constexpr std::int64_t kFooterSize = sizeof(TgaFooter);
constexpr std::int64_t kSignatureLength = sizeof(tga::kSignature) - 1;
// From the footer's extension offset to its signature.
constexpr std::int64_t kOffsetBeforeSignature =
    offsetof(TgaFooter, signature) - offsetof(TgaFooter, extensionOffset);

// How the reader takes the attribute bits, as the extension area declares them.
enum class AlphaSource {
    Guess,          // no extension area says: the classifier decides
    None,           // attributes type 0, 1 or 2: the fourth channel is not alpha
    Straight,       // attributes type 3
    Premultiplied,  // attributes type 4
};

// `bytes` spell `text` (upper case) in either case.
bool equalsIgnoringCase(ByteView bytes, std::string_view text) {
    if (bytes.size() != text.size()) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::uint8_t c = bytes.data()[i];
        if (c >= 'a' && c <= 'z') c = std::uint8_t(c - 'a' + 'A');
        if (c != std::uint8_t(text[i])) return false;
    }
    return true;
}

// Where the signature starts inside [from, slice end), or -1.
std::int64_t findSignature(std::span<const std::uint8_t> s, std::int64_t from) {
    const std::string_view signature(tga::kSignature, kSignatureLength);
    for (std::int64_t at = std::max<std::int64_t>(from, 0);
         at + kSignatureLength <= std::int64_t(s.size()); ++at) {
        const auto text = ByteReader(s, std::uint64_t(at)).take(kSignatureLength);
        if (text && equalsIgnoringCase(*text, signature)) return at;
    }
    return -1;
}

int entryBytesFor(std::uint8_t bits) {
    switch (bits) {
        case 8:
            return 1;
        case 15:
        case 16:
            return 2;
        case 24:
            return 3;
        case 32:
            return 4;
        default:
            return 0;
    }
}

bool isRle(std::uint8_t type) {
    return (type & tga::kRunLengthEncoded) != 0;
}
bool isColorMapped(std::uint8_t type) {
    return (type & ~tga::kRunLengthEncoded) == tga::kColorMapped;
}
bool isGrey(std::uint8_t type) {
    return (type & ~tga::kRunLengthEncoded) == tga::kGrey;
}

// What a header accepted by ValidateTGAHeader tells the decoders.
struct Layout {
    TgaHeader header{};
    int pixelBytes = 0;     // of each pixel in the data
    int mapEntryBytes = 0;  // of each colour map entry; 0 without a map
    std::int64_t mapStart = 0;
    std::int64_t dataStart = 0;
};

bool ValidateTGAHeader(std::span<const std::uint8_t> s, Layout& layout) {
    const std::int64_t length = std::int64_t(s.size());
    const bool hasFooter = length > 23 && findSignature(s, length - 22) >= 0;
    if (length <= kHeaderSize) return false;

    const auto header = ByteReader(s).read<TgaHeader>();
    if (!header) return false;
    const TgaHeader h = *header;
    switch (h.imageType) {
        case tga::kColorMapped:
        case tga::kTrueColor:
        case tga::kGrey:
        case tga::kColorMapped | tga::kRunLengthEncoded:
        case tga::kTrueColor | tga::kRunLengthEncoded:
        case tga::kGrey | tga::kRunLengthEncoded:
            break;
        default:
            return false;
    }
    if (!gdi::PictureSizeAllowed(h.width, h.height)) return false;
    const std::int64_t pixels = std::int64_t(h.width) * h.height;

    const int pixelBytes = entryBytesFor(h.pixelDepth);
    if (pixelBytes == 0) return false;
    if (isColorMapped(h.imageType) && (pixelBytes != 1 || h.colorMapType != tga::kHasColorMap))
        return false;

    std::int64_t total = 0;
    int mapEntryBytes = 0;
    if (h.colorMapType == tga::kHasColorMap) {
        // The map holds `length` entries, the first of them for index `origin`.
        mapEntryBytes = entryBytesFor(h.colorMapEntrySize);
        if (h.colorMapLength < 1 || mapEntryBytes == 0) return false;
        total += std::int64_t(h.colorMapLength) * mapEntryBytes;
    }
    if (isRle(h.imageType)) {
        // Packets never cross rows and hold at most 128 pixels, so each row needs at least this
        // many packets of at least a header and one pixel: a cheap floor that refuses huge
        // sizes over a few bytes before anything is allocated.
        const std::int64_t packetsPerRow =
            (std::int64_t(h.width) + tga::kMaxPacketPixels - 1) / tga::kMaxPacketPixels;
        total += packetsPerRow * h.height * (1 + pixelBytes);
    } else {
        total += pixels * pixelBytes;
    }
    if (hasFooter) total += kFooterSize;
    if (h.idLength + total + kHeaderSize > length) return false;

    layout.header = h;
    layout.pixelBytes = pixelBytes;
    layout.mapEntryBytes = mapEntryBytes;
    layout.mapStart = kHeaderSize + h.idLength;
    layout.dataStart =
        layout.mapStart + (mapEntryBytes ? std::int64_t(h.colorMapLength) * mapEntryBytes : 0);
    return true;
}

// The attributes type of the extension area the footer points to, or -1 when there is no
// usable one.
int ExtensionAttributesType(std::span<const std::uint8_t> s) {
    const std::int64_t length = std::int64_t(s.size());
    if (length <= 43) return -1;
    // The signature must leave room for the extension offset in front of it.
    const std::int64_t at = findSignature(s, length - 29 + kOffsetBeforeSignature);
    if (at < 0) return -1;
    const auto extensionOffset = ByteReader(s, std::uint64_t(at - kOffsetBeforeSignature)).le32();
    if (!extensionOffset) return -1;
    const std::int64_t offset = *extensionOffset;
    if (offset <= 0 || offset + tga::kExtensionSize >= length) return -1;
    const auto extension = ByteReader(s, std::uint64_t(offset)).read<TgaExtension>();
    if (!extension || extension->extensionSize != tga::kExtensionSize) return -1;
    return extension->attributesType;
}

// Types 0 to 2 say the attribute bits are no alpha.
bool ExtensionAllowsAlpha(int attributesType) {
    return attributesType < 0 || attributesType >= tga::kAttributesStraight;
}

AlphaSource alphaSourceOf(int attributesType) {
    switch (attributesType) {
        case -1:
            return AlphaSource::Guess;
        case tga::kAttributesStraight:
            return AlphaSource::Straight;
        case tga::kAttributesPremultiplied:
            return AlphaSource::Premultiplied;
        default:
            return attributesType > tga::kAttributesPremultiplied ? AlphaSource::Guess
                                                                  : AlphaSource::None;
    }
}

// Converts one pixel of N bytes into B, G, R, A.
struct PixelConverter {
    const std::uint8_t* fiveBit = nullptr;
    bool greyAlpha16 = false;  // 2-byte pixels: grey, then alpha (else 5-5-5 colour)
    bool alpha16 = false;      // 2-byte colour pixels: a clear attribute bit means opaque
    bool alpha32 = true;       // 4-byte pixels: the fourth byte is alpha

    template <int N>
    void convert(const std::uint8_t* src, std::uint8_t* dst) const {
        if constexpr (N == 1) {
            dst[0] = dst[1] = dst[2] = src[0];
            dst[3] = 0;
        } else if constexpr (N == 2) {
            if (greyAlpha16) {
                dst[0] = dst[1] = dst[2] = src[0];
                dst[3] = src[1];
                return;
            }
            const unsigned v = src[0] | unsigned(src[1] & 0x7F) << 8;
            dst[0] = fiveBit[v & 31];
            dst[1] = fiveBit[(v >> 5) & 31];
            dst[2] = fiveBit[(v >> 10) & 31];
            dst[3] = alpha16 && !(src[1] & 0x80) ? 255 : 0;
        } else if constexpr (N == 3) {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = 0;
        } else {
            dst[0] = src[0];
            dst[1] = src[1];
            dst[2] = src[2];
            dst[3] = alpha32 ? src[3] : 0;
        }
    }

    template <int N>
    void convertRow(const std::uint8_t* src, std::uint8_t* dst, int count) const {
        if constexpr (N == 4) {
            if (alpha32) {
                std::memcpy(dst, src, std::size_t(count) * 4);
                return;
            }
        }
        for (int i = 0; i < count; ++i)
            convert<N>(src + i * N, dst + i * 4);
    }
};

// One row of run-length packets into `row` (width 4-byte pixels). Fails on a packet that
// overruns the row or the slice.
template <int N>
bool DecodeRleRow(ByteReader& in, std::uint8_t* row, int width, const PixelConverter& conv) {
    int x = 0;
    while (x < width) {
        const auto header = in.u8();
        if (!header) return false;
        const int count = (*header & tga::kPacketCountMask) + 1;
        if (count > width - x) return false;
        if (*header & tga::kRunPacket) {
            const auto src = in.take(N);
            if (!src) return false;
            std::uint8_t pixel[4];
            conv.convert<N>(src->data(), pixel);
            for (int i = 0; i < count; ++i)
                std::memcpy(row + std::size_t(x + i) * 4, pixel, 4);
        } else {
            const auto src = in.take(std::uint64_t(count) * N);
            if (!src) return false;
            conv.convertRow<N>(src->data(), row + std::size_t(x) * 4, count);
        }
        x += count;
    }
    return true;
}

// The same for colour indices, each stored as its palette entry.
bool DecodeRleIndexRow(ByteReader& in, std::uint8_t* row, int width, const std::uint32_t* palette) {
    int x = 0;
    while (x < width) {
        const auto header = in.u8();
        if (!header) return false;
        const int count = (*header & tga::kPacketCountMask) + 1;
        if (count > width - x) return false;
        const bool run = *header & tga::kRunPacket;
        const auto indices = in.take(run ? 1 : count);
        if (!indices) return false;
        const std::uint8_t* src = indices->data();
        for (int i = 0; i < count; ++i) {
            const std::uint32_t entry = palette[run ? src[0] : src[i]];
            std::memcpy(row + std::size_t(x + i) * 4, &entry, 4);
        }
        x += count;
    }
    return true;
}

// Decodes every row with `decodeRow(reader, rowBuffer)` and places it in the image in the
// orientation the descriptor gives. False when a row fails.
template <class DecodeRow>
bool decodeRows(const Layout& layout, ByteReader& in, cImage32& image, DecodeRow decodeRow) {
    const int width = layout.header.width;
    const int height = layout.header.height;
    const bool topToBottom = layout.header.descriptor & tga::kTopToBottom;
    const bool rightToLeft = layout.header.descriptor & tga::kRightToLeft;
    std::vector<std::uint8_t> buffer(rightToLeft ? std::size_t(width) * 4 : 0);
    for (int r = 0; r < height; ++r) {
        const int memoryRow = topToBottom ? height - 1 - r : r;
        std::uint8_t* dst = image.BitsPointer() + std::size_t(memoryRow) * image.scanWidth();
        if (!decodeRow(in, rightToLeft ? buffer.data() : dst)) return false;
        if (rightToLeft) {
            for (int x = 0; x < width; ++x)
                std::memcpy(dst + std::size_t(width - 1 - x) * 4,
                            buffer.data() + std::size_t(x) * 4, 4);
        }
    }
    return true;
}

template <int N>
bool readTrueColourRows(const Layout& layout, ByteReader& in, cImage32& image,
                        const PixelConverter& conv) {
    const int width = layout.header.width;
    if (isRle(layout.header.imageType)) {
        return decodeRows(layout, in, image, [&](ByteReader& r, std::uint8_t* row) {
            return DecodeRleRow<N>(r, row, width, conv);
        });
    }
    return decodeRows(layout, in, image, [&](ByteReader& r, std::uint8_t* row) {
        const auto src = r.take(std::uint64_t(width) * N);
        if (!src) return false;
        conv.convertRow<N>(src->data(), row, width);
        return true;
    });
}

bool readIndexRows(const Layout& layout, ByteReader& in, cImage32& image,
                   const std::uint32_t* palette) {
    const int width = layout.header.width;
    if (isRle(layout.header.imageType)) {
        return decodeRows(layout, in, image, [&](ByteReader& r, std::uint8_t* row) {
            return DecodeRleIndexRow(r, row, width, palette);
        });
    }
    return decodeRows(layout, in, image, [&](ByteReader& r, std::uint8_t* row) {
        const auto indices = r.take(std::uint64_t(width));
        if (!indices) return false;
        const std::uint8_t* src = indices->data();
        for (int x = 0; x < width; ++x)
            std::memcpy(row + std::size_t(x) * 4, &palette[src[x]], 4);
        return true;
    });
}

// Every alpha byte 0, or every one 255: the attribute bits carried nothing.
bool alphaIsUniform(ConstPixelByteGrid pixels) {
    const std::uint8_t first = pixels.row(0)[3];
    if (first != 0 && first != 255) return false;
    const std::ptrdiff_t width = pixels.columns() / 4;
    for (std::ptrdiff_t y = 0; y < pixels.rows(); ++y) {
        const std::uint8_t* p = pixels.row(y);
        for (std::ptrdiff_t x = 0; x < width; ++x)
            if (p[x * 4 + 3] != first) return false;
    }
    return true;
}

// Straight alpha premultiplied (truncating, as the classifier does); premultiplied data has
// any channel above its alpha cut down to it, so that the image holds valid pixels.
void toPremultiplied(PixelByteGrid pixels, bool straight) {
    const std::ptrdiff_t width = pixels.columns() / 4;
    for (std::ptrdiff_t y = 0; y < pixels.rows(); ++y) {
        std::uint8_t* p = pixels.row(y);
        for (std::ptrdiff_t x = 0; x < width; ++x, p += 4) {
            const unsigned a = p[3];
            if (a == 255) continue;
            for (int c = 0; c < 3; ++c) {
                p[c] = straight ? std::uint8_t(p[c] * a / 255)
                                : std::uint8_t(std::min<unsigned>(p[c], a));
            }
        }
    }
}

// Makes the decoded pixels what the image object holds and records the alpha kind.
void settleAlpha(cImage32& image, AlphaSource source) {
    const PixelByteGrid pixels = OverlayDIBBits(image);
    std::int32_t kind = AlphaNone;
    if (source == AlphaSource::Guess) {
        std::int32_t type = itBlank;
        ValidateAlphaChannel(pixels, true, kind, type);
    } else if (source == AlphaSource::None || alphaIsUniform(pixels)) {
        MakeOpaque(pixels);
    } else {
        toPremultiplied(pixels, source == AlphaSource::Straight);
        kind = AlphaKindOf(pixels);
    }
    image.Alpha(kind);
    image.SetImageType(itTarga);
}

}  // namespace

void cTgaReader::BuildFiveBitTable() {
    if (fiveBitBuilt_) return;
    for (int i = 0; i < 32; ++i)
        fiveBit_[i] = std::uint8_t(i * 8 + i % 8);
    fiveBitBuilt_ = true;
}

bool cTgaReader::LoadStream(std::span<const std::uint8_t> inStream, cImage32& cHost,
                            std::int64_t streamOffset, std::int64_t streamLength) {
    if (streamOffset < 0 || streamLength <= 0) return false;
    const auto stream =
        ByteReader(inStream, std::uint64_t(streamOffset)).take(std::uint64_t(streamLength));
    if (!stream) return false;
    const std::span<const std::uint8_t> slice = stream->bytes();

    Layout layout;
    if (!ValidateTGAHeader(slice, layout)) return false;
    const TgaHeader& h = layout.header;
    if (h.colorMapType == tga::kHasColorMap && h.colorMapOrigin > 32767) return false;

    const int attributesType = ExtensionAttributesType(slice);
    const bool extensionAllowsAlpha = ExtensionAllowsAlpha(attributesType);

    PixelConverter conv;
    if (layout.pixelBytes == 2 || layout.mapEntryBytes == 2) BuildFiveBitTable();
    conv.fiveBit = fiveBit_.data();

    // The colour map: entry k of the file is palette index origin + k. Indices are one byte,
    // so entries from 256 on can never be selected; indices without an entry select zero.
    std::vector<std::uint32_t> palette;
    if (isColorMapped(h.imageType)) {
        palette.assign(256, 0);
        PixelConverter mapConv = conv;
        mapConv.alpha16 = extensionAllowsAlpha;
        mapConv.alpha32 = extensionAllowsAlpha;
        const auto map = ByteReader(slice, std::uint64_t(layout.mapStart))
                             .take(std::uint64_t(h.colorMapLength) * layout.mapEntryBytes);
        if (!map) return false;
        ByteReader entries(*map);
        const int used =
            std::min<int>(h.colorMapLength, 256 - std::min<int>(h.colorMapOrigin, 256));
        for (int k = 0; k < used; ++k) {
            const auto entry = entries.take(std::uint64_t(layout.mapEntryBytes));
            if (!entry) return false;
            const std::uint8_t* e = entry->data();
            std::uint8_t* dst = reinterpret_cast<std::uint8_t*>(&palette[h.colorMapOrigin + k]);
            switch (layout.mapEntryBytes) {
                case 1:
                    mapConv.convert<1>(e, dst);
                    break;
                case 2:
                    mapConv.convert<2>(e, dst);
                    break;
                case 3:
                    mapConv.convert<3>(e, dst);
                    break;
                default:
                    mapConv.convert<4>(e, dst);
                    break;
            }
        }
    } else {
        // Grey of 16 bits is 8 bits of grey and 8 of alpha; only colour is 5-5-5. The alpha
        // is taken like the fourth byte of 32-bit colour: as the extension area or the
        // classifier says.
        conv.greyAlpha16 = isGrey(h.imageType) && h.pixelDepth == 16;
        conv.alpha16 = h.pixelDepth == 16 && (h.descriptor & tga::kAttributeBitsMask) != 0 &&
                       extensionAllowsAlpha;
    }

    if (!cHost.InitializeDIB(h.width, h.height)) return false;

    ByteReader in(slice, std::uint64_t(layout.dataStart));
    bool ok = false;
    if (isColorMapped(h.imageType)) {
        ok = readIndexRows(layout, in, cHost, palette.data());
    } else {
        switch (layout.pixelBytes) {
            case 1:
                ok = readTrueColourRows<1>(layout, in, cHost, conv);
                break;
            case 2:
                ok = readTrueColourRows<2>(layout, in, cHost, conv);
                break;
            case 3:
                ok = readTrueColourRows<3>(layout, in, cHost, conv);
                break;
            default:
                ok = readTrueColourRows<4>(layout, in, cHost, conv);
                break;
        }
    }
    if (!ok) {
        cHost.DestroyDIB();
        return false;
    }

    settleAlpha(cHost, alphaSourceOf(attributesType));
    return cHost.Handle() != 0;
}

}  // namespace zx::imaging
