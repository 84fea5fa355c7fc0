/*
 * The value is rounded before it is limited: 1000.6 becomes 1001, which the range then brings down
 * to 1000.
 */
#include "button/core/ranged_values.h"

#include "drawing/color_helpers.h"
#include "platform/host/rounding.h"

namespace zx::button {

float RoundedInRange(double value, std::int32_t lo, std::int32_t hi) {
    return float(drawing::Clamp(host::RoundToInt32(value), lo, hi));
}

std::int16_t Int16InRange(std::int16_t value, std::int16_t lo, std::int16_t hi) {
    return std::int16_t(drawing::Clamp(value, lo, hi));
}

}  // namespace zx::button
