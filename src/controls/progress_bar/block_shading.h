// The progress bar's numbers without its surface: the shade of each row of the block image, the
// places of the blocks, and the nine looks (BarStyle).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gdi/types.h"

namespace zx::controls {

// What shades the block image: the block colour's channels and the three shaping values.
struct BlockShading {
    int red = 40, green = 210, blue = 43;
    std::int32_t Depth = 25;     // darkening of the darkest row (0 counts as 1)
    std::int32_t Feather = 100;  // how fast the rows lighten away from it
    std::int32_t MidPoint = 20;  // the darkest row lies at 10 * height / MidPoint (0 counts as 1)
};

// The colour of row `y` of the block image of a bar `height` pixels high: each channel is its
// base value - Depth + round(Feather * |y - m|) \ height, limited to 0..255, where m = 10 *
// height / MidPoint. Any value of the shaping numbers gives a colour.
gdi::COLORREF BlockRowColor(const BlockShading& shading, int height, int y);

// The left edges of the blocks a bar `width` x `height` draws for `value` percent: from x = 3
// every BlockSize + GapSize pixels while x <= value * width \ 100, and only where a block still
// has room inside the bar (left of width - 3). None when the spacing is 0 or less, when
// BlockSize is below 1 or when the bar is lower than 8 pixels (its blocks would have no
// height). Works in 64 bits, so any value ends at once.
std::vector<int> BlockPositions(std::int64_t value, int width, int height, std::int32_t BlockSize,
                                std::int32_t GapSize);

// One look of the bar, as BarStyle sets it.
struct BarPreset {
    gdi::COLORREF BlockColor;
    std::int32_t Depth, Feather, GapSize, BlockSize, MidPoint;
    gdi::COLORREF BackColor, ForeColor;
};

// The look of a BarStyle number; any number but 1..8 gives look 0.
const BarPreset& BarPresetFor(std::int32_t BarStyle);

}  // namespace zx::controls
