// Loading an image object from a file, from a slice of a byte array, or again from the source
// bytes it holds: one chain offers the data to the readers in a fixed order.
#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "imaging/bindings/gdip_binding.h"
#include "imaging/formats/bmp_codec.h"
#include "imaging/formats/gif_codec.h"
#include "imaging/formats/icon_reader.h"
#include "imaging/formats/png_reader.h"
#include "imaging/formats/tga_reader.h"
#include "imaging/image/image.h"
#include "imaging/io/file_helpers.h"
#include "platform/application_title.h"
#include "platform/kernel/files.h"
#include "platform/kernel/message_box.h"

namespace zx::imaging {

namespace k = zx::kernel;

namespace {

// Files at or below this size are not worth the readers' time: no format the chain reads fits
// a useful picture into them.
constexpr std::int64_t kSmallestFileRefused = 56;
// Slices shorter than this hold no header of any format read here.
constexpr std::int64_t kShortestSlice = 20;

// `count` bytes from the start of the file; nothing unless every one of them came back.
std::optional<std::vector<std::uint8_t>> ReadFromStart(k::HANDLE file, std::int64_t count) {
    if (count < 0 || count > cImage32::kMaxSourceBytes) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    if (!ReadFileAt(file, 0, bytes.data(), bytes.size())) return std::nullopt;
    return bytes;
}

// The ICO and CUR reader wants 32-bit offsets; a slice within the chain's limits always fits.
std::int32_t AsOffset(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, 0, INT32_MAX));
}

}  // namespace

bool cImage32::LoadFromSource(k::HANDLE fileHandle, std::string_view FileName,
                              std::span<const std::uint8_t> inStream, std::int32_t iconCx,
                              std::int32_t iconCy, std::int64_t streamStart,
                              std::int64_t streamLength, bool SaveFormat,
                              std::int32_t iconBitDepth) {
    DestroyDIB();
    iconCx = std::max(iconCx, 0);
    iconCy = std::max(iconCy, 0);
    if (iconBitDepth < 0 || iconBitDepth > 32) iconBitDepth = 32;

    std::span<const std::uint8_t> data = inStream;
    std::vector<std::uint8_t> fileBytes;
    bool recognised = false;
    std::string pngError;
    {
        cPngReader png;
        recognised = fileHandle ? png.LoadFile(fileHandle, FileName, *this, gdiToken_)
                                : png.LoadStream(data, *this, AsOffset(streamStart),
                                                 AsOffset(streamLength), gdiToken_);
        pngError = png.ErrorDescription();
    }
    // The one message of the chain: the PNG decoder trapped an error the user should hear of.
    if (!pngError.empty()) k::MessageBox(0, pngError, platform::kApplicationTitle, k::MB_OK);

    if (!recognised) {
        if (fileHandle) {
            const auto size = FileSize(fileHandle);
            if (!size) return false;
            auto bytes = ReadFromStart(fileHandle, *size);
            if (!bytes) return false;  // a short read would hand the readers a cut picture
            fileBytes = std::move(*bytes);
            data = fileBytes;
            streamStart = 0;
            streamLength = std::int64_t(fileBytes.size());
        }
        recognised = cGifCodec().LoadStream(data, *this, streamStart, streamLength);
        if (!recognised) {
            recognised = cIconReader().LoadStream(data, iconCx, iconCy, this, AsOffset(streamStart),
                                                  AsOffset(streamLength), iconBitDepth, gdiToken_);
        }
        if (!recognised)
            recognised = cBmpCodec().LoadStream(data, *this, streamStart, streamLength);
    }

    std::optional<std::vector<std::uint8_t>> gdiplusEncoding;
    if (!Handle()) {
        if (isGDIplusEnabled()) {
            cGdipBinding gdip;
            const auto whole = FileName.empty() ? data : std::span<const std::uint8_t>();
            if (gdip.LoadPictureGDIplus(FileName, whole, *this, gdiToken_) && Handle()) {
                if (SaveFormat) {
                    // Kept in the object, never written back into the caller's bytes.
                    std::vector<std::uint8_t> encoded;
                    if (gdip.SaveToPNG({}, &encoded, *this, gdiToken_))
                        gdiplusEncoding = std::move(encoded);
                }
                imageType_ = itPNG;
                recognised = true;
            }
        }
        // Targa has no signature, so it goes last and only for data nobody else claimed.
        if (!recognised) cTgaReader().LoadStream(data, *this, streamStart, streamLength);
        if (!Handle()) return false;
    }

    if (SaveFormat) {
        if (gdiplusEncoding) {
            sourceBytes_ = std::move(*gdiplusEncoding);
        } else if (!data.empty() || !fileHandle) {
            // The whole array, not only the slice: a slice may be an entry of a larger file.
            sourceBytes_.assign(data.begin(), data.end());
        } else {
            // A PNG decoded straight from the file: its bytes were never read into memory.
            std::int64_t count = streamLength;
            if (count == 0) count = FileSize(fileHandle).value_or(0);
            if (auto bytes = ReadFromStart(fileHandle, count)) sourceBytes_ = std::move(*bytes);
        }
    }
    return true;
}

bool cImage32::LoadPicture_File(std::string_view FileName, std::int32_t iconCx, std::int32_t iconCy,
                                bool SaveFormat, std::int32_t iconBitDepth) {
    const k::HANDLE file = OpenFileHandle(FileName, true, (flags_ & capNTFamily) != 0);
    if (file == k::INVALID_HANDLE_VALUE || file == 0) return false;
    bool loaded = false;
    try {
        const auto size = FileSize(file);
        if (size && *size > kSmallestFileRefused && *size <= kMaxSourceBytes) {
            loaded =
                LoadFromSource(file, FileName, {}, iconCx, iconCy, 0, 0, SaveFormat, iconBitDepth);
        }
    } catch (...) {
        // A file is only ever offered; whatever a reader ran into, the answer is "not loaded".
        loaded = Handle() != 0;
    }
    k::CloseHandle(file);
    return loaded;
}

bool cImage32::LoadPicture_Stream(std::span<const std::uint8_t> inStream, std::int32_t iconCx,
                                  std::int32_t iconCy, std::int32_t streamStart,
                                  std::int32_t streamLength, bool SaveFormat,
                                  std::int32_t iconBitDepth) {
    if (inStream.empty()) return false;
    const std::int64_t size = std::int64_t(inStream.size());
    std::int64_t start = std::max<std::int64_t>(streamStart, 0);
    std::int64_t length = streamLength == 0 ? size - start : std::int64_t(streamLength);
    if (length < kShortestSlice) return false;
    if (start + length > size) return false;
    return LoadFromSource(0, {}, inStream, iconCx, iconCy, start, length, SaveFormat, iconBitDepth);
}

bool cImage32::LoadPicture_FromOrignalFormat(std::int32_t iconCx, std::int32_t iconCy,
                                             std::int32_t iconBitDepth) {
    if (sourceBytes_.empty()) return false;
    // The load drops the held bytes first, so it works on its own copy.
    const std::vector<std::uint8_t> copy = sourceBytes_;
    return LoadPicture_Stream(copy, iconCx, iconCy, 0, 0, true, iconBitDepth);
}

std::int32_t cImage32::SourceIconSizes(std::vector<std::array<std::int32_t, 4>>& sizeArray) const {
    if (!Handle()) return 0;
    switch (imageType_) {
        case itIconMasked:
        case itCursorMasked:
        case itIconAlpha:
        case itIconPNG:
        case itCursorAlpha:
            break;
        default:
            return 0;
    }
    if (sourceBytes_.empty()) {
        sizeArray.assign(1, {width_, height_, 32, -1});
        return 1;
    }
    cIconReader reader;
    if (!reader.LoadStream(sourceBytes_, 32, 32, nullptr, 0,
                           AsOffset(std::int64_t(sourceBytes_.size())), 32, 0))
        return 0;
    const std::int32_t count = reader.IconCount();
    sizeArray.assign(std::size_t(std::max(count, 0)), {});
    for (std::int32_t i = 1; i <= count; ++i) {
        const std::int32_t depth = reader.bitDepth(i);
        std::int32_t colours;
        switch (depth) {
            case 1:
                colours = 2;
                break;
            case 2:
                colours = 4;
                break;
            case 4:
                colours = 16;
                break;
            case 8:
                colours = 256;
                break;
            default:
                colours = depth < 24 ? 0xFFFF00 : depth == 24 ? std::int32_t(0xFF000000u) : -1;
        }
        sizeArray[std::size_t(i - 1)] = {reader.Width(i), reader.Height(i), depth, colours};
    }
    return count;
}

}  // namespace zx::imaging
