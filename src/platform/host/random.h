// The program's one source of pseudo-random numbers, uniform on [0, 1).
//
// It is seeded once per process, from the clock, on first use, so names drawn in quick
// succession still differ; Randomize fixes the seed so that a test sees a repeatable sequence.
#pragma once

#include <cstdint>

namespace zx::host {

// The next number, in [0, 1): a multiple of 2^-24, so every value is exact as a float.
float Rnd();

// Restarts the sequence from `seed`.
void Randomize(std::uint32_t seed);

}  // namespace zx::host
