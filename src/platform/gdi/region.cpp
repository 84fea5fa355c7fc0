// Regions: sets of pixels kept as canonical lists of rectangles (region_ops.h).
#include "platform/gdi/region.h"

#include <climits>
#include <cstring>
#include <memory>

#include "platform/gdi/objects.h"
#include "platform/gdi/raster.h"
#include "platform/gdi/region_ops.h"

namespace zx::gdi {

using namespace detail;

namespace {

// Regions are built from rows; a shaped region taller than a picture may be is refused.
constexpr Coord kMaxShapedRows = kMaxPictureSide;

// Hands the list to a new Region registered through add; callers pass lists that are already
// canonical, because every region function compares and searches them as such.
HRGN newRegion(RectList rects) {
    auto region = std::make_unique<Region>();
    region->rects = std::move(rects);
    return add(std::move(region));
}

// The rectangle is normalized first, so swapped corners give the same rectangle. A zero width or
// height gives the empty list, and a single non-empty rectangle is already canonical.
RectList rectList(int left, int top, int right, int bottom) {
    const RECT r = normalized(RECT{left, top, right, bottom});
    if (isEmpty(r)) return {};
    return {r};
}

// The rows of a shape as bands: the corner rows one by one, the straight middle as one band.
bool shapeRects(const RoundShape& shape, RectList* out) {
    // Corner rows change width from row to row, so each is its own band; BandBuilder merges
    // neighbours with equal columns, which keeps the result canonical. An empty shape yields an
    // empty list and still succeeds; the only failure is a corner taller than kMaxShapedRows rows.
    out->clear();
    if (shape.empty()) return true;
    // Example: cornerH 7 gives 3 single-row bands at the top and 3 at the bottom, with one middle
    // band covering every row between them.
    const Coord cornerRows = shape.cornerH / 2;
    if (cornerRows > kMaxShapedRows) return false;
    BandBuilder builder;
    const auto addRow = [&](Coord y0, Coord y1) {
        const Span s = shape.row(y0);
        const LONG edges[2] = {LONG(s.x0), LONG(s.x1)};
        builder.add(LONG(y0), LONG(y1), edges);
    };
    for (Coord y = shape.top; y < shape.top + cornerRows; ++y)
        addRow(y, y + 1);
    // When the corners take every row this band is empty (height 10 with cornerH 10 gives [top +
    // 5, top + 5)), and BandBuilder::add drops it.
    addRow(shape.top + cornerRows, shape.bottom - cornerRows);
    for (Coord y = shape.bottom - cornerRows; y < shape.bottom; ++y)
        addRow(y, y + 1);
    *out = builder.take();
    return true;
}

// Returns 0 when the shape can't be built or is too tall; the handle is made only after both steps
// succeed.
HRGN shapedRegion(Coord left, Coord top, Coord right, Coord bottom, Coord cornerW, Coord cornerH) {
    RoundShape shape;
    RectList rects;
    if (!makeRoundShape(left, top, right, bottom, cornerW, cornerH, &shape) ||
        !shapeRects(shape, &rects))
        return 0;
    return newRegion(std::move(rects));
}

}  // namespace

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
    return newRegion(rectList(left, top, right, bottom));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
    if (!rect) return 0;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

HRGN CreateRoundRectRgn(int left, int top, int right, int bottom, int ellipseWidth,
                        int ellipseHeight) {
    return shapedRegion(left, top, right, bottom, ellipseWidth, ellipseHeight);
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
    return shapedRegion(left, top, right, bottom, Coord(right) - left, Coord(bottom) - top);
}

HRGN ExtCreateRegion(const void* transform, DWORD count, const RGNDATA* data) {
    // The byte count is checked before the header is read, and any transform makes the call fail.
    if (transform || !data || count < sizeof(RGNDATAHEADER)) return 0;
    const RGNDATAHEADER header = data->rdh;
    if (header.dwSize != sizeof(RGNDATAHEADER) || header.iType != RDH_RECTANGLES) return 0;
    // Computed in 64 bits so a huge nCount can't wrap: nCount 0x10000000 needs 32 + 4294967296
    // bytes, more than any DWORD count.
    const std::uint64_t needed =
        std::uint64_t(sizeof(RGNDATAHEADER)) + std::uint64_t(header.nCount) * sizeof(RECT);
    if (needed > count) return 0;
    std::vector<RECT> rects(header.nCount);
    if (header.nCount)
        std::memcpy(rects.data(), reinterpret_cast<const std::uint8_t*>(data) + sizeof header,
                    std::size_t(header.nCount) * sizeof(RECT));
    // unionOf deals with overlap, any order and empty or inverted entries, so the stored list is
    // canonical.
    return newRegion(unionOf(rects));
}

DWORD GetRegionData(HRGN handle, DWORD count, RGNDATA* data) {
    const Region* region = findRegion(handle);
    if (!region) return 0;
    // Example: three rectangles need 32 + 3 * 16 = 80 bytes. A size past UINT32_MAX can't be
    // returned in a DWORD, so it fails; a null buffer turns the call into a size query.
    const std::uint64_t size =
        std::uint64_t(sizeof(RGNDATAHEADER)) + std::uint64_t(region->rects.size()) * sizeof(RECT);
    if (size > UINT32_MAX) return 0;
    if (!data) return DWORD(size);
    if (count < size) return 0;
    RGNDATAHEADER header;
    header.nCount = DWORD(region->rects.size());
    header.nRgnSize = DWORD(region->rects.size() * sizeof(RECT));
    header.rcBound = region->box();
    data->rdh = header;
    if (!region->rects.empty())
        std::memcpy(reinterpret_cast<std::uint8_t*>(data) + sizeof header, region->rects.data(),
                    region->rects.size() * sizeof(RECT));
    return count;
}

int CombineRgn(HRGN dst, HRGN src1, HRGN src2, int mode) {
    Region* out = findRegion(dst);
    const Region* a = findRegion(src1);
    if (!out || !a) return ERROR;
    // RGN_COPY is handled before src2 is looked up, so in that mode src2 may be any handle.
    if (mode == RGN_COPY) {
        if (out != a) out->rects = a->rects;
        return complexityOf(out->rects);
    }
    const Region* b = findRegion(src2);
    if (!b || mode < RGN_AND || mode > RGN_DIFF) return ERROR;
    // combine builds a new list before the assignment, so dst may be src1 or src2; after an ERROR
    // above, dst is unchanged.
    out->rects = combine(a->rects, b->rects, mode);
    return complexityOf(out->rects);
}

int OffsetRgn(HRGN handle, int dx, int dy) {
    Region* region = findRegion(handle);
    if (!region) return ERROR;
    if (region->rects.empty()) return NULLREGION;
    // Refuse a move that would carry a rectangle out of the coordinate range.
    const RECT box = region->box();
    const auto fits = [](std::int64_t v) { return v >= INT32_MIN && v <= INT32_MAX; };
    if (!fits(std::int64_t(box.left) + dx) || !fits(std::int64_t(box.right) + dx) ||
        !fits(std::int64_t(box.top) + dy) || !fits(std::int64_t(box.bottom) + dy))
        return ERROR;
    for (RECT& r : region->rects) {
        r.left += dx;
        r.right += dx;
        r.top += dy;
        r.bottom += dy;
    }
    return complexityOf(region->rects);
}

BOOL PtInRegion(HRGN handle, int x, int y) {
    const Region* region = findRegion(handle);
    return region && containsPoint(region->rects, x, y);
}

BOOL RectInRegion(HRGN handle, const RECT* rect) {
    const Region* region = findRegion(handle);
    return region && rect && intersectsRect(region->rects, normalized(*rect));
}

int GetRgnBox(HRGN handle, RECT* box) {
    const Region* region = findRegion(handle);
    if (!region || !box) return ERROR;
    *box = region->box();
    return complexityOf(region->rects);
}

BOOL EqualRgn(HRGN a, HRGN b) {
    const Region* ra = findRegion(a);
    const Region* rb = findRegion(b);
    // Canonical lists: the same pixels give the same rectangles.
    return ra && rb && ra->rects == rb->rects;
}

BOOL SetRectRgn(HRGN handle, int left, int top, int right, int bottom) {
    Region* region = findRegion(handle);
    if (!region) return false;
    // Replaces every rectangle. An empty or inverted rectangle leaves the empty region, and the
    // call still returns true.
    region->rects = rectList(left, top, right, bottom);
    return true;
}

}  // namespace zx::gdi
