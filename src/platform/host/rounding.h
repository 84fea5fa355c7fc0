// How the program turns a fractional value into a whole number: to the nearest, halves to the
// even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
#pragma once

#include <cmath>
#include <cstdint>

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

}  // namespace zx::host
