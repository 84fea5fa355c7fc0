// The bounds that keep raw stored sizes from becoming endless loops, and the fade's step.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "button/core/draw_bounds.h"

namespace zx::button {
namespace {

// Halves round to even (2.5 gives 2, 3.5 gives 4), values past the limit are held at it with their
// sign, and infinities, NaN and a negative limit give 0.
TEST(DrawBounds, StoredSizesAreRoundedAndHeldWithinThePicture) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double value;
        std::int32_t limit, expected;
    };
    const Case cases[] = {
        {6, 100, 6},       {2.5, 100, 2}, {3.5, 100, 4},  {-3, 100, -3},          {1e9, 120, 120},
        {-1e9, 120, -120}, {inf, 120, 0}, {-inf, 120, 0}, {std::nan(""), 120, 0}, {50, -4, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BoundedCount(c.value, c.limit), c.expected) << c.value << " within " << c.limit;
}

// Only values past 1000 in either direction change: they are held at 1000 with their sign,
// infinities included, while 12.5 and -0.5 pass unchanged.
TEST(DrawBounds, SizesPastTheirSettersAreHeldAtTheLargestWithTheirSign) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value, expected;
    };
    const Case cases[] = {
        {16777215, 1000}, {-16777215, -1000}, {1000, 1000},  {12.5f, 12.5f},
        {-0.5f, -0.5f},   {inf, 1000},        {-inf, -1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WithinSetterSize(c.value, 1000), c.expected) << c.value;
    // NaN never compares equal to itself, so it is checked apart: it passes through as NaN.
    EXPECT_TRUE(std::isnan(WithinSetterSize(std::nanf(""), 1000)));
}

// The cases fit 101 minus the delay, held at 1 or more: 75 gives 26, 250 gives 1, and NaN steps as
// a delay of 0 does.
TEST(DrawBounds, TheFadeStepIsAtLeastOne) {
    struct Case {
        double delay, step;
    };
    const Case cases[] = {
        {75, 26},  {30, 71}, {0, 101}, {100, 1}, {101, 1}, {250, 1}, {std::nan(""), 101},
        {-50, 151}};
    for (const Case& c : cases)
        EXPECT_EQ(FadeStep(c.delay), c.step) << c.delay;
}

}  // namespace
}  // namespace zx::button
