// The set operations behind regions. A region's rectangle list is kept canonical so that two
// regions with the same pixels have the same list:
// - rectangles lie in bands (rows [top, bottom) shared by all rectangles of the band), the bands
//   sorted from the top and not overlapping;
// - within a band the rectangles are sorted from the left and neither overlap nor touch;
// - two bands that meet (one's bottom is the other's top) never have the same columns: such
//   bands are one band.
#pragma once

#include <span>
#include <vector>

#include "platform/gdi/types.h"

namespace zx::gdi::detail {

using RectList = std::vector<RECT>;

// Appends bands from the top down, merging a band into the one above when they meet and have
// the same columns. `edges` holds a band's columns as left, right, left, right..., sorted, the
// intervals neither overlapping nor touching.
class BandBuilder {
  public:
    void add(LONG top, LONG bottom, std::span<const LONG> edges);
    RectList take() { return std::move(rects_); }

  private:
    RectList rects_;
    std::size_t lastBand_ = 0;  // index of the first rectangle of the last band
};

// The canonical list of the union of any rectangles, overlapping and in any order; empty and
// inverted ones are left out. A sweep down the rows with a segment tree over the columns:
// O(n log n) plus the size of the result.
RectList unionOf(std::span<const RECT> rects);

// a op b for RGN_AND, RGN_OR, RGN_XOR or RGN_DIFF, both canonical.
RectList combine(const RectList& a, const RectList& b, int mode);

// NULLREGION, SIMPLEREGION or COMPLEXREGION.
int complexityOf(const RectList& rects);

bool containsPoint(const RectList& rects, LONG x, LONG y);
bool intersectsRect(const RectList& rects, const RECT& rect);

// The pixels of the region whose neighbours up to `dx` columns to either side in their row and
// up to `dy` rows above and below in their column all belong to it too (dx, dy >= 0).
RectList erode(const RectList& rects, LONG dx, LONG dy);

}  // namespace zx::gdi::detail
