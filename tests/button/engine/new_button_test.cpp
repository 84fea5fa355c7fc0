// A new web button and a new push button: their defaults, their hidden children and what
// placing them draws and marks.
#include <gtest/gtest.h>

#include "button/button_test_support.h"
#include "button/core/draw_bounds.h"
#include "platform/host/mouse_pointer.h"

namespace zx::button {
namespace {

using host::ScriptedHost;

// Checks through the public getters every default that a web button and a push button share,
// including the picture members, the mouse pointer and the font; the members where the two differ
// are checked in each button's own test.
template <typename Button>
void ExpectSharedDefaults(const Button& b) {
    EXPECT_EQ(b.BorderStyle(), 0);
    EXPECT_EQ(b.CaptionColor(), 0xFFFFFF);
    EXPECT_EQ(b.TintBright(), 0);
    EXPECT_FALSE(b.CustomPic());
    EXPECT_FALSE(b.ButtonIconShow());
    EXPECT_EQ(b.MaskColor(), 0);
    EXPECT_EQ(b.ButtonIconPos(), 0);
    EXPECT_FALSE(b.UpMotion());
    EXPECT_FALSE(b.UserDrag());
    EXPECT_TRUE(b.Fade());
    EXPECT_EQ(b.FadeDelay(), 75.0f);
    EXPECT_FALSE(b.CaptionShadow());
    EXPECT_EQ(b.CaptionShadowColor(), 0x404040);
    EXPECT_FALSE(b.AutoSize());
    EXPECT_EQ(b.Effects(), 0);
    EXPECT_TRUE(b.EnableEffects());
    EXPECT_FALSE(b.Alpha());
    EXPECT_EQ(b.RoundWidth(), 5.0f);
    EXPECT_EQ(b.RoundHeight(), 5.0f);
    EXPECT_TRUE(b.RoundSizeAuto());
    EXPECT_FALSE(b.ArrowShow());
    EXPECT_EQ(b.ArrowDirection(), 0);
    EXPECT_EQ(b.ArrowColor(), 0xFFFFFF);
    EXPECT_EQ(b.ArrowPosition(), 0);
    EXPECT_EQ(b.ArrowSize(), 5.0f);
    EXPECT_TRUE(b.CaptionAutoAlign());
    EXPECT_EQ(b.CaptionAlignment(), 0);
    EXPECT_TRUE(b.ArrowSplit());
    EXPECT_FALSE(b.DoubleClickEnable());
    EXPECT_FALSE(b.Texture());
    EXPECT_EQ(b.TextureAlpha(), 100.0f);
    EXPECT_EQ(b.TextureType(), 0);
    for (const std::int32_t sound :
         {b.SoundClick(), b.SoundIn(), b.SoundOut(), b.SoundDown(), b.SoundUp()})
        EXPECT_EQ(sound, 0);
    EXPECT_EQ(b.SoundCustom1(), "");
    EXPECT_EQ(b.SoundCustom2(), "");
    EXPECT_FALSE(b.Sound());
    EXPECT_EQ(b.Settings(), 0);
    EXPECT_EQ(b.SettingsFile(), "NimbiClick.ncs");
    EXPECT_EQ(b.BorderSize(), 1.0f);
    EXPECT_FALSE(b.Shadow());
    EXPECT_EQ(b.ShadowColor(), 0);
    EXPECT_EQ(b.ShadowSize(), 6.0f);
    EXPECT_EQ(b.ShadowStyle(), 0);
    EXPECT_TRUE(b.ButtonIconShadow());
    EXPECT_EQ(b.Caption(), "Nimbi Click");
    for (const ColorValue c :
         {b.BorderColor1(), b.BorderColor2(), b.ButtonColorNormal1(), b.ButtonColorNormal2(),
          b.ButtonColorOver1(), b.ButtonColorOver2(), b.ButtonColorDown1(), b.ButtonColorDown2(),
          b.ButtonColorExtra1(), b.ButtonColorExtra2()})
        EXPECT_EQ(c, 0);
    EXPECT_EQ(b.ButtonTheme(), 0);
    EXPECT_EQ(b.ButtonStyleNormal(), 0);
    EXPECT_EQ(b.ButtonStyleOver(), 0);
    EXPECT_EQ(b.ButtonStyleDown(), 0);
    EXPECT_EQ(b.ButtonColorBlendSize(), 1);
    EXPECT_EQ(b.ButtonColorSplitSize(), 50);
    EXPECT_FALSE(b.Freeze());
    EXPECT_FALSE(b.Tint());
    EXPECT_EQ(b.TintSaturation(), 0);
    EXPECT_EQ(b.TintHue(), 0);
    EXPECT_EQ(b.ButtonShape(), 0);
    EXPECT_TRUE(b.Enabled());

    // The pictures are empty picture objects, not none.
    for (const host::PicturePtr& p :
         {b.picNormal(), b.picOver(), b.picDown(), b.ButtonIcon(), b.TextureImage()}) {
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Type(), picture::PICTYPE_NONE);
    }
    // The hand pointer over the whole button.
    ASSERT_NE(b.MouseIcon(), nullptr);
    // With the pointer set to vbCustom, the surface shows MouseIcon, which is an icon picture, in
    // place of a stock pointer.
    EXPECT_EQ(b.MouseIcon()->Type(), picture::PICTYPE_ICON);
    EXPECT_EQ(b.Surface().MousePointer(), host::vbCustom);
    // The font starts from the container's ambient font, and only its name is compared.
    EXPECT_EQ(b.Font().Name, b.Surface().Ambient().Font.Name);
}

// Checks the hidden children and the state a new button starts with. The shadow scratch picture's
// size is passed in because it differs between the two kinds: 300 x 120 for a web button and 104 x
// 51 for a push button.
template <typename Button>
void ExpectChildrenAtCreation(const Button& b, int shadowWidth, int shadowHeight) {
    // The work picture, the fade buffer and the mask follow the control: 81 x 33.
    for (const host::PictureBox* box : {&b.pic(), &b.pic2(), &b.picTemp()}) {
        EXPECT_EQ(box->ScaleWidth(), 81.0f);
        EXPECT_EQ(box->ScaleHeight(), 33.0f);
    }
    EXPECT_EQ(b.picShadow().ScaleWidth(), float(shadowWidth));
    EXPECT_EQ(b.picShadow().ScaleHeight(), float(shadowHeight));
    EXPECT_EQ(b.picShadow().BackColor(), 0xBD4E2Du);
    // The mask picture fills solid white, while the work picture has a transparent fill, so its
    // shapes are drawn as one-pixel outlines.
    EXPECT_EQ(b.picTemp().FillStyle(), host::vbFSSolid);
    EXPECT_EQ(b.picTemp().FillColor(), 0xFFFFFFu);
    EXPECT_EQ(b.pic().FillStyle(), host::vbFSTransparent);
    EXPECT_EQ(b.pic().DrawWidth(), 1);

    // Both timers have an interval of 1. Only the over timer is enabled at creation; the fade
    // timer stays off until something enables it.
    EXPECT_EQ(b.tmrFade().Interval(), 1u);
    EXPECT_FALSE(b.tmrFade().Enabled());
    EXPECT_EQ(b.OverTimer().Interval(), 1u);
    EXPECT_TRUE(b.OverTimer().Enabled());

    // The caption label stays hidden but already holds the default caption, white ink, centred
    // alignment and auto-size.
    EXPECT_FALSE(b.lblCap().Visible());
    EXPECT_EQ(b.lblCap().Caption(), "Nimbi Click");
    EXPECT_EQ(b.lblCap().ForeColor(), 0xFFFFFFu);
    EXPECT_EQ(b.lblCap().Alignment(), host::vbCenter);
    EXPECT_TRUE(b.lblCap().AutoSize());

    // BackStyle 0 makes the surface transparent; the cursor-out flag starts clear, and the sound
    // folder name stays empty until a cue needs it.
    EXPECT_EQ(b.Surface().BackStyle(), 0);
    EXPECT_FALSE(b.State().CursorOutFlag);
    EXPECT_EQ(b.State().SoundFolder, "");
}

TEST(NewButton, AWebButtonTakesItsDefaults) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    ExpectSharedDefaults(web);
    ExpectChildrenAtCreation(web, 300, 120);
    EXPECT_EQ(web.ButtonIconSize(), 50.0f);
    EXPECT_EQ(web.AlphaValue(), 100.0f);
    EXPECT_EQ(web.ButtonIconPath(), "");
    EXPECT_EQ(web.IconEffect(), 0);
    EXPECT_EQ(web.WebLink(), "#");
    EXPECT_EQ(web.WebTarget(), "");
    EXPECT_EQ(web.WebHint(), "");
    EXPECT_EQ(web.TexturePath(), "");
    // hWnd, hdc and Image pass straight through to the surface's own handles.
    EXPECT_EQ(web.hWnd(), web.Surface().hWnd());
    EXPECT_EQ(web.hdc(), web.Surface().hDC());
    EXPECT_EQ(web.Image().Handle, web.Surface().Image().Handle);
}

TEST(NewButton, APushButtonDiffersInAlphaValueIconSizeAndItsShadowScratch) {
    ScriptedHost host;
    auto& push = host.Add<NimbiClick>("cmdOk");
    ExpectSharedDefaults(push);
    ExpectChildrenAtCreation(push, 104, 51);
    // A push button starts with AlphaValue 150 and ButtonIconSize 80, where a web button starts
    // with 100 and 50.
    EXPECT_EQ(push.AlphaValue(), 150.0f);
    EXPECT_EQ(push.ButtonIconSize(), 80.0f);
}

TEST(NewButton, PlacingItDrawsTheNormalStateAndMarksOnlyTheMaskColour) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    // The size of 81 x 33 runs the resize step; the mask colour's setter draws again with every
    // default in place.
    EXPECT_EQ(web.DrawLog(), (std::vector<std::int32_t>{0, 0}));
    // Of all the members set during creation, only MaskColor is reported to the site as changed.
    EXPECT_EQ(host.Site(web).ChangedProperties(), std::vector<std::string>{"MaskColor"});
    // The surface's pixel size matches the 81 x 33 that the child pictures follow.
    EXPECT_EQ(web.Surface().PixelWidth(), 81);
    EXPECT_EQ(web.Surface().PixelHeight(), 33);
    EXPECT_EQ(web.State().LastDrawnState, 0);
}

}  // namespace
}  // namespace zx::button
