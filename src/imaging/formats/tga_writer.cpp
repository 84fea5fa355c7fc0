/*
 * Builds a Targa file in memory from an image object and hands it to a file, a byte array, or
 * both. SaveAsTGA checks its inputs, then BuildTargaImage chooses the pixel form: 8-bit grey or
 * colour-mapped, the image's own premultiplied 32-bit bytes, straight-alpha 32-bit, or 24-bit.
 * Where asked, it run-length encodes that data through CompressTargaRows and keeps the result only
 * when it is shorter than the raw data. Header, map, pixel data, optional extension and footer are
 * laid out in one vector, and no target receives anything until that vector is complete.
 */
#include "imaging/formats/tga_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "imaging/formats/color_search.h"
#include "imaging/formats/tga_format.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/image.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/files.h"

namespace zx::imaging {
namespace {

// ---- file layout -----------------------------------------------------------------------------

using TgaHeader = tga::Header;
using TgaFooter = tga::Footer;
using TgaExtension = tga::Extension;

// The descriptor of a transparent picture: 8 attribute bits, the alpha byte.
constexpr std::uint8_t kAlphaAttributeBits = 8;

// Copies the object's bytes as they lie in memory, so what reaches the file follows the struct's
// layout and the host's byte order.
template <class T>
void appendStruct(std::vector<std::uint8_t>& out, const T& value) {
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// ---- run-length encoding ---------------------------------------------------------------------

template <int N>
bool samePixel(const std::uint8_t* a, const std::uint8_t* b) {
    // Compares all N bytes, so with N = 4 two pixels differing only in alpha do not form a run.
    return std::memcmp(a, b, N) == 0;
}

// One row. A pair of equal neighbours already makes a run; a raw packet ends where a run
// begins, and a run ends at the first pixel that differs.
template <int N>
void encodeRow(const std::uint8_t* row, int width, std::vector<std::uint8_t>& out) {
    // Trace for A A B C C: p=1 equals A, giving Run; p=2 differs, so a run of 2 A is written and
    // Raw begins; p=4 equals C at reference 3, so a raw packet of 1 B is written; the tail gives a
    // run of 2 C.
    enum class State { Undecided, Run, Raw };
    const auto pixel = [row](int i) { return row + std::ptrdiff_t(i) * N; };
    const auto writeRun = [&](int start, int count) {
        // The header byte carries count minus one beside the run flag, so a packet of one pixel
        // stores 0.
        out.push_back(std::uint8_t(tga::kRunPacket | (count - 1)));
        out.insert(out.end(), pixel(start), pixel(start) + N);
    };
    const auto writeRaw = [&](int start, int count) {
        out.push_back(std::uint8_t(count - 1));
        out.insert(out.end(), pixel(start), pixel(start + count));
    };

    // start is the first pixel of the pending packet; reference is the pixel the next one is
    // compared with, which is the last pixel that differed from its predecessor.
    int start = 0;
    int reference = 0;
    State state = State::Undecided;
    for (int p = 1; p < width; ++p) {
        if (samePixel<N>(pixel(p), pixel(reference))) {
            if (state == State::Raw) {
                // The raw packet stops before `reference`, which becomes the first pixel of the
                // new run together with p.
                if (reference > start) writeRaw(start, reference - start);
                start = reference;
                state = State::Run;
                continue;
            }
            state = State::Run;
        } else {
            reference = p;
            if (state == State::Run) {
                writeRun(start, p - start);
                start = p;
                state = State::Raw;
                continue;
            }
            state = State::Raw;
        }
        // A full packet is flushed from start up to p minus one, and p opens the next packet.
        if (p - start == tga::kMaxPacketPixels) {
            if (state == State::Run)
                writeRun(start, tga::kMaxPacketPixels);
            else
                writeRaw(start, tga::kMaxPacketPixels);
            start = p;
            // A flush at the last pixel leaves that pixel alone, so it goes out as a raw packet of
            // one.
            state = p == width - 1 ? State::Raw : State::Undecided;
        }
    }
    // The final packet covers start to the row's end; Undecided falls to raw, so a row one pixel
    // wide gives one raw packet of one pixel.
    if (state == State::Run)
        writeRun(start, width - start);
    else
        writeRaw(start, width - start);
}

template <int N>
std::int64_t encodeRows(const std::uint8_t* pixels, int width, int rows,
                        std::vector<std::uint8_t>& out, std::int64_t limit) {
    // Lengths count from here, so bytes already in `out` are not charged against `limit`.
    const std::size_t first = out.size();
    const std::size_t rowBytes = std::size_t(width) * N;
    for (int y = 0; y < rows; ++y) {
        encodeRow<N>(pixels + rowBytes * std::size_t(y), width, out);
        // The limit is checked only after a whole row, so `out` may pass it by up to one row
        // before -1 is returned.
        if (limit >= 0 && std::int64_t(out.size() - first) > limit) return -1;
    }
    return std::int64_t(out.size() - first);
}

// ---- pixel data --------------------------------------------------------------------------------

// Straight alpha for a transparent image, plain B, G, R for an opaque one; rows bottom-up.
void ExportTargaPixels(const cImage32& image, bool transparent, std::vector<std::uint8_t>& out) {
    // Image pixels are read as 4 bytes each, in B, G, R, A order; the opaque form drops the fourth
    // byte.
    const std::size_t count = std::size_t(image.Width()) * std::size_t(image.Height());
    const std::uint8_t* p = image.BitsPointer();
    if (!transparent) {
        out.resize(count * 3);
        std::uint8_t* q = out.data();
        for (std::size_t i = 0; i < count; ++i, p += 4, q += 3) {
            q[0] = p[0];
            q[1] = p[1];
            q[2] = p[2];
        }
        return;
    }
    out.resize(count * 4);
    std::uint8_t* q = out.data();
    for (std::size_t i = 0; i < count; ++i, p += 4, q += 4) {
        // Undoes premultiplication, for example alpha 128 with colour 64 gives 64 * 255 / 128 =
        // 127; a fully transparent pixel becomes four zero bytes.
        const unsigned a = p[3];
        if (a == 255) {
            std::memcpy(q, p, 4);
        } else if (a == 0) {
            std::memset(q, 0, 4);
        } else {
            // A colour byte above its alpha cannot come from premultiplying; it is cut to white
            // rather than wrapped.
            for (int c = 0; c < 3; ++c)
                q[c] = std::uint8_t(std::min(255u, p[c] * 255u / a));
            q[3] = std::uint8_t(a);
        }
    }
}

// The picture's opaque colour as a sorted-list key: B, G, R and an alpha of 255, as one
// little-endian value, so the list sorts by red, then green, then blue.
std::int32_t colorKey(const std::uint8_t* p) {
    // B=1, G=2, R=3 gives 0xFF030201. Every key has the same top byte, so signed comparison still
    // orders keys by red, then green, then blue.
    return std::int32_t(0xFF000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
}

// An opaque picture of at most 256 colours as one byte per pixel: the blue byte of a grey
// picture (no map), else the index into `map` (3-byte B, G, R entries in ascending order of the
// colours). False, with nothing written, for more colours.
bool ReduceToPalette(const cImage32& image, std::vector<std::uint8_t>& data,
                     std::vector<std::uint8_t>& map, bool& isGrey) {
    const std::size_t count = std::size_t(image.Width()) * std::size_t(image.Height());
    const std::uint8_t* bits = image.BitsPointer();

    // The first pass gathers distinct colours and decides greyness; `data` and `map` stay
    // untouched, so a false return leaves them as they were.
    std::array<std::int32_t, 256> colors{};
    int colorCount = 0;
    bool grey = true;
    std::int32_t lastKey = 0;
    bool haveLast = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = bits + i * 4;
        const std::int32_t key = colorKey(p);
        // Only a repeat of the immediately preceding pixel is skipped; other repeats still reach
        // InsertDistinctColor.
        if (haveLast && key == lastKey) continue;  // runs of one colour are common in buttons
        lastKey = key;
        haveLast = true;
        if (!InsertDistinctColor(colors, key, colorCount)) return false;
        if (p[0] != p[1] || p[1] != p[2]) grey = false;
    }

    data.resize(count);
    // In a grey picture B, G and R are equal, so the blue byte is the grey level itself and no map
    // is needed.
    if (grey) {
        for (std::size_t i = 0; i < count; ++i)
            data[i] = bits[i * 4];
        map.clear();
        isGrey = true;
        return true;
    }
    std::uint8_t lastIndex = 0;
    haveLast = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::int32_t key = colorKey(bits + i * 4);
        // The index is looked up again only when the colour changes. notFound goes unchecked
        // because every key was inserted in the first pass.
        if (!haveLast || key != lastKey) {
            bool notFound = false;
            lastIndex = std::uint8_t(FindColorIndex(colors, key, colorCount, notFound) - 1);
            lastKey = key;
            haveLast = true;
        }
        data[i] = lastIndex;
    }
    // Unpacks each key's low three bytes back into B, G, R order, in the order `colors` holds
    // them.
    map.resize(std::size_t(colorCount) * 3);
    for (std::size_t i = 0; i < std::size_t(colorCount); ++i) {
        const auto v = std::uint32_t(colors[i]);
        map[i * 3] = std::uint8_t(v);
        map[i * 3 + 1] = std::uint8_t(v >> 8);
        map[i * 3 + 2] = std::uint8_t(v >> 16);
    }
    isGrey = false;
    return true;
}

// Opaque when the alpha bytes carry nothing, by the image's own word or by their values.
std::int32_t AlphaKindForSaving(const cImage32& image) {
    // The image's own report of no alpha skips the scan of its bytes.
    if (image.Alpha() == AlphaNone) return AlphaNone;
    // Classification without fix-up only reads; the view is writable by signature alone.
    const PixelByteGrid view = OverlayDIBBits(const_cast<cImage32&>(image));
    std::int32_t kind = AlphaNone;
    std::int32_t imageType = itBlank;  // anything but itNone makes it scan
    ValidateAlphaChannel(view, false, kind, imageType);
    return kind;
}

// The whole file into `file`.
bool BuildTargaImage(const cImage32& image, bool AllowPreMultipliedPixels, bool Compress,
                     bool ReduceBitDepth, std::vector<std::uint8_t>& file) {
    const int width = image.Width();
    const int height = image.Height();
    // A side above kMaxTgaSide would not fit the header's 16-bit width and height fields.
    if (width < 1 || height < 1 || width > kMaxTgaSide || height > kMaxTgaSide) return false;
    // Too few pixels in a row for a run to pay for its header.
    if (width < 3) Compress = false;

    const std::int32_t kind = AlphaKindForSaving(image);
    const std::size_t pixelCount = std::size_t(width) * std::size_t(height);

    TgaHeader header;
    header.width = std::uint16_t(width);
    header.height = std::uint16_t(height);

    std::vector<std::uint8_t> owned;
    std::vector<std::uint8_t> map;
    std::span<const std::uint8_t> data;
    int bytesPerPixel = 0;
    bool isGrey = false;
    bool withExtension = false;

    // Only an opaque picture is tried for a palette. When it has too many colours, `owned` is left
    // untouched and the last branch writes it as 24-bit.
    if (ReduceBitDepth && kind == AlphaNone && ReduceToPalette(image, owned, map, isGrey)) {
        bytesPerPixel = 1;
        header.pixelDepth = 8;
        if (isGrey) {
            header.imageType = tga::kGrey;
        } else {
            header.imageType = tga::kColorMapped;
            header.colorMapType = tga::kHasColorMap;
            header.colorMapLength = std::uint16_t(map.size() / 3);
            header.colorMapEntrySize = 24;
        }
        data = owned;
    } else if (kind != AlphaNone && AllowPreMultipliedPixels) {
        bytesPerPixel = 4;
        header.imageType = tga::kTrueColor;
        header.pixelDepth = 32;
        header.descriptor = kAlphaAttributeBits;
        data = {image.BitsPointer(), pixelCount * 4};
        withExtension = true;
    } else {
        const bool transparent = kind != AlphaNone;
        ExportTargaPixels(image, transparent, owned);
        bytesPerPixel = transparent ? 4 : 3;
        header.imageType = tga::kTrueColor;
        header.pixelDepth = transparent ? 32 : 24;
        header.descriptor = transparent ? kAlphaAttributeBits : 0;
        data = owned;
    }

    std::vector<std::uint8_t> encoded;
    if (Compress) {
        // A limit of raw length minus one stops the encoding once it can no longer come out
        // shorter than the raw data.
        const auto rawLength = std::int64_t(data.size());
        const std::int64_t length =
            CompressTargaRows(data, width, height, bytesPerPixel, encoded, rawLength - 1);
        // Otherwise `data` stays raw and the image type keeps its uncompressed value.
        if (length >= 0 && length < rawLength) {
            header.imageType |= tga::kRunLengthEncoded;
            data = encoded;
        }
    }

    // The extension, when present, starts right after the pixel data, and the footer records that
    // offset.
    const std::size_t extensionPosition = sizeof(TgaHeader) + map.size() + data.size();
    const std::size_t total =
        extensionPosition + (withExtension ? sizeof(TgaExtension) : 0) + sizeof(TgaFooter);
    if (total > 0xFFFFFFFFu) return false;  // the footer's offsets are 32-bit

    TgaFooter footer;
    if (withExtension) footer.extensionOffset = std::uint32_t(extensionPosition);
    // The signature field is one byte shorter than the literal, so the literal's terminating zero
    // is not copied.
    static_assert(sizeof footer.signature == sizeof tga::kSignature - 1);
    std::memcpy(footer.signature, tga::kSignature, sizeof footer.signature);

    std::vector<std::uint8_t> out;
    // Reserving the full size lets the appends below run without reallocating.
    out.reserve(total);
    appendStruct(out, header);
    out.insert(out.end(), map.begin(), map.end());
    out.insert(out.end(), data.begin(), data.end());
    if (withExtension) {
        const std::vector<std::uint8_t> extension = BuildTargaExtension();
        out.insert(out.end(), extension.begin(), extension.end());
    }
    appendStruct(out, footer);
    // `file` is replaced only here, after the whole Targa has been built.
    file.swap(out);
    return true;
}

}  // namespace

std::int64_t CompressTargaRows(std::span<const std::uint8_t> pixels, int width, int rows,
                               int bytesPerPixel, std::vector<std::uint8_t>& out,
                               std::int64_t limit) {
    // An empty picture appends nothing and reports length 0. The next check refuses a span too
    // short for the stated pixels.
    if (width < 1 || rows < 1) return 0;
    if (std::uint64_t(width) * std::uint64_t(rows) * std::uint64_t(bytesPerPixel) > pixels.size())
        return -1;
    // Only 1, 3 and 4 bytes per pixel have an encoder; any other depth gives -1.
    switch (bytesPerPixel) {
        case 1:
            return encodeRows<1>(pixels.data(), width, rows, out, limit);
        case 3:
            return encodeRows<3>(pixels.data(), width, rows, out, limit);
        case 4:
            return encodeRows<4>(pixels.data(), width, rows, out, limit);
        default:
            return -1;
    }
}

std::vector<std::uint8_t> BuildTargaExtension() {
    kernel::SYSTEMTIME now;
    // The extension's date and time fields come from the local clock at the moment of the call.
    kernel::GetLocalTime(&now);

    TgaExtension ext;
    ext.extensionSize = tga::kExtensionSize;
    ext.month = now.wMonth;
    ext.day = now.wDay;
    ext.year = now.wYear;
    ext.hour = now.wHour;
    ext.minute = now.wMinute;
    ext.second = now.wSecond;
    constexpr std::string_view kSoftwareId = "Quillon Image32 Library";
    // The assert leaves at least one byte after the name inside the field.
    static_assert(kSoftwareId.size() < sizeof(ext.softwareId));
    std::memcpy(ext.softwareId, kSoftwareId.data(), kSoftwareId.size());
    ext.softwareVersion = 3;
    ext.versionLetter = 0x01;
    ext.keyColor = 0xFFFFFFFFu;
    // This attributes type is what marks the pixel data as premultiplied alpha.
    ext.attributesType = tga::kAttributesPremultiplied;

    std::vector<std::uint8_t> out;
    appendStruct(out, ext);
    return out;
}

bool SaveAsTGA(std::string_view fileName, ByteArray* outStream, const cImage32* image,
               bool AllowPreMultipliedPixels, bool Compress, bool ReduceBitDepth) {
    // An image without handle or pixel bits is refused before anything is built.
    if (!image || !image->Handle() || !image->BitsPointer()) return false;
    if (fileName.empty() && !outStream) return false;
    try {
        std::vector<std::uint8_t> file;
        if (!BuildTargaImage(*image, AllowPreMultipliedPixels, Compress, ReduceBitDepth, file))
            return false;
        // When the file cannot be written, `outStream` is left untouched as well.
        if (!fileName.empty() && !kernel::ReplaceFileContents(fileName, file)) return false;
        if (outStream) {
            // The bytes are swapped in rather than copied, and `file` is not used after this.
            outStream->columns = file.size();
            outStream->bytes.swap(file);
            outStream->dimensions = 1;
            outStream->rows = 1;
        }
        return true;
    } catch (...) {  // an allocation failure: nothing was written
        return false;
    }
}

}  // namespace zx::imaging
