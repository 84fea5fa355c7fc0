// The frame's background gradient, by the numbers: where each type reaches its colours, what a
// steepness does, and the period of the stripes.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "open_picker_frame.h"
#include "platform/gdi/types.h"

namespace zx::controls {
namespace {

using gdi::RGB;
using host::ScriptedHost;
using test::NewFrame;
using test::OpenPickerFrame;

// A frame showing nothing but its gradient.
OpenPickerFrame& GradientFrame(ScriptedHost& host, int width, int height, std::int32_t type,
                               ColorValue c1, ColorValue c2, float size) {
    OpenPickerFrame& frame = NewFrame(host, width, height);
    PickerFrameFields& f = frame.fields();
    f.CaptionShow = false;
    f.ShowBorder = false;
    f.GradientFill = true;
    f.GradientType = type;
    f.GradientColor1 = c1;
    f.GradientColor2 = c2;
    f.Gradients2ize = size;
    frame.PaintFrame();
    return frame;
}

int Red(const zx::test::BoxPixels& p, int x, int y) {
    return gdi::GetRValue(p.color(x, y));
}

// Every type covers the whole surface. (The radial one on an odd width or height centres its
// circles on half a pixel, and the platform's circles then leave a few pixels between rings.)
TEST(PickerFrameGradient, TwoEqualColoursFillFlatInEveryType) {
    for (std::int32_t type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        ScriptedHost host;
        const auto p = GradientFrame(host, 62, 34, type, 0x3366CC, 0x3366CC, 3).pixels();
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                ASSERT_EQ(p.color(x, y), 0x3366CCu) << x << "," << y;
    }
}

TEST(PickerFrameGradient, AcrossTheWidthTheSteepnessDecidesWhereColourTwoIsReached) {
    ScriptedHost host;
    const auto normal = GradientFrame(host, 100, 10, 0, 0, 0xFFFFFF, 3).pixels();
    EXPECT_EQ(normal.color(0, 5), 0u);
    EXPECT_EQ(normal.color(0, 5), normal.color(0, 0));
    EXPECT_NEAR(Red(normal, 50, 5), 128, 1);
    EXPECT_NEAR(Red(normal, 99, 5), 252, 1);  // white only at x = W, just beyond the surface
    for (int x = 1; x < 100; ++x)
        ASSERT_GT(Red(normal, x, 5), Red(normal, x - 1, 5));

    const auto steep = GradientFrame(host, 100, 10, 0, 0, 0xFFFFFF, 6).pixels();
    EXPECT_NEAR(Red(steep, 25, 5), 128, 1);
    for (int x = 51; x < 100; ++x)
        ASSERT_EQ(steep.color(x, 5), 0xFFFFFFu) << x;

    // Running on past colour 2 until the channel stops: blue rises to 255 and stays, red falls
    // to 0 and stays.
    const auto past =
        GradientFrame(host, 100, 10, 0, RGB(200, 0, 100), RGB(100, 0, 200), 9).pixels();
    EXPECT_EQ(past.color(99, 5), RGB(0, 0, 255));
    EXPECT_EQ(past.color(0, 5), RGB(200, 0, 100));
}

TEST(PickerFrameGradient, DownTheHeightTheRowsChange) {
    ScriptedHost host;
    const auto p = GradientFrame(host, 20, 100, 1, 0, 0x0000FF, 3).pixels();
    EXPECT_EQ(Red(p, 10, 0), 0);
    EXPECT_NEAR(Red(p, 3, 50), 128, 1);
    for (int y = 1; y < 100; ++y)
        ASSERT_GT(Red(p, 0, y), Red(p, 0, y - 1));
    for (int x = 0; x < 20; ++x)
        ASSERT_EQ(p.color(x, 40), p.color(0, 40));
}

TEST(PickerFrameGradient, TheRadialGradientNeverReachesColourTwoInsideTheSurface) {
    ScriptedHost host;
    const auto p = GradientFrame(host, 352, 132, 2, 0x646464, 0, 3).pixels();
    EXPECT_EQ(p.color(176, 66), 0x646464u);
    int darkest = 255;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            darkest = std::min(darkest, Red(p, x, y));
    // The corners lie about 188 pixels out of 352.
    EXPECT_GT(darkest, 0);
    EXPECT_NEAR(Red(p, 0, 0), 100 - 100 * 188 / 352, 2);
    // It leaves the pen two pixels wide for what follows.
    EXPECT_EQ(GradientFrame(host, 40, 30, 2, 0, 0xFFFFFF, 3).Surface().DrawWidth(), 2);
}

TEST(PickerFrameGradient, StripesRepeatEveryGradientSizePixels) {
    ScriptedHost host;
    // Red 0 to 132 over 132 rows: one level per row of phase.
    const auto three = GradientFrame(host, 10, 132, 3, 0, RGB(132, 0, 0), 3).pixels();
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(Red(three, 5, y), (y % 3) * 44) << y;

    const auto one = GradientFrame(host, 10, 132, 3, 0x203040, RGB(132, 0, 0), 1).pixels();
    for (int y = 0; y < 132; ++y)
        ASSERT_EQ(one.color(5, y), 0x203040u) << y;

    const auto two = GradientFrame(host, 10, 132, 3, 0, RGB(132, 0, 0), 2).pixels();
    for (int y = 0; y < 8; ++y)
        EXPECT_EQ(Red(two, 5, y), y % 2 ? 66 : 0) << y;

    // Across the columns the same.
    const auto columns = GradientFrame(host, 132, 10, 4, 0, RGB(132, 0, 0), 3).pixels();
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(Red(columns, x, 5), (x % 3) * 44) << x;
}

// A negative size (the setter keeps it) runs each stripe the other way, still between the two
// colours; the phase never goes below colour 1.
TEST(PickerFrameGradient, ANegativeStripeSizeStaysBetweenTheTwoColours) {
    ScriptedHost host;
    const auto p = GradientFrame(host, 10, 132, 3, RGB(50, 0, 0), RGB(182, 0, 0), -3).pixels();
    for (int y = 0; y < 12; ++y)
        EXPECT_EQ(Red(p, 5, y), 50 + (3 - y % 3) % 3 * 44) << y;
}

TEST(PickerFrameGradient, OtherTypesDrawNothing) {
    ScriptedHost host;
    auto& frame = GradientFrame(host, 30, 20, 5, 0xFF, 0xFF00, 3);
    frame.SetBackColor(0x00AA00);
    for (const std::int32_t type : {-1, 5, 100}) {
        frame.fields().GradientType = type;
        frame.PaintFrame();
        const auto p = frame.pixels();
        for (int y = 0; y < p.height(); ++y)
            for (int x = 0; x < p.width(); ++x)
                ASSERT_EQ(p.color(x, y), 0x00AA00u);
    }
}

TEST(PickerFrameGradient, ClampByteHoldsAChannelToItsRangeAndKeepsTheFraction) {
    EXPECT_EQ(OpenPickerFrame::ClampByte(255.5f), 255.0f);
    EXPECT_EQ(OpenPickerFrame::ClampByte(-0.5f), 0.0f);
    EXPECT_EQ(OpenPickerFrame::ClampByte(12.75f), 12.75f);
    EXPECT_EQ(OpenPickerFrame::ClampByte(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

}  // namespace
}  // namespace zx::controls
