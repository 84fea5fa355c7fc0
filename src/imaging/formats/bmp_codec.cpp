// The BMP reader (32-bit uncompressed data itself, everything else through the picture loader)
// and the BMP writer.
#include "imaging/formats/bmp_codec.h"

#include <bit>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "imaging/formats/flatten.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/byte_array.h"
#include "imaging/image/image.h"
#include "imaging/image/scanline.h"
#include "platform/byte_reader.h"
#include "platform/kernel/files.h"

namespace zx::imaging {
namespace {

using platform::ByteReader;
using platform::ByteView;

constexpr std::uint32_t kFileHeaderSize = sizeof(gdi::BITMAPFILEHEADER);
constexpr std::uint32_t kInfoHeaderSize = sizeof(gdi::BITMAPINFOHEADER);
static_assert(kFileHeaderSize + kInfoHeaderSize == 54);
static_assert(std::endian::native == std::endian::little, "headers are written as they lie");

// The fields of a file and info header the reader looks at. They are only meaningful for info
// headers of 40 bytes or more: the 12-byte OS/2 header puts other fields at these offsets.
struct BmpFields {
    std::uint32_t pixelOffset = 0;
    std::uint32_t infoSize = 0;
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::uint16_t bitCount = 0;
    std::uint32_t compression = 0;
};

// Bytes of the file and info header up to the end of the compression field.
constexpr std::size_t kFieldsEnd = 34;

// The fields of a "BM" file with an info header of 40 bytes or more; nothing for other data, a
// header cut short before the end of the compression field, or another layout (OS/2).
std::optional<BmpFields> readFields(ByteView slice) {
    const auto head = ByteReader(slice).take(kFieldsEnd);
    if (!head) return std::nullopt;
    ByteReader in(*head);
    const auto fileHeader = in.read<gdi::BITMAPFILEHEADER>();
    const auto infoSize = in.le32();
    const auto width = in.le32();
    const auto height = in.le32();
    const bool planes = in.skip(sizeof(gdi::BITMAPINFOHEADER::biPlanes));
    const auto bitCount = in.le16();
    const auto compression = in.le32();
    if (!fileHeader || !infoSize || !width || !height || !planes || !bitCount || !compression)
        return std::nullopt;
    if (fileHeader->bfType != gdi::BFT_BITMAP || *infoSize < kInfoHeaderSize) return std::nullopt;
    BmpFields f;
    f.pixelOffset = fileHeader->bfOffBits;
    f.infoSize = *infoSize;
    f.width = std::int32_t(*width);
    f.height = std::int32_t(*height);
    f.bitCount = *bitCount;
    f.compression = *compression;
    return f;
}

// Copies uncompressed 32-bit rows into the image and classifies their alpha. `rows` holds all
// of them; the caller has checked that the size is allowed.
bool readDirect32(ByteView rows, const BmpFields& f, cImage32& cHost) {
    const std::int64_t height = std::abs(std::int64_t(f.height));
    const std::int64_t width = f.width;
    if (!cHost.InitializeDIB(int(width), int(height))) return false;

    const std::size_t rowBytes = std::size_t(width) * 4;
    const std::uint8_t* first = rows.data();
    std::uint8_t* bits = cHost.BitsPointer();
    if (f.height > 0) {
        // Both are bottom-up: one block.
        std::memcpy(bits, first, rowBytes * std::size_t(height));
    } else {
        for (std::int64_t r = 0; r < height; ++r) {
            std::memcpy(bits + std::size_t(r) * rowBytes,
                        first + std::size_t(height - 1 - r) * rowBytes, rowBytes);
        }
    }

    std::int32_t kind = AlphaNone;
    std::int32_t type = itBlank;
    ValidateAlphaChannel(OverlayDIBBits(cHost), true, kind, type);
    cHost.Alpha(kind);
    cHost.SetImageType(type);
    return true;
}

}  // namespace

bool cBmpCodec::LoadStream(std::span<const std::uint8_t> inStream, cImage32& cHost,
                           std::int64_t streamOffset, std::int64_t streamLength) {
    if (streamOffset < 0 || streamLength < 0) return false;
    const auto slice =
        ByteReader(inStream, std::uint64_t(streamOffset)).take(std::uint64_t(streamLength));
    if (!slice) return false;

    int bitCountRead = 0;
    // A header cut short, or one of another layout (OS/2), is left to the picture loader,
    // which knows every header and refuses what is cut short.
    if (const std::optional<BmpFields> fields = readFields(*slice)) {
        const BmpFields& f = *fields;
        bitCountRead = f.bitCount;
        if (f.width < 1 || f.height == 0) return false;
        // Larger pictures are refused whatever their depth; this also keeps the sizes
        // below far from overflowing.
        const std::int64_t rows = std::abs(std::int64_t(f.height));
        if (!gdi::PictureSizeAllowed(f.width, rows)) return false;

        if (f.bitCount == 32 && f.compression == gdi::BI_RGB) {
            const std::int64_t rowBytes = std::int64_t(f.width) * 4;
            const auto pixels =
                ByteReader(*slice, f.pixelOffset).take(std::uint64_t(rowBytes * rows));
            if (pixels) return readDirect32(*pixels, f, cHost);
        }
    }

    const auto picture = PictureFromBytes(inStream, streamOffset, streamLength);
    if (!picture) return false;
    return ConvertstdPicTo32bpp(picture.get(), 0, cHost, bitCountRead);
}

bool cBmpCodec::SaveAsBMP(cImage32& cHost, std::string_view FileName,
                          std::vector<std::uint8_t>& outStream, bool Keep32bppFormat,
                          std::int32_t TransparentFillColor) {
    if (!cHost.Handle()) return false;

    // Classified only: the pixels stay as they are.
    std::int32_t kind = AlphaNone;
    std::int32_t type = itBlank;
    ValidateAlphaChannel(OverlayDIBBits(cHost), false, kind, type);

    const int width = cHost.Width();
    const int height = cHost.Height();
    const bool as32 = kind != AlphaNone && Keep32bppFormat;
    const std::uint8_t bitCount = as32 ? 32 : 24;
    const std::int64_t pixelBytes = ScanlineWidth(bitCount, width) * height;

    std::vector<std::uint8_t> file(std::size_t(kFileHeaderSize + kInfoHeaderSize + pixelBytes));
    std::uint8_t* rows = file.data() + kFileHeaderSize + kInfoHeaderSize;
    if (as32) {
        // The image's own rows: 32 bits, bottom-up, premultiplied.
        std::memcpy(rows, cHost.BitsPointer(), std::size_t(pixelBytes));
    } else {
        ByteArray rows24;
        const bool ok =
            kind == AlphaNone
                ? cHost.GetDIBbits(rows24, true, true, false, true, true, 0, 0, 0, 0, true)
                : FlattenOnColor(cHost, TransparentFillColor, rows24, true);
        if (!ok || std::int64_t(rows24.size()) != pixelBytes) return false;
        std::memcpy(rows, rows24.data(), std::size_t(pixelBytes));
    }

    gdi::BITMAPFILEHEADER fileHeader;
    fileHeader.bfType = gdi::BFT_BITMAP;
    fileHeader.bfSize = std::uint32_t(file.size());
    fileHeader.bfOffBits = kFileHeaderSize + kInfoHeaderSize;
    gdi::BITMAPINFOHEADER info;
    info.biSize = kInfoHeaderSize;
    info.biWidth = width;
    info.biHeight = height;  // bottom-up rows
    info.biPlanes = 1;
    info.biBitCount = bitCount;
    info.biCompression = gdi::BI_RGB;
    info.biSizeImage = std::uint32_t(pixelBytes);
    std::memcpy(file.data(), &fileHeader, kFileHeaderSize);
    std::memcpy(file.data() + kFileHeaderSize, &info, kInfoHeaderSize);

    if (FileName.empty()) {
        outStream = std::move(file);
        return true;
    }
    return kernel::ReplaceFileContents(FileName, file) != 0;
}

}  // namespace zx::imaging
