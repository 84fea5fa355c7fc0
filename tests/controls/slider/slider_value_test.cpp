// The slider's properties: what each setter stores, limits and marks, and the store's fourteen
// keys.
#include <gtest/gtest.h>

#include "slider_driver.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;
using test::SliderDriver;

// Reads the stored fields directly, not the getters. The hover timer already runs on a new slider,
// while the stepping timer waits for a press.
TEST(SliderValue, ANewSliderHasItsDefaults) {
    ScriptedHost host;
    SliderDriver s(host, 17, 120);
    const ScrollerFields& f = s->Fields();
    EXPECT_EQ(f.ValueTop, 100);
    EXPECT_EQ(f.ValueBottom, 0);
    EXPECT_EQ(f.Value, 50);
    EXPECT_EQ(f.ValueLargeChange, 10);
    EXPECT_EQ(f.ValueSmallChange, 1);
    EXPECT_EQ(s->BarColor1(), 0xA38E86u);
    EXPECT_EQ(s->BarColor2(), 0xC9AFA5u);
    EXPECT_TRUE(s->Animate());
    EXPECT_TRUE(s->Enabled());
    EXPECT_TRUE(s->OverTimer().Running());
    EXPECT_FALSE(s->TimerS().Running());
}

// 500 and -70 both lie outside the default ends 100 and 0, yet they are kept as given and raise no
// event. Only the drawing limits them.
TEST(SliderValue, ValueIsStoredUnlimitedAndSilently) {
    ScriptedHost host;
    SliderDriver s(host, 17, 120);
    host.ClearEvents();
    s->SetValue(500);
    EXPECT_EQ(s->Value(), 500);
    s->SetValue(-70);
    EXPECT_EQ(s->Value(), -70);
    EXPECT_TRUE(host.Events().empty());
    // Shown with the thumb held against the down box.
    EXPECT_DOUBLE_EQ(s->ThumbTop() + s->ThumbLength(), 120 - 13);
}

// A negative size is taken by its absolute value and limited to the span between the ends, so -30
// becomes 20 when the ends are 0 and 20. Zero becomes 1, and -4 becomes 4.
TEST(SliderValue, ChangeSizesAreLimitedByTheEndsAtTheMomentTheyAreSet) {
    ScriptedHost host;
    SliderDriver s(host, 17, 120);
    s->SetValueTop(0);
    s->SetValueBottom(20);
    s->SetValueLargeChange(-30);
    EXPECT_EQ(s->ValueLargeChange(), 20);
    s->SetValueSmallChange(0);
    EXPECT_EQ(s->ValueSmallChange(), 1);
    s->SetValueSmallChange(-4);
    EXPECT_EQ(s->ValueSmallChange(), 4);
    // A later change of an end does not limit them again.
    s->SetValueBottom(5);
    EXPECT_EQ(s->ValueLargeChange(), 20);
}

// Each setter should report exactly its own property name to the site and refresh the track once.
// SetEnabled reports its name but does not repaint.
TEST(SliderValue, EverySetterButEnabledLaysOutPaintsAndMarks) {
    ScriptedHost host;
    SliderDriver s(host, 17, 120);
    auto& site = host.Site(s.slider());
    struct Case {
        const char* name;
        std::function<void(NimbiScrollerV&)> set;
    };
    const std::vector<Case> cases{
        {"BarColor1", [](NimbiScrollerV& v) { v.SetBarColor1(0x123456); }},
        {"BarColor2", [](NimbiScrollerV& v) { v.SetBarColor2(0x123456); }},
        {"BarColor3", [](NimbiScrollerV& v) { v.SetBarColor3(0x123456); }},
        {"BarMode", [](NimbiScrollerV& v) { v.SetBarMode(0); }},
        {"BarThemeStyle", [](NimbiScrollerV& v) { v.SetBarThemeStyle(3); }},
        {"ValueTop", [](NimbiScrollerV& v) { v.SetValueTop(90); }},
        {"ValueBottom", [](NimbiScrollerV& v) { v.SetValueBottom(10); }},
        {"Value", [](NimbiScrollerV& v) { v.SetValue(20); }},
        {"ValueLargeChange", [](NimbiScrollerV& v) { v.SetValueLargeChange(5); }},
        {"ValueSmallChange", [](NimbiScrollerV& v) { v.SetValueSmallChange(2); }},
        {"BarColorStyle", [](NimbiScrollerV& v) { v.SetBarColorStyle(4); }},
        {"Animate", [](NimbiScrollerV& v) { v.SetAnimate(false); }},
        {"BarStyle", [](NimbiScrollerV& v) { v.SetBarStyle(2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the list holds only the name reported by that one setter.
        site.ClearChangedProperties();
        const int before = s->Part(ScrollerPartId::Back).Box().RefreshCount();
        c.set(s.slider());
        EXPECT_EQ(site.ChangedProperties(), std::vector<std::string>{c.name});
        EXPECT_EQ(s->Part(ScrollerPartId::Back).Box().RefreshCount(), before + 1);
    }
    site.ClearChangedProperties();
    const int before = s->Part(ScrollerPartId::Back).Box().RefreshCount();
    s->SetEnabled(false);
    EXPECT_EQ(site.ChangedProperties(), std::vector<std::string>{"Enabled"});
    EXPECT_EQ(s->Part(ScrollerPartId::Back).Box().RefreshCount(), before);
    EXPECT_FALSE(s->Enabled());
}

// Under the default preset, BarColor1 is rewritten at layout, so a colour set by hand does not
// last. Style 10 keeps it.
TEST(SliderValue, APresetOverwritesTheColoursAtEveryLayout) {
    ScriptedHost host;
    SliderDriver s(host, 17, 120);
    s->SetBarColor1(0x00FF00);
    EXPECT_EQ(s->BarColor1(), 0xA38E86u);
    s->SetBarColorStyle(10);
    s->SetBarColor1(0x00FF00);
    EXPECT_EQ(s->BarColor1(), 0x00FF00u);
    // A system colour is translated at the layout; the button face is (240, 240, 240) here.
    s->SetBarColor2(0x8000000F);
    EXPECT_EQ(s->BarColor2(), gdi::GetSysColor(15));
}

// A fresh slider writes only BarColor3, because every other field still equals its key's default.
// After all fourteen setters have been called, the keys come out in a fixed order with Enabled
// first and BarColor3 last.
TEST(SliderStore, FourteenKeysRoundTripAndDefaultsStoreNothing) {
    ScriptedHost host;
    SliderDriver s(host, 17, 120);
    // A new slider stores only the arrow colour its preset 0 gave it (the key's default is 0).
    host::PropertyBag fresh;
    s->WriteProperties(fresh);
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh.Entries()[0].key, "BarColor3");

    s->SetBarColorStyle(11);
    s->SetBarColor1(0x010203);
    s->SetBarColor2(0x040506);
    s->SetBarColor3(0x070809);
    s->SetBarThemeStyle(6);
    s->SetValueTop(-5);
    s->SetValueBottom(200);
    s->SetValue(77);
    s->SetValueLargeChange(25);
    s->SetValueSmallChange(10);
    s->SetAnimate(false);
    s->SetBarStyle(3);
    s->SetEnabled(false);
    s->SetBarMode(1);
    host::PropertyBag bag;
    s->WriteProperties(bag);
    std::vector<std::string> keys;
    for (const auto& e : bag.Entries())
        keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<std::string>{
                        "Enabled", "BarColor1", "BarColor2", "BarMode", "BarThemeStyle", "ValueTop",
                        "ValueBottom", "Value", "ValueLargeChange", "ValueSmallChange",
                        "BarColorStyle", "Animate", "BarStyle", "BarColor3"}));

    // Loads a second control from the bag. Its colours are compared with the source's fields, not
    // with the values set, because style 11 may have changed them at layout.
    auto& loaded = host.Load<NimbiScrollerV>("nsvLoaded", std::nullopt, bag);
    const ScrollerFields& a = s->Fields();
    const ScrollerFields& b = loaded.Fields();
    EXPECT_EQ(b.BarColor1, a.BarColor1);
    EXPECT_EQ(b.BarColor2, a.BarColor2);
    EXPECT_EQ(b.BarColor3, a.BarColor3);
    EXPECT_EQ(b.BarMode, 1);
    EXPECT_EQ(b.BarThemeStyle, 6);
    EXPECT_EQ(b.ValueTop, -5);
    EXPECT_EQ(b.ValueBottom, 200);
    EXPECT_EQ(b.Value, 77);
    EXPECT_EQ(b.ValueLargeChange, 25);
    EXPECT_EQ(b.ValueSmallChange, 10);
    EXPECT_EQ(b.BarColorStyle, 11);
    EXPECT_FALSE(b.Animate);
    EXPECT_EQ(b.BarStyle, 3);
    EXPECT_FALSE(loaded.Enabled());
}

// Loading writes the stored values straight into the fields. So -30 and 0, which the setters would
// turn into 20 and 1, stay as written, and the later layout must still give a thumb of at least
// the 10-pixel minimum.
TEST(SliderStore, ReadingAssignsWithoutTheSettersLimits) {
    ScriptedHost host;
    host::PropertyBag bag;
    bag.WriteLong("ValueTop", 0, 100);
    bag.WriteLong("ValueBottom", 20, 0);
    bag.WriteLong("ValueLargeChange", -30, 10);
    bag.WriteLong("ValueSmallChange", 0, 1);
    auto& s = host.Load<NimbiScrollerV>("nsv", std::nullopt, bag);
    EXPECT_EQ(s.ValueLargeChange(), -30);
    EXPECT_EQ(s.ValueSmallChange(), 0);
    host.Place(s, 0, 0, 17, 100);  // and it lays out without trouble
    EXPECT_GE(s.ThumbLength(), 10);
}

}  // namespace
}  // namespace zx::controls
