/*
 * Turns window-table appearance into Qt objects. RegionFromHrgn reads a region's rectangle list
 * into a QRegion. ImageFromIcon rebuilds an icon's bitmaps as an ARGB image, which iconCursor
 * wraps with the hot spot. CursorForPointer maps MousePointer codes to Qt's stock cursors and
 * sends vbCustom down that icon path.
 */
#include "platform/qt/window_looks.h"

#include <QImage>
#include <QPixmap>
#include <cstdlib>
#include <vector>

#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/pixels32.h"
#include "platform/gdi/region.h"
#include "platform/host/mouse_pointer.h"

namespace zx::qt {

QRegion RegionFromHrgn(gdi::HRGN region) {
    // A first call with no buffer reports the size needed; less than a header means no usable
    // data.
    const gdi::DWORD size = gdi::GetRegionData(region, 0, nullptr);
    if (size < sizeof(gdi::RGNDATAHEADER)) return QRegion();
    std::vector<std::uint8_t> block(size);
    auto* data = reinterpret_cast<gdi::RGNDATA*>(block.data());
    if (gdi::GetRegionData(region, size, data) != size) return QRegion();
    const std::uint64_t count = data->rdh.nCount;
    // The count is widened to 64 bits so the product cannot wrap, and the check keeps the
    // rectangle loop inside the block.
    if (sizeof(gdi::RGNDATAHEADER) + count * sizeof(gdi::RECT) > size) return QRegion();
    QRegion result;
    const auto* rects =
        reinterpret_cast<const gdi::RECT*>(block.data() + sizeof(gdi::RGNDATAHEADER));
    for (std::uint64_t i = 0; i < count; ++i) {
        const gdi::RECT& r = rects[i];
        // Right and bottom edges are exclusive, so {10,20,30,25} becomes a 20x5 QRect at (10,20).
        result += QRect(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    return result;
}

namespace {

// A bitmap's pixels, rows top to bottom, each 0xAARRGGBB as stored; empty on failure or for
// more than a cursor's size.
std::vector<std::uint32_t> pixelsOf(gdi::HBITMAP bitmap, int* width, int* height) {
    auto read = gdi::ReadPixels32(bitmap, 256 * 512);
    if (!read) return {};
    *width = read->width;
    *height = read->height;
    return std::move(read->pixels);
}

}  // namespace

QImage ImageFromIcon(gdi::HICON icon) {
    gdi::ICONINFO info{};
    if (!icon || !gdi::GetIconInfo(icon, &info)) return QImage();
    int mw = 0, mh = 0, cw = 0, ch = 0;
    std::vector<std::uint32_t> mask = pixelsOf(info.hbmMask, &mw, &mh);
    std::vector<std::uint32_t> color;
    if (info.hbmColor) color = pixelsOf(info.hbmColor, &cw, &ch);
    if (info.hbmColor) gdi::DeleteObject(info.hbmColor);
    // The bitmaps GetIconInfo returned are deleted here, once their pixels have been copied.
    if (info.hbmMask) gdi::DeleteObject(info.hbmMask);
    if (mask.empty()) return QImage();
    const bool monochrome = color.empty();
    // A monochrome icon stacks the AND mask over the XOR image in one bitmap twice as tall: a
    // 32x64 mask gives a 32x32 image, and the colour for pixel i sits at i + 32*32.
    const int w = mw, h = monochrome ? mh / 2 : mh;
    // Colour and mask sizes must match, or the shared index below would run past one of them.
    if (!monochrome && (cw != w || ch != h)) return QImage();
    bool anyAlpha = false;
    // A single nonzero alpha byte means the colour bitmap carries real alpha; otherwise the mask
    // decides.
    for (std::uint32_t p : color)
        anyAlpha = anyAlpha || (p >> 24) != 0;
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::size_t i = std::size_t(y) * std::size_t(w) + std::size_t(x);
            // A set mask pixel keeps the screen and becomes alpha 0; a clear one becomes opaque.
            const bool keepScreen = (mask[i] & 0xFFFFFF) != 0;
            std::uint32_t rgb = monochrome ? mask[i + std::size_t(h) * std::size_t(w)] : color[i];
            std::uint32_t alpha = anyAlpha ? rgb >> 24 : (keepScreen ? 0u : 255u);
            image.setPixel(x, y, (alpha << 24) | (rgb & 0xFFFFFF));
        }
    return image;
}

namespace {

std::optional<QCursor> iconCursor(gdi::HICON icon) {
    gdi::ICONINFO info{};
    if (!icon || !gdi::GetIconInfo(icon, &info)) return std::nullopt;
    // This GetIconInfo only supplies the hot spot; its bitmaps are freed at once, and
    // ImageFromIcon fetches its own.
    if (info.hbmColor) gdi::DeleteObject(info.hbmColor);
    if (info.hbmMask) gdi::DeleteObject(info.hbmMask);
    const QImage image = ImageFromIcon(icon);
    if (image.isNull()) return std::nullopt;
    return QCursor(QPixmap::fromImage(image), int(info.xHotspot), int(info.yHotspot));
}

}  // namespace

std::optional<QCursor> CursorForPointer(int mousePointer, gdi::HICON icon) {
    using namespace host;
    switch (mousePointer) {
        case vbArrow:
        // vbIconPointer shows as the plain arrow; vbSizePointer and vbSizeAll share the four-way
        // size cursor.
        case vbIconPointer:
            return QCursor(Qt::ArrowCursor);
        case vbCrosshair:
            return QCursor(Qt::CrossCursor);
        case vbIbeam:
            return QCursor(Qt::IBeamCursor);
        case vbSizePointer:
        case vbSizeAll:
            return QCursor(Qt::SizeAllCursor);
        case vbSizeNESW:
            return QCursor(Qt::SizeBDiagCursor);
        case vbSizeNS:
            return QCursor(Qt::SizeVerCursor);
        case vbSizeNWSE:
            return QCursor(Qt::SizeFDiagCursor);
        case vbSizeWE:
            return QCursor(Qt::SizeHorCursor);
        case vbUpArrow:
            return QCursor(Qt::UpArrowCursor);
        case vbHourglass:
            return QCursor(Qt::WaitCursor);
        case vbNoDrop:
            return QCursor(Qt::ForbiddenCursor);
        case vbArrowHourglass:
            return QCursor(Qt::BusyCursor);
        case vbArrowQuestion:
            return QCursor(Qt::WhatsThisCursor);
        case vbCustom:
            return iconCursor(icon);
        default:
            // vbDefault and unknown codes land here, and the caller then unsets the widget's
            // cursor.
            return std::nullopt;
    }
}

}  // namespace zx::qt
