/*
 * Window-free arithmetic of the slider: keeping a value between the ends, mapping a thumb top to a
 * value and back, the thumb's length and the pixels per step unit. The optional results are empty
 * where a mapping would divide by zero or give a non-finite number, and callers then leave the
 * thumb and the value as they stand.
 */
#include "controls/slider/slider_math.h"

#include <cmath>

#include "platform/host/rounding.h"

namespace zx::controls {

// Either end may be the larger; Direction() picks which one is the lower limit.
std::int32_t SliderEnds::Limit(std::int64_t value) const {
    if (Direction() > 0) {
        if (value < bottom) value = bottom;
        if (value > top) value = top;
    } else {
        if (value > bottom) value = bottom;
        if (value < top) value = top;
    }
    return std::int32_t(value);
}

std::optional<double> ValueAtThumbTop(const SliderEnds& ends, double H, double B, double y,
                                      double U) {
    const double L = H - B - 2 * U;
    if (!(L > 0)) return std::nullopt;
    // A top against the up box (y = U) gives bottom plus Direction() times Range(); a top against
    // the down box (y = H - B - U) gives bottom.
    const double value =
        ends.Direction() * double(ends.Range()) * (H - B - y - U) / L + double(ends.bottom);
    if (!std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<std::int32_t> LimitedValueAtThumbTop(const SliderEnds& ends, double H, double B,
                                                   double y, double U) {
    const auto value = ValueAtThumbTop(ends, H, B, y, U);
    if (!value) return std::nullopt;
    // Far beyond the ends the 64-bit clamp keeps the limit exact.
    const double r = host::RoundHalfEven(*value);
    const std::int64_t whole = r >= 9.0e18 ? INT64_MAX : r <= -9.0e18 ? INT64_MIN : std::int64_t(r);
    return ends.Limit(whole);
}

double ThumbLength(const SliderEnds& ends, double H, double U, std::int32_t largeChange,
                   double minimum) {
    const double B = std::fabs(H - 2 * U) * double(largeChange) / (double(ends.Range()) + 1);
    return B < minimum ? minimum : B;
}

double ThumbTopForValue(const SliderEnds& ends, double H, double B, double U, std::int32_t value) {
    const double L = H - B - 2 * U;
    const std::int64_t span = std::int64_t(ends.top) - ends.bottom;
    // Equal ends put the thumb against the up box; otherwise the top maps to U and the bottom to U
    // + L.
    if (span == 0) return U;
    return U + L * double(std::int64_t(ends.top) - value) / double(span);
}

double HoldOnTrack(double y, double B, double upEdge, double downTop) {
    if (y < upEdge) y = upEdge;
    // Checked second, so a thumb longer than the gap lines up with the down box.
    if (y + B > downTop) y = downTop - B;
    return y;
}

std::int32_t LimitedChangeSize(std::int64_t requested, const SliderEnds& ends) {
    std::int64_t size = requested < 0 ? -requested : requested;
    if (size > ends.Range()) size = ends.Range();
    if (size <= 0) size = 1;
    // The ends may lie more than 2^31 apart; a size is a 32-bit value.
    return size > INT32_MAX ? INT32_MAX : std::int32_t(size);
}

std::optional<double> PixelsPerStepUnit(const SliderEnds& ends, double span) {
    std::int64_t divisor = std::int64_t(ends.top) - ends.bottom + 1;
    if (divisor == 0) return std::nullopt;
    if (divisor < 0) divisor = -divisor;
    return span / double(divisor);
}

}  // namespace zx::controls
