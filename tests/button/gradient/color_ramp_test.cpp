// The colour ramp: its divisor, its entries, and the cases that fail.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "button/gradient/color_ramp.h"

namespace zx::button {
namespace {

constexpr ColorTriple kBlack{0, 0, 0};
constexpr ColorTriple kWhite{255, 255, 255};

std::vector<int> blues(const Ramp& ramp) {
    std::vector<int> out;
    for (int i = 0; i <= ramp.count(); ++i)
        out.push_back(ramp[i].blue);
    return out;
}

TEST(ColorRamp, DivisorFollowsTheBlendSize) {
    struct Case {
        std::int32_t blendSize, count;
        std::optional<std::int32_t> divisor;
    };
    const Case cases[] = {
        {1, 0, 1},
        {1, 10, 11},
        {-4, 10, 11},
        {4, 10, 11},
        // 41.5 and 42.5 both go to the even 42.
        {5, 40, 42},
        {5, 41, 42},
        {10, 10, 12},
        {14, 10, 12},
        {-10, 10, 10},
        {-20, 10, 9},
        {-5, 0, 0},
        {-15, 0, 0},
        {-15, 1, 0},
        {INT32_MAX, INT32_MAX, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ColorRampDivisor(c.blendSize, c.count), c.divisor)
            << "blend size " << c.blendSize << ", count " << c.count;
}

TEST(ColorRamp, EntriesStopShortOfTheEndUnlessTheBlendSizeIsMinusTen) {
    struct Case {
        std::int32_t blendSize;
        std::vector<int> entries;
    };
    const Case cases[] = {
        {1, {0, 51, 102, 153, 204}},    // d = 5
        {10, {0, 42, 85, 128, 170}},    // d = 6: 42.5 and 127.5 go to even
        {-10, {0, 64, 128, 191, 255}},  // d = 4: ends exactly on white
    };
    for (const Case& c : cases) {
        const auto ramp = ColorRamp(4, kBlack, kWhite, c.blendSize);
        ASSERT_TRUE(ramp) << c.blendSize;
        EXPECT_EQ(blues(*ramp), c.entries) << "blend size " << c.blendSize;
    }
    // Downwards and per channel.
    const auto down = ColorRamp(2, ColorTriple{200, 10, 0}, ColorTriple{100, 10, 90}, 1);
    ASSERT_TRUE(down);
    EXPECT_EQ((*down)[2], (ColorTriple{133, 10, 60}));
}

TEST(ColorRamp, FailsOnANegativeCountADivisorOfZeroOrAnOvershoot) {
    EXPECT_FALSE(ColorRamp(-1, kBlack, kWhite, 1));
    EXPECT_FALSE(ColorRamp(0, kBlack, kWhite, -5));
    EXPECT_FALSE(ColorRamp(1, kBlack, kWhite, -20));
    // -20 gives d = count - 1: black to white overshoots, a middle range does not.
    EXPECT_FALSE(ColorRamp(10, kBlack, kWhite, -20));
    const auto inside = ColorRamp(10, ColorTriple{100, 100, 100}, ColorTriple{200, 200, 200}, -20);
    ASSERT_TRUE(inside);
    EXPECT_EQ((*inside)[10].red, 211);
    // A count of 0 is one entry: `from`.
    const auto single = ColorRamp(0, kWhite, kBlack, 1);
    ASSERT_TRUE(single);
    EXPECT_EQ((*single)[0], kWhite);
}

}  // namespace
}  // namespace zx::button
