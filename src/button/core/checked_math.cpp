#include "button/core/checked_math.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/host/rounding.h"

namespace zx::button {

namespace {

template <class Int>
std::optional<Int> roundInto(double v) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = host::RoundHalfEven(v);
    if (r < double(std::numeric_limits<Int>::min()) || r > double(std::numeric_limits<Int>::max()))
        return std::nullopt;
    return Int(r);
}

}  // namespace

std::optional<double> CheckedDivide(double dividend, double divisor) {
    if (divisor == 0.0) return std::nullopt;
    return dividend / divisor;
}

std::optional<std::int32_t> CheckedRoundToInt32(double v) {
    return roundInto<std::int32_t>(v);
}

std::optional<std::int16_t> CheckedRoundToInt16(double v) {
    return roundInto<std::int16_t>(v);
}

std::optional<std::int32_t> CheckedSubtract(std::int32_t a, std::int32_t b) {
    const std::int64_t d = std::int64_t(a) - std::int64_t(b);
    if (d < INT32_MIN || d > INT32_MAX) return std::nullopt;
    return std::int32_t(d);
}

std::optional<std::int32_t> CheckedMod(double dividend, double divisor) {
    const auto a = CheckedRoundToInt32(dividend);
    const auto b = CheckedRoundToInt32(divisor);
    if (!a || !b || *b == 0) return std::nullopt;
    // In 64 bits: INT32_MIN % -1 has no 32-bit quotient, though its remainder is 0.
    return std::int32_t(std::int64_t(*a) % std::int64_t(*b));
}

std::optional<gdi::COLORREF> CheckedRGB(std::int32_t red, std::int32_t green, std::int32_t blue) {
    if (red < 0 || green < 0 || blue < 0) return std::nullopt;
    return gdi::RGB(std::min(red, 255), std::min(green, 255), std::min(blue, 255));
}

}  // namespace zx::button
