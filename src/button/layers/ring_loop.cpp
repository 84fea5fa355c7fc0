#include "button/layers/ring_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "button/core/draw_bounds.h"
#include "button/core/ranged_values.h"

namespace zx::button {

double FirstRing(double size, double reach) {
    if (!std::isfinite(size) || size <= reach) return size;
    // The smallest size - n (n = 0, 1, ...) still beyond reach; its fraction is the size's.
    const double fraction = size - std::floor(size);
    double start = std::floor(reach) + fraction;
    if (start <= reach) start += 1.0;
    return start;
}

double FilledRingReach(double width, double height, std::int32_t cornerW, std::int32_t cornerH) {
    // Two pixels more than the sides and the corner's half, for the rounding of the ring's
    // fractional edges to whole pixels.
    const double corner = std::min(std::abs(double(cornerW)), std::abs(double(cornerH)));
    return std::max(width, height) + corner / 2.0 + 2.0;
}

double BandRingReach(double width, double height, double penWidth) {
    // Corners are at most kRoundSizeMax across and reach half that into a band; the first ring
    // a pixel beyond stays past them once it is rounded to whole pixels.
    if (penWidth > PenWidthCoveringPicture(width, height)) return kRoundSizeMax / 2.0 + 1.0;
    return width + height + 2.0 * penWidth + 1000.0;
}

}  // namespace zx::button
