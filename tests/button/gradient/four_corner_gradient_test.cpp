// The four-corner gradient on a 32-bit surface: its two-pass blend, where it stops, and that an
// empty or enormous rectangle costs nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "button/gradient/color_ramp.h"
#include "button/gradient/four_corner_gradient.h"
#include "common/canvas.h"

namespace zx::button {
namespace {

using gdi::RGB;
using test::Canvas;

constexpr std::uint32_t kUntouched = 0xFF123456;

int channelAt(int from, int to, int i, int count) {
    // The default blend size: d = count + 1.
    const float step = float(double(to - from) / double(count + 1));
    return int(std::nearbyint(double(step) * i + from));
}

TEST(FourCornerGradient, FourEqualCornersFillUniformly) {
    for (const std::int32_t blendSize : {-14, -4, 1, 5, 14, 1000}) {
        Canvas canvas(20, 12, kUntouched);
        const std::int32_t c = std::int32_t(RGB(30, 140, 250));
        ASSERT_TRUE(FourCornerGradient(canvas.dc(), 2, 3, 15, 7, c, c, c, c, blendSize));
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 20; ++x) {
                const bool inside = x >= 2 && x < 17 && y >= 3 && y < 10;
                // Drawing from a 24-bit row leaves alpha 0.
                EXPECT_EQ(canvas.px(x, y), inside ? 0x001E8CFAu : kUntouched)
                    << x << "," << y << " blend size " << blendSize;
            }
    }
}

TEST(FourCornerGradient, RowsInterpolateBetweenTheRoundedEdges) {
    const std::int32_t tl = RGB(0, 0, 0), tr = RGB(200, 0, 0), bl = RGB(0, 0, 90),
                       br = RGB(200, 0, 90);
    Canvas canvas(9, 5, kUntouched);
    ASSERT_TRUE(FourCornerGradient(canvas.dc(), 0, 0, 9, 5, tl, tr, bl, br, 1));
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 9; ++j) {
            const int blue = channelAt(0, 90, i, 5);  // both edges share it
            const int red = channelAt(0, channelAt(200, 200, i, 5), j, 9);
            EXPECT_EQ(canvas.color(j, i), RGB(red, 0, blue)) << j << "," << i;
        }
    // Only the top-left corner is reached exactly.
    EXPECT_EQ(canvas.color(0, 0), gdi::COLORREF(tl));
    EXPECT_NE(canvas.color(8, 4), gdi::COLORREF(br));

    // One row high: the ramp from tl to tr; one column wide: the left edge.
    Canvas row(10, 1, kUntouched), column(1, 10, kUntouched);
    ASSERT_TRUE(FourCornerGradient(row.dc(), 0, 0, 10, 1, tl, tr, bl, br, 1));
    ASSERT_TRUE(FourCornerGradient(column.dc(), 0, 0, 1, 10, tl, tr, bl, br, 1));
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(row.color(k, 0), RGB(channelAt(0, 200, k, 10), 0, 0)) << k;
        EXPECT_EQ(column.color(0, k), RGB(0, 0, channelAt(0, 90, k, 10))) << k;
    }
}

TEST(FourCornerGradient, AnEmptyRectanglePaintsNothingAndSucceeds) {
    struct Case {
        std::int32_t width, height, blendSize;
    };
    // Height 0 with a blend size whose edge divisor is 0 is empty all the same.
    const Case cases[] = {{0, 5, 1}, {-3, 5, 1}, {5, 0, 1}, {5, -2, 1}, {5, 0, -10}};
    for (const Case& c : cases) {
        Canvas canvas(6, 6, kUntouched);
        EXPECT_TRUE(
            FourCornerGradient(canvas.dc(), 0, 0, c.width, c.height, 0, 0, 0, 0, c.blendSize))
            << c.width << " x " << c.height;
        EXPECT_EQ(canvas.px(0, 0), kUntouched);
    }
}

TEST(FourCornerGradient, FailsBeforePaintingWhenARampFails) {
    const std::int32_t black = 0, white = RGB(255, 255, 255);
    // A divisor of 0 on the edges (count 1 with -15..-25), an overshoot of the edges (-20 with
    // black to white), and an overshoot of the first row only.
    struct Case {
        std::int32_t width, height, blendSize, tl, tr, bl, br;
    };
    const Case cases[] = {
        {5, 1, -20, black, black, white, white},
        {5, 10, -20, black, black, white, white},
        {10, 3, -20, black, white, black, white},
    };
    for (const Case& c : cases) {
        Canvas canvas(12, 12, kUntouched);
        EXPECT_FALSE(FourCornerGradient(canvas.dc(), 0, 0, c.width, c.height, c.tl, c.tr, c.bl,
                                        c.br, c.blendSize));
        EXPECT_EQ(canvas.px(0, 0), kUntouched);
    }
}

TEST(FourCornerGradient, AHugeRectanglePaintsOnlyWhatLiesOnTheSurface) {
    const std::int32_t tl = RGB(0, 0, 0), tr = RGB(255, 255, 255);
    Canvas canvas(16, 4, kUntouched);
    const std::int32_t x = -1'000'000'000, width = 2'000'000'000;
    ASSERT_TRUE(FourCornerGradient(canvas.dc(), x, -5, width, 1'000'000'000, tl, tr, tl, tr, 1));
    const auto row = ColorRamp(width, TripleOf(tl), TripleOf(tr), 1);
    ASSERT_TRUE(row);
    for (int j = 0; j < 16; ++j)
        EXPECT_EQ(canvas.color(j, 3),
                  RGB((*row)[j - x].red, (*row)[j - x].green, (*row)[j - x].blue))
            << j;
}

}  // namespace
}  // namespace zx::button
