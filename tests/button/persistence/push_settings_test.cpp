// The push button's strings: a loaded caption reaches the label that measures it, and a theme
// written through one control's settings action loads unchanged into the other.
#include <gtest/gtest.h>

#include "button/button_test_support.h"
#include "common/scratch_folder.h"

namespace zx::button {
namespace {

using host::ScriptedHost;

TEST(PushSettings, ALoadedCaptionIsMeasuredForTheLayout) {
    ScriptedHost host;
    auto& source = host.Add<NimbiClick>("cmdA");
    source.SetCaption("A much longer caption");
    const std::string written = source.SaveButtonSettings();

    auto& loaded = host.Add<NimbiClick>("cmdB");
    host.Place(loaded, 0, 0, 100, 40);
    const float before = loaded.lblCap().Width();
    ASSERT_TRUE(loaded.LoadButtonSettings({}, written));
    EXPECT_EQ(loaded.Caption(), "A much longer caption");
    EXPECT_EQ(loaded.lblCap().Caption(), "A much longer caption");
    EXPECT_GT(loaded.lblCap().Width(), before);
    // The caption now wraps to a second line: the automatic layout without an icon centres two
    // lines, so the caption rectangle starts higher than a one-line caption's would.
    auto& shortOne = host.Add<NimbiClick>("cmdC");
    host.Place(shortOne, 0, 0, 100, 40);
    EXPECT_LT(loaded.State().CaptionRect.top, shortOne.State().CaptionRect.top);
}

void SetThemeValues(ButtonEngine& b) {
    b.SetArrowColor(0x123456);
    b.SetBorderColor1(std::int32_t(0x80000012u));  // a system colour, written negative
    b.SetBorderColor2(0x00FF00);
    b.SetBorderSize(2.5);
    b.SetBorderStyle(3);
    b.SetButtonColorBlendSize(4);
    b.SetButtonColorNormal1(0x102030);
    b.SetButtonColorOver2(0x405060);
    b.SetButtonColorDown1(0x708090);
    b.SetButtonColorExtra2(0xA0B0C0);
    b.SetButtonColorSplitSize(35);
    b.SetButtonStyleNormal(7);
    b.SetButtonStyleOver(12);
    b.SetButtonStyleDown(20);
    b.SetCaptionColor(0x00FFFF);
    b.SetCaptionShadowColor(0x202020);
    b.SetMaskColor(0x010101);
    b.SetRoundHeight(7);
    b.SetRoundSizeAuto(false);
    b.SetRoundWidth(9);
    b.SetShadowColor(0x303030);
    b.SetShadowSize(3.25f);
    b.SetShadowStyle(2);
    b.SetTint(true);
    b.SetTintBright(-20);
    b.SetTintHue(15);
    b.SetTintSaturation(-30);
}

TEST(PushSettings, AThemeWrittenByEitherControlLoadsUnchangedIntoTheOther) {
    const zx::test::ScratchFolder scratch("zx_push_theme");
    const std::string file = scratch.path("theme.ncs");
    ScriptedHost host;
    auto& push = host.Add<NimbiClick>("cmd");
    auto& web = host.Add<VurUzirur>("WB");
    push.SetSettingsFile(file);
    web.SetSettingsFile(file);

    SetThemeValues(push);
    push.SetSettings(3);
    const std::string pushTheme = push.SaveButtonTheme();
    EXPECT_EQ(scratch.contents("theme.ncs"), pushTheme + "\r\n");
    web.SetSettings(4);
    EXPECT_EQ(web.SaveButtonTheme(), pushTheme);
    EXPECT_EQ(web.lblCap().ForeColor(), 0x00FFFFu);

    auto& web2 = host.Add<VurUzirur>("WB2");
    auto& push2 = host.Add<NimbiClick>("cmd2");
    web2.SetSettingsFile(file);
    push2.SetSettingsFile(file);
    SetThemeValues(web2);
    web2.SetBorderSize(1.75);
    web2.SetCustomPic(true);
    web2.SetSettings(3);
    push2.SetSettings(4);
    EXPECT_EQ(push2.SaveButtonTheme(), web2.SaveButtonTheme());
    EXPECT_TRUE(push2.CustomPic());
    EXPECT_EQ(push2.BorderSize(), 2.0f);  // 1.75, rounded by the setter
}

}  // namespace
}  // namespace zx::button
