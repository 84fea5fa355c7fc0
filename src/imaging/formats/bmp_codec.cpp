// The BMP reader (32-bit uncompressed data itself, everything else through the picture loader)
// and the BMP writer.
#include "imaging/formats/bmp_codec.h"

#include <bit>
#include <cstdlib>
#include <cstring>

#include "imaging/image/alpha_channel.h"
#include "imaging/image/byte_array.h"
#include "imaging/formats/flatten.h"
#include "imaging/image/image.h"
#include "imaging/image/scanline.h"
#include "platform/kernel/files.h"

namespace zx::imaging {
namespace {

constexpr std::uint16_t kBmpSignature = 0x4D42;  // "BM"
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

std::uint16_t readU16(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint16_t(b[at] | b[at + 1] << 8);
}
std::uint32_t readU32(std::span<const std::uint8_t> b, std::size_t at) {
    return std::uint32_t(b[at]) | std::uint32_t(b[at + 1]) << 8 | std::uint32_t(b[at + 2]) << 16 |
           std::uint32_t(b[at + 3]) << 24;
}

// The slice [offset, offset + length) of `bytes`, or nothing when it does not lie inside.
bool sliceOf(std::span<const std::uint8_t> bytes, std::int64_t offset, std::int64_t length,
             std::span<const std::uint8_t>& slice) {
    if (offset < 0 || length < 0) return false;
    if (offset > std::int64_t(bytes.size()) || length > std::int64_t(bytes.size()) - offset)
        return false;
    slice = bytes.subspan(std::size_t(offset), std::size_t(length));
    return true;
}

// Copies uncompressed 32-bit rows into the image and classifies their alpha. The caller has
// checked that all rows lie inside `slice` and that the size is allowed.
bool readDirect32(std::span<const std::uint8_t> slice, const BmpFields& f, cImage32& cHost) {
    const std::int64_t height = std::abs(std::int64_t(f.height));
    const std::int64_t width = f.width;
    if (!cHost.InitializeDIB(int(width), int(height))) return false;

    const std::size_t rowBytes = std::size_t(width) * 4;
    const std::uint8_t* first = slice.data() + f.pixelOffset;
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
    std::span<const std::uint8_t> slice;
    if (!sliceOf(inStream, streamOffset, streamLength, slice)) return false;

    int bitCountRead = 0;
    if (slice.size() >= 2 && readU16(slice, 0) == kBmpSignature) {
        // A header cut short, or one of another layout (OS/2), is left to the picture loader,
        // which knows every header and refuses what is cut short.
        if (slice.size() >= kFieldsEnd && readU32(slice, 14) >= kInfoHeaderSize) {
            BmpFields f;
            f.pixelOffset = readU32(slice, 10);
            f.infoSize = readU32(slice, 14);
            f.width = std::int32_t(readU32(slice, 18));
            f.height = std::int32_t(readU32(slice, 22));
            f.bitCount = readU16(slice, 28);
            f.compression = readU32(slice, 30);
            bitCountRead = f.bitCount;
            if (f.width < 1 || f.height == 0) return false;
            // Larger pictures are refused whatever their depth; this also keeps the sizes
            // below far from overflowing.
            const std::int64_t rows = std::abs(std::int64_t(f.height));
            if (f.width > kMaxImageSide || rows > kMaxImageSide ||
                std::int64_t(f.width) * rows > kMaxImagePixels) {
                return false;
            }

            if (f.bitCount == 32 && f.compression == gdi::BI_RGB) {
                const std::int64_t rowBytes = std::int64_t(f.width) * 4;
                const std::int64_t needed = std::int64_t(f.pixelOffset) + rowBytes * rows;
                if (needed <= std::int64_t(slice.size())) return readDirect32(slice, f, cHost);
            }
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
    fileHeader.bfType = kBmpSignature;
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
