// The frame's built-in looks: FrameStyle 0..24 apply these settings strings. 19 resembles a
// new frame without equalling it; 15 is the look the program's own windows start from.
#pragma once

#include <cstdint>
#include <string_view>

namespace zx::controls {

constexpr std::int32_t kFramePresetCount = 25;

// The settings string of preset `number`; empty for a number outside 0..24.
std::string_view FramePreset(std::int32_t number);

}  // namespace zx::controls
