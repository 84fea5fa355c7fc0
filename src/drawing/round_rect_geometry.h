// Where DrawRoundRect puts the outline of a rounded rectangle on a picture of a given size.
#pragma once

#include <cstdint>

namespace zx::drawing::detail {

struct RoundRectOutline {
    std::int64_t R = 0, B = 0;    // the right column and bottom row, within the picture
    std::int32_t rx = 0, ry = 0;  // corner radii, no more than half the box
    bool bottomDrawn = true;      // false when the bottom lies one or more below the picture
};

// Halves round to the even neighbour throughout.
RoundRectOutline MeasureRoundRect(std::int32_t scaleWidth, std::int32_t scaleHeight,
                                  std::int32_t left, std::int32_t top, std::int32_t right,
                                  std::int32_t bottom, std::int32_t cornerW, std::int32_t cornerH);

}  // namespace zx::drawing::detail
