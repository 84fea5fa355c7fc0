// Filling rectangles and regions with a brush given by the caller.
#include <algorithm>

#include "platform/gdi/draw.h"
#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/region_ops.h"

namespace zx::gdi {

using namespace detail;

namespace {

// Takes the bounding box of all the rectangles and builds one SpanPainter over it, so the colour
// is encoded once for the whole list. Each rectangle's rows are then cut to the painter's top and
// bottom; its left and right go to painter.fill as they stand.
void fillRects(const DC& dc, Bitmap& surface, const RectList& rects, COLORREF color) {
    if (rects.empty()) return;
    RECT box = rects.front();
    for (const RECT& r : rects) {
        box.left = std::min(box.left, r.left);
        box.top = std::min(box.top, r.top);
        box.right = std::max(box.right, r.right);
        box.bottom = std::max(box.bottom, r.bottom);
    }
    const SpanPainter painter(dc, surface, box.left, box.top, box.right, box.bottom);
    // An empty painter means nothing of the box can be drawn, so no rectangle is visited.
    if (painter.empty()) return;
    const std::uint32_t value = painter.encode(color);
    for (const RECT& r : rects) {
        const Coord y1 = std::min<Coord>(r.bottom, painter.bottom());
        for (Coord y = std::max<Coord>(r.top, painter.top()); y < y1; ++y)
            painter.fill(y, r.left, r.right, value);
    }
}

// Finds the DC, its surface and the brush; false when one is missing. `paint` is false for a
// null brush, which succeeds without drawing.
bool prepare(HDC handle, HBRUSH brushHandle, const DC** dc, Bitmap** surface, COLORREF* color,
             bool* paint) {
    *dc = findDC(handle);
    const Brush* brush = findBrush(brushHandle);
    // A missing brush handle fails here, while an existing BS_NULL brush gets through with `paint`
    // false.
    if (!*dc || !brush) return false;
    *surface = surfaceOf(**dc);
    if (!*surface) return false;
    *color = brush->color;
    *paint = brush->style != BS_NULL;
    return true;
}

}  // namespace

int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
    const DC* dc;
    Bitmap* surface;
    COLORREF color;
    bool paint;
    // A null rectangle fails before any handle is looked up.
    if (!rect || !prepare(handle, brush, &dc, &surface, &color, &paint)) return 0;
    const RECT r = normalized(*rect);
    // A rectangle that is empty once its coordinates are put in order still returns 1.
    if (paint && !isEmpty(r)) fillRects(*dc, *surface, RectList{r}, color);
    return 1;
}

int FrameRect(HDC handle, const RECT* rect, HBRUSH brush) {
    const DC* dc;
    Bitmap* surface;
    COLORREF color;
    bool paint;
    if (!rect || !prepare(handle, brush, &dc, &surface, &color, &paint)) return 0;
    const RECT r = normalized(*rect);
    if (!paint || isEmpty(r)) return 1;
    // The top row is always drawn. For (0,0)-(4,3) the pieces are the top row (0,0,4,1), the left
    // column (0,1,1,2), the right column (3,1,4,2) and the bottom row (0,2,4,3).
    RectList frame{RECT{r.left, r.top, r.right, r.top + 1}};
    // With a height of 1 the top row is the whole frame. With a height of 2 the two side strips
    // are empty and only the two rows paint.
    if (r.bottom - r.top > 1) {
        frame.push_back(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1});
        frame.push_back(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1});
        frame.push_back(RECT{r.left, r.bottom - 1, r.right, r.bottom});
    }
    fillRects(*dc, *surface, frame, color);
    return 1;
}

BOOL FillRgn(HDC handle, HRGN regionHandle, HBRUSH brush) {
    const DC* dc;
    Bitmap* surface;
    COLORREF color;
    bool paint;
    const Region* region = findRegion(regionHandle);
    // The region is looked up first, and a missing one fails before the DC and brush are checked.
    if (!region || !prepare(handle, brush, &dc, &surface, &color, &paint)) return false;
    if (paint) fillRects(*dc, *surface, region->rects, color);
    return true;
}

BOOL FrameRgn(HDC handle, HRGN regionHandle, HBRUSH brush, int width, int height) {
    const DC* dc;
    Bitmap* surface;
    COLORREF color;
    bool paint;
    const Region* region = findRegion(regionHandle);
    // A width or height below 1 fails without drawing.
    if (!region || width < 1 || height < 1 ||
        !prepare(handle, brush, &dc, &surface, &color, &paint))
        return false;
    if (paint)
        fillRects(*dc, *surface,
                  combine(region->rects, erode(region->rects, width, height), RGN_DIFF), color);
    return true;
}

}  // namespace zx::gdi
