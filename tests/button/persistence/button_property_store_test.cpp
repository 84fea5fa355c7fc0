// The control's side of the host's property store: which keys a button writes, in which order
// and with which defaults, and that reading them back reproduces the button without setters.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "button/button_test_support.h"
#include "button/core/draw_bounds.h"
#include "platform/host/property_bag.h"
#include "platform/kernel/environment.h"

namespace zx::button {
namespace {

using host::PropertyBag;
using host::ScriptedHost;

// Collects the keys in the order Entries() yields them. The tests compare whole vectors, so the
// order in which WriteProperties writes its keys is part of what they check.
std::vector<std::string> keysOf(const PropertyBag& bag) {
    std::vector<std::string> keys;
    for (const auto& entry : bag.Entries())
        keys.push_back(entry.key);
    return keys;
}

// Uses a fresh bag on every call, so the keys seen come from this one WriteProperties call and
// never from an earlier write.
PropertyBag written(ButtonEngine& button) {
    PropertyBag bag;
    button.WriteProperties(bag);
    return bag;
}

// Every member away from its default, some of them past the setters' limits as only a store or
// a settings string can bring them.
void ChangeEverything(VurUzirur& b) {
    // Kept in a local, unlike the other pictures, because the loaded button's TextureImage is
    // later compared with the one set here.
    const auto picture = test::BitmapPicture(8, 8);
    b.SetEnabled(false);
    b.SetFont(host::StdFont{"Tahoma", 10, true});
    b.SetTintBright(-40);
    b.SetPicNormal(test::BitmapPicture(8, 8));
    b.SetPicOver(test::BitmapPicture(8, 8));
    b.SetPicDown(test::BitmapPicture(8, 8));
    b.SetCustomPic(true);
    b.SetButtonIcon(test::BitmapPicture(8, 8));
    b.SetButtonIconShow(true);
    b.SetMaskColor(0xFF00FF);
    b.SetButtonIconPos(3);
    b.SetUpMotion(true);
    b.SetUserDrag(true);
    b.SetFade(false);
    b.SetFadeDelay(30);
    b.SetCaptionColor(0x00FFFF);
    b.SetCaptionShadow(true);
    b.SetCaptionShadowColor(0x101010);
    b.SetEffects(4);
    b.SetEnableEffects(false);
    b.SetButtonIconSize(24);
    b.SetAlpha(true);
    b.SetAlphaValue(200);
    b.SetRoundWidth(9);
    b.SetRoundHeight(11);
    b.SetRoundSizeAuto(false);
    b.SetArrowShow(true);
    b.SetArrowDirection(2);
    b.SetArrowColor(0x00FF00);
    b.SetArrowPosition(3);
    b.SetArrowSize(7);
    b.SetCaptionAutoAlign(false);
    b.SetCaptionAlignment(5);
    b.SetArrowSplit(false);
    b.SetDoubleClickEnable(true);
    b.SetTexture(true);
    b.SetTextureImage(picture);
    b.SetTextureAlpha(80);
    b.SetTextureType(3);
    b.SetSoundClick(1);
    b.SetSoundIn(2);
    b.SetSoundOut(3);
    b.SetSoundDown(98);
    b.SetSoundUp(99);
    b.SetSoundCustom1("one.wav");
    b.SetSoundCustom2("two.wav");
    b.SetSound(true);
    b.SetSettingsFile("mine.ncs");
    b.SetBorderSize(4);
    b.SetBorderStyle(5);
    b.SetMouseIcon(test::BitmapPicture(8, 8));
    b.SetShadow(true);
    b.SetShadowColor(0x202020);
    // 2.7f has no exact binary form. It is later compared for exact equality after a load, so the
    // store must carry the single-precision value unchanged.
    b.SetShadowSize(2.7f);
    b.SetShadowStyle(2);
    b.SetButtonIconShadow(false);
    b.SetCaption("Home");
    b.SetBorderColor1(1);
    b.SetBorderColor2(2);
    b.SetButtonColorNormal1(3);
    b.SetButtonColorNormal2(4);
    b.SetButtonColorOver1(5);
    b.SetButtonColorOver2(6);
    b.SetButtonColorDown1(7);
    b.SetButtonColorDown2(8);
    b.SetButtonColorExtra1(9);
    b.SetButtonColorExtra2(10);
    b.SetButtonTheme(7);
    b.SetButtonStyleNormal(11);
    b.SetButtonStyleOver(12);
    b.SetButtonStyleDown(13);
    b.SetButtonColorBlendSize(-20);
    b.SetButtonColorSplitSize(0);
    b.SetFreeze(true);
    b.SetTint(true);
    b.SetTintSaturation(-100);
    b.SetTintHue(100);
    b.SetButtonShape(3);
    // AutoSize is set here, near the end, yet it is expected right after CaptionShadowColor among
    // the written keys. The write order comes from WriteProperties, not from the order of these
    // calls.
    b.SetAutoSize(true);
    b.SetButtonIconPath("icon.ico");
    b.SetIconEffect(9);
    b.SetWebLink("index.html");
    b.SetWebTarget("_blank");
    b.SetWebHint("Start");
    // The path names no file that exists here, yet a loaded button still reports this text as its
    // TexturePath.
    b.SetTexturePath("missing.jpg");
}

// Sets an environment variable for the length of a scope.
class ScopedVariable {
  public:
    // The old value is read in the initialiser list, before the body overwrites it, so the
    // destructor can put it back. An empty optional is passed on as it is, for both the new value
    // and the old one.
    ScopedVariable(const char* name, std::optional<std::string> value)
        : name_(name), old_(kernel::GetEnvironmentVariable(name)) {
        kernel::SetEnvironmentVariable(name_, value);
    }
    // Restores what the constructor found, so one case's variables never carry into the next loop
    // pass or into another test.
    ~ScopedVariable() { kernel::SetEnvironmentVariable(name_, old_); }

  private:
    // Only the pointer is kept, so the string it points at must outlive the object, as the string
    // literals used here do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ButtonPropertyStore, ANewButtonStoresOnlyTheLabelsColourAndTheMouseIcon) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    // A new button on which no setter has been called, so every member is at its default.
    PropertyBag bag = written(web);
    // The label's white differs from its default, the button-text system colour; the member's
    // white equals its own default, so the second write leaves the first in place.
    EXPECT_EQ(keysOf(bag), (std::vector<std::string>{"CaptionColor", "MouseIcon"}));
    // The fallback passed is 0, so reading 0xFFFFFF proves the key holds the value rather than the
    // fallback.
    EXPECT_EQ(bag.ReadLong("CaptionColor", 0), 0xFFFFFF);

    // Loads from the bag of two keys, so every other member takes its default. Writing the loaded
    // button again must therefore give the same two keys.
    auto& loaded = host.Load<VurUzirur>("WB2", std::nullopt, bag);
    EXPECT_EQ(loaded.CaptionColor(), 0xFFFFFF);
    // The label itself is white as well, so the loaded colour reaches the label and not just the
    // member.
    EXPECT_EQ(loaded.lblCap().ForeColor(), 0xFFFFFFu);
    EXPECT_EQ(keysOf(written(loaded)), keysOf(bag));

    // The other button type writes the same two keys when new.
    auto& push = host.Add<NimbiClick>("cmd");
    EXPECT_EQ(keysOf(written(push)), (std::vector<std::string>{"CaptionColor", "MouseIcon"}));
    // Its own defaults for the two members in which it differs.
    push.SetAlphaValue(100);
    push.SetButtonIconSize(50);
    EXPECT_EQ(keysOf(written(push)), (std::vector<std::string>{"CaptionColor", "ButtonIconSize",
                                                               "AlphaValue", "MouseIcon"}));
}

TEST(ButtonPropertyStore, KeysAreWrittenInTheirOrderWithMouseIconAfterBorderStyle) {
    // CaptionColor sits third, AutoSize follows CaptionShadowColor, and MouseIcon sits between
    // BorderStyle and Shadow. This holds whatever order the members are set in.
    const std::vector<std::string> expected = {"Enabled",
                                               "Font",
                                               "CaptionColor",
                                               "TintBright",
                                               "PicNormal",
                                               "PicOver",
                                               "PicDown",
                                               "CustomPic",
                                               "ButtonIcon",
                                               "ButtonIconShow",
                                               "MaskColor",
                                               "ButtonIconPos",
                                               "UpMotion",
                                               "UserDrag",
                                               "Fade",
                                               "FadeDelay",
                                               "CaptionShadow",
                                               "CaptionShadowColor",
                                               "AutoSize",
                                               "Effects",
                                               "EnableEffects",
                                               "ButtonIconSize",
                                               "Alpha",
                                               "AlphaValue",
                                               "RoundWidth",
                                               "RoundHeight",
                                               "RoundSizeAuto",
                                               "ArrowShow",
                                               "ArrowDirection",
                                               "ArrowColor",
                                               "ArrowPosition",
                                               "ArrowSize",
                                               "CaptionAutoAlign",
                                               "CaptionAlignment",
                                               "ArrowSplit",
                                               "DoubleClickEnable",
                                               "Texture",
                                               "TextureImage",
                                               "TextureAlpha",
                                               "TextureType",
                                               "SoundClick",
                                               "SoundIn",
                                               "SoundOut",
                                               "SoundDown",
                                               "SoundUp",
                                               "SoundCustom1",
                                               "SoundCustom2",
                                               "Sound",
                                               "SettingsFile",
                                               "BorderSize",
                                               "BorderStyle",
                                               "MouseIcon",
                                               "Shadow",
                                               "ShadowColor",
                                               "ShadowSize",
                                               "ShadowStyle",
                                               "ButtonIconShadow",
                                               "Caption",
                                               "BorderColor1",
                                               "BorderColor2",
                                               "ButtonColorNormal1",
                                               "ButtonColorNormal2",
                                               "ButtonColorOver1",
                                               "ButtonColorOver2",
                                               "ButtonColorDown1",
                                               "ButtonColorDown2",
                                               "ButtonColorExtra1",
                                               "ButtonColorExtra2",
                                               "ButtonTheme",
                                               "ButtonStyleNormal",
                                               "ButtonStyleOver",
                                               "ButtonStyleDown",
                                               "ButtonColorBlendSize",
                                               "ButtonColorSplitSize",
                                               "Freeze",
                                               "Tint",
                                               "TintSaturation",
                                               "TintHue",
                                               "ButtonShape",
                                               "ButtonIconPath",
                                               "IconEffect",
                                               "WebLink",
                                               "WebTarget",
                                               "WebHint",
                                               "TexturePath"};
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    // With every member changed, every key the writer knows appears, so the list above is the full
    // write order.
    ChangeEverything(web);
    // Settings is not among them: it reads 0 after any action, its default.
    EXPECT_EQ(keysOf(written(web)), expected);
}

TEST(ButtonPropertyStore, ReadingBackReproducesEveryKeyWithoutSetters) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    ChangeEverything(web);
    PropertyBag stored = written(web);

    // Built from the stored bag alone, with no setter called on it.
    auto& loaded = host.Load<VurUzirur>("WB2", std::nullopt, stored);
    // Reading draws nothing and touches no timer.
    EXPECT_TRUE(loaded.DrawLog().empty());
    // The fade timer keeps the interval of 1 it had at creation, though the bag holds a FadeDelay
    // of 30.
    EXPECT_EQ(loaded.tmrFade().Interval(), 1u);
    // No property is reported to the host as changed during the load.
    EXPECT_TRUE(host.Site(loaded).ChangedProperties().empty());

    const PropertyBag again = written(loaded);
    // ASSERT rather than EXPECT, because the loop below dereferences each looked-up value, which
    // needs every stored key to be present again.
    ASSERT_EQ(keysOf(again), keysOf(stored));
    for (const auto& entry : stored.Entries()) {
        const auto value = again.Stored(entry.key);
        if (entry.key == "MouseIcon") {
            // Never read: a loaded button shows its own hand pointer.
            EXPECT_EQ(loaded.MouseIcon()->Type(), picture::PICTYPE_ICON);
            continue;
        }
        EXPECT_TRUE(host::SamePropertyValue(*value, entry.value)) << entry.key;
    }
    EXPECT_FALSE(loaded.Enabled());
    EXPECT_EQ(loaded.Font().Name, "Tahoma");
    EXPECT_EQ(loaded.MaskColor(), 0xFF00FF);
    EXPECT_EQ(loaded.Caption(), "Home");
    EXPECT_EQ(loaded.ShadowSize(), 2.7f);
    EXPECT_TRUE(loaded.Freeze());
    EXPECT_EQ(loaded.ButtonTheme(), 7);
    EXPECT_EQ(loaded.WebLink(), "index.html");
    EXPECT_EQ(loaded.TexturePath(), "missing.jpg");
    // Compared with the original's picture, which is why that picture was kept in a local.
    EXPECT_EQ(loaded.TextureImage(), web.TextureImage());

    // The push button reads the shared keys and passes over the web button's.
    auto& push = host.Load<NimbiClick>("cmd", std::nullopt, stored);
    // Caption is a shared key and loads. WebLink, present in the stored bag, does not show up in
    // what this type writes back.
    EXPECT_EQ(push.Caption(), "Home");
    EXPECT_FALSE(written(push).Contains("WebLink"));
}

// The caption label measures the caption for the layout: a stored caption must reach it, or a
// long caption is laid out as if it were the default one, on one line with its second one cut.
TEST(ButtonPropertyStore, AStoredCaptionIsLaidOutFromItsOwnExtent) {
    // Long enough to need two lines in a 100-wide button, unlike the default caption.
    const std::string caption = "A much longer caption here";
    PropertyBag bag;
    bag.WriteString("Caption", caption, "Nimbi Click");
    // A template lambda, so the same checks run for both button types. Each call makes its own
    // host, so the three buttons of one type never share a host with the other type's.
    const auto check = [&]<typename Button>(const char* what) {
        ScriptedHost host;
        auto& loaded = host.Load<Button>("stored", std::nullopt, bag);
        // The loaded button is placed after the load, at the same size as the two buttons it is
        // compared with.
        host.Place(loaded, 0, 0, 100, 40);
        auto& set = host.Add<Button>("set");
        host.Place(set, 0, 0, 100, 40);
        set.SetCaption(caption);
        auto& plain = host.Add<Button>("plain");
        host.Place(plain, 0, 0, 100, 40);

        EXPECT_EQ(loaded.lblCap().Caption(), caption) << what;
        // The label's width must match that of a button whose caption came through the setter.
        // This shows the stored caption, not the default one, was measured.
        EXPECT_EQ(loaded.lblCap().Width(), set.lblCap().Width()) << what;
        const gdi::RECT stored = loaded.State().CaptionRect, given = set.State().CaptionRect;
        EXPECT_EQ(stored.top, given.top) << what;
        EXPECT_EQ(stored.bottom, given.bottom) << what;
        // Two lines centred start higher than the default caption's one.
        EXPECT_LT(stored.top, plain.State().CaptionRect.top) << what;
    };
    check.operator()<VurUzirur>("web button");
    check.operator()<NimbiClick>("push button");
}

TEST(ButtonPropertyStore, AStoredFadeDelayComesBackWithoutTouchingTheFadeTimer) {
    ScriptedHost host;
    PropertyBag bag;
    bag.WriteSingle("FadeDelay", 30, 75);
    auto& web = host.Load<VurUzirur>("WB", std::nullopt, bag);
    EXPECT_EQ(web.FadeDelay(), 30.0f);
    EXPECT_EQ(web.tmrFade().Interval(), 1u);  // as asked at creation
    EXPECT_EQ(web.tmrFade().Period(), 15u);   // as the platform's timers run
    // FadeStep depends only on the delay, so 30 gives 71.0 here whatever the timer's interval or
    // period.
    EXPECT_EQ(FadeStep(web.FadeDelay()), 71.0);
}

TEST(ButtonPropertyStore, ValuesPastTheSettersLimitsArriveAndTravelOnUnchanged) {
    const float huge = 1e9f, inf = std::numeric_limits<float>::infinity();
    PropertyBag bag;
    // Each value here lies past a setter's limit or is not a finite number. The load stores them
    // without checks, and a write sends them out again unchanged.
    bag.WriteSingle("BorderSize", huge, 1);
    bag.WriteSingle("ArrowSize", -5, 5);
    bag.WriteSingle("FadeDelay", 250, 75);
    bag.WriteSingle("ShadowSize", inf, 6);
    bag.WriteSingle("ButtonIconSize", std::nanf(""), 50);
    bag.WriteInteger("TintHue", 3000, 0);
    // With the high bit set, this is negative as an int32, the form a system colour takes. The
    // load keeps it as it is.
    bag.WriteLong("MaskColor", std::int32_t(0x8000000F), 0);
    // Reading this key stores 3 but runs no settings action.
    bag.WriteLong("Settings", 3, 0);
    // Theme 4 is stored but not applied, so ButtonStyleNormal stays at its default of 0.
    bag.WriteLong("ButtonTheme", 4, 0);
    bag.WriteLong("ButtonColorSplitSize", INT32_MIN, 50);

    ScriptedHost host;
    auto& web = host.Load<VurUzirur>("WB", std::nullopt, bag);
    EXPECT_EQ(web.BorderSize(), huge);
    EXPECT_EQ(web.ArrowSize(), -5.0f);
    EXPECT_EQ(web.FadeDelay(), 250.0f);
    EXPECT_EQ(web.ShadowSize(), inf);
    EXPECT_TRUE(std::isnan(web.ButtonIconSize()));
    EXPECT_EQ(web.TintHue(), 3000);
    EXPECT_EQ(web.MaskColor(), std::int32_t(0x8000000F));  // set directly: not translated
    EXPECT_EQ(web.Settings(), 3);                          // its action does not run
    EXPECT_EQ(web.ButtonTheme(), 4);                       // the theme is not applied
    EXPECT_EQ(web.ButtonStyleNormal(), 0);
    EXPECT_EQ(web.ButtonColorSplitSize(), INT32_MIN);
    // A fade still ends with such a delay.
    EXPECT_EQ(FadeStep(web.FadeDelay()), 1.0);

    // Every listed key is compared with SamePropertyValue. ButtonIconSize is NaN, which equals
    // nothing, so it is checked with isnan instead.
    const PropertyBag again = written(web);
    for (const char* key : {"BorderSize", "ArrowSize", "FadeDelay", "ShadowSize", "TintHue",
                            "MaskColor", "Settings", "ButtonTheme", "ButtonColorSplitSize"})
        EXPECT_TRUE(host::SamePropertyValue(*again.Stored(key), *bag.Stored(key))) << key;
    EXPECT_TRUE(std::isnan(again.ReadSingle("ButtonIconSize", 0)));
}

TEST(ButtonPropertyStore, TheSoundFolderComesFromTmpElseTemp) {
    struct Case {
        std::optional<std::string> tmp, temp;
        std::string expected;
    };
    // In the first case tmp wins though temp is also set. In the second an empty tmp falls through
    // to temp. In the third both are empty and the folder stays empty.
    const Case cases[] = {
        {"/var/tmp-a", "/var/temp-b", "/var/tmp-a"},
        {"", "/var/temp-b", "/var/temp-b"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // Both variables are set before the host is built and restored at the end of each pass, in
        // reverse order of construction.
        const ScopedVariable tmp("tmp", c.tmp), temp("temp", c.temp);
        ScriptedHost host;
        PropertyBag bag;
        // An empty bag is still a load, and it is the load that fills SoundFolder.
        auto& loaded = host.Load<VurUzirur>("WB", std::nullopt, bag);
        EXPECT_EQ(loaded.State().SoundFolder, c.expected);
        // A new button is never loaded: its folder stays empty.
        EXPECT_EQ(host.Add<VurUzirur>("WB2").State().SoundFolder, "");
    }
}

}  // namespace
}  // namespace zx::button
