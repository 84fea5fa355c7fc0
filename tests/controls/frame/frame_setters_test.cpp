// The frame's setters: their limits, their repaints and the keys they mark.
#include <gtest/gtest.h>

#include "controls/controls_test_support.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;

TEST(FrameSetters, RangedMembersAreLimited) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    struct Case {
        void (NimbiFrame::*set)(double);
        float (NimbiFrame::*get)() const;
        double in;
        float out;
    };
    const Case cases[] = {
        {&NimbiFrame::SetRoundSize, &NimbiFrame::RoundSize, 600, 500},
        {&NimbiFrame::SetRoundSize, &NimbiFrame::RoundSize, -3, 0},
        {&NimbiFrame::SetRoundSize, &NimbiFrame::RoundSize, 2.5, 2},
        {&NimbiFrame::SetRoundSize, &NimbiFrame::RoundSize, 3.5, 4},
        {&NimbiFrame::SetGradientSize, &NimbiFrame::GradientSize, 0, 1},
        {&NimbiFrame::SetGradientSize, &NimbiFrame::GradientSize, 5000, 1000},
        {&NimbiFrame::SetPictureSize, &NimbiFrame::PictureSize, 0, 1},
        {&NimbiFrame::SetPictureSize, &NimbiFrame::PictureSize, 5000, 1000},
    };
    for (const Case& c : cases) {
        (frame.*c.set)(c.in);
        EXPECT_EQ((frame.*c.get)(), c.out) << c.in;
    }
    struct Case16 {
        void (NimbiFrame::*set)(std::int16_t);
        std::int16_t (NimbiFrame::*get)() const;
        std::int16_t in, out;
    };
    const Case16 cases16[] = {
        {&NimbiFrame::SetBorderSize, &NimbiFrame::BorderSize, 0, 1},
        {&NimbiFrame::SetBorderSize, &NimbiFrame::BorderSize, 300, 255},
        {&NimbiFrame::SetAlphaValue, &NimbiFrame::AlphaValue, -5, 0},
        {&NimbiFrame::SetAlphaValue, &NimbiFrame::AlphaValue, 300, 255},
        {&NimbiFrame::SetTextureAlpha, &NimbiFrame::TextureAlpha, -5, 0},
        {&NimbiFrame::SetTextureAlpha, &NimbiFrame::TextureAlpha, 300, 255},
        {&NimbiFrame::SetEffectsInterval, &NimbiFrame::EffectsInterval, 100, 500},
        {&NimbiFrame::SetEffectsInterval, &NimbiFrame::EffectsInterval, 10000, 5000},
    };
    for (const Case16& c : cases16) {
        (frame.*c.set)(c.in);
        EXPECT_EQ((frame.*c.get)(), c.out) << c.in;
    }
    frame.SetCaptionStyle(42);
    EXPECT_EQ(frame.CaptionStyle(), 42);
}

}  // namespace
}  // namespace zx::controls
