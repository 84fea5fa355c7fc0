// The push button's state pipeline: the caption goes on the surface and never into the work
// picture, the icon's halo waits for the fade to end, and the blend wraps its alpha instead of
// limiting it.
#include <gtest/gtest.h>

#include "button/pipeline/open_push_button.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::BoxPixels;
using test::HasColor;
using test::OpenPushButton;
using test::Rgb;

// A 100 x 40 plain button with a large bold white caption.
OpenPushButton& CaptionedButton(ScriptedHost& host) {
    OpenPushButton& b = test::PlainPushButton(host, 100, 40);
    b.fields().Caption = "WWW";
    host::StdFont font = b.Font();
    font.Size = 16;
    font.Bold = true;
    b.SetFont(font);  // also into the caption label, and redraws
    return b;
}

std::vector<std::uint32_t> WorkPixels(OpenPushButton& b) {
    const BoxPixels work(b.work());
    std::vector<std::uint32_t> out;
    for (int y = 0; y < work.height(); ++y)
        for (int x = 0; x < work.width(); ++x)
            out.push_back(work.at(x, y) & 0xFFFFFF);
    return out;
}

TEST(PushPipeline, TheCaptionIsOnTheSurfaceAndNeverInTheWorkPicture) {
    ScriptedHost host;
    OpenPushButton& b = CaptionedButton(host);
    host.ClearFrames();
    b.DrawButton(0);
    const auto* shown = host.LastFrame(b);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(HasColor(shown->pixels, Rgb(test::kCaptionInk)));
    EXPECT_FALSE(HasColor(WorkPixels(b), Rgb(test::kCaptionInk)));

    // Through a whole cross-fade: every frame shows the caption unblended, and the work picture,
    // which the frames blend, never takes it in.
    b.fields().Fade = true;
    host.ClearFrames();
    b.DrawButton(1);
    for (int guard = 0; guard < 100 && b.tmrFade().Running(); ++guard)
        host.Advance(b.tmrFade().Period());
    ASSERT_FALSE(b.tmrFade().Running());
    ASSERT_GE(host.Frames().size(), 2u);
    for (const auto& frame : host.Frames())
        EXPECT_TRUE(HasColor(frame.pixels, Rgb(test::kCaptionInk))) << "at " << frame.time;
    EXPECT_FALSE(HasColor(WorkPixels(b), Rgb(test::kCaptionInk)));
    EXPECT_FALSE(
        HasColor(std::vector<std::uint32_t>(host.Frames().back().pixels), Rgb(test::kNormalFace)));
    EXPECT_TRUE(HasColor(host.Frames().back().pixels, Rgb(test::kOverFace)));
}

TEST(PushPipeline, TheHaloIsDrawnOnlyWhenNoFadeRuns) {
    ScriptedHost host;
    OpenPushButton& b = test::PlainPushButton(host, 100, 40);
    b.fields().ButtonIcon = test::DiscIcon(32, 32);
    b.fields().ButtonIconShow = true;
    b.fields().ButtonIconPos = 0;
    b.fields().ButtonIconSize = 100;
    b.blends.clear();
    b.DrawButton(0);
    // Four rings, each a pixel wider on every side than the last and fainter: 60, 30, 20, 15.
    const auto rings = b.blendsInto(b.work().hDC());
    ASSERT_EQ(rings.size(), 4u);
    const int alphas[] = {60, 30, 20, 15};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rings[i].alpha, alphas[i]);
        EXPECT_EQ(rings[i].x, 5 - (i + 1));
        EXPECT_EQ(rings[i].y, 2 - (i + 1));
        EXPECT_EQ(rings[i].w, 36 + 2 * (i + 1));
        EXPECT_EQ(rings[i].h, 36 + 2 * (i + 1));
    }

    b.fields().Fade = true;
    b.DrawButton(1);
    ASSERT_TRUE(b.tmrFade().Running());
    // Each tick blends the work picture into the buffer, and draws the icon without rings; the
    // tick that ends the fade stops the timer first, so its icon has them again.
    int ticks = 0;
    while (b.tmrFade().Running() && ticks < 100) {
        b.blends.clear();
        host.Advance(b.tmrFade().Period());
        ++ticks;
        if (b.tmrFade().Running()) {
            EXPECT_EQ(b.blendsInto(b.work().hDC()).size(), 0u) << "tick " << ticks;
            EXPECT_EQ(b.blendsInto(b.buffer().hDC()).size(), 1u) << "tick " << ticks;
        }
    }
    EXPECT_EQ(ticks, 10);
    EXPECT_EQ(b.blendsInto(b.work().hDC()).size(), 4u);
}

TEST(PushPipeline, TheBlendKeepsTheLowByteOfItsNumbers) {
    struct Case {
        std::int32_t alpha, perPixel;
        std::uint8_t storedAlpha, storedFormat;
    };
    for (const Case c : {Case{-1, 0, 255, 0}, Case{256, 0, 0, 0}, Case{300, 0, 44, 0},
                         Case{-145, 1, 111, 1}, Case{102, 257, 102, 1}}) {
        ScriptedHost host;
        OpenPushButton& b = test::PlainPushButton(host, 4, 4);
        host::PictureBox white(4, 4), black(4, 4);
        white.SetBackColor(0xFFFFFF);
        black.SetBackColor(0);
        b.AlphaBlendArea(black.hDC(), 0, 0, 4, 4, white.hDC(), 0, 0, 4, 4, c.alpha, c.perPixel);
        EXPECT_EQ(b.State().SourceConstantAlpha, c.storedAlpha) << c.alpha;
        EXPECT_EQ(b.State().AlphaFormat, c.storedFormat) << c.perPixel;
    }
}

TEST(PushPipeline, TheDeepestLayersOfALayeredShadowWrapToHighAlphas) {
    ScriptedHost host;
    OpenPushButton& b = test::PlainPushButton(host, 100, 40);
    b.fields().Shadow = true;
    b.fields().ShadowStyle = 0;
    b.fields().ShadowSize = 20;
    b.blends.clear();
    b.DrawButton(0);
    const auto layers = b.blendsInto(b.work().hDC());
    ASSERT_EQ(layers.size(), 21u);  // the first at 250, then one per layer
    EXPECT_EQ(layers[0].stored, 250);
    const std::uint8_t deepest[] = {255, 222, 187, 150, 111};
    for (int i = 16; i <= 20; ++i) {
        EXPECT_EQ(layers[i].alpha, 255 - i * i);
        EXPECT_EQ(layers[i].stored, deepest[i - 16]) << "layer " << i;
    }
}

}  // namespace
}  // namespace zx::button
