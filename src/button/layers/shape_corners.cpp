/*
 * Computes the outline's corner sizes: round sizes held to the setter's range, then replaced by
 * fixed sizes for some shapes.
 */
#include "button/layers/shape_corners.h"

#include "button/core/draw_bounds.h"
#include "button/core/ranged_values.h"

namespace zx::button {

CornerSize RoundSizes(const ButtonFields& fields) {
    return CornerSize{WithinSetterSize(fields.RoundWidth, kRoundSizeMax),
                      WithinSetterSize(fields.RoundHeight, kRoundSizeMax)};
}

CornerSize ShapeCorners(std::int32_t shape, bool roundSizeAuto, double roundWidth,
                        double roundHeight, double width, double height) {
    CornerSize corner{roundWidth, roundHeight};
    // With automatic sizing, both corners are a tenth of width plus height: 81 x 33 gives 11.4 x
    // 11.4.
    if (roundSizeAuto) corner.width = corner.height = (width + height) / 10.0;
    // Shapes 2, 4 and 5 return fixed sizes and ignore the automatic or round corner.
    switch (shape) {
        case 2:
            return CornerSize{500, 500};
        case 4:
            return CornerSize{50, 5};
        case 5:
            return CornerSize{50, 500};
        default:
            return corner;
    }
}

}  // namespace zx::button
