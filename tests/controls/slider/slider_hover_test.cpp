// The hover glow: a pointer move over an arrow box or the thumb gives one short flash of the
// skin's slice over that part, then the hover timer stops itself; over the track it ticks on.
#include <gtest/gtest.h>

#include "platform/host/mouse_pointer.h"
#include "slider_driver.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;
using test::Id;
using test::SliderDriver;

// A slider whose hover timer has had its first tick with the pointer elsewhere.
SliderDriver Settled(ScriptedHost& host) {
    SliderDriver s(host, 17, 200);
    host.Advance(20);
    EXPECT_FALSE(s->OverTimer().Running());
    return s;
}

int Refreshes(NimbiScrollerV& s, Id id) {
    return s.Part(id).Box().RefreshCount();
}

TEST(SliderHover, AMoveOverAnArrowBoxFlashesItOnceThenTheTimerStops) {
    for (const Id box : {Id::Box1, Id::Box2}) {
        ScriptedHost host;
        SliderDriver s = Settled(host);
        const zx::test::BoxPixels normal(s->Part(box).Box());
        s.Move(box, 6, 6);
        EXPECT_TRUE(s->OverTimer().Running());
        const int before = Refreshes(s.slider(), box);
        host.ClearFrames();
        host.Advance(15);
        // Three passes (glow 0, 15, 30), each shown, then the repaint.
        EXPECT_EQ(Refreshes(s.slider(), box), before + 4);
        EXPECT_FALSE(s->OverTimer().Running());
        const std::string name = box == Id::Box1 ? "nsv.Box1" : "nsv.Box2";
        std::vector<const ScriptedHost::Frame*> shown;
        for (const auto& f : host.Frames())
            if (f.control == name) shown.push_back(&f);
        ASSERT_EQ(shown.size(), 4u);
        // The brightest pass adds the skin's colour; the repaint takes it away again.
        const std::uint32_t lit = shown[2]->Pixel(8, 8), back = shown[3]->Pixel(8, 8);
        EXPECT_NE(lit, back);
        for (const int shift : {0, 8, 16})
            EXPECT_GE((lit >> shift) & 255, (back >> shift) & 255);
        EXPECT_EQ(back, normal.at(8, 8) & 0xFFFFFF);

        // Resting there, nothing more happens until the pointer moves again.
        host.Advance(100);
        EXPECT_EQ(Refreshes(s.slider(), box), before + 4);
        s.Move(box, 7, 6);
        host.Advance(15);
        EXPECT_EQ(Refreshes(s.slider(), box), before + 8);
    }
}

TEST(SliderHover, TheThumbGlowsInOnePass) {
    ScriptedHost host;
    SliderDriver s = Settled(host);
    s.Move(Id::Bar, 5, 5);
    const int before = Refreshes(s.slider(), Id::Bar);
    host.Advance(15);
    EXPECT_EQ(Refreshes(s.slider(), Id::Bar), before + 2);
    EXPECT_FALSE(s->OverTimer().Running());
}

TEST(SliderHover, OverTheTrackTheTimerTicksOnWithoutAGlowUntilThePointerLeaves) {
    ScriptedHost host;
    SliderDriver s = Settled(host);
    // A move over the track itself starts nothing; one that came from the thumb goes on.
    s.Move(Id::Back, 5, 30);
    EXPECT_FALSE(s->OverTimer().Running());
    s.Move(Id::Bar, 5, 5);
    s.Move(Id::Back, 5, 30);
    const int before = Refreshes(s.slider(), Id::Back);
    host.Advance(150);
    EXPECT_TRUE(s->OverTimer().Running());
    EXPECT_EQ(Refreshes(s.slider(), Id::Back), before);
    host.Warp(host::POINT{5, 5});  // off the control, on no window
    host.Advance(15);
    EXPECT_FALSE(s->OverTimer().Running());
}

TEST(SliderHover, WithoutAnimateThereIsNoGlowAndTheTimerStops) {
    ScriptedHost host;
    SliderDriver s = Settled(host);
    s->SetAnimate(false);
    s.Move(Id::Box1, 6, 6);
    const int before = Refreshes(s.slider(), Id::Box1);
    host.Advance(15);
    EXPECT_EQ(Refreshes(s.slider(), Id::Box1), before);
    EXPECT_FALSE(s->OverTimer().Running());
}

TEST(SliderHover, ThePartsShowTheHandPointerAndTakeThePointerFromTheControl) {
    ScriptedHost host;
    SliderDriver s(host, 17, 200);
    // The track lies under the others: it is found between the up box and the thumb.
    for (const auto& [id, y] : {std::pair{Id::Box1, 3}, std::pair{Id::Box2, 3},
                                std::pair{Id::Bar, 3}, std::pair{Id::Back, 30}}) {
        const host::ChildPictureBox& box = s->Part(id).Box();
        EXPECT_EQ(box.MousePointer(), host::vbCustom);
        EXPECT_NE(box.MouseIcon(), nullptr);
        EXPECT_EQ(host::WindowFromPoint(host.At(box, 3, float(y))), box.hWnd());
    }
}

}  // namespace
}  // namespace zx::controls
