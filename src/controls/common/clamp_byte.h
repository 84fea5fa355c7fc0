// A colour channel limited to 0..255 with its fraction kept, for painters that round later.
// Not a number counts as 0.
#pragma once

namespace zx::controls {

inline double ClampByte(double value) {
    if (value > 255) return 255;
    if (!(value >= 0)) return 0;
    return value;
}

}  // namespace zx::controls
