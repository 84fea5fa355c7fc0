/*
 * Limits that turn loaded values into loop counts, pen widths and fade steps that stay finite and
 * in range.
 */
#include "button/core/draw_bounds.h"

#include <algorithm>
#include <cmath>

#include "platform/host/rounding.h"

namespace zx::button {

std::int32_t BoundedCount(double value, std::int32_t limit) {
    if (!std::isfinite(value)) return 0;
    const double bound = double(std::max(limit, 0));
    // The value is limited while it is still a double, so the conversion cannot overflow: 1e9 with
    // a limit of 4096 gives 4096.
    return std::int32_t(std::clamp(host::RoundHalfEven(value), -bound, bound));
}

float WithinSetterSize(float value, std::int32_t largest) {
    if (std::isnan(value)) return value;
    const float bound = float(std::max(largest, 0));
    return std::clamp(value, -bound, bound);
}

double PenWidthCoveringPicture(double width, double height) {
    return 2.0 * std::hypot(width, height) + 4.0;
}

double FadeStep(double fadeDelay) {
    if (std::isnan(fadeDelay)) fadeDelay = 0.0;
    // For example, a FadeDelay of 30 steps by 71, and one of 150 steps by 1.
    return std::max(1.0, 101.0 - fadeDelay);
}

}  // namespace zx::button
