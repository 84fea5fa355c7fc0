// The small arithmetic of window opacity: percentages to opacity, byte clamping and the colour
// blend of the window's shadow.
#pragma once

#include <cstdint>

#include "controls/common/clamp_byte.h"
#include "platform/gdi/types.h"

namespace zx::controls {


// The colour A/255 of the way from C2 towards C1: per channel C2 + (C1 - C2) * A / 255, rounded
// to the nearest (halves to even) and kept to 0..255.
gdi::COLORREF BlendColor(gdi::COLORREF C1, gdi::COLORREF C2, double A);

// round(percentage * 255 / 100), halves to even (50 gives 128).
int PercentToOpacity(double percentage);

// The effect percentage of a fade: 50 when it is missing, 0 or negative, at most 100.
std::int32_t EffectPercentage(std::int64_t requested, bool given);

}  // namespace zx::controls
