// The frame's side of the host's property store: 54 keys in one order with one default each,
// read back straight into the fields, without limits, presets, actions, timers or repaints.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "button/button_test_support.h"
#include "controls/controls_test_support.h"
#include "platform/gdi/color.h"
#include "platform/host/property_bag.h"
#include "platform/host/user_control.h"

namespace zx::controls {
namespace {

using host::PropertyBag;
using host::ScriptedHost;

// The order the frame writes its keys in. Two tests compare whole key lists against it, so a key
// added, dropped or moved in the writer has to move here as well.
const std::vector<std::string> kKeys = {
    "BackColor",
    "ForeColor",
    "Enabled",
    "Font",
    "FrameStyle",
    "Caption",
    "CaptionStyle",
    "Picture",
    "BorderStyle",
    "UseCustomColor",
    "RoundBorder",
    "RoundSize",
    "GradientFill",
    "GradientType",
    "GradientColor1",
    "GradientColor2",
    "BorderColor1",
    "GradientSize",
    "BorderShow",
    "BorderSize",
    "BorderSides",
    "Alignment",
    "CaptionColor",
    "CaptionShadow",
    "CaptionShadowColor",
    "CaptionShow",
    "UserDrag",
    "GradientColor3",
    "GradientColor4",
    "Alpha",
    "AlphaValue",
    "BodyText",
    "BodyTextColor",
    "BodyTextFont",
    "BodyTextAlign",
    "BodyTextShadow",
    "BodyTextShadowColor",
    "BarTheme",
    "BarStyle",
    "Texture",
    "TextureStyle",
    "PictureEffect",
    "PictureSize",
    "MouseIcon",
    "TextureAlpha",
    "EffectsOn",
    "EffectsInterval",
    "Effects",
    "Settings",
    "SettingsFile",
    "BorderColor2",
    "PicturePosition",
    "TextureImage",
    "MousePointer",
};

// Lists the keys in the order Entries() gives them. This is the order the writer produced, which
// is what the key-order checks compare.
std::vector<std::string> keysOf(const PropertyBag& bag) {
    std::vector<std::string> keys;
    for (const auto& entry : bag.Entries())
        keys.push_back(entry.key);
    return keys;
}

// Saves through the frame's own writer into a fresh bag, so a test sees just the keys and values
// WriteProperties keeps.
PropertyBag written(NimbiFrame& frame) {
    PropertyBag bag;
    frame.WriteProperties(bag);
    return bag;
}

// Every key away from its default; several past the setters' limits, as only a store can
// bring them.
PropertyBag everyKey() {
    // The one 8x8 picture goes into both Picture and TextureImage, while MouseIcon gets its own
    // 4x4 one.
    const auto picture = button::test::BitmapPicture(8, 8);
    PropertyBag bag;
    // The writes follow kKeys exactly, because the first test asserts the stored key list equals
    // kKeys before it loads anything.
    bag.WriteLong("BackColor", 0x102030, 0);
    bag.WriteLong("ForeColor", 0x405060, 0);
    bag.WriteBoolean("Enabled", false, true);
    bag.WriteFont("Font", host::StdFont{"Tahoma", 11, true}, {});
    bag.WriteLong("FrameStyle", 15, 0);
    bag.WriteString("Caption", "Settings", "");
    bag.WriteLong("CaptionStyle", 42, 0);
    bag.WritePicture("Picture", picture);
    bag.WriteLong("BorderStyle", 9, 0);
    bag.WriteBoolean("UseCustomColor", true, false);
    bag.WriteBoolean("RoundBorder", true, false);
    // RoundSize 900, AlphaValue 300, BorderSize 0, GradientSize 0 and TextureAlpha -5 are the
    // values the first test expects back untouched after the load.
    bag.WriteSingle("RoundSize", 900, 0);
    bag.WriteBoolean("GradientFill", true, false);
    bag.WriteLong("GradientType", 7, 0);
    bag.WriteLong("GradientColor1", 0xECCAB2, 0);
    bag.WriteLong("GradientColor2", 0xCD9165, 0);
    // The cast keeps the high bit of 0x80000010, making this a system-colour value. A paint
    // replaces it with the COLOR_BTNSHADOW colour, so the round trip checks this key apart from
    // the rest.
    bag.WriteLong("BorderColor1", std::int32_t(0x80000010u), 0);
    bag.WriteSingle("GradientSize", 0, 1);
    bag.WriteBoolean("BorderShow", false, true);
    bag.WriteInteger("BorderSize", 0, 1);
    bag.WriteLong("BorderSides", 11, 0);
    bag.WriteLong("Alignment", 2, 0);
    bag.WriteLong("CaptionColor", 0x404040, 0);
    bag.WriteBoolean("CaptionShadow", true, false);
    bag.WriteLong("CaptionShadowColor", 0xFFFFFF, 0);
    bag.WriteBoolean("CaptionShow", false, true);
    bag.WriteBoolean("UserDrag", true, false);
    bag.WriteLong("GradientColor3", 3, 0);
    bag.WriteLong("GradientColor4", 4, 0);
    bag.WriteBoolean("Alpha", true, false);
    bag.WriteInteger("AlphaValue", 300, 0);
    bag.WriteString("BodyText", "Body", "");
    // BodyTextColor 5 is also what ForeColor is saved as once the frame has painted.
    bag.WriteLong("BodyTextColor", 5, 0);
    bag.WriteFont("BodyTextFont", host::StdFont{"Verdana", 9, false, true}, {});
    bag.WriteLong("BodyTextAlign", 1, 0);
    bag.WriteBoolean("BodyTextShadow", false, true);
    bag.WriteLong("BodyTextShadowColor", 6, 0);
    bag.WriteBoolean("BarTheme", true, false);
    bag.WriteLong("BarStyle", 5, 0);
    bag.WriteBoolean("Texture", true, false);
    bag.WriteLong("TextureStyle", 15, 0);
    bag.WriteLong("PictureEffect", 3, 0);
    bag.WriteSingle("PictureSize", 530, 0);
    bag.WritePicture("MouseIcon", button::test::BitmapPicture(4, 4));
    bag.WriteInteger("TextureAlpha", -5, 0);
    bag.WriteBoolean("EffectsOn", true, false);
    bag.WriteInteger("EffectsInterval", 100, 0);
    bag.WriteLong("Effects", 2, 0);
    bag.WriteLong("Settings", 1, 0);
    // A file that is not there; reading the store must not depend on it.
    bag.WriteString("SettingsFile", "missing.nfs", "");
    bag.WriteLong("BorderColor2", 7, 0);
    bag.WriteLong("PicturePosition", 7, 0);
    bag.WritePicture("TextureImage", picture);
    bag.WriteInteger("MousePointer", 2, 0);
    return bag;
}

TEST(FramePropertyStore, AllFiftyFourKeysTravelInOrderAndReadBackUnchanged) {
    ScriptedHost host;
    PropertyBag stored = everyKey();
    ASSERT_EQ(keysOf(stored), kKeys);
    // Loading from the bag runs the frame's reader and then shows the frame, and showing paints
    // it.
    auto& frame = host.Load<NimbiFrame>("nfPanel", std::nullopt, stored);

    // Past the limits, and without running the preset, the action or the timers' setters.
    EXPECT_EQ(frame.RoundSize(), 900);
    EXPECT_EQ(frame.GradientSize(), 0);
    EXPECT_EQ(frame.BorderSize(), 0);
    EXPECT_EQ(frame.AlphaValue(), 300);
    EXPECT_EQ(frame.TextureAlpha(), -5);
    EXPECT_EQ(frame.CaptionStyle(), 42);
    EXPECT_EQ(frame.EffectsInterval(), 100);
    EXPECT_EQ(frame.FrameStyle(), 15);
    EXPECT_EQ(frame.Settings(), 1);
    // The timers keep intervals of 500 and 10 even though EffectsInterval read 100, which shows
    // the reader sets fields without going through the timer setters.
    EXPECT_EQ(frame.tmrAnimate().Interval(), 500u);
    EXPECT_EQ(frame.tmrFade().Interval(), 10u);
    EXPECT_EQ(frame.GradientColor1(), 0xECCAB2);  // not preset 15's
    EXPECT_EQ(frame.BodyTextFont().Name, "Verdana");
    EXPECT_EQ(frame.Font().Name, "Tahoma");
    EXPECT_EQ(frame.MousePointer(), 2);
    EXPECT_FALSE(frame.Enabled());

    // Saving right after the load gives the key order back as kKeys. Every value except the two a
    // paint rewrites must match the stored one.
    const PropertyBag again = written(frame);
    ASSERT_EQ(keysOf(again), kKeys);
    // Showing the frame painted it: a paint leaves the drawing colour at BodyTextColor and
    // the border colours translated from system colours, and that is what is saved.
    for (const auto& entry : stored.Entries()) {
        // ForeColor and BorderColor1 are checked against their painted values below, not against
        // the stored ones.
        if (entry.key == "ForeColor" || entry.key == "BorderColor1") continue;
        EXPECT_TRUE(host::SamePropertyValue(*again.Stored(entry.key), entry.value)) << entry.key;
    }
    // 5 is the stored BodyTextColor, copied into the drawing colour by the paint.
    EXPECT_EQ(again.ReadLong("ForeColor", 0), 5);
    EXPECT_EQ(again.ReadLong("BorderColor1", 0),
              std::int32_t(gdi::GetSysColor(gdi::COLOR_BTNSHADOW)));
}

TEST(FramePropertyStore, ReadingRepaintsOnlyThroughThePictureSetter) {
    ScriptedHost host;
    PropertyBag stored = everyKey();
    // The same full bag as the first test. Here the checks are the side effects of reading it.
    auto& frame = host.Load<NimbiFrame>("nfPanel", std::nullopt, stored);
    // One from the Picture setter, one from the Show that follows the load.
    EXPECT_EQ(frame.RedrawCount(), 2u);
    // Of all 54 keys, the site is told of changes only for the two picture keys, in reading order.
    EXPECT_EQ(host.Site(frame).ChangedProperties(),
              (std::vector<std::string>{"Picture", "MouseIcon"}));
}

TEST(FramePropertyStore, AnEmptyStoreGivesTheStoresDefaults) {
    ScriptedHost host;
    PropertyBag empty;
    auto& frame = host.Load<NimbiFrame>("nfPanel", std::nullopt, empty);
    // With the high bit set, the default names a system colour rather than a fixed RGB value.
    EXPECT_EQ(frame.BackColor(), std::int32_t(0x8000000Fu));  // follows the system colour
    EXPECT_EQ(frame.MousePointer(), 99);
    EXPECT_EQ(frame.TextureImage(), nullptr);
    // With no BodyTextFont stored, the frame takes the host's ambient font name.
    EXPECT_EQ(frame.BodyTextFont().Name, frame.Surface().Ambient().Font.Name);
    EXPECT_EQ(frame.Caption(), "Nimbi Frame");
    EXPECT_EQ(frame.FrameStyle(), 19);
    // Written again, it leaves everything out but the drawing colour a paint leaves behind.
    for (const std::string& key : keysOf(written(frame)))
        EXPECT_EQ(key, "ForeColor");
}

TEST(FramePropertyStore, ANewFrameDiffersFromAnEmptyStoreInBackColourTextureAndPointer) {
    ScriptedHost host;
    // Add builds the frame from its constructor, not from a store, which is why its defaults can
    // differ from an empty store's.
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    const std::vector<std::string> keys = keysOf(written(frame));
    // Its plain button-face colour never equals the system colour the store defaults to.
    ASSERT_FALSE(keys.empty());
    // BackColor comes first here only because it is first in the writer's order and differs from
    // the store default.
    EXPECT_EQ(keys.front(), "BackColor");
    // MousePointer is saved, which means a new frame's pointer differs from the store default of
    // 99 seen in the empty-store test.
    EXPECT_NE(std::find(keys.begin(), keys.end(), "MousePointer"), keys.end());
    EXPECT_EQ(std::find(keys.begin(), keys.end(), "TextureImage"), keys.end());  // empty = none
}

TEST(FramePropertyStore, AStoredSettingsNumberReadsNoFile) {
    ScriptedHost host;
    PropertyBag bag;
    bag.WriteLong("Settings", 1, 0);
    // A path that cannot exist, so any read of the settings file would have nothing to load.
    bag.WriteString("SettingsFile", "/nonexistent-zentrix/x.nfs", "");
    bag.WriteLong("FrameStyle", 4, 19);
    auto& frame = host.Load<NimbiFrame>("nfPanel", std::nullopt, bag);
    EXPECT_EQ(frame.Settings(), 1);
    // FrameStyle keeps the stored 4 and Settings keeps 1, both read straight into their fields.
    EXPECT_EQ(frame.FrameStyle(), 4);
    // GradientColor1 is not in the bag, so it holds what loading gives for a missing key.
    EXPECT_EQ(frame.GradientColor1(), 0xFF00FF);  // preset 4 not applied
    // The Picture setter's repaint and the Show's.
    EXPECT_EQ(frame.RedrawCount(), 2u);
}

}  // namespace
}  // namespace zx::controls
