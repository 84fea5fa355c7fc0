// Where the loop of border rings starts: at the size, or at the last ring beyond the picture's
// reach, keeping the size's fraction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "button/layers/ring_loop.h"

namespace zx::button {
namespace {

TEST(FirstRing, StartsAtTheLastRingBeyondReach) {
    struct Case {
        double size, reach, start;
    };
    for (const Case c :
         {Case{3, 5, 3}, Case{5, 5, 5}, Case{10, 5, 6}, Case{10.5, 5, 5.5}, Case{10.5, 5.5, 6.5},
          Case{1e9, 100, 101}, Case{3e38, 100, 101}, Case{-4, 5, -4}})
        EXPECT_EQ(FirstRing(c.size, c.reach), c.start) << c.size << " " << c.reach;
    EXPECT_TRUE(std::isnan(FirstRing(std::nan(""), 5)));
    EXPECT_EQ(FirstRing(std::numeric_limits<double>::infinity(), 5),
              std::numeric_limits<double>::infinity());
}

}  // namespace
}  // namespace zx::button
