/*
 * Each 32-bit helper widens or rounds its operands before it computes, and returns nothing where a
 * plain operation would overflow, divide by zero or take a negative channel.
 */
#include "button/core/checked_math.h"

#include <algorithm>

#include "platform/host/rounding.h"

namespace zx::button {

std::optional<std::int32_t> CheckedSubtract(std::int32_t a, std::int32_t b) {
    const std::int64_t d = std::int64_t(a) - std::int64_t(b);
    // For example, INT32_MIN - 1 gives -2147483649, which is below the range, so this fails.
    if (d < INT32_MIN || d > INT32_MAX) return std::nullopt;
    return std::int32_t(d);
}

std::optional<std::int32_t> CheckedMod(double dividend, double divisor) {
    const auto a = host::CheckedRoundToInt32(dividend);
    const auto b = host::CheckedRoundToInt32(divisor);
    // A divisor such as 0.4 rounds to 0 and fails here, just as an exact 0 does.
    if (!a || !b || *b == 0) return std::nullopt;
    // In 64 bits: INT32_MIN % -1 has no 32-bit quotient, though its remainder is 0.
    return std::int32_t(std::int64_t(*a) % std::int64_t(*b));
}

std::optional<gdi::COLORREF> CheckedRGB(std::int32_t red, std::int32_t green, std::int32_t blue) {
    // The sign is checked before the channels are limited, so -1 fails while 300 draws as 255.
    if (red < 0 || green < 0 || blue < 0) return std::nullopt;
    return gdi::RGB(std::min(red, 255), std::min(green, 255), std::min(blue, 255));
}

}  // namespace zx::button
