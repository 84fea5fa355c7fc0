// Search in, and insertion into, a sorted list of colours, as the palette builders keep them.
#pragma once

#include <cstdint>
#include <span>

namespace zx::imaging {

// Bisection over the first `count` entries of `list` (ascending, signed comparison). Positions
// count from 1: list[0] is position 1. Found: the value's position, notFound false. Not found:
// the position at which to insert the value to keep the list sorted, notFound true (1 for an
// empty list). A `count` beyond the list is cut to its length.
int FindColorIndex(std::span<const std::int32_t> list, std::int32_t value, int count,
                   bool& notFound);

// Adds `value` to the distinct colours held, ascending, in the first `count` entries of `list`
// at the place FindColorIndex gives, and counts it; a value already there changes nothing.
// False, changing nothing, when the value is new and all of `list` is in use: the caller's
// palette has no room left. `count` must not exceed the list's length.
bool InsertDistinctColor(std::span<std::int32_t> list, std::int32_t value, int& count);

}  // namespace zx::imaging
