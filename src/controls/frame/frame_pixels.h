// Turning the painters' real coordinates into pixels: to the nearest whole number, halves to
// the even neighbour, as everywhere in the program. Members loaded past their setters' limits
// can put a coordinate anywhere; it is kept within +-2^26, far outside any surface, so that
// the sums the platform forms from it stay in range.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/host/rounding.h"

namespace zx::controls {

constexpr double kPixelLimit = double(std::int64_t(1) << 26);

inline std::int32_t Pixel(double v) {
    if (std::isnan(v)) return 0;
    return std::int32_t(std::clamp(host::RoundHalfEven(v), -kPixelLimit, kPixelLimit));
}

}  // namespace zx::controls
