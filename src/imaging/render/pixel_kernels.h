// Pixel loops in 256-bit vectors, for processors that have them; the callers run their 128-bit
// or plain loops on what these leave and when the processor lacks them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zx::imaging::detail {

// Grey weights as (high 2^14 + low) / 2^27, for blue, green and red.
struct GreyParts {
    int high[3];
    int low[3];
};

// |lightness step at alpha a| = (a m + k) >> shift.
struct LightnessLine {
    int m, k, shift;
    bool lighten;
};

// Whether the 256-bit loops run: the processor has them and they were not turned off.
bool WideVectors();
// Turns the 256-bit loops off or back on, so that the narrower loops can be checked as well.
void AllowWideVectors(bool allowed);

// Each handles whole groups of 8 pixels from the start and answers how many pixels it did.
std::size_t GreyWide(std::uint32_t* px, std::size_t count, const GreyParts& parts);
std::size_t LightnessWide(const std::uint8_t* from, std::uint8_t* to, std::size_t count,
                          const LightnessLine& line);

}  // namespace zx::imaging::detail
