// Taking a colour value apart and putting it together: red in the low byte, then green, then
// blue. The channels come from truncating integer division, not from shifts, so a negative
// value (an untranslated system colour, or a caller's -1) gives the same bytes here as in
// every other routine of the library.
#pragma once

#include <cstdint>

namespace zx::imaging {

constexpr int RedOf(std::int32_t color) {
    return color & 255;
}
constexpr int GreenOf(std::int32_t color) {
    return (color / 256) & 255;
}
constexpr int BlueOf(std::int32_t color) {
    return (color / 65536) & 255;
}

constexpr std::int32_t ComposeColor(int red, int green, int blue) {
    return red + green * 256 + blue * 65536;
}

}  // namespace zx::imaging
