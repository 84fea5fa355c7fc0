/*
 * Implements the Checked rounding and division forms. Each whole-number target goes through
 * roundedWithin, which rounds halves to even and rejects a non-finite or out-of-range result
 * before the cast, so the cast never sees a value its type cannot hold.
 */
#include "platform/host/rounding.h"

namespace zx::host {

namespace {

// The rounded value when it lies within [low, high]; both bounds are whole numbers, so the
// comparison in doubles is exact.
std::optional<double> roundedWithin(double v, double low, double high) {
    if (!std::isfinite(v)) return std::nullopt;
    const double r = RoundHalfEven(v);
    if (r < low || r > high) return std::nullopt;
    return r;
}

}  // namespace

std::optional<std::int32_t> CheckedRoundToInt32(double v) {
    const auto r = roundedWithin(v, double(INT32_MIN), double(INT32_MAX));
    if (!r) return std::nullopt;
    return std::int32_t(*r);
}

std::optional<std::int16_t> CheckedRoundToInt16(double v) {
    const auto r = roundedWithin(v, double(INT16_MIN), double(INT16_MAX));
    if (!r) return std::nullopt;
    return std::int16_t(*r);
}

std::optional<std::uint8_t> CheckedRoundToByte(double v) {
    const auto r = roundedWithin(v, 0.0, 255.0);
    if (!r) return std::nullopt;
    return std::uint8_t(*r);
}

std::optional<std::int32_t> CheckedIntDivide(double dividend, double divisor) {
    const auto a = CheckedRoundToInt32(dividend);
    const auto b = CheckedRoundToInt32(divisor);
    if (!a || !b || *b == 0) return std::nullopt;
    // INT32_MIN / -1 would be 2147483648, which int32 cannot hold, and signed overflow in C++
    // division is undefined behaviour, so it is refused before dividing.
    if (*a == INT32_MIN && *b == -1) return std::nullopt;
    return *a / *b;
}

std::optional<double> CheckedDivide(double dividend, double divisor) {
    // A zero divisor (negative zero included, since -0.0 == 0.0) is refused even where floating
    // division would give an infinity. The finite check below still catches a quotient that
    // overflows, such as 1e308 / 1e-10.
    if (divisor == 0.0) return std::nullopt;
    const double q = dividend / divisor;
    if (!std::isfinite(q)) return std::nullopt;
    return q;
}

}  // namespace zx::host
