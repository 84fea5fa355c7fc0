// The paint pipeline on the headless host: the shape the mask leaves, the state a paint leaves
// behind (border colours, fore colour, pen width, animation), the gradient lines' colours, and
// frames whose stored values the setters would never have let through.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "controls/frame/frame_paint_support.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"

namespace zx::controls {
namespace {

using host::PropertyBag;
using host::ScriptedHost;
using test::Hits;

// A frame that shows only its fill: no caption, no border, no body text.
NimbiFrame& PlainFrame(ScriptedHost& host, int width, int height) {
    // Adding by name builds the frame from its constructor, so every setting starts at the frame's
    // own defaults.
    auto& frame = host.Add<NimbiFrame>("nfPlain");
    // Width and height are what the fill is painted over. The pixel checks that follow use
    // coordinates inside the frame.
    host.Place(frame, 10, 10, width, height);
    frame.SetCaptionShow(false);
    frame.SetBorderShow(false);
    return frame;
}

// Hits asks the host which window owns a point, so these checks test the shape the paint left on
// the window, not the picture.
TEST(FrameRedraw, RoundedCornersAreSeeThroughAndTakeNoPointer) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfRound");
    host.Place(frame, 20, 20, 100, 80);
    frame.SetRoundBorder(true);
    frame.SetRoundSize(20);
    // Points in or next to each corner fall outside the rounded shape of radius setting 20. At (6,
    // 6), further in, the frame takes the pointer again.
    for (const auto& [x, y] :
         {std::pair{0, 0}, {1, 1}, {2, 0}, {99, 0}, {98, 1}, {0, 79}, {99, 79}, {97, 78}})
        EXPECT_FALSE(Hits(host, frame, x, y)) << x << ", " << y;
    for (const auto& [x, y] : {std::pair{50, 0}, {0, 40}, {99, 40}, {50, 79}, {50, 40}, {6, 6}})
        EXPECT_TRUE(Hits(host, frame, x, y)) << x << ", " << y;

    // Square corners whatever RoundSize holds when RoundBorder is off.
    frame.SetRoundBorder(false);
    // RoundSize is changed after RoundBorder is switched off. The corners at (0, 0) and (99, 79)
    // must still hit.
    frame.SetRoundSize(50);
    EXPECT_TRUE(Hits(host, frame, 0, 0));
    EXPECT_TRUE(Hits(host, frame, 99, 79));
}

TEST(FrameRedraw, BorderSidesOneToFourLeaveOneEdgeOfTheFrame) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfSides");
    host.Place(frame, 20, 20, 60, 40);
    struct Case {
        std::int32_t sides;
        bool (*shows)(int x, int y);
    };
    // Sides 1 to 4 keep only the top, bottom, left or right line of pixels. 7, 11 and -1 keep the
    // whole rectangle.
    const Case cases[] = {
        {1, [](int, int y) { return y == 0; }}, {2, [](int, int y) { return y == 39; }},
        {3, [](int x, int) { return x == 0; }}, {4, [](int x, int) { return x == 59; }},
        {7, [](int, int) { return true; }},     {11, [](int, int) { return true; }},
        {-1, [](int, int) { return true; }},
    };
    for (const Case& c : cases) {
        frame.SetBorderSides(c.sides);
        // x steps by 7 (0, 7, ..., 56), so column 59 is never sampled in this loop. The check
        // after the loop covers the far corner for the right-edge and whole-frame cases.
        for (int y = 0; y < 40; y += 1)
            for (int x = 0; x < 60; x += 7)
                ASSERT_EQ(Hits(host, frame, x, y), c.shows(x, y))
                    << "sides " << c.sides << " at " << x << ", " << y;
        EXPECT_EQ(Hits(host, frame, 59, 39), c.shows(59, 39)) << "sides " << c.sides;
    }
}

TEST(FrameRedraw, APaintLeavesTranslatedBorderColoursAndTheBodyTextColour) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfState");
    host.Place(frame, 0, 0, 80, 60);
    // Reading straight back gives the translated button-face colour, because the setter's repaint
    // rewrites the field with the system colour it names.
    frame.SetBorderColor1(ColorValue(0x8000000F));
    EXPECT_EQ(frame.BorderColor1(), ColorValue(gdi::GetSysColor(gdi::COLOR_BTNFACE)));
    frame.SetBorderColor2(ColorValue(0x80000010));
    EXPECT_EQ(frame.BorderColor2(), ColorValue(gdi::GetSysColor(gdi::COLOR_BTNSHADOW)));

    frame.SetBodyTextColor(0x123456);
    // The repaint after SetForeColor puts BodyTextColor back into the drawing colour, so the value
    // just set does not last.
    frame.SetForeColor(0x654321);
    EXPECT_EQ(frame.ForeColor(), 0x123456);
}

TEST(FrameRedraw, PenWidthCarriesOverFromTheBorderAndTheRadialGradient) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPen");
    host.Place(frame, 0, 0, 80, 60);
    EXPECT_EQ(frame.Surface().DrawWidth(), 1);  // border style 0 leaves 1
    // Border styles 1, 2, 3 and 5 leave a pen width of 2. Styles 0, 4, 6 and 7 leave 1.
    for (const std::int32_t style : {1, 2, 3, 5}) {
        frame.SetBorderStyle(style);
        EXPECT_EQ(frame.Surface().DrawWidth(), 2) << style;
    }
    for (const std::int32_t style : {0, 4, 6, 7}) {
        frame.SetBorderStyle(style);
        EXPECT_EQ(frame.Surface().DrawWidth(), 1) << style;
    }
    frame.SetBorderShow(false);
    frame.SetGradientFill(true);
    frame.SetGradientType(2);
    // With no border drawn, the radial gradient (type 2) is what leaves the width at 2.
    EXPECT_EQ(frame.Surface().DrawWidth(), 2);
}

TEST(FrameRedraw, EveryPaintStartsOrStopsTheAnimation) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfAnim");
    host.Place(frame, 0, 0, 80, 60);
    EXPECT_FALSE(frame.tmrAnimate().Enabled());
    frame.SetEffectsOn(true);
    EXPECT_TRUE(frame.tmrAnimate().Enabled());
    frame.SetEffectsOn(false);
    // Refresh is a paint, and the paint is where the timer is set going or stopped.
    frame.Refresh();
    EXPECT_FALSE(frame.tmrAnimate().Enabled());
}

// Channel c of gradient line t: from + t x (to - from) / extent, clamped, rounded half to even.
int lineChannel(int from, int to, double t, double extent) {
    const double v = from + t * (to - from) / extent;
    return int(host::RoundHalfEven(std::clamp(v, 0.0, 255.0)));
}

TEST(FrameRedraw, LinearGradientLinesRunTowardTheSecondColour) {
    ScriptedHost host;
    auto& frame = PlainFrame(host, 99, 30);
    frame.SetGradientColor1(gdi::RGB(0, 0, 0));
    frame.SetGradientColor2(gdi::RGB(200, 100, 50));
    frame.SetGradientFill(true);
    // Type 0 with size 3 on a frame 99 wide: the extent is 100, so x = 98 is 98/100 of the way.
    const zx::test::BoxPixels left(frame.Surface());
    EXPECT_EQ(left.color(0, 15), gdi::RGB(0, 0, 0));
    // 98 x (200, 100, 50) / 100 gives (196, 98, 49).
    EXPECT_EQ(left.color(98, 15), gdi::RGB(196, 98, 49));
    EXPECT_EQ(left.color(50, 15), gdi::RGB(100, 50, 25));

    // Size 1, black to grey: grey at a third of the width (extent 34), then on to white.
    frame.SetGradientColor2(gdi::RGB(128, 128, 128));
    frame.SetGradientSize(1);
    const zx::test::BoxPixels fast(frame.Surface());
    // 34 x 128 / 34 is exactly 128. At x = 20, 20 x 128 / 34 is about 75.3, which rounds to 75.
    EXPECT_EQ(fast.color(34, 0), gdi::RGB(128, 128, 128));
    EXPECT_EQ(fast.color(20, 0), gdi::RGB(75, 75, 75));
    // 98 x 128 / 34 is about 369, so the clamp holds it at 255, and white continues past the
    // second colour.
    EXPECT_EQ(fast.color(98, 0), gdi::RGB(255, 255, 255));
}

TEST(FrameRedraw, BandedGradientRepeatsGradientSizePlusOneLevels) {
    ScriptedHost host;
    auto& frame = PlainFrame(host, 30, 40);
    frame.SetGradientColor1(gdi::RGB(0, 0, 0));
    frame.SetGradientColor2(gdi::RGB(0, 0, 246));
    frame.SetGradientFill(true);
    frame.SetGradientType(3);
    // t runs 0, 10, 20, 30, 0, ... from the top; the extent is SH + 1 = 41.
    const zx::test::BoxPixels rows(frame.Surface());
    for (int y = 0; y < 12; ++y) {
        // The bands are 10 lines of t apart and wrap every four rows.
        const int t = (10 * y) % 40;
        EXPECT_EQ(rows.color(15, y), gdi::RGB(0, 0, lineChannel(0, 246, t, 41))) << y;
    }
    // Type 4 does the same across.
    frame.SetGradientType(4);
    const zx::test::BoxPixels columns(frame.Surface());
    for (int x = 0; x < 12; ++x) {
        // Across, t goes up in steps of 7.5 and rounds half to even. x = 1 gives 8, x = 2 gives
        // 15, x = 3 gives 22, and x = 4 gives 30, which wraps to 0.
        const int t = int(host::RoundHalfEven(30.0 * x / 4)) % 30;
        EXPECT_EQ(columns.color(x, 20), gdi::RGB(0, 0, lineChannel(0, 246, t, 31))) << x;
    }
}

TEST(FrameRedraw, AnUnknownGradientTypeLeavesTheClearedSurface) {
    ScriptedHost host;
    auto& frame = PlainFrame(host, 40, 30);
    frame.SetBackColor(gdi::RGB(10, 20, 30));
    frame.SetGradientFill(true);
    // Type 6 is not one of the gradients tested here. The check expects the back colour the
    // surface was cleared to.
    frame.SetGradientType(6);
    const zx::test::BoxPixels pixels(frame.Surface());
    EXPECT_EQ(pixels.color(20, 15), gdi::RGB(10, 20, 30));
}

TEST(FrameRedraw, FourCornerFillRunsBetweenTheCornerColours) {
    ScriptedHost host;
    auto& frame = PlainFrame(host, 40, 30);
    frame.SetGradientColor1(gdi::RGB(0, 0, 0));
    frame.SetGradientColor2(gdi::RGB(255, 0, 0));
    frame.SetGradientColor3(gdi::RGB(0, 255, 0));
    frame.SetGradientColor4(gdi::RGB(0, 0, 255));
    frame.SetGradientFill(true);
    frame.SetGradientType(5);
    const zx::test::BoxPixels pixels(frame.Surface());
    EXPECT_EQ(pixels.color(0, 0), gdi::RGB(0, 0, 0));
    // Top row: black toward red over 40 + 3 steps.
    EXPECT_EQ(pixels.color(39, 0), gdi::RGB(int(host::RoundHalfEven(39 * 255.0 / 43)), 0, 0));
    // Left column: black toward green over 30 + 3.
    EXPECT_EQ(pixels.color(0, 29), gdi::RGB(0, int(host::RoundHalfEven(29 * 255.0 / 33)), 0));
}

TEST(FrameRedraw, APictureSizeOfZeroBecomesAHundredAtThePaint) {
    ScriptedHost host;
    PropertyBag bag;
    bag.WriteSingle("PictureSize", 0, 100);
    auto& frame = host.Load<NimbiFrame>("nfPicture", std::nullopt, bag);
    host.Place(frame, 0, 0, 80, 60);
    // The stored 0 is read in unchanged. Only the paint that the Picture setter causes turns it
    // into 100.
    EXPECT_EQ(frame.PictureSize(), 0);
    frame.SetPicture(test::PatternPicture(32, 32));
    EXPECT_EQ(frame.PictureSize(), 100);
}

// Stored values that the setters would have limited reach the painters as they are.
TEST(FrameRedraw, DegenerateFramesPaint) {
    struct Case {
        const char* what;
        void (*store)(PropertyBag&);
        int width, height;
    };
    // Width or height 0 is given through Place, while every other case stores a value the setters
    // would have limited.
    const Case cases[] = {
        {"height 0", [](PropertyBag&) {}, 80, 0},
        {"width and height 0", [](PropertyBag&) {}, 0, 0},
        {"border size 0 with style 5",
         [](PropertyBag& bag) {
             bag.WriteInteger("BorderSize", 0, 1);
             bag.WriteLong("BorderStyle", 5, 0);
             bag.WriteLong("BorderSides", 5, 0);
         },
         80, 60},
        {"negative border size with every style",
         [](PropertyBag& bag) {
             bag.WriteInteger("BorderSize", -7, 1);
             bag.WriteLong("CaptionStyle", 9, 0);
         },
         80, 60},
        {"huge border size",
         [](PropertyBag& bag) {
             bag.WriteInteger("BorderSize", 32767, 1);
             bag.WriteLong("BorderStyle", 5, 0);
             bag.WriteLong("CaptionStyle", 3, 0);
             bag.WriteBoolean("BarTheme", true, false);
         },
         80, 60},
        {"gradient size -1",
         [](PropertyBag& bag) {
             bag.WriteSingle("GradientSize", -1, 3);
             bag.WriteBoolean("GradientFill", true, false);
             bag.WriteLong("GradientType", 3, 0);
             bag.WriteLong("CaptionStyle", 5, 0);
         },
         80, 60},
        {"gradient size -1, four corners",
         [](PropertyBag& bag) {
             bag.WriteSingle("GradientSize", -1, 3);
             bag.WriteBoolean("GradientFill", true, false);
             bag.WriteLong("GradientType", 5, 0);
         },
         80, 60},
        {"gradient size not a number",
         [](PropertyBag& bag) {
             bag.WriteSingle("GradientSize", std::numeric_limits<float>::quiet_NaN(), 3);
             bag.WriteBoolean("GradientFill", true, false);
             bag.WriteLong("GradientType", 0, 0);
         },
         80, 60},
        {"effect interval 0",
         [](PropertyBag& bag) {
             bag.WriteInteger("EffectsInterval", 0, 500);
             bag.WriteBoolean("EffectsOn", true, false);
         },
         80, 60},
        {"styles past the sheets",
         [](PropertyBag& bag) {
             bag.WriteBoolean("Texture", true, false);
             bag.WriteLong("TextureStyle", std::numeric_limits<std::int32_t>::max(), 0);
             bag.WriteBoolean("BarTheme", true, false);
             bag.WriteLong("BarStyle", std::numeric_limits<std::int32_t>::min(), 0);
         },
         80, 60},
        {"round size past its range",
         [](PropertyBag& bag) {
             bag.WriteBoolean("RoundBorder", true, false);
             // 1e30 is far past any corner radius the frame could have.
             bag.WriteSingle("RoundSize", 1e30f, 10);
         },
         80, 60},
        {"huge picture size, reflected",
         [](PropertyBag& bag) {
             bag.WriteSingle("PictureSize", 1e9f, 100);
             bag.WriteLong("PictureEffect", 2, 0);
             bag.WriteLong("PicturePosition", 5, 0);
         },
         80, 60},
    };
    // Each case gets its own host and frame, so nothing left by one case carries into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHost host;
        PropertyBag bag;
        c.store(bag);
        auto& frame = host.Load<NimbiFrame>("nfOdd", std::nullopt, bag);
        // Placing after the load lets the zero-size cases reach the painters with an empty area.
        host.Place(frame, 0, 0, c.width, c.height);
        // There are no expectations. A case passes by getting through the picture setter, the body
        // text, a refresh, the disable and 100 units of timer time.
        frame.SetPicture(test::PatternPicture(16, 16));
        frame.SetBodyText("Body");
        frame.Refresh();
        frame.SetEnabled(false);
        // Advancing the host runs any timers the paints set going, including the case with a
        // stored interval of 0.
        host.Advance(100);
    }
}

}  // namespace
}  // namespace zx::controls
