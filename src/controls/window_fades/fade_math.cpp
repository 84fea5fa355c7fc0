#include "controls/window_fades/fade_math.h"

#include <algorithm>
#include <cmath>

#include "platform/host/rounding.h"

namespace zx::controls {

gdi::COLORREF BlendColor(gdi::COLORREF C1, gdi::COLORREF C2, double A) {
    const auto mix = [A](int c1, int c2) {
        const double v = host::RoundHalfEven(c2 + (c1 - c2) * A / 255.0);
        return int(ClampByte(v));
    };
    return gdi::RGB(mix(int(C1 & 0xFF), int(C2 & 0xFF)),
                    mix(int((C1 >> 8) & 0xFF), int((C2 >> 8) & 0xFF)),
                    mix(int((C1 >> 16) & 0xFF), int((C2 >> 16) & 0xFF)));
}

int PercentToOpacity(double percentage) {
    return host::RoundToInt32(percentage * 255.0 / 100.0);
}

std::int32_t EffectPercentage(std::int64_t requested, bool given) {
    // A negative percentage would clamp to 0 and leave the fades without a step: it counts as
    // a missing one, as 0 does.
    if (!given || requested <= 0) return 50;
    return std::int32_t(std::min<std::int64_t>(requested, 100));
}

}  // namespace zx::controls
