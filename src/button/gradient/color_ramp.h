// A linear ramp between two colours, shortened by the button's ButtonColorBlendSize: the
// colour sequences of the four-corner gradient.
//
// A ramp of `count` has the entries 0..count. With d = blendSize / 10 + count + 1 rounded to a
// whole number (halves to even), channel c of entry i is (to_c - from_c) / d, kept as a 32-bit
// float, times i plus from_c, rounded. Entry 0 is `from`; entry count stops d - count steps
// short of `to` (one step with the default blend size, none with -10, and past `to` below that).
//
// Entries are computed when asked for rather than stored, so a ramp costs the same for any
// count; since they move in a straight line, the whole ramp lies in 0..255 when its two ends do,
// and that is what ColorRamp checks.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace zx::button {

// One pixel of a 24-bit scan line: blue, green, red.
struct ColorTriple {
    std::uint8_t blue = 0, green = 0, red = 0;
    friend bool operator==(const ColorTriple&, const ColorTriple&) = default;
};

// The triple of a plain colour value (red in the low byte).
ColorTriple TripleOf(std::int32_t colour);

class Ramp {
  public:
    std::int32_t count() const { return count_; }
    // Entry i, 0 <= i <= count.
    ColorTriple operator[](std::int64_t i) const;

  private:
    friend std::optional<Ramp> ColorRamp(std::int32_t, ColorTriple, ColorTriple, std::int32_t);
    Ramp(std::int32_t count, ColorTriple from, std::array<float, 3> step)
        : count_(count), from_(from), step_(step) {}

    std::int32_t count_;
    ColorTriple from_;
    std::array<float, 3> step_;  // blue, green, red
};

// The divisor d of a ramp of `count`; nothing when it does not fit 32 bits.
std::optional<std::int32_t> ColorRampDivisor(std::int32_t blendSize, std::int32_t count);

// The ramp from `from` to `to`; nothing for a negative count, a divisor of 0 or out of range,
// or an entry whose channel leaves 0..255.
std::optional<Ramp> ColorRamp(std::int32_t count, ColorTriple from, ColorTriple to,
                              std::int32_t blendSize);

}  // namespace zx::button
