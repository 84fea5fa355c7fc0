// GIF through giflib, record by record: the first image only, as an 8-bit bottom-up DIB section
// the size of the logical screen, its pixels the colour indices of the file. A screen or an image
// larger than gdi::kMaxPicturePixels or gdi::kMaxPictureSide is refused before its memory is
// taken.
//
// The program reads the colour table and the transparent index itself and looks pixels up by
// index, so indices are never remapped: the DIB's table is the file's table padded to 256
// entries with black, which also keeps any index a damaged file uses inside the table.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <vector>

#include <gif_lib.h>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/picture/decoders.h"

namespace zx::picture::detail {

namespace {

struct MemoryInput {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

// giflib only knows the signature in capitals; a file written with a lower-case one is read as
// if it were in capitals.
int readInput(GifFileType* gif, GifByteType* out, int wanted) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    if (wanted <= 0 || in->position >= in->bytes.size()) return 0;
    const std::size_t n = std::min(std::size_t(wanted), in->bytes.size() - in->position);
    std::memcpy(out, in->bytes.data() + in->position, n);
    for (std::size_t i = 0; i < n && in->position + i < 6; ++i)
        out[i] = GifByteType(std::toupper(out[i]));
    in->position += n;
    return int(n);
}

struct GifCloser {
    GifFileType* gif;
    ~GifCloser() {
        int error = 0;
        DGifCloseFile(gif, &error);
    }
};

// Reads records up to the first image descriptor. Gives the transparent index of the last
// graphic control extension seen on the way (-1 for none), or nothing when there is no image or
// the records are damaged.
std::optional<int> skipToFirstImage(GifFileType* gif) {
    int transparent = -1;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) return std::nullopt;
        if (type == IMAGE_DESC_RECORD_TYPE) return transparent;
        if (type != EXTENSION_RECORD_TYPE) return std::nullopt;  // the trailer: no image at all
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) return std::nullopt;
        // The first sub-block of a graphic control extension: packed flags, delay (2 bytes),
        // transparent index. Bit 0 of the flags says whether the index is used.
        if (code == GRAPHICS_EXT_FUNC_CODE && block && block[0] >= 4)
            transparent = (block[1] & 1) ? block[4] : -1;
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return std::nullopt;
    }
}

// Rows of an interlaced image arrive in four passes.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> order;
    order.reserve(std::size_t(height));
    if (!interlaced) {
        for (int r = 0; r < height; ++r)
            order.push_back(r);
        return order;
    }
    static constexpr int kStart[4] = {0, 4, 2, 1};
    static constexpr int kStep[4] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int r = kStart[pass]; r < height; r += kStep[pass])
            order.push_back(r);
    return order;
}

}  // namespace

gdi::HBITMAP decodeGif(std::span<const std::uint8_t> bytes) {
    MemoryInput input{bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, readInput, &error);
    if (!gif) return 0;
    GifCloser closer{gif};
    // The screen is the picture made: one larger than the platform takes is refused before any
    // record is read, and so is an image larger than that below.
    // An empty screen or image is no size to refuse here.
    const auto tooLarge = [](std::int64_t width, std::int64_t height) {
        return width > 0 && height > 0 && !gdi::PictureSizeAllowed(width, height);
    };
    if (tooLarge(gif->SWidth, gif->SHeight)) return 0;

    const std::optional<int> found = skipToFirstImage(gif);
    if (!found) return 0;
    const int transparent = *found;
    if (DGifGetImageDesc(gif) == GIF_ERROR) return 0;
    const GifImageDesc& image = gif->Image;
    const ColorMapObject* map = image.ColorMap ? image.ColorMap : gif->SColorMap;
    if (!map || !map->Colors || map->ColorCount <= 0) return 0;
    if (image.Width < 0 || image.Height < 0 || tooLarge(image.Width, image.Height)) return 0;

    gdi::RGBQUAD colors[256] = {};
    const int colorCount = std::min(map->ColorCount, 256);
    for (int i = 0; i < colorCount; ++i)
        colors[i] = gdi::RGBQUAD{map->Colors[i].Blue, map->Colors[i].Green, map->Colors[i].Red, 0};
    std::uint8_t* bits = nullptr;
    BitmapGuard bitmap(createDib(gif->SWidth, gif->SHeight, 8, colors, 256, &bits));
    if (!bitmap.get()) return 0;

    const int width = gif->SWidth, height = gif->SHeight;
    const std::size_t stride = (std::size_t(width) + 3) & ~std::size_t(3);
    const auto screenRow = [&](int y) { return bits + std::size_t(height - 1 - y) * stride; };
    // What the first image leaves uncovered shows through: transparent where the image says
    // which index is transparent, else the screen's background.
    const int fill = transparent >= 0 ? transparent : gif->SBackGroundColor;
    for (int y = 0; y < height; ++y)
        std::memset(screenRow(y), fill & 0xFF, std::size_t(width));

    // The part of the image that lies on the screen.
    const int left = std::clamp(image.Left, 0, width);
    const int right = std::clamp(image.Left + image.Width, 0, width);
    std::vector<GifPixelType> line(std::size_t(std::max(image.Width, 1)));
    if (image.Width > 0) {
        for (const int r : rowOrder(image.Height, image.Interlace)) {
            if (DGifGetLine(gif, line.data(), image.Width) == GIF_ERROR) return 0;
            const int y = image.Top + r;
            if (y < 0 || y >= height || left >= right) continue;
            std::memcpy(screenRow(y) + left, line.data() + (left - image.Left),
                        std::size_t(right - left));
        }
    }
    return bitmap.release();
}

}  // namespace zx::picture::detail
