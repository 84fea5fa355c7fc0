// Building a region from an image's alpha channel (cImage32::CreateRegion) and the routines
// behind it.
//
// The rectangles are collected in one array of RECT whose first two entries are left free:
// the region-data header (32 bytes, the size of two RECTs) is written in front of the
// rectangles it describes, so that header and rectangles form one RGNDATA block without a
// copy. The whole list is handed to the platform in one call; only when the platform refuses
// a large list is it built in batches of 2000 rectangles that are OR-combined.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/gdi/types.h"

namespace zx::imaging {

class cImage32;

// The rectangles of one batch: there are this many entries between the starts of two batches.
constexpr std::size_t kRegionBatchStep = 2000;

// The region of `image` in the given style (see cImage32::CreateRegion), not moved; 0 for none.
gdi::HRGN CreateShapedRegion(const cImage32& image, std::int32_t Style);

// Writes the header for entries first..last (inclusive) into the two entries in front of
// `first` and makes the region of those rectangles; the header's bounds run from `left` to
// left + width across and from the top of the first rectangle to the bottom of the last.
// 0 when first < 2, last < first, last is outside the array, or the platform refuses.
gdi::HRGN CreateRegionBatch(std::span<gdi::RECT> rectangles, std::size_t first, std::size_t last,
                            std::int32_t left, std::int32_t width);

// The region of entries 2..last built batch by batch: batches start at 2, 2002, 4002, ... and
// each runs to the smaller of its start + 2000 and `last`, so neighbours share one rectangle
// and each batch's header overwrites entries its predecessor has already used. 0 for a `last`
// below 2 or outside the array, or when any batch or combination fails (nothing is left
// behind then).
gdi::HRGN CombineRegionBatches(std::span<gdi::RECT> rectangles, std::size_t last, std::int32_t left,
                               std::int32_t width);

// The call that turns region data into a region (gdi::ExtCreateRegion). Tests put a stand-in
// here to make the platform refuse large lists, which ours never does; the previous call is
// returned so the test can put it back. A null `call` restores the platform's.
using RegionFromDataCall = gdi::HRGN (*)(const void* transform, gdi::DWORD count,
                                         const gdi::RGNDATA* data);
RegionFromDataCall SetRegionFromDataCallForTesting(RegionFromDataCall call);

}  // namespace zx::imaging
