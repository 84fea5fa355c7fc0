// Which states each setter redraws, in which order, and under which key it marks the change.
#include <gtest/gtest.h>

#include <functional>

#include "button/button_test_support.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::SetterTrace;
using test::Trace;
using States = std::vector<std::int32_t>;

// One row of the table: the key the setter must mark, a callable that runs that one setter, and
// the states it must draw, in order. The picture setters below fix the numbers: 0 is the normal
// state, 1 the over state and 2 the down state.
struct Rule {
    const char* key;
    // Takes the control by reference, so every row acts on the same control and sees whatever the
    // rows before it left behind.
    std::function<void(VurUzirur&)> set;
    // Empty means the setter only stores and marks. {0} redraws the normal state once. {0, 1} and
    // {0, 2} redraw the normal state, then the over or down state.
    States drawn;
};

// The rows run in table order on one control, so order matters. The extra-colour rows count on the
// normal state having been drawn last. The AutoSize row comes after the picture rows have set a
// custom picture.
TEST(RedrawRules, EverySetterRedrawsItsStatesThenMarksItsKey) {
    // These two lists cover most rows. `none` is for setters that draw nothing, and `normal` is
    // one redraw of state 0.
    const States none, normal{0};
    // One 4 by 4 bitmap is passed to every picture setter. The picture rows capture it by
    // reference, and it outlives the loop that calls them.
    const auto picture = test::BitmapPicture(4, 4);
    // Each row's expectation holds only after every earlier row has run, so inserting or
    // reordering rows can change what a later row draws.
    const Rule rules[] = {
        {"BorderStyle", [](VurUzirur& b) { b.SetBorderStyle(2); }, normal},
        {"CaptionColor", [](VurUzirur& b) { b.SetCaptionColor(0xFF); }, normal},
        {"TintBright", [](VurUzirur& b) { b.SetTintBright(5); }, normal},
        {"PicNormal", [&](VurUzirur& b) { b.SetPicNormal(picture); }, normal},
        {"PicOver", [&](VurUzirur& b) { b.SetPicOver(picture); }, States{1}},
        {"PicDown", [&](VurUzirur& b) { b.SetPicDown(picture); }, States{2}},
        {"CustomPic", [](VurUzirur& b) { b.SetCustomPic(true); }, normal},
        {"ButtonIcon", [&](VurUzirur& b) { b.SetButtonIcon(picture); }, normal},
        {"ButtonIconShow", [](VurUzirur& b) { b.SetButtonIconShow(true); }, normal},
        {"MaskColor", [](VurUzirur& b) { b.SetMaskColor(0xFF00FF); }, normal},
        {"ButtonIconPos", [](VurUzirur& b) { b.SetButtonIconPos(3); }, normal},
        {"UpMotion", [](VurUzirur& b) { b.SetUpMotion(true); }, none},
        {"UserDrag", [](VurUzirur& b) { b.SetUserDrag(true); }, none},
        {"Fade", [](VurUzirur& b) { b.SetFade(false); }, normal},
        {"FadeDelay", [](VurUzirur& b) { b.SetFadeDelay(20); }, normal},
        {"CaptionShadow", [](VurUzirur& b) { b.SetCaptionShadow(true); }, normal},
        {"CaptionShadowColor", [](VurUzirur& b) { b.SetCaptionShadowColor(1); }, normal},
        {"Effects", [](VurUzirur& b) { b.SetEffects(3); }, normal},
        {"EnableEffects", [](VurUzirur& b) { b.SetEnableEffects(false); }, normal},
        {"ButtonIconSize", [](VurUzirur& b) { b.SetButtonIconSize(20); }, normal},
        {"Alpha", [](VurUzirur& b) { b.SetAlpha(true); }, normal},
        {"AlphaValue", [](VurUzirur& b) { b.SetAlphaValue(20); }, normal},
        {"RoundWidth", [](VurUzirur& b) { b.SetRoundWidth(20); }, normal},
        {"RoundHeight", [](VurUzirur& b) { b.SetRoundHeight(20); }, normal},
        {"RoundSizeAuto", [](VurUzirur& b) { b.SetRoundSizeAuto(false); }, normal},
        {"ArrowShow", [](VurUzirur& b) { b.SetArrowShow(true); }, normal},
        {"ArrowDirection", [](VurUzirur& b) { b.SetArrowDirection(1); }, normal},
        {"ArrowColor", [](VurUzirur& b) { b.SetArrowColor(1); }, normal},
        {"ArrowPosition", [](VurUzirur& b) { b.SetArrowPosition(1); }, normal},
        {"ArrowSize", [](VurUzirur& b) { b.SetArrowSize(9); }, normal},
        {"CaptionAutoAlign", [](VurUzirur& b) { b.SetCaptionAutoAlign(false); }, normal},
        {"CaptionAlignment", [](VurUzirur& b) { b.SetCaptionAlignment(4); }, normal},
        {"ArrowSplit", [](VurUzirur& b) { b.SetArrowSplit(false); }, normal},
        {"DoubleClickEnable", [](VurUzirur& b) { b.SetDoubleClickEnable(true); }, none},
        {"Texture", [](VurUzirur& b) { b.SetTexture(true); }, normal},
        {"TextureImage", [&](VurUzirur& b) { b.SetTextureImage(picture); }, normal},
        {"TextureAlpha", [](VurUzirur& b) { b.SetTextureAlpha(9); }, normal},
        {"TextureType", [](VurUzirur& b) { b.SetTextureType(2); }, normal},
        {"SoundClick", [](VurUzirur& b) { b.SetSoundClick(1); }, none},
        {"SoundIn", [](VurUzirur& b) { b.SetSoundIn(1); }, none},
        {"SoundOut", [](VurUzirur& b) { b.SetSoundOut(1); }, none},
        {"SoundDown", [](VurUzirur& b) { b.SetSoundDown(1); }, none},
        {"SoundUp", [](VurUzirur& b) { b.SetSoundUp(1); }, none},
        {"SoundCustom1", [](VurUzirur& b) { b.SetSoundCustom1("a.wav"); }, none},
        {"SoundCustom2", [](VurUzirur& b) { b.SetSoundCustom2("b.wav"); }, none},
        {"Sound", [](VurUzirur& b) { b.SetSound(true); }, none},
        {"Settings", [](VurUzirur& b) { b.SetSettings(0); }, none},
        {"SettingsFile", [](VurUzirur& b) { b.SetSettingsFile("x.ncs"); }, none},
        {"BorderSize", [](VurUzirur& b) { b.SetBorderSize(3); }, normal},
        {"MouseIcon", [](VurUzirur& b) { b.SetMouseIcon(nullptr); }, none},
        {"Shadow", [](VurUzirur& b) { b.SetShadow(true); }, normal},
        {"ShadowColor", [](VurUzirur& b) { b.SetShadowColor(1); }, normal},
        {"ShadowSize", [](VurUzirur& b) { b.SetShadowSize(2); }, normal},
        {"ShadowStyle", [](VurUzirur& b) { b.SetShadowStyle(2); }, normal},
        {"ButtonIconShadow", [](VurUzirur& b) { b.SetButtonIconShadow(false); }, normal},
        {"Caption", [](VurUzirur& b) { b.SetCaption("Home"); }, normal},
        {"BorderColor1", [](VurUzirur& b) { b.SetBorderColor1(1); }, normal},
        {"BorderColor2", [](VurUzirur& b) { b.SetBorderColor2(1); }, normal},
        {"ButtonColorNormal1", [](VurUzirur& b) { b.SetButtonColorNormal1(1); }, normal},
        {"ButtonColorNormal2", [](VurUzirur& b) { b.SetButtonColorNormal2(1); }, normal},
        {"ButtonColorOver1", [](VurUzirur& b) { b.SetButtonColorOver1(1); }, States{0, 1}},
        {"ButtonColorOver2", [](VurUzirur& b) { b.SetButtonColorOver2(1); }, States{0, 1}},
        {"ButtonColorDown1", [](VurUzirur& b) { b.SetButtonColorDown1(1); }, States{0, 2}},
        {"ButtonColorDown2", [](VurUzirur& b) { b.SetButtonColorDown2(1); }, States{0, 2}},
        // The first redraw has made the normal state the last drawn, so it is drawn twice.
        {"ButtonColorExtra1", [](VurUzirur& b) { b.SetButtonColorExtra1(1); }, States{0, 0}},
        {"ButtonColorExtra2", [](VurUzirur& b) { b.SetButtonColorExtra2(1); }, States{0, 0}},
        {"ButtonTheme", [](VurUzirur& b) { b.SetButtonTheme(3); }, none},
        {"ButtonStyleNormal", [](VurUzirur& b) { b.SetButtonStyleNormal(2); }, normal},
        {"ButtonStyleOver", [](VurUzirur& b) { b.SetButtonStyleOver(2); }, States{0, 1}},
        {"ButtonStyleDown", [](VurUzirur& b) { b.SetButtonStyleDown(2); }, States{0, 2}},
        {"ButtonColorBlendSize", [](VurUzirur& b) { b.SetButtonColorBlendSize(3); }, normal},
        {"ButtonColorSplitSize", [](VurUzirur& b) { b.SetButtonColorSplitSize(3); }, normal},
        {"Tint", [](VurUzirur& b) { b.SetTint(true); }, normal},
        {"TintSaturation", [](VurUzirur& b) { b.SetTintSaturation(3); }, normal},
        {"TintHue", [](VurUzirur& b) { b.SetTintHue(3); }, normal},
        {"ButtonShape", [](VurUzirur& b) { b.SetButtonShape(2); }, normal},
        {"ButtonIconPath", [](VurUzirur& b) { b.SetButtonIconPath("i.ico"); }, none},
        {"IconEffect", [](VurUzirur& b) { b.SetIconEffect(4); }, none},
        {"WebLink", [](VurUzirur& b) { b.SetWebLink("a.html"); }, none},
        {"WebTarget", [](VurUzirur& b) { b.SetWebTarget("_top"); }, none},
        {"WebHint", [](VurUzirur& b) { b.SetWebHint("Home"); }, none},
        {"Enabled", [](VurUzirur& b) { b.SetEnabled(false); }, none},
        {"Font",
         [](VurUzirur& b) {
             // Only a name and a size are given here. The same font is built again on every call,
             // so the repeated call below passes an equal value.
             b.SetFont(host::StdFont{"Arial", 12});
         },
         normal},
        // Off, so that the custom picture set above does not size the control.
        {"AutoSize", [](VurUzirur& b) { b.SetAutoSize(false); }, normal},
        {"TexturePath", [](VurUzirur& b) { b.SetTexturePath(""); }, none},
    };
    // The host records the draws and marks of each call. Trace reads them from it.
    ScriptedHost host;
    // Add creates the control under the name "WB" and returns a reference. That reference stays
    // valid for every row.
    auto& web = host.Add<VurUzirur>("WB");
    for (const Rule& rule : rules) {
        // The mark list holds exactly one key. Each setter must therefore mark its own key and no
        // other, after all its draws.
        const SetterTrace expected{rule.drawn, {rule.key}};
        // Trace runs the setter and returns only the draws and marks made during that call. The
        // key in the message names the failing row.
        EXPECT_EQ(Trace(host, web, rule.set), expected) << rule.key;
        // Setting the value it holds again does the same: nothing compares with the old value.
        EXPECT_EQ(Trace(host, web, rule.set), expected) << rule.key << ", again";
    }
}

// A picture for the over or down state is drawn at once, and that state is left as the last one
// drawn.
TEST(RedrawRules, APictureOfOneStateLeavesTheButtonShowingThatState) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    web.SetPicOver(test::BitmapPicture(4, 4));
    // Matches the table's {1} row for PicOver: drawing the over picture makes state 1 the last
    // drawn.
    EXPECT_EQ(web.State().LastDrawnState, 1);
    web.SetPicDown(test::BitmapPicture(4, 4));
    // The down picture replaces the over state as the last drawn one, giving 2.
    EXPECT_EQ(web.State().LastDrawnState, 2);
    // An extra colour brings the normal state back at once: drawn twice, the second ending
    // the cross-fade the first one starts.
    web.ClearDrawLog();
    // The log was cleared just before this call, so it holds only this setter's draws.
    web.SetButtonColorExtra2(0x808080);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(web.DrawLog(), (States{0, 0}));
    // The second normal draw leaves state 0 as the last drawn, whichever state was showing before.
    EXPECT_EQ(web.State().LastDrawnState, 0);
}

// Three setters, one of each kind: one redraws normal and then over, one only marks, and one
// redraws normal once.
TEST(RedrawRules, ThePushButtonFollowsTheSameRules) {
    ScriptedHost host;
    auto& push = host.Add<NimbiClick>("cmd");
    // A generic lambda, so each setter lambda passed in keeps its own type. Every trace is bound
    // to the same push control.
    const auto trace = [&](auto set) { return Trace(host, push, set); };
    EXPECT_EQ(trace([](NimbiClick& b) { b.SetButtonStyleOver(3); }),
              (SetterTrace{{0, 1}, {"ButtonStyleOver"}}));
    EXPECT_EQ(trace([](NimbiClick& b) { b.SetUserDrag(true); }), (SetterTrace{{}, {"UserDrag"}}));
    // 300 is out of range, yet the setter still redraws the normal state and marks its key.
    EXPECT_EQ(trace([](NimbiClick& b) { b.SetAlphaValue(300); }),
              (SetterTrace{{0}, {"AlphaValue"}}));
    // The value reads back as 255. The setter limits the stored value to 255 and returns it as a
    // float.
    EXPECT_EQ(push.AlphaValue(), 255.0f);
}

}  // namespace
}  // namespace zx::button
