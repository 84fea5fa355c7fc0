// Icons and cursors: the icon owns copies of its bitmaps, so the caller's bitmaps and those
// handed out by GetIconInfo live independently of it.
#include "platform/gdi/icon.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/pixel_rows.h"

namespace zx::gdi {

using namespace detail;

namespace {

// A device bitmap with the same pixels, depth and colour table.
HBITMAP copyBitmap(const Bitmap& source) {
    auto copy = makeBitmap(source.width, source.height, source.bitsPixel, source.topDown);
    if (!copy) return 0;
    std::memcpy(copy->bits, source.bits, source.byteSize());
    copy->colors = source.colors;
    return add(std::move(copy));
}

// The straight-alpha blend of one colour channel, rounded.
inline std::uint32_t mix(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    return (s * a + d * (255 - a) + 127) / 255;
}

bool anyAlpha(const Bitmap& color) {
    if (color.bitsPixel != 32) return false;
    for (LONG y = 0; y < color.height; ++y) {
        const std::uint32_t* row = pixels32(color, y);
        for (LONG x = 0; x < color.width; ++x)
            if (row[x] >> 24) return true;
    }
    return false;
}

}  // namespace

HICON CreateIconIndirect(const ICONINFO* info) {
    if (!info) return 0;
    const Bitmap* mask = findBitmap(info->hbmMask);
    if (!mask) return 0;
    const Bitmap* color = info->hbmColor ? findBitmap(info->hbmColor) : nullptr;
    if (info->hbmColor && !color) return 0;
    if (color ? (mask->width < color->width || mask->height < color->height)
              : (mask->height % 2 != 0))
        return 0;

    auto icon = std::make_unique<Icon>();
    icon->isIcon = info->fIcon != 0;
    icon->xHotspot = info->xHotspot;
    icon->yHotspot = info->yHotspot;
    icon->mask = copyBitmap(*mask);
    if (!icon->mask) return 0;
    if (color) {
        icon->color = copyBitmap(*color);
        if (!icon->color) return 0;  // the icon's destructor deletes the mask copy
    }
    return add(std::move(icon));
}

BOOL GetIconInfo(HICON handle, ICONINFO* info) {
    const Icon* icon = findIcon(handle);
    if (!icon || !info) return false;
    const Bitmap* mask = findBitmap(icon->mask);
    const Bitmap* color = icon->color ? findBitmap(icon->color) : nullptr;
    if (!mask) return false;
    const HBITMAP maskCopy = copyBitmap(*mask);
    if (!maskCopy) return false;
    HBITMAP colorCopy = 0;
    if (color && !(colorCopy = copyBitmap(*color))) {
        DeleteObject(maskCopy);
        return false;
    }
    info->fIcon = icon->isIcon;
    info->xHotspot = icon->xHotspot;
    info->yHotspot = icon->yHotspot;
    info->hbmMask = maskCopy;
    info->hbmColor = colorCopy;
    return true;
}

BOOL DrawIcon(HDC handle, int x, int y, HICON iconHandle) {
    const DC* dc = findDC(handle);
    const Icon* icon = findIcon(iconHandle);
    Bitmap* surface = dc ? surfaceOf(*dc) : nullptr;
    if (!surface || !icon) return false;
    const Bitmap* mask = findBitmap(icon->mask);
    const Bitmap* color = icon->color ? findBitmap(icon->color) : nullptr;
    if (!mask) return false;

    const LONG width = color ? color->width : mask->width;
    const LONG height = color ? color->height : mask->height / 2;
    // The XOR picture of a monochrome icon is the lower half of its mask.
    const LONG xorTop = color ? 0 : height;
    const bool blend = color && anyAlpha(*color);

    const RECT area{LONG(std::clamp<std::int64_t>(x, 0, surface->width)),
                    LONG(std::clamp<std::int64_t>(y, 0, surface->height)),
                    LONG(std::clamp<std::int64_t>(std::int64_t(x) + width, 0, surface->width)),
                    LONG(std::clamp<std::int64_t>(std::int64_t(y) + height, 0, surface->height))};
    const auto n = static_cast<std::size_t>(width);
    std::vector<std::uint32_t> maskRow(n), colorRow(n), target(n);
    for (const RECT& r : drawableRects(*dc, *surface, area)) {
        const LONG count = r.right - r.left;
        const LONG srcX = r.left - x;
        for (LONG row = r.top; row < r.bottom; ++row) {
            const LONG srcY = row - y;
            loadRow(*surface, row, r.left, count, target.data(), 0);
            if (color)
                loadRow(*color, srcY, srcX, count, colorRow.data(), 0);
            else
                loadRow(*mask, xorTop + srcY, srcX, count, colorRow.data(), 0);
            if (blend) {
                for (LONG i = 0; i < count; ++i) {
                    const std::uint32_t s = colorRow[std::size_t(i)], d = target[std::size_t(i)];
                    const std::uint32_t a = s >> 24;
                    const std::uint32_t outAlpha = a + ((d >> 24) * (255 - a) + 127) / 255;
                    target[std::size_t(i)] = mix(s & 0xFF, d & 0xFF, a) |
                                             (mix((s >> 8) & 0xFF, (d >> 8) & 0xFF, a) << 8) |
                                             (mix((s >> 16) & 0xFF, (d >> 16) & 0xFF, a) << 16) |
                                             (outAlpha << 24);
                }
            } else {
                loadRow(*mask, srcY, srcX, count, maskRow.data(), 0);
                for (LONG i = 0; i < count; ++i) {
                    const std::size_t k = std::size_t(i);
                    target[k] = ((target[k] & maskRow[k]) ^ colorRow[k]) & 0x00FFFFFF;
                }
            }
            storeRow(*surface, row, r.left, count, target.data());
        }
    }
    return true;
}

BOOL DestroyIcon(HICON icon) {
    if (!findIcon(icon)) return false;
    return removeObject(icon);
}

}  // namespace zx::gdi
