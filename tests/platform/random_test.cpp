// The program's random source: repeatable once seeded, and always inside [0, 1).
#include <gtest/gtest.h>

#include <vector>

#include "platform/host/random.h"

namespace zx::host {
namespace {

TEST(Random, ASeedGivesTheSameSequenceInsideTheUnitInterval) {
    const auto draw = [](std::uint32_t seed) {
        Randomize(seed);
        std::vector<float> values;
        for (int i = 0; i < 1000; ++i)
            values.push_back(Rnd());
        return values;
    };
    const std::vector<float> first = draw(7);
    EXPECT_EQ(draw(7), first);
    EXPECT_NE(draw(8), first);
    float lo = 1, hi = 0;
    for (float v : first) {
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lo = std::min(lo, v), hi = std::max(hi, v);
    }
    // Spread over the interval, not stuck in a corner of it.
    EXPECT_LT(lo, 0.01f);
    EXPECT_GT(hi, 0.99f);
}

}  // namespace
}  // namespace zx::host
