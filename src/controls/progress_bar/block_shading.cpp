/*
 * Arithmetic for the progress bar, with no surface involved. BlockRowColor gives the colour of one
 * row of the block image, BlockPositions gives the left edges of the blocks for a percentage, and
 * BarPresetFor gives the look for a BarStyle number. Row colours lighten with distance from the
 * darkest row; they are worked in 64 bits and then clamped per channel.
 */
#include "controls/progress_bar/block_shading.h"

#include <algorithm>
#include <cmath>

#include "platform/host/rounding.h"

namespace zx::controls {

namespace {

// The sum is taken in 64 bits, so base - Depth + t cannot overflow before the clamp to 0..255.
int channel(std::int64_t base, std::int64_t depth, std::int64_t t) {
    return int(std::clamp<std::int64_t>(base - depth + t, 0, 255));
}

// round(feather * distance) \ height; saturated far beyond what any channel can use.
std::int64_t lightening(double feather, double distance, int height) {
    constexpr double kFar = 1e15;
    // The clamp keeps any finite product inside int64 range for the cast. A NaN passes std::clamp
    // unchanged, so it is caught after rounding and gives no lightening.
    const double r = host::RoundHalfEven(std::clamp(feather * distance, -kFar, kFar));
    if (std::isnan(r)) return 0;
    return std::int64_t(r) / height;
}

}  // namespace

gdi::COLORREF BlockRowColor(const BlockShading& shading, int height, int y) {
    // A height below 1 counts as 1, so the divisions by h never divide by zero.
    const int h = std::max(height, 1);
    const std::int64_t depth = shading.Depth == 0 ? 1 : shading.Depth;
    const double midPoint = shading.MidPoint == 0 ? 1.0 : double(shading.MidPoint);
    const double m = 10.0 * h / midPoint;
    const std::int64_t t = lightening(double(shading.Feather), std::abs(double(y) - m), h);
    return gdi::RGB(channel(shading.red, depth, t), channel(shading.green, depth, t),
                    channel(shading.blue, depth, t));
}

std::vector<int> BlockPositions(std::int64_t value, int width, int height, std::int32_t BlockSize,
                                std::int32_t GapSize) {
    std::vector<int> positions;
    const std::int64_t step = std::int64_t(BlockSize) + GapSize;
    // The spacing is summed in 64 bits, so even the largest BlockSize and GapSize cannot overflow.
    if (step <= 0 || BlockSize < 1 || height < 8) return positions;
    // With value 50, width 200, BlockSize 6 and GapSize 2, reach = min(100, 196) = 100. That gives
    // 13 blocks at 3, 11, ..., 99.
    const std::int64_t reach = std::min<std::int64_t>(value * width / 100, std::int64_t(width) - 4);
    for (std::int64_t x = 3; x <= reach; x += step)
        positions.push_back(int(x));
    return positions;
}

const BarPreset& BarPresetFor(std::int32_t BarStyle) {
    static const BarPreset presets[] = {
        {gdi::RGB(40, 210, 43), 25, 100, 2, 6, 20, gdi::RGB(255, 255, 255), 0},
        {gdi::RGB(255, 180, 4), 30, 200, 1, 10, 20, gdi::RGB(255, 212, 70), gdi::RGB(60, 40, 0)},
        {gdi::RGB(20, 120, 240), 200, 300, 0, 6, 10, gdi::RGB(255, 255, 255), 0},
        {gdi::RGB(5, 100, 250), 2, 300, 2, 6, 20, gdi::RGB(255, 255, 255), 0},
        {gdi::RGB(180, 180, 180), 40, 200, 1, 10, 20, gdi::RGB(255, 255, 255), 0},
        {gdi::RGB(255, 50, 50), 30, 1300, 0, 6, 26, gdi::RGB(255, 255, 255), 0},
        {gdi::RGB(255, 50, 50), 130, 350, 0, 6, 20, gdi::RGB(50, 2, 0), gdi::RGB(255, 255, 255)},
        {gdi::RGB(255, 50, 50), 180, 400, 0, 6, 20, gdi::RGB(255, 255, 255), 0},
        {gdi::RGB(253, 2, 239), -125, 280, 2, 7, 28, gdi::RGB(255, 255, 255), 0},
    };
    // Only 1..8 index their own entry; 0 and every other number take entry 0.
    return BarStyle >= 1 && BarStyle <= 8 ? presets[BarStyle] : presets[0];
}

}  // namespace zx::controls
