#include "button/layers/ring_loop.h"

#include <cmath>

namespace zx::button {

double FirstRing(double size, double reach) {
    if (!std::isfinite(size) || size <= reach) return size;
    // The smallest size - n (n = 0, 1, ...) still beyond reach; its fraction is the size's.
    const double fraction = size - std::floor(size);
    double start = std::floor(reach) + fraction;
    if (start <= reach) start += 1.0;
    return start;
}

}  // namespace zx::button
