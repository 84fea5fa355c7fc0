// How the program turns a fractional value into a whole number: to the nearest, halves to the
// even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
//
// Two families: RoundToInt32 saturates, for callers that want a clamp; the Checked forms fail
// (nullopt) on a value that does not fit its target or is not a number, for the steps where a
// value out of range ends the step (see step_guard.h).
#pragma once

#include <cmath>
#include <cstdint>
#include <optional>

namespace zx::host {

inline double RoundHalfEven(double v) {
    if (!std::isfinite(v)) return v;
    double whole = std::floor(v);
    const double rest = v - whole;
    if (rest > 0.5 || (rest == 0.5 && std::fmod(whole, 2.0) != 0.0)) whole += 1.0;
    return whole;
}

// RoundHalfEven, limited to the 32-bit range; NaN gives 0.
inline std::int32_t RoundToInt32(double v) {
    if (std::isnan(v)) return 0;
    const double r = RoundHalfEven(v);
    if (r >= 2147483647.0) return INT32_MAX;
    if (r <= -2147483648.0) return INT32_MIN;
    return std::int32_t(r);
}

// RoundHalfEven into the target's range; nullopt for NaN, infinities and values that do not
// fit once rounded (32767.5 rounds to 32768 and fails for 16 bits; 32767.4 gives 32767).
std::optional<std::int32_t> CheckedRoundToInt32(double v);
std::optional<std::int16_t> CheckedRoundToInt16(double v);
std::optional<std::uint8_t> CheckedRoundToByte(double v);

// Whole-number division as the program writes it with "\": both operands rounded to 32-bit
// whole numbers (halves to even), then divided, the fraction dropped (toward zero). nullopt when
// an operand does not round into 32 bits, the divisor rounds to 0, or the quotient overflows
// (INT32_MIN \ -1).
std::optional<std::int32_t> CheckedIntDivide(double dividend, double divisor);

// a / b; nullopt for a zero divisor or a result that is not finite.
std::optional<double> CheckedDivide(double dividend, double divisor);

}  // namespace zx::host
