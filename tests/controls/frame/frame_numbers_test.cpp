// The frame painters' small numbers: the byte clamp that keeps fractions, the colour average,
// the range clamp that tests the high limit first, the colour ramp of the four-corner fill, the
// reflection's rows and opacities, the 3D colours and the border shade.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "controls/frame/frame_borders.h"
#include "controls/frame/frame_captions.h"
#include "controls/frame/frame_color.h"
#include "controls/frame/frame_gradient.h"
#include "controls/frame/frame_layers.h"
#include "platform/gdi/gdi.h"

namespace zx::controls {
namespace {

// Values inside 0..255 keep their fractions, as 255.4 does, while 255.5 is pulled down to 255 and
// anything below 0 comes out as 0. NaN also comes out as 0.
TEST(FrameNumbers, ClampByteKeepsFractionsInsideTheByte) {
    struct Case {
        float in, out;
    };
    const Case cases[] = {
        {255.4f, 255.4f},   {255.5f, 255.0f}, {-0.1f, 0.0f},  {0.0f, 0.0f},
        {127.25f, 127.25f}, {1e30f, 255.0f},  {-1e30f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(ClampByte(c.in), c.out) << c.in;
    EXPECT_EQ(ClampByte(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(FrameNumbers, MixColorsRoundsHalvesToEven) {
    struct Case {
        std::int32_t a, b;
        gdi::COLORREF mixed;
    };
    // Each channel is the average of the two colours, with halves rounded to even: (255 + 0) / 2 =
    // 127.5 gives 128, 0.5 gives 0 and 1.5 gives 2.
    const Case cases[] = {
        {gdi::RGB(255, 255, 255), 0, gdi::RGB(128, 128, 128)},  // 127.5 to the even 128
        {gdi::RGB(1, 1, 1), 0, 0},                              // 0.5 to the even 0
        {gdi::RGB(3, 3, 3), 0, gdi::RGB(2, 2, 2)},              // 1.5 to the even 2
        {gdi::RGB(10, 20, 30), gdi::RGB(30, 20, 10), gdi::RGB(20, 20, 20)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MixColors(c.a, c.b), c.mixed) << std::hex << c.a << " " << c.b;
}

TEST(FrameNumbers, ClampValueTestsTheHighLimitFirst) {
    // With a low limit of 10 above a high limit of 5, 7 comes out as 5: the check against the high
    // limit happens first and returns before the low limit is tried.
    EXPECT_EQ(ClampValue(7, 10, 5), 5);
    EXPECT_EQ(ClampValue(-3, 0, 500), 0);
    EXPECT_EQ(ClampValue(600, 0, 500), 500);
    EXPECT_EQ(ClampValue(42, 0, 500), 42);
}

// Reads count + 1 entries, indexes 0 through count inclusive.
std::vector<int> reds(const ColorRamp& ramp) {
    std::vector<int> out;
    for (std::int64_t i = 0; i <= ramp.count(); ++i)
        out.push_back(ramp[i].red);
    return out;
}

TEST(FrameNumbers, ColorRampDividesByCountPlusGradientSize) {
    const ColorTriple black{0, 0, 0}, white{255, 255, 255};
    struct Case {
        std::int64_t count;
        float gradientSize;
        std::vector<int> entries;
    };
    // The step is (end - start) / d with d = count + size, rounded to nearest. With d = 5 each
    // step is 51. With d = 7, 255 x 2 / 7 = 72.86 gives 73 and 255 x 4 / 7 = 145.7 gives 146.
    // Sizes below 1 and NaN act as 1, and a count of 0 gives the single start entry.
    const Case cases[] = {
        {4, 1, {0, 51, 102, 153, 204}},  // d = 5
        {4, 3, {0, 36, 73, 109, 146}},   // d = 7
        // A size below 1 only a store can give counts as 1: no overshoot, no zero divisor.
        {4, 0, {0, 51, 102, 153, 204}},
        {4, -1, {0, 51, 102, 153, 204}},
        {0, -1, {0}},
        {0, std::numeric_limits<float>::quiet_NaN(), {0}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reds(BuildColorRamp(c.count, black, white, c.gradientSize)), c.entries)
            << "count " << c.count << ", size " << c.gradientSize;
}

TEST(FrameNumbers, ColorRampOfAHundredRowsStopsAtNinetySixHundredths) {
    // A rectangle 97 high with the default size 3: the bottom entry is 96 / 100 of the way.
    const ColorRamp ramp = BuildColorRamp(97, ColorTriple{0, 0, 0}, ColorTriple{0, 0, 200}, 3);
    // Count 97 with size 3 gives d = 100, so entry 96 is 200 x 96 / 100 = 192, the value this test
    // reads through .red.
    EXPECT_EQ(ramp[0].red, 0);
    EXPECT_EQ(ramp[96].red, 192);
}

TEST(FrameNumbers, ReflectionRowsAndOpacities) {
    // For height 100 there are 25 reflection rows, and opacity falls by 1000 / 100 = 10 a row: 245
    // at row 1 and 5 at row 25.
    EXPECT_EQ(ReflectionRows(100), 25);
    std::vector<int> alphas;
    for (int i = 1; i <= 25; ++i)
        alphas.push_back(ReflectionAlpha(i, 100));
    EXPECT_EQ(alphas.front(), 245);
    EXPECT_EQ(alphas[1], 235);
    EXPECT_EQ(alphas.back(), 5);

    EXPECT_EQ(ReflectionRows(39.4), 10);
    // ReflectionAlpha floors at 0 rather than going negative.
    EXPECT_EQ(ReflectionAlpha(10, 39.4), 0);  // 255 - 10000 \ 39 is negative
    EXPECT_EQ(ReflectionRows(3.9), 0);
    EXPECT_EQ(ReflectionRows(-50), 0);
}

TEST(FrameNumbers, ThreeDColorsFromTheCustomColour) {
    struct Case {
        std::int32_t color;
        ThreeDColors colors;
        std::int32_t shade;
    };
    // Light is the face plus 55 and dark is the face minus 55, each channel held to 0..255; for
    // white that gives dark 200 and for black light 55. A channel average of 125 or less gives
    // shade +20, and above 125 gives -20.
    const Case cases[] = {
        {0xFFFFFF, {0xFFFFFF, 0xFFFFFF, std::int32_t(gdi::RGB(200, 200, 200))}, -20},
        {0, {std::int32_t(gdi::RGB(55, 55, 55)), 0, 0}, 20},
        {std::int32_t(gdi::RGB(125, 125, 125)),
         {std::int32_t(gdi::RGB(180, 180, 180)), std::int32_t(gdi::RGB(125, 125, 125)),
          std::int32_t(gdi::RGB(70, 70, 70))},
         20},  // an average of exactly 125 shades up
        {std::int32_t(gdi::RGB(126, 126, 126)),
         {std::int32_t(gdi::RGB(181, 181, 181)), std::int32_t(gdi::RGB(126, 126, 126)),
          std::int32_t(gdi::RGB(71, 71, 71))},
         -20},
    };
    for (const Case& c : cases) {
        const ThreeDColors colors = FrameThreeDColors(true, c.color);
        EXPECT_EQ(colors, c.colors) << std::hex << c.color;
        EXPECT_EQ(BorderShade(colors.face), c.shade) << std::hex << c.color;
    }
    // Without custom colour the colour argument is ignored and the system button colours come
    // back.
    const ThreeDColors system = FrameThreeDColors(false, 0x123456);
    EXPECT_EQ(system.light, std::int32_t(gdi::GetSysColor(gdi::COLOR_BTNHIGHLIGHT)));
    EXPECT_EQ(system.face, std::int32_t(gdi::GetSysColor(gdi::COLOR_BTNFACE)));
    EXPECT_EQ(system.dark, std::int32_t(gdi::GetSysColor(gdi::COLOR_BTNSHADOW)));
}

TEST(FrameNumbers, GradientRingRunsFromTheSecondColourOutsideToTheFirstInside) {
    const std::int32_t c1 = std::int32_t(gdi::RGB(200, 100, 50));
    const std::int32_t c2 = std::int32_t(gdi::RGB(0, 0, 0));
    // Ring 0 is the second colour. Each ring then moves a rounded step of (c1 - c2) / size toward
    // the first: 200 / 4 = 50, 100 / 4 = 25 and 50 / 4 = 12.5, which rounds to 12.
    EXPECT_EQ(GradientRingColor(c1, c2, 4, 0), gdi::RGB(0, 0, 0));
    // The blue step 12.5 is rounded to 12, so the innermost ring misses blue 50.
    EXPECT_EQ(GradientRingColor(c1, c2, 4, 4), gdi::RGB(200, 100, 48));
    // Equal colours: every ring the same.
    for (int i = 0; i <= 3; ++i)
        EXPECT_EQ(GradientRingColor(c1, c1, 3, i), gdi::COLORREF(c1)) << i;
    // A stored size of 0 divides as 1.
    EXPECT_EQ(GradientRingColor(c1, c2, 0, 1), gdi::RGB(200, 100, 50));
}

TEST(FrameNumbers, OutlineFollowsBorderSides) {
    struct Case {
        std::int32_t sides;
        FrameOutline outline;
    };
    // A 100 x 50 surface, border 2 (sides pushed out by 10).
    const Case cases[] = {
        {0, {0, 0, 99, 49}},    {1, {0, 0, 99, 0}},       {2, {0, 49, 99, 49}},
        {3, {0, 0, 0, 49}},     {4, {99, 0, 99, 49}},     {5, {-10, 0, 109, 49}},
        {6, {0, -10, 99, 59}},  {7, {0, 0, 109, 59}},     {8, {-10, 0, 99, 59}},
        {9, {0, -10, 109, 49}}, {10, {-10, -10, 99, 49}}, {11, {0, 0, 99, 49}},
        {-1, {0, 0, 99, 49}},
    };
    // Side 0 keeps the whole outline, and sides 1 to 4 collapse it to the top, bottom, left or
    // right line. Sides 5 to 10 push sides out by 5 times the border size: 5 left and right, 6 top
    // and bottom, 7 right and bottom, 8 left and bottom, 9 top and right, 10 left and top. Values
    // 11 and -1 fall back to the whole outline.
    for (const Case& c : cases)
        EXPECT_EQ(OutlineForSides(c.sides, 100, 50, 2), c.outline) << "sides " << c.sides;
    // A stored border size of 0 still pushes a side out of view.
    EXPECT_EQ(OutlineForSides(5, 100, 50, 0), (FrameOutline{-5, 0, 104, 49}));
}

TEST(FrameNumbers, CaptionFlagsAndFonts) {
    // Only alignments 0 to 2 give flags; any other value gives 0.
    EXPECT_EQ(CaptionFlags(0), 20u);
    EXPECT_EQ(CaptionFlags(1), 22u);
    EXPECT_EQ(CaptionFlags(2), 21u);
    EXPECT_EQ(CaptionFlags(3), 0u);
    EXPECT_EQ(CaptionFlags(-1), 0u);

    struct Case {
        float points;
        gdi::LONG captionHeight, captionWidth, bodyHeight, bodyWidth;
    };
    // The height is the point size times 96 / 72, negated: 9 gives -12 and 12 gives -16. The width
    // is half the height, but for 8.25 points the half of 11 is 6 in the caption font and 5 in the
    // body font.
    const Case cases[] = {
        {9.0f, -12, -6, -12, -6},
        {8.25f, -11, -6, -11, -5},
        {12.0f, -16, -8, -16, -8},
    };
    for (const Case& c : cases) {
        host::StdFont font;
        font.Size = c.points;
        font.Bold = true;
        const gdi::LOGFONT caption = CaptionLogFont(font), body = BodyLogFont(font);
        EXPECT_EQ(caption.lfHeight, c.captionHeight) << c.points;
        EXPECT_EQ(caption.lfWidth, c.captionWidth) << c.points;
        EXPECT_EQ(body.lfHeight, c.bodyHeight) << c.points;
        EXPECT_EQ(body.lfWidth, c.bodyWidth) << c.points;
        // Bold gives weight 700, and the caption font asks for antialiased quality; a default font
        // gives weight 0.
        EXPECT_EQ(caption.lfWeight, 700);
        EXPECT_EQ(caption.lfQuality, gdi::ANTIALIASED_QUALITY);
    }
    host::StdFont regular;
    EXPECT_EQ(CaptionLogFont(regular).lfWeight, 0);
}

}  // namespace
}  // namespace zx::controls
