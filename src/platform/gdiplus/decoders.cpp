// Loading pictures from bytes or files: the format is recognised from the first bytes.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <new>

#include "platform/gdiplus/codecs.h"

namespace zx::gdiplus {

namespace {

// Files above this are refused before they are read; no picture this program opens comes
// near it.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t(1) << 30;

bool startsWith(std::span<const BYTE> bytes, std::string_view prefix) {
    return bytes.size() >= prefix.size() &&
           std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

GpStatus decode(std::span<const BYTE> bytes, GpImage** image) {
    std::unique_ptr<detail::Image> decoded;
    GpStatus status = UnknownImageFormat;
    if (startsWith(bytes, std::string_view("\x89PNG\r\n\x1a\n", 8)))
        status = detail::decodePng(bytes, &decoded);
    else if (startsWith(bytes, "\xFF\xD8\xFF"))
        status = detail::decodeJpeg(bytes, &decoded);
    else if (startsWith(bytes, "GIF87a") || startsWith(bytes, "GIF89a") || startsWith(bytes, "BM"))
        status = detail::decodeWithPictureService(bytes, &decoded);
    if (status != Ok) return status;
    try {
        *image = detail::track(std::move(decoded));
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    return Ok;
}

}  // namespace

GpStatus GdipLoadImageFromStream(std::span<const BYTE> stream, GpImage** image) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    if (!image) return InvalidParameter;
    *image = nullptr;
    return decode(stream, image);
}

GpStatus GdipLoadImageFromFile(const char* filename, GpImage** image) {
    if (!detail::sessionOpen()) return GdiplusNotInitialized;
    if (!image || !filename) return InvalidParameter;
    *image = nullptr;
    std::vector<BYTE> bytes;
    try {
        std::error_code error;
        const std::filesystem::path path(filename);
        if (!std::filesystem::is_regular_file(path, error)) return FileNotFound;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (error) return Win32Error;
        if (size > kMaxFileBytes) return OutOfMemory;
        bytes.resize(std::size_t(size));
    } catch (const std::bad_alloc&) {
        return OutOfMemory;
    }
    std::FILE* file = std::fopen(filename, "rb");
    if (!file) return errno == ENOENT ? FileNotFound : Win32Error;
    const std::size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    // The file may have shrunk since its size was taken; decode what is there.
    bytes.resize(got);
    return decode(bytes, image);
}

}  // namespace zx::gdiplus
