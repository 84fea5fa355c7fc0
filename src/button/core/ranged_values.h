// The limits of the ranged setters. A ranged member is never refused: its value is turned into
// the nearest whole number (halves to the even neighbour, beyond 32 bits the nearer end, NaN 0)
// and then limited to its range.
#pragma once

#include <cstdint>

namespace zx::button {

// The range of ButtonIconSize: the web button's icon height in pixels, the push button's icon
// size in percent of its box. The icon painters hold a loaded value within its size as well.
constexpr std::int32_t kButtonIconSizeMin = 0;
constexpr std::int32_t kButtonIconSizeMax = 1000;

// The range of RoundWidth and RoundHeight, the corners of the button's outline; the painters of
// the outline hold a loaded value within its size.
constexpr std::int32_t kRoundSizeMin = 0;
constexpr std::int32_t kRoundSizeMax = 1000;

// For the real members: the whole number, as a float.
float RoundedInRange(double value, std::int32_t lo, std::int32_t hi);

// For the 16-bit members, whose callers hand over whole numbers already.
std::int16_t Int16InRange(std::int16_t value, std::int16_t lo, std::int16_t hi);

}  // namespace zx::button
