// The frame's effects on the headless host, read from the frames it shows: the fade through
// black by its opacities over tmrFade's ticks, the caption glow, the sweep and the flash within
// one cycle, and timers whose interval is 0.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "controls/controls_test_support.h"
#include "platform/gdi/color.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;

constexpr kernel::DWORD kFadeTick = 15;  // tmrFade asks for 10 ms; the platform gives 15

// A plain frame of 200 x 100: one flat colour in its body, no gradient, no text.
struct Effects {
    ScriptedHost host;
    NimbiFrame& frame = host.Add<NimbiFrame>("nfPanel");
    explicit Effects(int grey, int width = 200) {
        host.Place(frame, 10, 10, width, 100);
        frame.SetGradientFill(false);
        frame.SetBackColor(gdi::RGB(grey, grey, grey));
        frame.SetBodyText("");
    }
    // The green byte of the last shown frame at a point of the body.
    int shown(int x = 100, int y = 60) const {
        const ScriptedHost::Frame* f = host.LastFrame(frame);
        if (!f || x >= f->width || y >= f->height) return -1;
        return int((f->Pixel(x, y) >> 8) & 0xFF);
    }
    // What each of `ticks` tmrFade ticks shows last.
    std::vector<int> fadeTicks(int ticks, int x = 100, int y = 60) {
        std::vector<int> seen;
        for (int i = 0; i < ticks; ++i) {
            host.Advance(kFadeTick);
            seen.push_back(shown(x, y));
        }
        return seen;
    }
    std::size_t framesShown() const {
        std::size_t n = 0;
        for (const auto& f : host.Frames())
            if (f.control == "nfPanel") ++n;
        return n;
    }
};

// The opacity of black laid over `base` that leaves `seen`.
int blackOpacity(int base, int seen) {
    return int(std::lround(255.0 * (base - seen) / base));
}

// `over` blended at `alpha` onto `under`, as a constant-alpha blend mixes them.
double mix(double under, double over, int alpha) {
    return over * alpha / 255.0 + under * (255 - alpha) / 255.0;
}

TEST(FrameEffects, TheFirstFadeThroughBlackDarkensOverTenTicksComesBackOverTenAndRestores) {
    Effects e(200);
    e.frame.SetEffects(2);
    e.frame.DrawEffects();
    EXPECT_EQ(e.shown(), 0);  // black until the first fade tick
    EXPECT_TRUE(e.frame.tmrFade().Running());

    const std::vector<int> seen = e.fadeTicks(21);
    // Ticks 1-10: black over the snapshot at 30, 55, ... 255.
    for (int s = 1; s <= 10; ++s)
        EXPECT_NEAR(blackOpacity(200, seen[s - 1]), 25 * s + 5, 2) << "tick " << s;
    // Ticks 11-20: the snapshot over what the last tick left, at 30, 55, ... 255.
    double expected = 0;
    for (int s = 11; s <= 20; ++s) {
        expected = mix(expected, 200, 25 * s - 245);
        EXPECT_NEAR(seen[s - 1], expected, 3) << "tick " << s;
    }
    EXPECT_EQ(seen[20], 200);  // tick 21 restores the frame
    EXPECT_FALSE(e.frame.tmrFade().Running());
    EXPECT_EQ(e.fadeTicks(3), (std::vector<int>{200, 200, 200}));
}

TEST(FrameEffects, ALaterFadeStartsAtStepTwo) {
    Effects e(200);
    e.frame.SetEffects(2);
    e.frame.DrawEffects();
    e.fadeTicks(21);
    e.frame.DrawEffects();
    EXPECT_EQ(e.shown(), 0);
    const std::vector<int> seen = e.fadeTicks(20);
    EXPECT_NEAR(blackOpacity(200, seen[0]), 55, 2);
    EXPECT_EQ(seen[8], 0);     // step 10, at 255, on the ninth tick
    EXPECT_EQ(seen[19], 200);  // the restoring tick comes one tick earlier
    EXPECT_FALSE(e.frame.tmrFade().Running());
}

TEST(FrameEffects, TheCaptionGlowBrightensTheBandStepByStepAndTheRestoreKeepsOneStep) {
    Effects e(100);
    e.frame.SetCaptionShow(false);  // the band keeps the body's colour
    e.frame.SetEffects(3);
    e.frame.DrawEffects();
    EXPECT_EQ(e.shown(50, 8), 100);
    const int band =
        int(4 * e.frame.BorderSize() + e.frame.Surface().TextHeight(e.frame.Caption()));
    ASSERT_LT(band, 60);
    std::vector<int> inBand, below;
    for (int s = 1; s <= 21; ++s) {
        e.host.Advance(kFadeTick);
        inBand.push_back(e.shown(50, band - 1));
        below.push_back(e.shown(50, band + 5));
    }
    // Each step adds a tenth of 255 parts of the snapshot: about 3.9 of 100.
    for (int s = 1; s <= 20; ++s)
        EXPECT_NEAR(inBand[s - 1], 100 + s * 100 * 10 / 255.0, 2) << "step " << s;
    EXPECT_NEAR(inBand[20], 100 + 100 * 10 / 255.0, 1);
    EXPECT_EQ(below, std::vector<int>(21, 100));
    EXPECT_FALSE(e.frame.tmrFade().Running());
}

TEST(FrameEffects, AFrameLowerThanTheGlowBandGlowsWhole) {
    Effects e(100);
    e.host.Place(e.frame, 10, 10, 200, 12);
    e.frame.SetCaptionShow(false);
    e.frame.SetEffects(3);
    e.frame.DrawEffects();
    const int before = e.shown(100, 6);
    e.host.Advance(kFadeTick);
    EXPECT_NEAR(e.shown(100, 6), before + before * 10 / 255.0, 1);
}

TEST(FrameEffects, TheSweepWipesLightFromLeftToRightWithinTheCycleAndRestores) {
    Effects e(100);
    e.frame.SetEffects(0);
    e.host.ClearFrames();
    e.frame.DrawEffects();
    const auto& frames = e.host.Frames();
    ASSERT_EQ(frames.size(), 101u);  // a hundred slices shown, then the restored frame
    const auto green = [](const ScriptedHost::Frame& f, int x) {
        return int((f.Pixel(x, 60) >> 8) & 0xFF);
    };
    // After slice 50 the left half is bright, the right half not yet; slice i covers
    // x = 2i and 2i + 1.
    EXPECT_GT(green(frames[49], 60), 130);
    EXPECT_GT(green(frames[49], 101), 130);
    EXPECT_EQ(green(frames[49], 140), 100);
    EXPECT_EQ(green(frames.back(), 60), 100);
    EXPECT_FALSE(e.frame.tmrFade().Running());

    // At 40 pixels wide the slices are 0 wide: nothing sweeps, the cycle still shows.
    Effects narrow(100, 40);
    narrow.frame.SetEffects(0);
    narrow.host.ClearFrames();
    narrow.frame.DrawEffects();
    ASSERT_EQ(narrow.host.Frames().size(), 101u);
    for (const auto& f : narrow.host.Frames())
        ASSERT_EQ((f.Pixel(20, 60) >> 8) & 0xFF, 100u);
}

TEST(FrameEffects, TheFlashBrightensTenTimesInARowAndSnapsBack) {
    Effects e(40);
    e.frame.SetEffects(1);
    e.host.ClearFrames();
    e.frame.DrawEffects();
    const auto& frames = e.host.Frames();
    ASSERT_EQ(frames.size(), 11u);
    // Each flash adds 100 / 255 of the snapshot's 40: 16, whole, every time.
    for (int k = 1; k <= 10; ++k)
        EXPECT_NEAR(int((frames[k - 1].Pixel(100, 60) >> 8) & 0xFF), 40 + 16 * k, 1)
            << "flash " << k;
    EXPECT_EQ(e.shown(), 40);
}

TEST(FrameEffects, OtherEffectsRepaintAndShowTheFrameOnce) {
    Effects e(100);
    e.frame.SetEffects(4);
    e.host.ClearFrames();
    e.frame.DrawEffects();
    EXPECT_EQ(e.framesShown(), 1u);
    EXPECT_EQ(e.shown(), 100);
    EXPECT_FALSE(e.frame.tmrFade().Running());
}

TEST(FrameEffects, TheAnimationRunsAnEffectCycleAtEveryTickWhileEffectsAreOn) {
    Effects e(100);
    e.frame.SetEffects(4);
    e.frame.SetEffectsInterval(500);
    e.frame.SetEffectsOn(true);
    e.host.ClearFrames();
    e.host.Advance(1600);
    EXPECT_EQ(e.framesShown(), 3u);
    e.frame.SetEffectsOn(false);
    e.host.ClearFrames();
    e.host.Advance(1600);
    EXPECT_EQ(e.framesShown(), 0u);
}

TEST(FrameEffects, ATimerWithIntervalZeroDoesNotRun) {
    ScriptedHost host;
    host::PropertyBag bag;
    bag.WriteInteger("EffectsInterval", 0, 500);
    bag.WriteLong("Effects", 2, 0);
    auto& frame = host.Load<NimbiFrame>("nfPanel", std::nullopt, bag);
    host.Place(frame, 0, 0, 100, 60);
    frame.SetEffectsOn(true);
    EXPECT_EQ(frame.tmrAnimate().Interval(), 0u);
    EXPECT_FALSE(frame.tmrAnimate().Running());
    const std::uint64_t redraws = frame.RedrawCount();
    host.Advance(5000);
    EXPECT_EQ(frame.RedrawCount(), redraws);

    // A fade started by hand does not run either; the frame stays as the cycle left it.
    frame.DrawEffects();
    EXPECT_FALSE(frame.tmrFade().Running());
    host.Advance(1000);
    EXPECT_EQ(frame.tmrFade().TickCount(), 0u);
}

TEST(FrameEffects, EveryEffectRunsOnDegenerateFrames) {
    struct Case {
        int width, height;
        std::int16_t borderSize;
    };
    // A band taller than the frame, a frame of no size, a frame one pixel high.
    for (const Case c : {Case{200, 10, 60}, Case{0, 0, 1}, Case{300, 1, 255}}) {
        for (std::int32_t effect : {0, 1, 2, 3, 4, -1}) {
            Effects e(100, c.width);
            e.host.Place(e.frame, 10, 10, c.width, c.height);
            e.frame.SetBorderSize(c.borderSize);
            e.frame.SetEffects(effect);
            e.frame.DrawEffects();
            e.fadeTicks(22);
            EXPECT_FALSE(e.frame.tmrFade().Running()) << effect;
        }
    }
}

}  // namespace
}  // namespace zx::controls
