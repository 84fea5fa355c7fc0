// Icons and cursors: the icon owns copies of its bitmaps, so the caller's bitmaps and those
// handed out by GetIconInfo live independently of it.
#include "platform/gdi/icon.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <numeric>
#include <vector>

#include "platform/gdi/dc.h"
#include "platform/gdi/icon_draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/pixel_rows.h"

namespace zx::gdi {

using namespace detail;

namespace {

// A device bitmap with the same pixels, depth and colour table.
HBITMAP copyBitmap(const Bitmap& source) {
    // Copies the pixel bytes and the colour table into a new device bitmap. It returns 0 when the
    // bitmap cannot be made, and each caller treats that as failure.
    auto copy = makeBitmap(source.width, source.height, source.bitsPixel, source.topDown);
    if (!copy) return 0;
    std::memcpy(copy->bits, source.bits, source.byteSize());
    copy->colors = source.colors;
    return add(std::move(copy));
}

// The straight-alpha blend of one colour channel, rounded.
inline std::uint32_t mix(std::uint32_t s, std::uint32_t d, std::uint32_t a) {
    // Adding 127 before dividing rounds to the nearest value. For example, s = 255, d = 0, a = 128
    // gives (32640 + 127) / 255 = 128.
    return (s * a + d * (255 - a) + 127) / 255;
}

// Blending is chosen only for a 32-bit colour bitmap with at least one nonzero alpha byte. A
// colour bitmap whose alpha bytes are all zero is drawn through its mask.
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

namespace detail {

// Returns before setting mask_ when a handle no longer names a bitmap. Without a colour bitmap,
// the mask holds the AND half on top and the XOR half below it, so the height is half the mask's
// and XOR rows start at height_.
IconRows::IconRows(const Icon& icon) {
    const Bitmap* mask = findBitmap(icon.mask);
    const Bitmap* color = icon.color ? findBitmap(icon.color) : nullptr;
    if (!mask || (icon.color && !color)) return;
    mask_ = mask;
    color_ = color;
    width_ = color ? color->width : mask->width;
    height_ = color ? color->height : mask->height / 2;
    xorTop_ = color ? 0 : height_;
    blend_ = color && anyAlpha(*color);
}

// Only one row is kept, so drawing the same icon row for several runs loads it once. The mask row
// is loaded only when not blending, because blending uses the colour's alpha alone.
void IconRows::load(LONG y) {
    if (y == loaded_) return;
    const auto n = std::size_t(width_);
    colorRow_.resize(n);
    if (color_)
        loadRow(*color_, y, 0, width_, colorRow_.data(), 0);
    else
        loadRow(*mask_, xorTop_ + y, 0, width_, colorRow_.data(), 0);
    if (!blend_) {
        maskRow_.resize(n);
        loadRow(*mask_, y, 0, width_, maskRow_.data(), 0);
    }
    loaded_ = y;
}

// columns[i] is the icon column for target[i]. The target holds count surface pixels, which are
// changed in place.
void IconRows::draw(LONG y, const LONG* columns, LONG count, std::uint32_t* target) {
    load(y);
    const std::uint32_t* color = colorRow_.data();
    if (blend_) {
        for (LONG i = 0; i < count; ++i) {
            const std::uint32_t s = color[columns[i]], d = target[i];
            const std::uint32_t a = s >> 24;
            // Combines the two alphas as over-compositing does. With a = 128 over an opaque
            // target: 128 + (255 * 127 + 127) / 255 = 128 + 127 = 255.
            const std::uint32_t outAlpha = a + ((d >> 24) * (255 - a) + 127) / 255;
            target[i] = mix(s & 0xFF, d & 0xFF, a) |
                        (mix((s >> 8) & 0xFF, (d >> 8) & 0xFF, a) << 8) |
                        (mix((s >> 16) & 0xFF, (d >> 16) & 0xFF, a) << 16) | (outAlpha << 24);
        }
        return;
    }
    const std::uint32_t* mask = maskRow_.data();
    for (LONG i = 0; i < count; ++i) {
        const LONG c = columns[i];
        // AND with the mask, then XOR with the colour. A white mask with a black colour leaves the
        // target unchanged, and a black mask puts the colour in. The alpha byte is cleared.
        target[i] = ((target[i] & mask[c]) ^ color[c]) & 0x00FFFFFF;
    }
}

}  // namespace detail

// A colour icon needs a mask at least as large as its colour bitmap. A monochrome icon needs an
// even mask height because it stacks two halves.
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

// Hands out fresh copies that the caller owns. If the colour copy fails, the mask copy is deleted
// so that nothing is left behind.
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
    IconRows pixels(*icon);
    if (!pixels.valid()) return false;

    // The right and bottom edges are summed in 64 bits, so an x or y near the LONG limit cannot
    // overflow.
    const RECT area =
        clampedRect(x, y, std::int64_t(x) + pixels.width(), std::int64_t(y) + pixels.height());
    std::vector<LONG> columns;
    std::vector<std::uint32_t> target;
    for (const RECT& r : drawableRects(*dc, *surface, area)) {
        const LONG count = r.right - r.left;
        columns.resize(std::size_t(count));
        // Maps surface columns to icon columns. With x = 10 and r.left = 12, the columns start at
        // 2.
        std::iota(columns.begin(), columns.end(), r.left - x);
        target.resize(std::size_t(count));
        // Each row is read from the surface, combined with the icon row at row - y, and written
        // back.
        for (LONG row = r.top; row < r.bottom; ++row) {
            loadRow(*surface, row, r.left, count, target.data(), 0);
            pixels.draw(row - y, columns.data(), count, target.data());
            storeRow(*surface, row, r.left, count, target.data());
        }
    }
    return true;
}

BOOL DestroyIcon(HICON icon) {
    // Checks that the handle is an icon, so removeObject is never applied to some other kind of
    // object.
    if (!findIcon(icon)) return false;
    return removeObject(icon);
}

}  // namespace zx::gdi
