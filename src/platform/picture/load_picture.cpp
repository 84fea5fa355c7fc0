// Choosing a decoder by the file's signature, and the DIB sections the decoders fill.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/objects.h"
#include "platform/picture/decoders.h"
#include "platform/picture/icon_file.h"
#include "platform/picture/picture.h"

namespace zx::picture {

namespace detail {

BitmapGuard::~BitmapGuard() {
    if (bitmap_) gdi::DeleteObject(bitmap_);
}

gdi::HBITMAP createDib(std::int64_t width, std::int64_t height, int bitsPixel,
                       const gdi::RGBQUAD* colors, int colorCount, std::uint8_t** bits) {
    *bits = nullptr;
    if (!gdi::PictureSizeAllowed(width, height)) return 0;
    // A header followed by a full table, for the depths that have one.
    struct Info {
        gdi::BITMAPINFOHEADER header;
        gdi::RGBQUAD colors[256];
    } info{};
    info.header.biWidth = gdi::LONG(width);
    info.header.biHeight = gdi::LONG(height);
    info.header.biBitCount = gdi::WORD(bitsPixel);
    if (bitsPixel <= 8) {
        const int full = 1 << bitsPixel;
        info.header.biClrUsed = gdi::DWORD(full);
        std::copy_n(colors, std::clamp(colorCount, 0, full), info.colors);
    }
    void* memory = nullptr;
    const gdi::HBITMAP bitmap = gdi::CreateDIBSection(
        0, reinterpret_cast<const gdi::BITMAPINFO*>(&info), gdi::DIB_RGB_COLORS, &memory, 0, 0);
    *bits = static_cast<std::uint8_t*>(memory);
    return bitmap;
}

}  // namespace detail

namespace {

bool startsWith(std::span<const std::uint8_t> bytes, std::initializer_list<std::uint8_t> prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

// "GIF87a" or "GIF89a", letters in either case: the program rebuilds GIFs from its own copy
// of the header and keeps the signature as the file wrote it.
bool isGif(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 6) return false;
    char sig[6];
    for (int i = 0; i < 6; ++i)
        sig[i] = char(std::toupper(bytes[std::size_t(i)]));
    return std::memcmp(sig, "GIF87A", 6) == 0 || std::memcmp(sig, "GIF89A", 6) == 0;
}

// An icon or cursor directory: reserved 0, type 1 or 2, at least one entry.
bool isIconFile(std::span<const std::uint8_t> bytes) {
    return bytes.size() >= 6 && bytes[0] == 0 && bytes[1] == 0 &&
           (bytes[2] == 1 || bytes[2] == 2) && bytes[3] == 0 && (bytes[4] != 0 || bytes[5] != 0);
}

}  // namespace

namespace detail {

std::unique_ptr<Picture> bitmapPicture(gdi::HBITMAP bitmap) {
    if (!bitmap) return nullptr;
    BitmapGuard guard(bitmap);
    auto picture = CreatePictureIndirect(PICTYPE_BITMAP, bitmap, true);
    if (picture) guard.release();
    return picture;
}

std::unique_ptr<Picture> iconPicture(gdi::HICON icon) {
    if (!icon) return nullptr;
    auto picture = CreatePictureIndirect(PICTYPE_ICON, icon, true);
    if (!picture) gdi::DestroyIcon(icon);
    return picture;
}

}  // namespace detail

std::unique_ptr<Picture> LoadPicture(std::span<const std::uint8_t> bytes) {
    if (isIconFile(bytes))
        return detail::iconPicture(
            CreateIconFromFileBytes(bytes, gdi::SYSTEM_ICON_SIZE, gdi::SYSTEM_ICON_SIZE));
    gdi::HBITMAP bitmap = 0;
    if (startsWith(bytes, {0xFF, 0xD8}))
        bitmap = detail::decodeJpeg(bytes);
    else if (isGif(bytes))
        bitmap = detail::decodeGif(bytes);
    else if (startsWith(bytes, {'B', 'M'}))
        bitmap = detail::decodeBmp(bytes);
    // Placeable and plain metafiles and enhanced metafiles have no reader on this platform; nor
    // has anything else.
    return detail::bitmapPicture(bitmap);
}

}  // namespace zx::picture
