// Icons and cursors from the bytes of .ico and .cur files: the directory, the choice of an
// entry for a wished size, and the entry's picture made into an icon handle. DIB pixels are
// read by the picture loader's BMP reader and PNG entries by the shared PNG reader, so an
// icon's pixels follow the same rules as those files.
#include "platform/picture/icon_file.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "platform/byte_reader.h"
#include "platform/byte_view.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/icon_format.h"
#include "platform/gdi/objects.h"
#include "platform/picture/decoders.h"
#include "platform/png_read.h"

namespace zx::picture {

// The icon is built from the drawing stand-in's own objects.
using namespace gdi;
using namespace gdi::detail;

namespace {

using Bytes = platform::ByteView;
using platform::ByteReader;

struct Directory {
    bool isIcon = true;
    std::vector<IconDirEntry> entries;
};

std::optional<Directory> readDirectory(const Bytes& file) {
    ByteReader in(file);
    const auto header = in.read<IconDir>();
    if (!header) return {};
    if (header->idReserved != 0 ||
        (header->idType != ICON_FILE_TYPE && header->idType != CURSOR_FILE_TYPE) ||
        header->idCount == 0)
        return {};
    const auto records = in.take(std::uint64_t(header->idCount) * sizeof(IconDirEntry));
    if (!records) return {};
    Directory dir;
    dir.isIcon = header->idType == ICON_FILE_TYPE;
    dir.entries.resize(header->idCount);
    ByteReader entries(*records);
    for (IconDirEntry& e : dir.entries) {
        const auto entry = entries.read<IconDirEntry>();
        if (!entry) return {};
        e = *entry;
    }
    return dir;
}

int sideOf(BYTE b) {
    return b == 0 ? 256 : b;
}

// The entry's data, if the file holds it.
std::optional<std::span<const std::uint8_t>> dataOf(const Bytes& file, const IconDirEntry& e) {
    const auto data = ByteReader(file, e.dwImageOffset).take(e.dwBytesInRes);
    if (!data) return {};
    return data->bytes();
}

// The depth that ranks an entry: what its data says it is, 0 when it cannot say.
int depthOf(const Bytes& file, const IconDirEntry& e) {
    const auto data = dataOf(file, e);
    if (!data) return 0;
    if (platform::detail::isPng(*data)) return 32;
    return ByteReader(*data, offsetof(BITMAPINFOHEADER, biBitCount)).le16().value_or(0);
}

int lookup(const Bytes& file, const Directory& dir, int cx, int cy) {
    if (cx < 0 || cy < 0) return -1;
    if (cx == 0) cx = SYSTEM_ICON_SIZE;
    if (cy == 0) cy = SYSTEM_ICON_SIZE;
    struct Rank {
        bool smaller;
        int distance;
        int depth;
        bool operator<(const Rank& o) const {
            if (smaller != o.smaller) return !smaller;
            if (distance != o.distance) return distance < o.distance;
            return depth > o.depth;
        }
    };
    int best = -1;
    Rank bestRank{};
    for (std::size_t i = 0; i < dir.entries.size(); ++i) {
        const IconDirEntry& e = dir.entries[i];
        const int w = sideOf(e.bWidth), h = sideOf(e.bHeight);
        const Rank rank{w < cx || h < cy, std::abs(w - cx) + std::abs(h - cy), depthOf(file, e)};
        if (best < 0 || rank < bestRank) {
            best = int(i);
            bestRank = rank;
        }
    }
    return best;
}

std::uint64_t rowBytes(std::int64_t width, int bits) {
    return ((std::uint64_t(width) * unsigned(bits) + 31) / 32) * 4;
}

// A 1-bit bitmap for a mask: 0 black (show the colour), 1 white (keep the screen).
std::unique_ptr<Bitmap> makeMask(LONG width, LONG height) {
    auto mask = makeBitmap(width, height, 1, false);
    if (mask) mask->colors[1] = RGBQUAD{255, 255, 255, 0};
    return mask;
}

// Fills the icon's bitmaps from a DIB entry; false when the entry is broken.
bool readDibEntry(std::span<const std::uint8_t> data, Icon& icon) {
    const auto info = ByteReader(data).read<BITMAPINFOHEADER>();
    if (!info) return false;
    const BITMAPINFOHEADER& header = *info;
    const DWORD headerSize = header.biSize;
    if (!IsInfoHeaderSize(headerSize)) return false;
    // The height counts the XOR picture and the mask; a top-down icon does not exist.
    const std::int64_t width = header.biWidth, height = std::int64_t(header.biHeight) / 2;
    if (!PictureSizeAllowed(width, height)) return false;
    const int bits = header.biBitCount;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32) return false;
    const bool bitFields = header.biCompression == BI_BITFIELDS;
    if (header.biCompression != BI_RGB && !(bitFields && (bits == 16 || bits == 32))) return false;

    const std::uint64_t tableEntries = header.biClrUsed ? header.biClrUsed
                                       : bits <= 8      ? std::uint64_t(1) << bits
                                                        : 0;
    const std::uint64_t pixelOffset =
        std::uint64_t(headerSize) + (bitFields && headerSize == 40 ? 12 : 0) + tableEntries * 4;
    const std::uint64_t xorBytes = rowBytes(width, bits) * std::uint64_t(height);
    const std::uint64_t maskBytes = rowBytes(width, 1) * std::uint64_t(height);
    // Header, colour table and XOR pixels; then the mask.
    const auto picture = ByteReader(data).take(pixelOffset + xorBytes);
    const auto maskData = ByteReader(data, pixelOffset + xorBytes).take(maskBytes);
    if (!picture || !maskData) return false;

    // The header, colour table and XOR pixels as a BMP file of the picture's own height.
    BITMAPFILEHEADER fileHeader;
    fileHeader.bfType = BFT_BITMAP;
    fileHeader.bfOffBits = DWORD(sizeof(BITMAPFILEHEADER) + pixelOffset);
    const std::uint64_t fileSize = sizeof(BITMAPFILEHEADER) + pixelOffset + xorBytes;
    fileHeader.bfSize = DWORD(std::min<std::uint64_t>(fileSize, UINT32_MAX));
    std::vector<std::uint8_t> bmp(static_cast<std::size_t>(fileSize));
    std::memcpy(bmp.data(), &fileHeader, sizeof fileHeader);
    std::memcpy(bmp.data() + sizeof fileHeader, picture->data(), picture->size());
    const auto rows = LONG(height);
    std::memcpy(bmp.data() + sizeof fileHeader + offsetof(BITMAPINFOHEADER, biHeight), &rows,
                sizeof rows);
    icon.color = picture::detail::decodeBmp(bmp);
    if (!icon.color) return false;

    // The mask's rows are bottom-up and padded to 4 bytes, as a bitmap's memory is.
    auto mask = makeMask(LONG(width), rows);
    if (!mask) return false;
    std::memcpy(mask->bits, maskData->data(), maskData->size());
    icon.mask = add(std::move(mask));
    return icon.mask != 0;
}

// Fills the icon's bitmaps from a PNG entry; false when the PNG is refused.
bool readPngEntry(std::span<const std::uint8_t> data, Icon& icon) {
    std::unique_ptr<Bitmap> color;
    const auto result =
        platform::detail::readPngBgra(data, [&color](std::uint32_t width, std::uint32_t height) {
            color = makeBitmap(LONG(width), LONG(height), 32, true);
            return color ? platform::detail::PngRows{color->bits, color->stride}
                         : platform::detail::PngRows{};
        });
    if (result != platform::detail::PngReadResult::Ok) return false;
    auto mask = makeMask(color->width, color->height);
    if (!mask) return false;
    for (LONG y = 0; y < color->height; ++y) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(color->row(y));
        std::uint8_t* maskRow = mask->row(y);
        for (LONG x = 0; x < color->width; ++x)
            if ((pixel[x] >> 24) == 0) {
                pixel[x] = 0;
                maskRow[x / 8] |= std::uint8_t(0x80 >> (x % 8));
            }
    }
    icon.color = add(std::move(color));
    icon.mask = add(std::move(mask));
    return icon.color && icon.mask;
}

}  // namespace

int LookupIconEntryFromFileBytes(std::span<const std::uint8_t> bytes, int cxDesired,
                                 int cyDesired) {
    const Bytes file(bytes);
    const auto dir = readDirectory(file);
    return dir ? lookup(file, *dir, cxDesired, cyDesired) : -1;
}

HICON CreateIconFromFileBytes(std::span<const std::uint8_t> bytes, int cxDesired, int cyDesired) {
    const Bytes file(bytes);
    const auto dir = readDirectory(file);
    if (!dir) return 0;
    const int chosen = lookup(file, *dir, cxDesired, cyDesired);
    if (chosen < 0) return 0;
    const IconDirEntry& entry = dir->entries[std::size_t(chosen)];
    const auto data = dataOf(file, entry);
    if (!data) return 0;

    // The icon owns its bitmaps from the moment they exist: a failure part way deletes them.
    auto icon = std::make_unique<Icon>();
    icon->isIcon = dir->isIcon;
    const bool read =
        platform::detail::isPng(*data) ? readPngEntry(*data, *icon) : readDibEntry(*data, *icon);
    if (!read) return 0;
    const Bitmap* color = findBitmap(icon->color);
    if (icon->isIcon) {
        icon->xHotspot = DWORD(color->width / 2);
        icon->yHotspot = DWORD(color->height / 2);
    } else {
        icon->xHotspot = entry.wPlanes;
        icon->yHotspot = entry.wBitCount;
    }
    return add(std::move(icon));
}

}  // namespace zx::picture
