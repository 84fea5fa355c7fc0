// The value mapping and its corner cases, apart from any window.
#include <gtest/gtest.h>

#include "controls/slider/slider_math.h"

namespace zx::controls {
namespace {

TEST(SliderMath, TheThumbAtEitherEndGivesThatEndInBothDirections) {
    // A drawn slider 324 high: U 15, thumb 35.7, free travel 258.3.
    for (const SliderEnds e : {SliderEnds{100, 0}, SliderEnds{-5, 200}}) {
        SCOPED_TRACE(testing::Message() << e.top << ", " << e.bottom);
        const double H = 324, U = 15, B = 35.7, L = H - B - 2 * U;
        EXPECT_EQ(LimitedValueAtThumbTop(e, H, B, U, U), e.top);
        EXPECT_EQ(LimitedValueAtThumbTop(e, H, B, U + L, U), e.bottom);
        // The lowest place, against the down box, lies below U + L and is held to the end.
        EXPECT_EQ(LimitedValueAtThumbTop(e, H, B, U + L + 2, U), e.bottom);
        // And the layout's inverse puts each value back where it came from.
        for (const std::int32_t v : {e.top, e.bottom, (e.top + e.bottom) / 2})
            EXPECT_EQ(LimitedValueAtThumbTop(e, H, B, ThumbTopForValue(e, H, B, U, v), U), v);
    }
}

TEST(SliderMath, AThumbWithoutFreeTravelMapsToNoValue) {
    const SliderEnds e{100, 0};
    EXPECT_FALSE(ValueAtThumbTop(e, 40, 10, 15, 15));  // L = 0
    EXPECT_FALSE(ValueAtThumbTop(e, 25, 10, 2, 15));   // the number boxes: L = -15
    EXPECT_FALSE(ValueAtThumbTop(e, 29, 20, 12, 17));  // the colour picker's, skinned
    EXPECT_TRUE(ValueAtThumbTop(e, 41, 10, 15, 15));
}

TEST(SliderMath, ChangeSizesAreHeldByTheEndsAsTheyStand) {
    EXPECT_EQ(LimitedChangeSize(-30, SliderEnds{0, 20}), 20);
    EXPECT_EQ(LimitedChangeSize(0, SliderEnds{100, 0}), 1);
    EXPECT_EQ(LimitedChangeSize(-7, SliderEnds{100, 0}), 7);
    EXPECT_EQ(LimitedChangeSize(5, SliderEnds{3, 3}), 1);
    EXPECT_EQ(LimitedChangeSize(INT32_MIN, SliderEnds{INT32_MIN, INT32_MAX}), INT32_MAX);
}

TEST(SliderMath, AdjacentEndsWithTheSmallerOnTopGiveNoStepDistance) {
    EXPECT_FALSE(PixelsPerStepUnit(SliderEnds{0, 1}, 100));
    EXPECT_DOUBLE_EQ(*PixelsPerStepUnit(SliderEnds{1, 0}, 100), 50);
    EXPECT_DOUBLE_EQ(*PixelsPerStepUnit(SliderEnds{-5, 200}, 294), 294.0 / 204);
}

TEST(SliderMath, EqualEndsRestTheThumbAgainstTheUpBox) {
    EXPECT_DOUBLE_EQ(ThumbTopForValue(SliderEnds{7, 7}, 200, 20, 15, 50), 15);
}

TEST(SliderMath, ValuesFarOutsideTheEndsAreHeldExactly) {
    const SliderEnds wide{INT32_MIN, INT32_MAX};
    EXPECT_EQ(wide.Limit(std::int64_t(INT32_MAX) + 10), INT32_MAX);
    EXPECT_EQ(SliderEnds({100, 0}).Limit(-1), 0);
    EXPECT_EQ(SliderEnds({-5, 200}).Limit(500), 200);
    EXPECT_EQ(SliderEnds({-5, 200}).Limit(-6), -5);
}

}  // namespace
}  // namespace zx::controls
