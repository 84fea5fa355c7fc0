// The checked arithmetic of the painters, beside the platform's checked rounding and division
// (platform/host/rounding.h). A drawing step that divides by zero, converts a value that does
// not fit its target or composes a colour from a negative channel has failed: the helper
// returns nothing, and the painter ends at that step, keeping what it drew before. No step runs
// into undefined behaviour or silently saturates.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/types.h"

namespace zx::button {

// a - b; nothing when the difference leaves the 32-bit range.
std::optional<std::int32_t> CheckedSubtract(std::int32_t a, std::int32_t b);

// The remainder of whole-number division: both operands rounded to 32-bit integers first (halves
// to even), the result taking the sign of the dividend; nothing for a divisor of 0 or an operand
// that does not round into the 32-bit range.
std::optional<std::int32_t> CheckedMod(double dividend, double divisor);

// A colour from three channels: a channel above 255 counts as 255, a negative one fails.
std::optional<gdi::COLORREF> CheckedRGB(std::int32_t red, std::int32_t green, std::int32_t blue);

}  // namespace zx::button
