// The slider under the user's hand: dragging, stepping from the arrow boxes, paging from the
// track, the track's flash, and the small and degenerate sliders that must neither crash nor
// move.
#include <cmath>

#include <gtest/gtest.h>

#include "slider_driver.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;
using test::Count;
using test::Id;
using test::SliderDriver;

struct EndsCase {
    std::int32_t top, bottom;
};
const EndsCase kEnds[] = {{100, 0}, {-5, 200}};

// A drawn slider 17 x 324 with the given ends and ValueSmallChange 10.
SliderDriver Tall(ScriptedHost& host, EndsCase e, std::int32_t value) {
    SliderDriver s(host, 17, 324);
    s->SetValueTop(e.top);
    s->SetValueBottom(e.bottom);
    s->SetValueSmallChange(10);
    s->SetValue(value);
    return s;
}

TEST(SliderDrag, DraggingToTheExtremesGivesTheEnds) {
    for (const EndsCase e : kEnds) {
        SCOPED_TRACE(testing::Message() << e.top << ", " << e.bottom);
        ScriptedHost host;
        SliderDriver s = Tall(host, e, (e.top + e.bottom) / 2);
        // The very first drag after creation: the direction comes from the ends alone.
        s.Press(Id::Bar, 3, 4);
        EXPECT_TRUE(s->Dragging());
        s.DragTo(Id::Bar, -200);
        EXPECT_EQ(s->Value(), e.top);
        EXPECT_DOUBLE_EQ(s->ThumbTop(), 15);  // against the up box
        s.DragTo(Id::Bar, 900);
        EXPECT_EQ(s->Value(), e.bottom);
        EXPECT_DOUBLE_EQ(s->ThumbTop() + s->ThumbLength(), 324 - 13);  // against the down box
        EXPECT_EQ(Count(host, "Change"), 2);
        s.Release();
        EXPECT_FALSE(s->Dragging());
        EXPECT_FALSE(s->TimerS().Running());
    }
}

TEST(SliderDrag, AMoveThatKeepsTheValueRaisesNothing) {
    ScriptedHost host;
    SliderDriver s = Tall(host, kEnds[0], 50);
    const double top = s->ThumbTop();
    s.Press(Id::Bar, 3, 4);
    host.ClearEvents();
    s.Move(Id::Bar, 3, 4);  // no distance
    EXPECT_EQ(Count(host, "Change"), 0);
    EXPECT_DOUBLE_EQ(s->ThumbTop(), top);
}

TEST(SliderDrag, HoldingTheThumbRaisesChangeEveryTickAndARightPressDoesNotDrag) {
    ScriptedHost host;
    SliderDriver s = Tall(host, kEnds[0], 50);
    // After the up box, a press on the thumb runs no stepping command.
    s.Press(Id::Box1, 3, 3);
    host.Advance(120);
    s.Release();
    const std::int32_t value = s->Value();
    const double top = s->ThumbTop();
    host.ClearEvents();
    s.Press(Id::Bar, 3, 4, 2);
    EXPECT_FALSE(s->Dragging());
    host.Advance(200);
    EXPECT_EQ(Count(host, "Change"), 4);
    EXPECT_EQ(s->Value(), value);
    EXPECT_DOUBLE_EQ(s->ThumbTop(), top);
    s.Release(Id::Bar, 3, 4, 2);
}

TEST(SliderStep, HoldingTheUpBoxStepsEveryTickTowardTheTop) {
    for (const EndsCase e : kEnds) {
        SCOPED_TRACE(testing::Message() << e.top << ", " << e.bottom);
        ScriptedHost host;
        const std::int32_t start = e.top == 100 ? 10 : 150;
        SliderDriver s = Tall(host, e, start);
        const int d = e.top >= e.bottom ? 1 : -1;
        // Ten value units move the thumb 10 / |top - bottom + 1| of the travel between boxes.
        const double perTick = 10.0 / std::fabs(double(e.top) - e.bottom + 1) * (324 - 30);
        double top = s->ThumbTop();
        host.ClearEvents();
        s.Press(Id::Box1, 5, 5);
        for (int tick = 1; tick <= 25; ++tick) {
            host.Advance(50);
            const std::int64_t expected = std::int64_t(start) + std::int64_t(d) * 10 * tick;
            const std::int32_t held = d > 0 ? std::int32_t(std::min<std::int64_t>(expected, e.top))
                                            : std::int32_t(std::max<std::int64_t>(expected, e.top));
            EXPECT_EQ(s->Value(), held) << "tick " << tick;
            top = std::max(15.0, top - perTick);
            EXPECT_NEAR(s->ThumbTop(), top, 1e-9) << "tick " << tick;
            // Change on every tick, also once the top end is reached.
            EXPECT_EQ(Count(host, "Change"), tick);
        }
        s.Release();
        EXPECT_EQ(s->TickCounter(), 0);
        EXPECT_FALSE(s->TimerS().Running());
    }
    // The example of a tall slider: about 14.4 pixels a tick for the ends -5 and 200.
    EXPECT_NEAR(10.0 / 204 * 294, 14.41, 0.01);
}

TEST(SliderStep, TheDownBoxStepsTowardTheBottom) {
    ScriptedHost host;
    SliderDriver s = Tall(host, kEnds[1], 0);
    const double top = s->ThumbTop();
    s.Press(Id::Box2, 5, 5);
    host.Advance(100);
    s.Release();
    EXPECT_EQ(s->Value(), 20);
    EXPECT_NEAR(s->ThumbTop(), top + 2 * 10.0 / 204 * (324 - 30 - s->ThumbLength()), 1e-9);
}

TEST(SliderStep, AClickShorterThanOneIntervalStepsNothing) {
    ScriptedHost host;
    SliderDriver s = Tall(host, kEnds[0], 50);
    const double top = s->ThumbTop();
    host.ClearEvents();
    s.Press(Id::Box1, 5, 5);
    host.Advance(49);
    s.Release();
    host.Advance(500);
    EXPECT_EQ(s->Value(), 50);
    EXPECT_DOUBLE_EQ(s->ThumbTop(), top);
    EXPECT_EQ(Count(host, "Change"), 0);
}

TEST(SliderStep, ADoubleClickOnABoxStepsOnUntilItsRelease) {
    ScriptedHost host;
    SliderDriver s = Tall(host, kEnds[0], 50);
    // The second press of a double click restarts stepping; the release that ends it stops.
    s.DoubleClick(Id::Box2, 5, 5);
    EXPECT_FALSE(s->TimerS().Running());
    s->Box2DblClick();
    EXPECT_TRUE(s->TimerS().Running());
    host.Advance(100);
    EXPECT_EQ(s->Value(), 30);
}

TEST(SliderPage, PagingGrowsAndStopsAtTheClickPoint) {
    for (const EndsCase e : kEnds) {
        SCOPED_TRACE(testing::Message() << e.top << ", " << e.bottom);
        ScriptedHost host;
        SliderDriver s = Tall(host, e, (e.top + e.bottom) / 2);
        const double B = s->ThumbLength();
        // Below the thumb: down in growing steps until its bottom reaches the pressed point.
        s.Press(Id::Back, 5, 290);
        EXPECT_EQ(s->Command(), StepCommand::DownLarge);
        double last = s->ThumbTop(), lastStep = 0;
        for (int tick = 1; tick <= 6; ++tick) {
            host.Advance(50);
            const double step = s->ThumbTop() - last;
            EXPECT_GT(step, lastStep) << "tick " << tick;
            lastStep = step;
            last = s->ThumbTop();
        }
        host.Advance(50 * 400);
        EXPECT_DOUBLE_EQ(s->ThumbTop() + B, 290);
        // The value follows the thumb as it stood a tick before: here, where it rests.
        EXPECT_EQ(s->Value(), *LimitedValueAtThumbTop({e.top, e.bottom}, 324, B, 290 - B, 15));
        s.Release(Id::Back, 5, 290);
        EXPECT_FALSE(s->TimerS().Running());

        // Above it: up until its top reaches the pressed point.
        s.Press(Id::Back, 5, 40);
        EXPECT_EQ(s->Command(), StepCommand::UpLarge);
        host.Advance(50 * 400);
        EXPECT_DOUBLE_EQ(s->ThumbTop(), 40);
        s.Release(Id::Back, 5, 40);
    }
}

TEST(SliderPage, TheValueLagsTheThumbByOneTick) {
    ScriptedHost host;
    SliderDriver s = Tall(host, kEnds[0], 50);
    const double B = s->ThumbLength();
    s.Press(Id::Back, 5, 300);
    host.Advance(50);
    EXPECT_EQ(s->Value(), 50);  // from the place before the first move
    const double afterFirst = s->ThumbTop();
    host.Advance(50);
    EXPECT_EQ(s->Value(), *LimitedValueAtThumbTop({100, 0}, 324, B, afterFirst, 15));
}

TEST(SliderPage, APressBesideTheThumbRunsNoCommand) {
    ScriptedHost host;
    SliderDriver s = Tall(host, kEnds[0], 50);
    const double top = s->ThumbTop();
    s.Press(Id::Back, 0, float(top + 3));
    EXPECT_EQ(s->Command(), StepCommand::None);
    host.Advance(150);
    EXPECT_DOUBLE_EQ(s->ThumbTop(), top);
    EXPECT_EQ(s->Value(), 50);
}

TEST(SliderTrack, APressFlashesTheTrackThenRaisesMouseDownAndTheReleaseRepaints) {
    ScriptedHost host;
    SliderDriver s = Tall(host, kEnds[0], 50);
    const zx::test::BoxPixels before(s->Part(Id::Back).Box());
    host.ClearEvents();
    s.Press(Id::Back, 5, 300);
    const zx::test::BoxPixels flashed(s->Part(Id::Back).Box());
    // Two passes, each followed by a zero-length sleep and nothing else.
    EXPECT_EQ(host.Sleeps(), (std::vector<kernel::DWORD>{0, 0}));
    EXPECT_NE(flashed.at(8, 200), before.at(8, 200));
    for (int shift : {0, 8, 16})
        EXPECT_GE((flashed.at(8, 200) >> shift) & 255, (before.at(8, 200) >> shift) & 255);
    EXPECT_EQ(test::Raised(host), std::vector<std::string>{"MouseDown"});
    const auto& args = host.Events()[0].args;
    EXPECT_EQ(std::get<std::int16_t>(args[0]), 1);
    EXPECT_FLOAT_EQ(std::get<float>(args[3]), 300);
    s.Release(Id::Back, 5, 300);
    EXPECT_EQ(zx::test::BoxPixels(s->Part(Id::Back).Box()).at(8, 200), before.at(8, 200));
    EXPECT_EQ(test::Raised(host), (std::vector<std::string>{"MouseDown", "MouseUp", "Click"}));
}

TEST(SliderTrack, TheTracksOtherInputIsHandedOnUnchanged) {
    ScriptedHost host;
    SliderDriver s(host, 17, 100);
    s->Part(Id::Back).Box().SetFocus();
    host.Key(65, 1, 97);
    s.Move(Id::Back, 4, 25);  // above the thumb
    s.DoubleClick(Id::Back, 4, 25);
    EXPECT_EQ(test::Raised(host),
              (std::vector<std::string>{"KeyDown", "KeyPress", "KeyUp", "MouseMove", "MouseDown",
                                        "MouseUp", "Click", "DblClick", "MouseUp"}));
    EXPECT_EQ(std::get<std::int16_t>(host.Events()[0].args[0]), 65);
}

TEST(SliderTrack, ADisabledSliderIgnoresTheTrackButItsArrowsAndThumbStillWork) {
    ScriptedHost host;
    SliderDriver s = Tall(host, kEnds[0], 50);
    s->SetEnabled(false);
    host.ClearEvents();
    s.Press(Id::Back, 5, 300);
    host.Advance(200);
    s.Release(Id::Back, 5, 300);
    EXPECT_TRUE(host.Events().empty());
    EXPECT_EQ(s->Value(), 50);

    s.Press(Id::Box1, 5, 5);
    host.Advance(100);
    s.Release();
    EXPECT_EQ(s->Value(), 70);
    EXPECT_EQ(Count(host, "Change"), 2);

    s.Press(Id::Bar, 3, 3);
    s.DragTo(Id::Bar, 900);
    s.Release();
    EXPECT_EQ(s->Value(), 0);
}

// ---- sliders where the arithmetic would divide by zero ----------------------------------------

struct SmallCase {
    const char* name;
    int width, height;
    std::int32_t top, bottom;
};

// Drags, pages and steps each; nothing may crash, and neither drag nor page may move the thumb
// or the value.
TEST(SliderDegenerate, SmallSlidersAndCloseEndsNeitherCrashNorMove) {
    const SmallCase cases[] = {
        {"adjacent ends, the top the smaller", 17, 324, 0, 1},
        {"equal ends", 17, 324, 7, 7},
        {"number box 15 x 25", 15, 25, 100, 0},
        {"colour picker 11 x 29", 11, 29, 0, 255},
    };
    for (const SmallCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedHost host;
        SliderDriver s(host, c.width, c.height);
        s.SetDirect(true);
        s->SetValueTop(c.top);
        s->SetValueBottom(c.bottom);
        s->SetValue(c.bottom);
        const double top = s->ThumbTop();
        ASSERT_TRUE(std::isfinite(top));

        s.Press(Id::Bar, 2, 2);
        s.DragTo(Id::Bar, -50);
        s.DragTo(Id::Bar, float(c.height + 50));
        s.Release();
        EXPECT_EQ(s->Value(), c.bottom);
        EXPECT_DOUBLE_EQ(s->ThumbTop(), top);

        for (const float y : {0.0f, float(c.height - 1)}) {
            s.Press(Id::Back, 2, y);
            host.Advance(500);
            s.Release(Id::Back, 2, y);
            EXPECT_EQ(s->Value(), c.bottom);
            EXPECT_DOUBLE_EQ(s->ThumbTop(), top);
        }

        // The arrow boxes still step the value within the ends; the thumb stays.
        s.Press(Id::Box1, 2, 2);
        host.Advance(150);
        s.Release();
        const std::int32_t lo = std::min(c.top, c.bottom), hi = std::max(c.top, c.bottom);
        EXPECT_GE(s->Value(), lo);
        EXPECT_LE(s->Value(), hi);
        if (c.top != c.bottom) {
            EXPECT_NE(s->Value(), c.bottom);
        }
        EXPECT_DOUBLE_EQ(s->ThumbTop(), top);
    }
}

TEST(SliderDegenerate, TheTickCounterStopsAtItsLargestValue) {
    ScriptedHost host;
    SliderDriver s = Tall(host, kEnds[0], 50);
    s.Press(Id::Back, 5, 300);
    host.Advance(50u * 32800u);
    EXPECT_EQ(s->TickCounter(), 32767);
    EXPECT_DOUBLE_EQ(s->ThumbTop() + s->ThumbLength(), 300);
    s.Release(Id::Back, 5, 300);
    EXPECT_EQ(s->TickCounter(), 0);
}

}  // namespace
}  // namespace zx::controls
