// The arrow's zone: with the arrow shown and split off, a press beyond the boundary that the
// arrow painter last computed raises ArrowMouseDown instead of MouseDown. A press exactly on the
// boundary is outside; a centred arrow has no zone.
#include "button/engine/button_engine.h"

namespace zx::button {

bool ButtonEngine::InArrowZone(float X, float Y) const {
    if (!f_.ArrowSplit || !f_.ArrowShow) return false;
    const float boundary = s_.ArrowSplitPosition;
    switch (f_.ArrowPosition) {
        case 0:  // right
            return X > boundary;
        case 1:  // left
            return X < boundary;
        case 2:  // bottom
            return Y > boundary;
        case 3:  // top
            return Y < boundary;
        default:
            return false;
    }
}

}  // namespace zx::button
