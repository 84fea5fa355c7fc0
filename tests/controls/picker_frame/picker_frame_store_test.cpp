// The frame in the host's property store: its 30 keys in order, values that round-trip, a store
// that names a look but holds none of its values, and stored values no setter has checked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "open_picker_frame.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/owned.h"
#include "platform/picture/picture.h"

namespace zx::controls {
namespace {

using host::PropertyBag;
using host::ScriptedHost;
using test::NewFrame;
using test::OpenPickerFrame;

host::PicturePtr BitmapPicture(int width, int height) {
    const gdi::WindowDC screen;
    const gdi::HBITMAP bitmap = gdi::CreateCompatibleBitmap(screen.get(), width, height);
    return picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, bitmap, true);
}

const std::vector<std::string> kKeys = {
    "BackColor",          "ForeColor",      "Enabled",      "Font",          "BackStyle",
    "FrameStyle",         "Caption",        "CaptionStyle", "Picture",       "BorderStyle",
    "UseCustomColor",     "RoundBorder",    "RoundSize",    "GradientFill",  "GradientType",
    "GradientColor1",     "GradientColor2", "BorderColor",  "Gradients2ize", "ShowBorder",
    "BorderSize",         "BorderSides",    "Alignment",    "CaptionColor",  "CaptionShadow",
    "CaptionShadowColor", "CaptionShow",    "UserDrag",     "MousePointer",  "MouseIcon",
};

std::vector<std::string> KeysOf(const PropertyBag& bag) {
    std::vector<std::string> keys;
    for (const auto& entry : bag.Entries())
        keys.push_back(entry.key);
    return keys;
}

// Every member away from its stored default.
void EverythingChanged(OpenPickerFrame& frame) {
    frame.SetBackColor(0x102030);
    frame.SetFont(host::StdFont{"Arial", 11, true, true});
    frame.SetBackStyle(0);
    frame.SetPicture(BitmapPicture(4, 3));
    frame.SetMouseIcon(BitmapPicture(2, 2));
    PickerFrameFields& f = frame.fields();
    f.FrameStyle = 6;
    f.Caption = "Stored";
    f.CaptionStyle = 3;
    f.BorderStyle = 5;
    f.UseCustomColor = true;
    f.RoundBorder = true;
    f.RoundSize = 12.5f;
    f.GradientFill = true;
    f.GradientType = 2;
    f.GradientColor1 = 0x0A0B0C;
    f.GradientColor2 = 0x0D0E0F;
    f.BorderColor = 0x111111;
    f.Gradients2ize = 0.5f;
    f.ShowBorder = false;
    f.BorderSize = 4;
    f.BorderSides = 9;
    f.Alignment = 2;
    f.CaptionColor = 0x222222;
    f.CaptionShadow = true;
    f.CaptionShadowColor = 0x333333;
    f.CaptionShow = false;
    f.UserDrag = true;
    // Last: the setters above repaint, which leaves the fore colour.
    frame.Surface().SetForeColor(0x444444);
    frame.Surface().SetMousePointer(99);
    frame.Surface().SetEnabled(false);
}

TEST(PickerFrameStore, ThirtyKeysRoundTripInTheirOrder) {
    ScriptedHost host;
    auto& original = NewFrame(host, 60, 40);
    EverythingChanged(original);
    PropertyBag bag;
    host.Site(original).Save(bag);
    ASSERT_EQ(KeysOf(bag), kKeys);

    auto& loaded = host.Load<OpenPickerFrame>("loaded", std::nullopt, bag);
    EXPECT_TRUE(loaded.fields() == original.fields());
    EXPECT_EQ(loaded.BackColor(), 0x102030);
    EXPECT_EQ(loaded.Font().Name, "Arial");
    EXPECT_TRUE(loaded.Font().Italic);
    EXPECT_EQ(loaded.BackStyle(), 0);
    EXPECT_EQ(loaded.Picture(), original.Picture());
    EXPECT_EQ(loaded.MouseIcon(), original.MouseIcon());
    EXPECT_EQ(loaded.MousePointer(), 99);
    EXPECT_FALSE(loaded.Enabled());

    // The loaded frame has repainted since (reading, showing), so its fore colour moved on;
    // set it back, and the store it writes is the store it read.
    loaded.Surface().SetForeColor(0x444444);
    PropertyBag again;
    host.Site(loaded).Save(again);
    ASSERT_EQ(KeysOf(again), kKeys);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        SCOPED_TRACE(kKeys[i]);
        EXPECT_TRUE(host::SamePropertyValue(again.Entries()[i].value, bag.Entries()[i].value));
    }
}

TEST(PickerFrameStore, AStoreNamingOnlyALookGivesTheStoreDefaults) {
    PropertyBag bag;
    bag.WriteLong("FrameStyle", 3, 0);
    ScriptedHost host;
    auto& frame = host.Load<OpenPickerFrame>("ncp", std::nullopt, bag);
    PickerFrameFields expected;
    expected.FrameStyle = 3;
    EXPECT_TRUE(frame.fields() == expected);
    EXPECT_EQ(frame.BackColor(), ColorValue(0x8000000F));
    EXPECT_EQ(frame.Font().Name, frame.Surface().Ambient().Font.Name);
    EXPECT_EQ(frame.BackStyle(), 1);
    EXPECT_EQ(frame.Picture(), nullptr);
    EXPECT_TRUE(frame.Enabled());
}

TEST(PickerFrameStore, ANewFrameStoresItsBackColourAndTheColourItLastDrewWith) {
    ScriptedHost host;
    auto& frame = NewFrame(host, 60, 40);
    PropertyBag bag;
    host.Site(frame).Save(bag);
    // The creation back colour is the button face's value, not the system colour itself; the
    // last outline of a style 0 border is the button shadow.
    EXPECT_EQ(KeysOf(bag), (std::vector<std::string>{"BackColor", "ForeColor"}));
    EXPECT_EQ(bag.ReadLong("BackColor", 0), ColorValue(gdi::GetSysColor(gdi::COLOR_BTNFACE)));
    EXPECT_EQ(bag.ReadLong("ForeColor", 0), ColorValue(gdi::GetSysColor(gdi::COLOR_BTNSHADOW)));
}

TEST(PickerFrameStore, ReadingRepaintsOnceAtThePictureWithWhatWasReadSoFar) {
    PropertyBag bag;
    bag.WriteLong("BackColor", 0x00FF00, 0);
    bag.WriteBoolean("ShowBorder", false, true);
    ScriptedHost host;
    auto& frame = NewFrame(host, 20, 10);
    frame.SetCaptionShow(false);
    host.ClearFrames();
    host.Site(frame).ClearChangedProperties();
    frame.ReadProperties(bag);
    ASSERT_EQ(host.Frames().size(), 1u);
    // The back colour was read before the picture, the border switch after it.
    const auto& painted = host.Frames()[0];
    EXPECT_EQ(painted.Pixel(10, 5), 0x00FF00u);
    EXPECT_NE(painted.Pixel(0, 0), 0x00FF00u);
    EXPECT_FALSE(frame.ShowBorder());
}

TEST(PickerFrameStore, StoredValuesAreTakenAsTheyStandWithoutTheSetterRule) {
    PropertyBag bag;
    bag.WriteSingle("Gradients2ize", 0, 3);
    ScriptedHost host;
    auto& frame = host.Load<OpenPickerFrame>("ncp", std::nullopt, bag);
    EXPECT_EQ(frame.Gradients2ize(), 0.0f);
}

// A stored gradient size of 0 never went through the setter; it paints as the 1 the setter
// would have made of it, in every gradient type (the striped ones would otherwise divide by it).
TEST(PickerFrameStore, AStoredGradientSizeOfZeroPaintsAsOne) {
    for (std::int32_t type = 0; type <= 4; ++type) {
        SCOPED_TRACE(type);
        PropertyBag bag;
        bag.WriteSingle("Gradients2ize", 0, 3);
        bag.WriteBoolean("GradientFill", true, false);
        bag.WriteLong("GradientType", type, 0);
        bag.WriteLong("GradientColor1", 0x204060, 0);
        bag.WriteLong("GradientColor2", 0xF0C080, 0);
        bag.WriteBoolean("CaptionShow", false, true);
        ScriptedHost host;
        auto& stored = host.Load<OpenPickerFrame>("stored", std::nullopt, bag);
        host.Place(stored, 0, 0, 40, 30);
        auto& set = host.Load<OpenPickerFrame>("set", std::nullopt, bag);
        host.Place(set, 0, 40, 40, 30);
        set.SetGradients2ize(0);
        ASSERT_EQ(set.Gradients2ize(), 1.0f);
        stored.PaintFrame();
        EXPECT_TRUE(host.LastFrame(stored)->pixels == host.LastFrame(set)->pixels);
    }
}

}  // namespace
}  // namespace zx::controls
