/*
 * Both edge ramps are built and checked before any row is sent, so an edge failure paints nothing;
 * each row's ramp is built only when SendScanRows asks for that row, and a failing one stops the
 * rows there.
 */
#include "button/gradient/four_corner_gradient.h"

#include "button/gradient/color_ramp.h"
#include "button/gradient/scan_rows.h"

namespace zx::button {

bool FourCornerGradient(gdi::HDC hdc, std::int32_t x, std::int32_t y, std::int32_t width,
                        std::int32_t height, std::int32_t colorTopLeft, std::int32_t colorTopRight,
                        std::int32_t colorBottomLeft, std::int32_t colorBottomRight,
                        std::int32_t blendSize) {
    if (width <= 0 || height <= 0) return true;
    const auto left =
        ColorRamp(height, TripleOf(colorTopLeft), TripleOf(colorBottomLeft), blendSize);
    if (!left) return false;
    const auto right =
        ColorRamp(height, TripleOf(colorTopRight), TripleOf(colorBottomRight), blendSize);
    if (!right) return false;

    return SendScanRows(hdc, x, y, width, height, [&](std::int64_t i) {
        // SendScanRows asks only for rows below height, so i stays within the edge ramps' entries
        // 0..height.
        return ColorRamp(width, (*left)[i], (*right)[i], blendSize);
    });
}

}  // namespace zx::button
