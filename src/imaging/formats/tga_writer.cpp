#include "imaging/formats/tga_writer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "imaging/formats/color_search.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/image.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/files.h"

namespace zx::imaging {
namespace {

// ---- file layout -----------------------------------------------------------------------------
// Multi-byte fields are little-endian byte pairs and quads, so the structs need no packing and
// read the same on any machine.

struct TgaHeader {
    std::uint8_t idLength = 0;
    std::uint8_t colorMapType = 0;
    std::uint8_t imageType = 0;
    std::uint8_t colorMapOrigin[2] = {};
    std::uint8_t colorMapLength[2] = {};
    std::uint8_t colorMapEntrySize = 0;
    std::uint8_t xOrigin[2] = {};
    std::uint8_t yOrigin[2] = {};
    std::uint8_t width[2] = {};
    std::uint8_t height[2] = {};
    std::uint8_t pixelDepth = 0;
    std::uint8_t imageDescriptor = 0;
};
static_assert(sizeof(TgaHeader) == 18);

struct TgaFooter {
    std::uint8_t extensionOffset[4] = {};
    std::uint8_t developerDirectoryOffset[4] = {};
    char signature[17] = {'T', 'R', 'U', 'E', 'V', 'I', 'S', 'I', 'O',
                          'N', '-', 'X', 'F', 'I', 'L', 'E', '.'};
    std::uint8_t terminator = 0;
};
static_assert(sizeof(TgaFooter) == 26);

struct TgaExtension {
    std::uint8_t extensionSize[2] = {};
    char authorName[41] = {};
    char authorComments[324] = {};
    std::uint8_t month[2] = {};
    std::uint8_t day[2] = {};
    std::uint8_t year[2] = {};
    std::uint8_t hour[2] = {};
    std::uint8_t minute[2] = {};
    std::uint8_t second[2] = {};
    char jobName[41] = {};
    std::uint8_t jobTime[6] = {};
    char softwareId[41] = {};
    std::uint8_t softwareVersion[2] = {};
    std::uint8_t versionLetter = 0;
    std::uint8_t keyColor[4] = {};
    std::uint8_t pixelAspectRatio[4] = {};
    std::uint8_t gamma[4] = {};
    std::uint8_t colorCorrectionOffset[4] = {};
    std::uint8_t postageStampOffset[4] = {};
    std::uint8_t scanLineTableOffset[4] = {};
    std::uint8_t attributesType = 0;
};
static_assert(sizeof(TgaExtension) == 495);

enum TgaImageType : std::uint8_t {
    tgaColorMapped = 1,
    tgaTrueColor = 2,
    tgaGrey = 3,
    tgaEncoded = 8,  // added to any of the above
};

constexpr std::uint8_t kAttributesPremultiplied = 4;
constexpr std::uint8_t kAlphaAttributeBits = 8;
constexpr int kMaxPacketPixels = 128;

void put16(std::uint8_t (&field)[2], unsigned value) {
    field[0] = std::uint8_t(value);
    field[1] = std::uint8_t(value >> 8);
}

void put32(std::uint8_t (&field)[4], std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        field[i] = std::uint8_t(value >> (8 * i));
}

template <class T>
void appendStruct(std::vector<std::uint8_t>& out, const T& value) {
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

// ---- run-length encoding ---------------------------------------------------------------------

template <int N>
bool samePixel(const std::uint8_t* a, const std::uint8_t* b) {
    return std::memcmp(a, b, N) == 0;
}

// One row. A pair of equal neighbours already makes a run; a raw packet ends where a run
// begins, and a run ends at the first pixel that differs.
template <int N>
void encodeRow(const std::uint8_t* row, int width, std::vector<std::uint8_t>& out) {
    enum class State { Undecided, Run, Raw };
    const auto pixel = [row](int i) { return row + std::ptrdiff_t(i) * N; };
    const auto writeRun = [&](int start, int count) {
        out.push_back(std::uint8_t(0x80 + count - 1));
        out.insert(out.end(), pixel(start), pixel(start) + N);
    };
    const auto writeRaw = [&](int start, int count) {
        out.push_back(std::uint8_t(count - 1));
        out.insert(out.end(), pixel(start), pixel(start + count));
    };

    int start = 0;
    int reference = 0;
    State state = State::Undecided;
    for (int p = 1; p < width; ++p) {
        if (samePixel<N>(pixel(p), pixel(reference))) {
            if (state == State::Raw) {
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
        if (p - start == kMaxPacketPixels) {
            if (state == State::Run)
                writeRun(start, kMaxPacketPixels);
            else
                writeRaw(start, kMaxPacketPixels);
            start = p;
            state = p == width - 1 ? State::Raw : State::Undecided;
        }
    }
    if (state == State::Run)
        writeRun(start, width - start);
    else
        writeRaw(start, width - start);
}

template <int N>
std::int64_t encodeRows(const std::uint8_t* pixels, int width, int rows,
                        std::vector<std::uint8_t>& out, std::int64_t limit) {
    const std::size_t first = out.size();
    const std::size_t rowBytes = std::size_t(width) * N;
    for (int y = 0; y < rows; ++y) {
        encodeRow<N>(pixels + rowBytes * std::size_t(y), width, out);
        if (limit >= 0 && std::int64_t(out.size() - first) > limit) return -1;
    }
    return std::int64_t(out.size() - first);
}

// ---- pixel data --------------------------------------------------------------------------------

// Straight alpha for a transparent image, plain B, G, R for an opaque one; rows bottom-up.
void ExportTargaPixels(const cImage32& image, bool transparent, std::vector<std::uint8_t>& out) {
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
    return std::int32_t(0xFF000000u | std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0]);
}

// An opaque picture of at most 256 colours as one byte per pixel: the blue byte of a grey
// picture (no map), else the index into `map` (3-byte B, G, R entries in ascending order of the
// colours). False, with nothing written, for more colours.
bool ReduceToPalette(const cImage32& image, std::vector<std::uint8_t>& data,
                     std::vector<std::uint8_t>& map, bool& isGrey) {
    const std::size_t count = std::size_t(image.Width()) * std::size_t(image.Height());
    const std::uint8_t* bits = image.BitsPointer();

    std::vector<std::int32_t> colors;
    colors.reserve(257);
    bool grey = true;
    bool notFound = false;
    std::int32_t lastKey = 0;
    bool haveLast = false;
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = bits + i * 4;
        const std::int32_t key = colorKey(p);
        if (haveLast && key == lastKey) continue;  // runs of one colour are common in buttons
        lastKey = key;
        haveLast = true;
        const int position = FindColorIndex(colors, key, int(colors.size()), notFound);
        if (!notFound) continue;
        if (colors.size() == 256) return false;
        colors.insert(colors.begin() + (position - 1), key);
        if (p[0] != p[1] || p[1] != p[2]) grey = false;
    }

    data.resize(count);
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
        if (!haveLast || key != lastKey) {
            lastIndex = std::uint8_t(FindColorIndex(colors, key, int(colors.size()), notFound) - 1);
            lastKey = key;
            haveLast = true;
        }
        data[i] = lastIndex;
    }
    map.resize(colors.size() * 3);
    for (std::size_t i = 0; i < colors.size(); ++i) {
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
    if (width < 1 || height < 1 || width > kMaxTgaSide || height > kMaxTgaSide) return false;
    // Too few pixels in a row for a run to pay for its header.
    if (width < 3) Compress = false;

    const std::int32_t kind = AlphaKindForSaving(image);
    const std::size_t pixelCount = std::size_t(width) * std::size_t(height);

    TgaHeader header;
    put16(header.width, unsigned(width));
    put16(header.height, unsigned(height));

    std::vector<std::uint8_t> owned;
    std::vector<std::uint8_t> map;
    std::span<const std::uint8_t> data;
    int bytesPerPixel = 0;
    bool isGrey = false;
    bool withExtension = false;

    if (ReduceBitDepth && kind == AlphaNone && ReduceToPalette(image, owned, map, isGrey)) {
        bytesPerPixel = 1;
        header.pixelDepth = 8;
        if (isGrey) {
            header.imageType = tgaGrey;
        } else {
            header.imageType = tgaColorMapped;
            header.colorMapType = 1;
            put16(header.colorMapLength, unsigned(map.size() / 3));
            header.colorMapEntrySize = 24;
        }
        data = owned;
    } else if (kind != AlphaNone && AllowPreMultipliedPixels) {
        bytesPerPixel = 4;
        header.imageType = tgaTrueColor;
        header.pixelDepth = 32;
        header.imageDescriptor = kAlphaAttributeBits;
        data = {image.BitsPointer(), pixelCount * 4};
        withExtension = true;
    } else {
        const bool transparent = kind != AlphaNone;
        ExportTargaPixels(image, transparent, owned);
        bytesPerPixel = transparent ? 4 : 3;
        header.imageType = tgaTrueColor;
        header.pixelDepth = transparent ? 32 : 24;
        header.imageDescriptor = transparent ? kAlphaAttributeBits : 0;
        data = owned;
    }

    std::vector<std::uint8_t> encoded;
    if (Compress) {
        const auto rawLength = std::int64_t(data.size());
        const std::int64_t length =
            CompressTargaRows(data, width, height, bytesPerPixel, encoded, rawLength - 1);
        if (length >= 0 && length < rawLength) {
            header.imageType |= tgaEncoded;
            data = encoded;
        }
    }

    const std::size_t extensionPosition = sizeof(TgaHeader) + map.size() + data.size();
    const std::size_t total =
        extensionPosition + (withExtension ? sizeof(TgaExtension) : 0) + sizeof(TgaFooter);
    if (total > 0xFFFFFFFFu) return false;  // the footer's offsets are 32-bit

    TgaFooter footer;
    if (withExtension) put32(footer.extensionOffset, std::uint32_t(extensionPosition));

    std::vector<std::uint8_t> out;
    out.reserve(total);
    appendStruct(out, header);
    out.insert(out.end(), map.begin(), map.end());
    out.insert(out.end(), data.begin(), data.end());
    if (withExtension) {
        const std::vector<std::uint8_t> extension = BuildTargaExtension();
        out.insert(out.end(), extension.begin(), extension.end());
    }
    appendStruct(out, footer);
    file.swap(out);
    return true;
}

}  // namespace

std::int64_t CompressTargaRows(std::span<const std::uint8_t> pixels, int width, int rows,
                               int bytesPerPixel, std::vector<std::uint8_t>& out,
                               std::int64_t limit) {
    if (width < 1 || rows < 1) return 0;
    if (std::uint64_t(width) * std::uint64_t(rows) * std::uint64_t(bytesPerPixel) > pixels.size())
        return -1;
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
    kernel::GetLocalTime(&now);

    TgaExtension ext;
    put16(ext.extensionSize, sizeof(TgaExtension));
    put16(ext.month, now.wMonth);
    put16(ext.day, now.wDay);
    put16(ext.year, now.wYear);
    put16(ext.hour, now.wHour);
    put16(ext.minute, now.wMinute);
    put16(ext.second, now.wSecond);
    constexpr std::string_view kSoftwareId = "Quillon Image32 Library";
    static_assert(kSoftwareId.size() < sizeof(ext.softwareId));
    std::memcpy(ext.softwareId, kSoftwareId.data(), kSoftwareId.size());
    put16(ext.softwareVersion, 3);
    ext.versionLetter = 0x01;
    put32(ext.keyColor, 0xFFFFFFFFu);
    ext.attributesType = kAttributesPremultiplied;

    std::vector<std::uint8_t> out;
    appendStruct(out, ext);
    return out;
}

bool SaveAsTGA(std::string_view fileName, ByteArray* outStream, const cImage32* image,
               bool AllowPreMultipliedPixels, bool Compress, bool ReduceBitDepth) {
    if (!image || !image->Handle() || !image->BitsPointer()) return false;
    if (fileName.empty() && !outStream) return false;
    try {
        std::vector<std::uint8_t> file;
        if (!BuildTargaImage(*image, AllowPreMultipliedPixels, Compress, ReduceBitDepth, file))
            return false;
        if (!fileName.empty() && !kernel::ReplaceFileContents(fileName, file)) return false;
        if (outStream) {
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
