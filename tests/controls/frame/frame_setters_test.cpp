// The frame's setters: their limits, their repaints and the keys they mark.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "controls/controls_test_support.h"
#include "controls/frame/frame_presets.h"
#include "platform/gdi/color.h"
#include "platform/host/user_control.h"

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
    // The rows run through member pointers on one frame in order, so each row starts from the
    // previous row's value. The streamed input names the row that failed.
    for (const Case& c : cases) {
        (frame.*c.set)(c.in);
        EXPECT_EQ((frame.*c.get)(), c.out) << c.in;
    }
    // These are the 16-bit members: BorderSize runs 1 to 255, AlphaValue and TextureAlpha 0 to
    // 255, and EffectsInterval 500 to 5000.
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
    // CaptionStyle has no limit here, so 42 is stored as given.
    frame.SetCaptionStyle(42);
    EXPECT_EQ(frame.CaptionStyle(), 42);
}

// test::Trace runs one setter and reports the repaints it caused and the property keys it marked.
// Every row must mark exactly its own key. UserDrag, MouseIcon, EffectsInterval, SettingsFile and
// MousePointer only mark. FrameStyle 25 and Settings 5 mark without repainting, while FrameStyle 3
// and Settings 3 repaint once.
TEST(FrameSetters, EachSetterRepaintsOnceAndMarksItsKeyOrOnlyMarks) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    struct Case {
        const char* key;
        std::function<void(NimbiFrame&)> set;
        std::uint64_t repaints;
    };
    // The two font rows share one font object, captured by reference, so it outlives every call in
    // the loop.
    const host::StdFont font{"Arial", 10};
    const Case cases[] = {
        {"BackColor", [](NimbiFrame& f) { f.SetBackColor(0x123456); }, 1},
        {"ForeColor", [](NimbiFrame& f) { f.SetForeColor(0x123456); }, 1},
        {"Enabled", [](NimbiFrame& f) { f.SetEnabled(false); }, 1},
        {"Font", [&](NimbiFrame& f) { f.SetFont(font); }, 1},
        {"Caption", [](NimbiFrame& f) { f.SetCaption("Box"); }, 1},
        {"CaptionStyle", [](NimbiFrame& f) { f.SetCaptionStyle(3); }, 1},
        {"Picture", [](NimbiFrame& f) { f.SetPicture(nullptr); }, 1},
        {"BorderStyle", [](NimbiFrame& f) { f.SetBorderStyle(2); }, 1},
        {"UseCustomColor", [](NimbiFrame& f) { f.SetUseCustomColor(true); }, 1},
        {"RoundBorder", [](NimbiFrame& f) { f.SetRoundBorder(true); }, 1},
        {"RoundSize", [](NimbiFrame& f) { f.SetRoundSize(12); }, 1},
        {"GradientFill", [](NimbiFrame& f) { f.SetGradientFill(true); }, 1},
        {"GradientType", [](NimbiFrame& f) { f.SetGradientType(4); }, 1},
        {"GradientColor1", [](NimbiFrame& f) { f.SetGradientColor1(1); }, 1},
        {"GradientColor2", [](NimbiFrame& f) { f.SetGradientColor2(2); }, 1},
        {"BorderColor1", [](NimbiFrame& f) { f.SetBorderColor1(3); }, 1},
        {"BorderColor2", [](NimbiFrame& f) { f.SetBorderColor2(4); }, 1},
        {"GradientSize", [](NimbiFrame& f) { f.SetGradientSize(7); }, 1},
        {"BorderShow", [](NimbiFrame& f) { f.SetBorderShow(false); }, 1},
        {"BorderSize", [](NimbiFrame& f) { f.SetBorderSize(3); }, 1},
        {"BorderSides", [](NimbiFrame& f) { f.SetBorderSides(2); }, 1},
        {"Alignment", [](NimbiFrame& f) { f.SetAlignment(1); }, 1},
        {"CaptionColor", [](NimbiFrame& f) { f.SetCaptionColor(5); }, 1},
        {"CaptionShadow", [](NimbiFrame& f) { f.SetCaptionShadow(true); }, 1},
        {"CaptionShadowColor", [](NimbiFrame& f) { f.SetCaptionShadowColor(6); }, 1},
        {"CaptionShow", [](NimbiFrame& f) { f.SetCaptionShow(false); }, 1},
        {"UserDrag", [](NimbiFrame& f) { f.SetUserDrag(true); }, 0},
        {"GradientColor3", [](NimbiFrame& f) { f.SetGradientColor3(7); }, 1},
        {"GradientColor4", [](NimbiFrame& f) { f.SetGradientColor4(8); }, 1},
        {"Alpha", [](NimbiFrame& f) { f.SetAlpha(true); }, 1},
        {"AlphaValue", [](NimbiFrame& f) { f.SetAlphaValue(9); }, 1},
        {"BodyText", [](NimbiFrame& f) { f.SetBodyText("Body"); }, 1},
        {"BodyTextColor", [](NimbiFrame& f) { f.SetBodyTextColor(10); }, 1},
        {"BodyTextFont", [&](NimbiFrame& f) { f.SetBodyTextFont(font); }, 1},
        {"BodyTextAlign", [](NimbiFrame& f) { f.SetBodyTextAlign(2); }, 1},
        {"BodyTextShadow", [](NimbiFrame& f) { f.SetBodyTextShadow(false); }, 1},
        {"BodyTextShadowColor", [](NimbiFrame& f) { f.SetBodyTextShadowColor(11); }, 1},
        {"BarTheme", [](NimbiFrame& f) { f.SetBarTheme(true); }, 1},
        {"BarStyle", [](NimbiFrame& f) { f.SetBarStyle(4); }, 1},
        {"Texture", [](NimbiFrame& f) { f.SetTexture(true); }, 1},
        {"TextureAlpha", [](NimbiFrame& f) { f.SetTextureAlpha(12); }, 1},
        {"TextureStyle", [](NimbiFrame& f) { f.SetTextureStyle(5); }, 1},
        {"PictureEffect", [](NimbiFrame& f) { f.SetPictureEffect(1); }, 1},
        {"PictureSize", [](NimbiFrame& f) { f.SetPictureSize(50); }, 1},
        {"MouseIcon", [](NimbiFrame& f) { f.SetMouseIcon(nullptr); }, 0},
        {"EffectsOn", [](NimbiFrame& f) { f.SetEffectsOn(false); }, 1},
        {"EffectsInterval", [](NimbiFrame& f) { f.SetEffectsInterval(700); }, 0},
        {"Effects", [](NimbiFrame& f) { f.SetEffects(2); }, 1},
        {"FrameStyle", [](NimbiFrame& f) { f.SetFrameStyle(3); }, 1},
        {"FrameStyle", [](NimbiFrame& f) { f.SetFrameStyle(25); }, 0},
        {"Settings", [](NimbiFrame& f) { f.SetSettings(3); }, 1},
        {"Settings", [](NimbiFrame& f) { f.SetSettings(5); }, 0},
        {"SettingsFile", [](NimbiFrame& f) { f.SetSettingsFile("a.nfs"); }, 0},
        {"PicturePosition", [](NimbiFrame& f) { f.SetPicturePosition(7); }, 1},
        {"TextureImage", [](NimbiFrame& f) { f.SetTextureImage(nullptr); }, 1},
        {"MousePointer", [](NimbiFrame& f) { f.SetMousePointer(99); }, 0},
    };
    // The rows run in order on the same frame. A repeated key such as FrameStyle is traced again,
    // and the streamed key names the row.
    for (const Case& c : cases) {
        const test::SetterTrace trace = test::Trace(host, frame, c.set);
        EXPECT_EQ(trace.repaints, c.repaints) << c.key;
        EXPECT_EQ(trace.changed, std::vector<std::string>{c.key}) << c.key;
    }
}

// A setter's repaint needs no Refresh and no other event to reach the window: the window
// waits for its repaint at idle, which shows the frame as one painted with the new text from
// the start.
TEST(FrameSetters, ARepaintReachesTheWindowAtItsNextRepaintWithoutARefresh) {
    // The two frames get the same place and settings and differ only in body text. Once status
    // takes the other's text, their composed pixels must match.
    ScriptedHost host;
    auto& status = host.Add<NimbiFrame>("nfStatus");
    auto& painted = host.Add<NimbiFrame>("nfPainted");
    for (NimbiFrame* f : {&status, &painted}) {
        host.Place(*f, 0, 0, 240, 60);
        f->SetCaptionShow(false);
        f->SetBodyTextAlign(2);
    }
    status.SetBodyText("Tell us what you think");
    painted.SetBodyText("Thank you");
    // This paints both frames and then empties the host's frame log, so the checks below see only
    // what the new text caused.
    host.RepaintInvalidated();
    host.ClearFrames();
    const std::vector<std::uint32_t> before = status.Surface().ComposeFrame();

    // The setter only invalidates: status is pending, painted is untouched, and no frame has been
    // shown yet.
    status.SetBodyText("Thank you");
    EXPECT_TRUE(host.NeedsRepaint(status));
    EXPECT_FALSE(host.NeedsRepaint(painted));
    EXPECT_TRUE(host.Frames().empty());
    // The idle repaint shows status's new look. It must differ from before and equal the frame
    // that had that text from the start.
    host.RepaintInvalidated();
    const ScriptedHost::Frame* shown = host.LastFrame(status);
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(shown->pixels, before);
    EXPECT_EQ(shown->pixels, painted.Surface().ComposeFrame());

    // Setters that only store ask for nothing.
    status.SetMousePointer(99);
    // These three are the no-repaint rows of the setter table, so status stays clean after the
    // repaint above.
    status.SetSettingsFile("a.nfs");
    status.SetUserDrag(true);
    EXPECT_FALSE(host.NeedsRepaint(status));
}

// A new frame's animate timer has period 500 and its fade timer 10, with animate off. Each effects
// setter recomputes the fade period from the interval in its own way. With 1000,
// SetEffectsInterval leaves 40 (1000 / 25) and SetEffectsOn leaves 20 (1000 / 50).
TEST(FrameSetters, TheEffectTimersTakeTheirPeriodsFromTheSetterThatRanLast) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    EXPECT_EQ(frame.tmrAnimate().Interval(), 500u);
    EXPECT_EQ(frame.tmrFade().Interval(), 10u);
    EXPECT_FALSE(frame.tmrAnimate().Enabled());

    frame.SetEffectsInterval(1000);
    EXPECT_EQ(frame.tmrAnimate().Interval(), 1000u);
    EXPECT_EQ(frame.tmrFade().Interval(), 40u);
    EXPECT_FALSE(frame.tmrAnimate().Enabled());  // the interval alone starts nothing
    // SetEffectsOn(true) enables animate and recomputes fade from the stored interval.
    frame.SetEffectsOn(true);
    EXPECT_EQ(frame.tmrFade().Interval(), 20u);
    EXPECT_TRUE(frame.tmrAnimate().Enabled());

    // A twentieth of 525 is 10.5, which goes to the even 10; of 575, 11.5 goes to 12.
    frame.SetEffectsInterval(525);
    // With 525 the fade period comes to 10.5 before rounding and becomes 10; with 575 it is 11.5
    // and becomes 12. SetEffectsOn(false) sets the fade period the same way as true and stops
    // animate.
    frame.SetEffectsOn(true);
    EXPECT_EQ(frame.tmrFade().Interval(), 10u);
    frame.SetEffectsInterval(575);
    frame.SetEffectsOn(false);
    EXPECT_EQ(frame.tmrFade().Interval(), 12u);
    EXPECT_FALSE(frame.tmrAnimate().Enabled());
}

// A property-bag load bypasses the setter's 500 to 5000 limit, so -600 is kept. Turning effects on
// then gives both timers period 0, and animate does not run.
TEST(FrameSetters, AStoredIntervalOutsideItsRangeGivesATimerThatDoesNotRunBelowZero) {
    ScriptedHost host;
    host::PropertyBag bag;
    bag.WriteInteger("EffectsInterval", -600, 500);
    auto& frame = host.Load<NimbiFrame>("nfPanel", std::nullopt, bag);
    EXPECT_EQ(frame.EffectsInterval(), -600);
    frame.SetEffectsOn(true);
    EXPECT_EQ(frame.tmrAnimate().Interval(), 0u);
    EXPECT_EQ(frame.tmrFade().Interval(), 0u);
    EXPECT_FALSE(frame.tmrAnimate().Running());
}

// A new frame is 100 by 150 pixels and starts with FrameStyle 19, the system button-face colour
// and the ambient font, yet the preset 19 row is not applied to it.
TEST(NewFrame, IsAHundredByAHundredAndFiftyWithTheDefaultsAndNoPreset) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    EXPECT_EQ(frame.Surface().PixelWidth(), 100);
    EXPECT_EQ(frame.Surface().PixelHeight(), 150);
    EXPECT_EQ(frame.Caption(), "Nimbi Frame");
    EXPECT_EQ(frame.FrameStyle(), 19);
    EXPECT_EQ(frame.BackColor(), ColorValue(gdi::GetSysColor(gdi::COLOR_BTNFACE)));
    EXPECT_EQ(frame.GradientColor1(), 0xFF00FF);
    EXPECT_EQ(frame.BodyTextShadowColor(), 0xE0E0E0);
    EXPECT_EQ(frame.SettingsFile(), "NimbiFrame.nfs");
    EXPECT_EQ(frame.MousePointer(), 0);
    ASSERT_NE(frame.TextureImage(), nullptr);  // an empty picture, not none
    EXPECT_EQ(frame.Font().Name, frame.Surface().Ambient().Font.Name);
    // Preset 19 is not applied: its back colour and fonts differ from a new frame's.
    EXPECT_NE(frame.SaveFrameSettings(), FramePreset(19));
}

}  // namespace
}  // namespace zx::controls
