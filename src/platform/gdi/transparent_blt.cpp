// TransparentBlt: a stretched copy that leaves out every source pixel of the key colour.
//
// Pixels are sampled as COLORONCOLOR does (the source pixel under each destination pixel's
// centre) whatever the DC's stretch mode, and the key is compared with that source pixel's
// colour (alpha ignored), so a keyed area grows or shrinks with the picture and is never
// blended into its neighbours. What is written is not alpha-aware: alpha 0 in 32-bit targets.
// The source rectangle is cut to the source surface as StretchBlt does.
#include <new>
#include <vector>

#include "platform/gdi/blit.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/pixel_rows.h"

namespace zx::gdi {

BOOL TransparentBlt(HDC dst, int x, int y, int width, int height, HDC src, int xSrc, int ySrc,
                    int srcWidth, int srcHeight, UINT transparent) try {
    detail::DC* dc = detail::findDC(dst);
    const detail::DC* sdc = detail::findDC(src);
    if (!dc || !sdc) return false;
    detail::Bitmap* target = detail::surfaceOf(*dc);
    const detail::Bitmap* from = detail::surfaceOf(*sdc);
    if (!target || !from) return false;
    if (width <= 0 || height <= 0 || srcWidth <= 0 || srcHeight <= 0) return false;

    const detail::AxisSpan ax{x, width, xSrc, srcWidth};
    const detail::AxisSpan ay{y, height, ySrc, srcHeight};
    const detail::NearestMap xs = detail::mapNearest(ax, 0, target->width, 0, from->width);
    const detail::NearestMap ys = detail::mapNearest(ay, 0, target->height, 0, from->height);
    if (xs.empty() || ys.empty()) return true;
    const std::vector<RECT> rects =
        detail::drawableRects(*dc, *target, RECT{xs.begin, ys.begin, xs.end, ys.end});
    if (rects.empty()) return true;

    const RECT area =
        detail::intersect(detail::clampedRect(xSrc, ySrc, std::int64_t(xSrc) + srcWidth,
                                              std::int64_t(ySrc) + srcHeight),
                          from->bounds());
    const detail::SourcePixels source(*from, area, from == target, 0);
    const std::uint32_t key = detail::fromColor(transparent);

    for (const RECT& r : rects) {
        for (LONG row = r.top; row < r.bottom; ++row) {
            const std::uint32_t* s = source.row(ys[row]);
            const LONG* sx = xs.source.data() + (r.left - xs.begin);
            std::uint32_t* out = target->bitsPixel == 32 ? detail::pixels32(*target, row) : nullptr;
            for (LONG i = 0, px = r.left; px < r.right; ++i, ++px) {
                const std::uint32_t colour = s[sx[i] - area.left] & 0x00FFFFFFu;
                if (colour == key) continue;
                if (out)
                    out[px] = colour;
                else
                    detail::writeColor(*target, px, row, detail::toColor(colour));
            }
        }
    }
    return true;
} catch (const std::bad_alloc&) {
    return false;
}

}  // namespace zx::gdi
