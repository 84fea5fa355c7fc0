// The hover effects: how many frames each presents, what it blends, what it leaves in the
// buffer, and how the frames look.
#include <gtest/gtest.h>

#include "button/decoration/decoration_support.h"
#include "common/golden.h"
#include "common/picture_box_pixels.h"
#include "platform/host/random.h"
#include "platform/host/user_control.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::PixelsOf;
using test::ProbeButton;
using Blend = ProbeButton::Blend;
using zx::test::RgbaImage;

struct HoverFixture : testing::Test {
    ScriptedHost host;
    ProbeButton& button = test::PlaceProbe(host);

    HoverFixture() { button.SetFade(false); }

    // Plays one effect and returns the frames it presented.
    std::vector<ScriptedHost::Frame> play(std::int32_t effect) {
        button.SetEffects(effect);
        host.ClearFrames();
        button.bufferBlends.clear();
        button.DrawEffect(1);
        return host.Frames();
    }
};

TEST_F(HoverFixture, EachEffectPresentsItsFrames) {
    struct Case {
        std::int32_t effect;
        std::size_t frames;
    };
    for (const Case c : {Case{0, 21}, {1, 11}, {2, 6}, {3, 11}, {4, 11}, {5, 11}, {6, 0}, {-1, 0}})
        EXPECT_EQ(play(c.effect).size(), c.frames) << "effect " << c.effect;
}

TEST_F(HoverFixture, TheBlendsOfTheEffects) {
    // Effect 3 brightens at 140 to 240, the whole picture, without per-pixel alpha.
    play(3);
    std::vector<Blend> brighten;
    for (std::int32_t alpha = 140; alpha <= 240; alpha += 10)
        brighten.push_back({0, 0, 100, 40, alpha, 0});
    EXPECT_EQ(button.bufferBlends, brighten);

    // Effect 0 on 100 x 40 with border size 1: an inner margin of 2.4, rounded.
    play(0);
    ASSERT_EQ(button.bufferBlends.size(), 42u);
    EXPECT_EQ(button.bufferBlends[0], (Blend{0, 0, 100, 40, 20, 1}));
    EXPECT_EQ(button.bufferBlends[1], (Blend{2, 2, 95, 35, 100, 0}));

    // Effect 5 with the icon in the centre: from 40 pixels up and left, 80 larger, to in place.
    button.SetButtonIconPos(4);
    play(5);
    ASSERT_EQ(button.bufferBlends.size(), 11u);
    EXPECT_EQ(button.bufferBlends.front(), (Blend{-40, -40, 180, 120, 0, 0}));
    EXPECT_EQ(button.bufferBlends.back(), (Blend{0, 0, 100, 40, 50, 0}));
}

TEST_F(HoverFixture, EffectsTwoAndFourPutTheBuffersPictureBackAndLeaveTheFadeLevel) {
    const host::PicturePtr kept = test::BitmapPicture(100, 40);
    button.buffer().SetPicture(kept);
    const RgbaImage before = PixelsOf(button.buffer());
    for (const std::int32_t effect : {2, 4}) {
        button.engine().FadeLevel = 37;
        play(effect);
        EXPECT_EQ(button.buffer().Picture(), kept) << "effect " << effect;
        EXPECT_EQ(test::DifferingPixels(PixelsOf(button.buffer()), before), 0);
        EXPECT_EQ(button.State().FadeLevel, 37);
    }
}

TEST_F(HoverFixture, ValuesStoredPastTheLimitsEndTheEffect) {
    button.raw().BorderSize = 1e30f;
    EXPECT_EQ(play(0).size(), 0u);
    button.raw().BorderSize = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(play(1).size(), 0u);
}

RgbaImage frameImage(const ScriptedHost::Frame& frame) {
    return zx::test::OpaqueRgba(frame.width, frame.height, frame.pixels);
}

TEST_F(HoverFixture, LooksOfTheFrames) {
    // From a black buffer towards the work picture: every frame of effects 1, 3 and 5, each in
    // a column of its own.
    button.SetFont(host::StdFont{"Arial", 9});
    button.SetCaption("Hover");
    RgbaImage strip;
    int column = 0;
    for (const std::int32_t effect : {1, 3, 5}) {
        // The setter redraws the button's own background; the frames start from the test's,
        // captioned as the redraw leaves the work picture.
        button.SetEffects(effect);
        test::FillBackground(button);
        button.DrawCaption();
        button.buffer().SetPicture(nullptr);
        button.buffer().SetBackColor(0);
        host.ClearFrames();
        button.DrawEffect(1);
        const auto frames = host.Frames();
        for (std::size_t i = 0; i < frames.size(); ++i)
            test::Paste(strip, frameImage(frames[i]), column * 101, int(i) * 41);
        ++column;
    }
    EXPECT_GOLDEN("button_hover_frames", strip);
}

}  // namespace
}  // namespace zx::button
