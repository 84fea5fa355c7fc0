// The cross-fade: how many ticks a change of state takes, what a second draw of the same state
// does to a running fade, and the blend that every tick and layer goes through.
#include <gtest/gtest.h>

#include "button/pipeline/open_button.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::BoxPixels;
using test::OpenButton;

// Ticks of the fade timer from the draw of `state` until the timer stops.
std::uint64_t TicksToFinish(ScriptedHost& host, OpenButton& b, std::int32_t state) {
    const std::uint64_t before = b.tmrFade().TickCount();
    b.DrawButton(state);
    EXPECT_TRUE(b.tmrFade().Running());
    for (int guard = 0; guard < 1000 && b.tmrFade().Running(); ++guard)
        host.Advance(b.tmrFade().Period());
    EXPECT_FALSE(b.tmrFade().Running());
    return b.tmrFade().TickCount() - before;
}

TEST(Fade, AChangeOfStateTakesAsManyTicksAsItsStepNeedsToReach255) {
    struct Case {
        double fadeDelay;
        std::uint64_t ticks;
    };
    for (const Case c : {Case{75, 10}, Case{100, 255}, Case{0, 3}}) {
        ScriptedHost host;
        OpenButton& b = host.Add<OpenButton>("WB");
        host.Place(b, 0, 0, 81, 33);
        b.StopPointerPoll();
        b.SetEnableEffects(false);
        b.SetFadeDelay(c.fadeDelay);
        TicksToFinish(host, b, 1);
        EXPECT_EQ(TicksToFinish(host, b, 2), c.ticks) << "FadeDelay " << c.fadeDelay;
        EXPECT_EQ(b.State().FadeLevel, 255.0);
    }
}

// Each frame of a fade shows the buffer without painting the caption into the work picture
// again: an anti-aliased caption painted over itself grows bolder with every frame.
TEST(Fade, AHoverAndAClickEndOnTheVeryPictureTheButtonStartedWith) {
    for (const bool effects : {false, true}) {
        ScriptedHost host;
        VurUzirur& b = host.Add<VurUzirur>("WB");
        host.Place(b, 10, 10, 100, 40);
        b.SetFont(host::StdFont{"Arial", 9});
        b.SetCaption("Home");
        b.SetEnableEffects(effects);
        host.Advance(2000);
        const ScriptedHost::Frame* first = host.LastFrame(b);
        ASSERT_NE(first, nullptr);
        const std::vector<std::uint32_t> before = first->pixels;

        host.MoveTo(b, 50, 15);
        host.Advance(1000);
        host.Click();
        host.Advance(1000);
        host.MoveTo(host.At(b, 300, 15));
        host.Advance(3000);
        ASSERT_FALSE(b.tmrFade().Running());
        EXPECT_TRUE(host.LastFrame(b)->pixels == before) << "effects " << effects;
    }
}

TEST(Fade, TheSameStateTwiceStopsTheFadeAndShowsTheFinalPictureAtOnce) {
    ScriptedHost host;
    OpenButton& b = host.Add<OpenButton>("WB");
    host.Place(b, 0, 0, 40, 20);
    b.StopPointerPoll();
    b.SetEnableEffects(false);
    b.DrawButton(0);
    ASSERT_FALSE(b.tmrFade().Running());

    b.DrawButton(1);
    EXPECT_TRUE(b.tmrFade().Running());
    EXPECT_EQ(b.State().FadeLevel, 0.0);
    host.Advance(b.tmrFade().Period());  // one frame of the fade
    EXPECT_EQ(b.tmrFade().TickCount(), 1u);

    // The work picture now differs from the blend the fade has shown so far.
    b.work().Line(0, 0, 39, 19, gdi::RGB(255, 0, 0), host::LineForm::FilledBox);
    host.ClearFrames();
    b.DrawButton(1);
    EXPECT_FALSE(b.tmrFade().Running());
    const auto* frame = host.LastFrame(b);
    ASSERT_NE(frame, nullptr);
    const BoxPixels work(b.work());
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{20, 10}, std::pair{39, 19}})
        EXPECT_EQ(frame->Pixel(x, y), work.at(x, y) & 0xFFFFFF) << x << "," << y;
    host.Advance(200);
    EXPECT_EQ(b.tmrFade().TickCount(), 1u);  // no tick after the stop
}

TEST(Fade, EachTickBlendsTheWorkPictureIntoTheBufferAndShowsIt) {
    ScriptedHost host;
    OpenButton& b = host.Add<OpenButton>("WB");
    host.Place(b, 0, 0, 10, 10);
    b.StopPointerPoll();
    b.SetEnableEffects(false);
    b.fields().FadeDelay = 75;  // a step of 26
    b.buffer().Line(0, 0, 9, 9, gdi::RGB(0, 0, 0), host::LineForm::FilledBox);
    b.DrawButton(2);
    b.work().Line(0, 0, 9, 9, gdi::RGB(255, 255, 255), host::LineForm::FilledBox);
    b.blends.clear();
    host.ClearFrames();
    host.Advance(b.tmrFade().Period());
    ASSERT_EQ(b.blends.size(), 1u);
    EXPECT_EQ(b.blends[0].dest, b.buffer().hDC());
    EXPECT_EQ(b.blends[0].alpha, 26);
    EXPECT_EQ(b.blends[0].perPixel, 0);
    EXPECT_EQ(BoxPixels(b.buffer()).color(5, 5), gdi::RGB(26, 26, 26));
    ASSERT_NE(host.LastFrame(b), nullptr);
    EXPECT_EQ(host.LastFrame(b)->Pixel(5, 5), 0x1A1A1Au);
    // The next tick blends into the result of this one: 26 + 229 * 52 / 255 = 73.
    host.Advance(b.tmrFade().Period());
    EXPECT_EQ(BoxPixels(b.buffer()).color(5, 5), gdi::RGB(73, 73, 73));
}

TEST(AlphaBlendArea, LimitsAlphaAndTheFlagBeforeBlending) {
    struct Case {
        std::int32_t alpha, perPixel;
        std::uint8_t storedAlpha, storedFormat;
        gdi::COLORREF result;  // white over black
    };
    const Case cases[] = {
        {-5, 0, 0, 0, gdi::RGB(0, 0, 0)},
        {300, 0, 255, 0, gdi::RGB(255, 255, 255)},
        {102, 0, 102, 0, gdi::RGB(102, 102, 102)},
        {102, 7, 102, 1, gdi::RGB(102, 102, 102)},  // alpha 0 in the source: it adds
        {102, -3, 102, 0, gdi::RGB(102, 102, 102)},
    };
    for (const Case& c : cases) {
        ScriptedHost host;
        OpenButton& b = test::PlainButton(host, 4, 4);
        host::PictureBox white(4, 4), black(4, 4);
        white.SetBackColor(0xFFFFFF);
        black.SetBackColor(0);
        b.AlphaBlendArea(black.hDC(), 0, 0, 4, 4, white.hDC(), 0, 0, 4, 4, c.alpha, c.perPixel);
        EXPECT_EQ(b.State().SourceConstantAlpha, c.storedAlpha) << c.alpha;
        EXPECT_EQ(b.State().AlphaFormat, c.storedFormat) << c.perPixel;
        EXPECT_EQ(BoxPixels(black).color(2, 2), c.result) << c.alpha << " " << c.perPixel;
    }
}

TEST(AlphaBlendArea, ASourceRectangleOutsideTheSourceChangesNothing) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 4, 4);
    host::PictureBox small(4, 4), big(8, 8);
    small.SetBackColor(gdi::RGB(9, 9, 9));
    big.SetBackColor(0xFFFFFF);
    b.AlphaBlendArea(big.hDC(), 0, 0, 8, 8, small.hDC(), 0, 0, 8, 8, 255, 0);
    EXPECT_EQ(BoxPixels(big).color(1, 1), gdi::RGB(255, 255, 255));
}

}  // namespace
}  // namespace zx::button
