// The corner sizes of a button's outline, shared by the shape mask and the border: automatic
// (a tenth of width plus height, for both) or RoundWidth x RoundHeight, and then the fixed sizes
// of the capsule (2: 500 x 500) and of shapes 4 (50 x 5) and 5 (50 x 500). Shape 0 and shapes
// the caller does not know keep the automatic or round sizes; what they mean for them is the
// caller's to say.
#pragma once

#include <cstdint>

#include "button/engine/button_fields.h"

namespace zx::button {

struct CornerSize {
    double width = 0, height = 0;
};

// RoundWidth x RoundHeight as every painter of the outline draws them: a value loaded past its
// setter is held within what the setter allows, with its sign, as the corners' arcs are drawn
// point by point along their length.
CornerSize RoundSizes(const ButtonFields& fields);

CornerSize ShapeCorners(std::int32_t shape, bool roundSizeAuto, double roundWidth,
                        double roundHeight, double width, double height);

}  // namespace zx::button
