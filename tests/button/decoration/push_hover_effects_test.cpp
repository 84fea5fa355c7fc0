// The push button's hover effect counts its frames in the fade level, so the cross-fade it
// interrupts goes on from where the effect's loop left it.
#include <gtest/gtest.h>

#include "button/pipeline/open_push_button.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::BoxPixels;
using test::HasColor;
using test::OpenPushButton;
using test::Rgb;

// Each effect number leaves its own fade level after the hover effect runs; effect 3 overshoots to
// 260, past the full 255, while effects 5 and 6 leave -1 and 0, and in every case the fade timer
// keeps running.
TEST(PushHoverEffect, TheHoverEffectLeavesItsLastFrameNumberInTheFadeLevel) {
    struct Case {
        std::int32_t effect;
        double level;
    };
    for (const Case c : {Case{0, 21}, Case{1, 11}, Case{2, 6}, Case{3, 260}, Case{4, 11},
                         Case{5, -1}, Case{6, 0}}) {
        ScriptedHost host;
        OpenPushButton& b = test::PlainPushButton(host, 60, 30);
        b.fields().Fade = true;
        b.fields().EnableEffects = true;
        b.fields().Effects = c.effect;
        // The state 0 draw sets the starting point, so the state 1 draw that follows is the one
        // that runs the hover effect and leaves the fade timer on.
        b.DrawButton(0);
        b.DrawButton(1);
        EXPECT_EQ(b.State().FadeLevel, c.level) << "effect " << c.effect;
        EXPECT_TRUE(b.tmrFade().Running());
    }
}

// Effect 3 leaves the level at 260, already past 255, so the fade has nothing left to blend.
TEST(PushHoverEffect, AfterTheBrighteningEffectTheFadeEndsAtItsNextTick) {
    ScriptedHost host;
    OpenPushButton& b = test::PlainPushButton(host, 60, 30);
    b.fields().Fade = true;
    b.fields().EnableEffects = true;
    b.fields().Effects = 3;
    b.DrawButton(0);
    b.DrawButton(1);
    const std::uint64_t before = b.tmrFade().TickCount();
    // Advancing by exactly one timer period gives one tick, and that single tick is enough: the
    // level is set to 255, the timer stops, and the screen shows the plain over face.
    host.Advance(b.tmrFade().Period());
    EXPECT_EQ(b.tmrFade().TickCount(), before + 1);
    EXPECT_FALSE(b.tmrFade().Running());
    EXPECT_EQ(b.State().FadeLevel, 255.0);
    EXPECT_EQ(host.LastFrame(b)->Pixel(30, 15), Rgb(test::kOverFace));
}

}  // namespace
}  // namespace zx::button
