// Where the push button's icon sits: a box of nine tenths of the button on the side ButtonIconPos
// names (the icon's own proportions kept, except in the centre, which fills the box), a
// twentieth of the button from its edges, then scaled by ButtonIconSize percent about the box's
// centre. The painter draws into this box and the caption keeps clear of it.
#pragma once

#include <cstdint>
#include <optional>

namespace zx::button {

struct PushIconBox {
    double left = 0, top = 0, width = 0, height = 0;
};

// The icon's box in a target of targetWidth x targetHeight pixels, moved down by `offset`, for
// a picture of proportions `aspect` (width / height). A position outside 0..4 takes the left
// position's box, so that every painting starts afresh and no box grows from the last one.
// Nothing for an aspect that is not a positive number (a picture without pixels).
std::optional<PushIconBox> PlacePushIcon(std::int32_t position, double targetWidth,
                                         double targetHeight, double aspect, float offset,
                                         float sizePercent);

}  // namespace zx::button
