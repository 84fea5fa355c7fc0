// cImage32::CreateRegion and the routines that collect the rectangles and build the region.
#include "imaging/image/image_region.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "imaging/image/gdi_raii.h"
#include "imaging/image/image.h"
#include "platform/gdi/region.h"

namespace zx::imaging {
namespace {

RegionFromDataCall regionFromData = &gdi::ExtCreateRegion;

// The two entries in front of the first rectangle, where the first batch's header goes.
constexpr std::size_t kHeaderEntries = 2;
static_assert(sizeof(gdi::RGNDATAHEADER) == kHeaderEntries * sizeof(gdi::RECT),
              "the header must fill exactly the entries kept free for it");

// Alpha bytes of one picture row (0 is the top row) of a bottom-up 32-bit image.
const std::uint8_t* rowOf(const cImage32& image, int y) {
    return image.BitsPointer() + std::ptrdiff_t(image.Height() - 1 - y) * image.scanWidth();
}

inline bool visible(const std::uint8_t* row, int x) {
    return row[std::ptrdiff_t(x) * 4 + 3] != 0;
}

// First and last visible x of a row; false when the row has none.
bool visibleSpan(const std::uint8_t* row, int width, int& first, int& last) {
    int x = 0;
    while (x < width && !visible(row, x))
        ++x;
    if (x == width) return false;
    first = x;
    x = width - 1;
    while (!visible(row, x))
        --x;
    last = x;
    return true;
}

gdi::HRGN boundingRegion(const cImage32& image) {
    const int width = image.Width();
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < image.Height(); ++y) {
        int first = 0, last = 0;
        if (!visibleSpan(rowOf(image, y), width, first, last)) continue;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return 0;
    return gdi::CreateRectRgn(left, top, right + 1, bottom + 1);
}

// The rectangles of style 1 (one span per row) or style 2 (one per run), from entry 2 on.
std::vector<gdi::RECT> collectRectangles(const cImage32& image, std::int32_t Style) {
    const int width = image.Width();
    std::vector<gdi::RECT> rects(kHeaderEntries);
    // Room for a few rectangles a row up front; a wide picture must not reserve gigabytes for
    // a shape that turns out to be simple.
    rects.reserve(std::min<std::size_t>(3 * std::size_t(width) + 1, std::size_t(1) << 16));
    for (int y = 0; y < image.Height(); ++y) {
        const std::uint8_t* row = rowOf(image, y);
        if (Style == 1) {
            int first = 0, last = 0;
            if (visibleSpan(row, width, first, last)) rects.push_back({first, y, last + 1, y + 1});
            continue;
        }
        int x = 0;
        while (x < width) {
            while (x < width && !visible(row, x))
                ++x;
            if (x == width) break;
            const int start = x;
            while (x < width && visible(row, x))
                ++x;
            rects.push_back({start, y, x, y + 1});
        }
    }
    return rects;
}

}  // namespace

RegionFromDataCall SetRegionFromDataCallForTesting(RegionFromDataCall call) {
    const RegionFromDataCall previous = regionFromData;
    regionFromData = call ? call : &gdi::ExtCreateRegion;
    return previous;
}

gdi::HRGN CreateRegionBatch(std::span<gdi::RECT> rectangles, std::size_t first, std::size_t last,
                            std::int32_t left, std::int32_t width) {
    if (first < kHeaderEntries || last < first || last >= rectangles.size()) return 0;
    const std::uint64_t count = std::uint64_t(last - first) + 1;
    const std::uint64_t blockSize =
        sizeof(gdi::RGNDATAHEADER) + count * std::uint64_t(sizeof(gdi::RECT));
    // The platform measures the block in 32 bits; a larger list is a refusal that batches mend.
    if (blockSize > UINT32_MAX) return 0;

    gdi::RGNDATAHEADER header;
    header.nCount = gdi::DWORD(count);
    header.nRgnSize = gdi::DWORD(count * sizeof(gdi::RECT));
    header.rcBound = {left, rectangles[first].top, gdi::LONG(std::int64_t(left) + width),
                      rectangles[last].bottom};
    gdi::RECT* block = &rectangles[first - kHeaderEntries];
    std::memcpy(static_cast<void*>(block), &header, sizeof header);
    return regionFromData(nullptr, gdi::DWORD(blockSize),
                          reinterpret_cast<const gdi::RGNDATA*>(block));
}

gdi::HRGN CombineRegionBatches(std::span<gdi::RECT> rectangles, std::size_t last, std::int32_t left,
                               std::int32_t width) {
    if (last < kHeaderEntries || last >= rectangles.size()) return 0;
    GdiObject result;
    for (std::size_t start = kHeaderEntries; start <= last; start += kRegionBatchStep) {
        const std::size_t end = std::min(start + kRegionBatchStep, last);
        GdiObject batch(CreateRegionBatch(rectangles, start, end, left, width));
        if (!batch) return 0;
        if (!result) {
            result = std::move(batch);
        } else if (gdi::CombineRgn(result.get(), result.get(), batch.get(), gdi::RGN_OR) ==
                   gdi::ERROR) {
            return 0;
        }
    }
    return result.release();
}

gdi::HRGN CreateShapedRegion(const cImage32& image, std::int32_t Style) {
    if (image.Alpha() == AlphaNone) return gdi::CreateRectRgn(0, 0, image.Width(), image.Height());
    if (image.Width() <= 0 || image.Height() <= 0 || !image.BitsPointer()) return 0;
    if (Style == 0) return boundingRegion(image);

    std::vector<gdi::RECT> rects = collectRectangles(image, Style);
    const std::size_t count = rects.size() - kHeaderEntries;
    if (count == 0) return 0;
    const std::size_t last = count + 1;
    gdi::HRGN region = CreateRegionBatch(rects, kHeaderEntries, last, 0, image.Width());
    if (!region && count > kRegionBatchStep)
        region = CombineRegionBatches(rects, last, 0, image.Width());
    return region;
}

gdi::HRGN cImage32::CreateRegion(std::int32_t Style, std::int32_t xOffset,
                                 std::int32_t yOffset) const {
    if (!bitmap_ || Style < 0 || Style > 2) return 0;
    try {
        GdiObject region(CreateShapedRegion(*this, Style));
        if (!region) return 0;
        // A region that cannot be moved where it was asked for is of no use to the caller.
        if ((xOffset != 0 || yOffset != 0) &&
            gdi::OffsetRgn(region.get(), xOffset, yOffset) == gdi::ERROR)
            return 0;
        return region.release();
    } catch (const std::bad_alloc&) {
        // The rectangle list of a huge, ragged picture may not fit in memory.
        return 0;
    }
}

}  // namespace zx::imaging
