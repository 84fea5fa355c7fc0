// The eight looks of FrameStyle: the values each assigns, those it leaves, the font, the two
// repaints, and numbers outside 0..7.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "open_picker_frame.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;
using test::NewFrame;
using test::OpenPickerFrame;

// One column of the look table; nullopt where the look keeps the control's value.
struct Look {
    // The fields follow the columns of kLooks in order, and the last three describe the font a
    // look sets.
    bool CaptionShadow;
    std::optional<ColorValue> CaptionShadowColor;
    ColorValue CaptionColor, BackColor;
    std::int32_t BorderSides;
    std::int16_t BorderSize;
    // Look 0 is the only one that keeps the stripe size.
    std::optional<float> Gradients2ize;
    ColorValue BorderColor;
    bool GradientFill;
    std::optional<std::int32_t> GradientType;
    std::optional<ColorValue> GradientColor1, GradientColor2;
    bool RoundBorder;
    // Only look 0 sets a corner size; looks 1 to 7 keep the control's own.
    std::optional<float> RoundSize;
    bool UseCustomColor;
    std::int32_t BorderStyle, CaptionStyle;
    std::string fontName;
    float fontSize;
    bool fontBold;
};

// This gives the nullopt entries of the table a readable name.
constexpr auto kept = std::nullopt;

// clang-format off
const Look kLooks[8] = {
    {false, kept,     0xD54600, 0xFFFFFF, 0, 1, kept, 0xE5DFD5, false, kept, kept,     kept,     true,  30.0f, true,  4, 4, "MS Sans Serif", 8, false},
    {false, 0x9B9B9B, 0xFFFFFF, 0,        0, 1, 3.0f, 0,        true,  2,    0x646464, 0,        false, kept,  true,  1, 3, "Arial",         8, true},
    {true,  0x0073EB, 0xFFFFFF, 0,        0, 1, 10.f, 0x0080FF, true,  3,    0x646464, 0,        false, kept,  true,  1, 3, "Arial",         9, true},
    {true,  0xDEDAD6, 0x808080, 0,        0, 1, 3.0f, 0xF3EFF1, true,  1,    0xFFFFFF, 0xF3EFF1, false, kept,  true,  0, 3, "MS Sans Serif", 8, false},
    {true,  0x004080, 0xFFFFFF, 0,        0, 7, 5.0f, 0x0197F1, true,  2,    0x0080FF, 0x0000C0, false, kept,  true,  5, 2, "Arial",         8, true},
    {false, kept,     0xFFFFFF, 0xFFFFFF, 5, 1, 3.0f, 0xFF7744, false, kept, kept,     kept,     false, kept,  true,  0, 3, "Arial",         9, true},
    {false, kept,     0xFFFFFF, 0xFFFFFF, 0, 1, 4.0f, 0xFFFFFF, true,  1,    0xECCAB2, 0xCD9165, false, kept,  true,  4, 0, "Arial",         8, true},
    {false, 0x999999, 0,        0xD8E9EC, 0, 1, 3.0f, 0xFFFFFF, false, 0,    0x646464, 0,        false, kept,  false, 1, 0, "Arial",         8, false},
};
// clang-format on

// Values no look names, so that what a look keeps can be told from what it sets.
void Unusual(OpenPickerFrame& frame) {
    PickerFrameFields& f = frame.fields();
    // Each value below is the fallback in a value_or of the next test, so a kept field still reads
    // what was set here.
    f.CaptionShadowColor = 0x010203;
    f.Gradients2ize = 0.25f;
    f.GradientType = 4;
    f.GradientColor1 = 0x040506;
    f.GradientColor2 = 0x070809;
    f.RoundSize = 77;
    // Alignment is 2 so that the look's own 1 can be seen.
    f.Alignment = 2;
    f.Caption = "Kept";
    f.ShowBorder = false;
    f.CaptionShow = false;
    f.UserDrag = true;
    host::StdFont font = frame.Font();
    font.Underline = true;
    font.Italic = true;
    // Underline and Italic are set here so the test can show which font attributes a look resets
    // and which it leaves.
    frame.Surface().SetFont(font);
}

TEST(PickerFrameLooks, EachLookAssignsItsColumnAndKeepsTheRest) {
    for (std::int32_t style = 0; style < 8; ++style) {
        SCOPED_TRACE(style);
        const Look& look = kLooks[style];
        ScriptedHost host;
        auto& frame = NewFrame(host, 80, 50);
        Unusual(frame);
        // Clearing the presented frames and the marked keys here means only SetFrameStyle's
        // effects are counted.
        host.ClearFrames();
        host.Site(frame).ClearChangedProperties();

        frame.SetFrameStyle(style);

        const PickerFrameFields& f = frame.fields();
        EXPECT_EQ(f.FrameStyle, style);
        EXPECT_EQ(f.CaptionShadow, look.CaptionShadow);
        EXPECT_EQ(f.CaptionShadowColor, look.CaptionShadowColor.value_or(0x010203));
        EXPECT_EQ(f.CaptionColor, look.CaptionColor);
        EXPECT_EQ(frame.BackColor(), look.BackColor);
        EXPECT_EQ(f.BorderSides, look.BorderSides);
        EXPECT_EQ(f.BorderSize, look.BorderSize);
        EXPECT_EQ(f.Gradients2ize, look.Gradients2ize.value_or(0.25f));
        EXPECT_EQ(f.BorderColor, look.BorderColor);
        EXPECT_EQ(f.GradientFill, look.GradientFill);
        EXPECT_EQ(f.GradientType, look.GradientType.value_or(4));
        EXPECT_EQ(f.GradientColor1, look.GradientColor1.value_or(0x040506));
        EXPECT_EQ(f.GradientColor2, look.GradientColor2.value_or(0x070809));
        EXPECT_EQ(f.RoundBorder, look.RoundBorder);
        EXPECT_EQ(f.RoundSize, look.RoundSize.value_or(77.0f));
        EXPECT_EQ(f.UseCustomColor, look.UseCustomColor);
        EXPECT_EQ(f.BorderStyle, look.BorderStyle);
        EXPECT_EQ(f.CaptionStyle, look.CaptionStyle);
        EXPECT_EQ(frame.Font().Name, look.fontName);
        EXPECT_EQ(frame.Font().Size, look.fontSize);
        EXPECT_EQ(frame.Font().Bold, look.fontBold);
        // Every look clears Italic but leaves Underline as it was, because it changes the existing
        // font's fields rather than replacing the font.
        EXPECT_FALSE(frame.Font().Italic);
        EXPECT_TRUE(frame.Font().Underline);  // the font is changed in place
        // Every look aligns the caption right.
        EXPECT_EQ(f.Alignment, 1);
        // Untouched by every look.
        EXPECT_EQ(f.Caption, "Kept");
        EXPECT_FALSE(f.ShowBorder);
        EXPECT_FALSE(f.CaptionShow);
        EXPECT_TRUE(f.UserDrag);
        // Once through the BackColor setter, once at the end; only those two are announced.
        EXPECT_EQ(host.Frames().size(), 2u);
        EXPECT_EQ(host.Site(frame).ChangedProperties(),
                  (std::vector<std::string>{"BackColor", "FrameStyle"}));
    }
}

// Look 0 keeps the stored GradientType, so a striped type 3 survives, but it turns GradientFill
// off and the stripes are not drawn.
TEST(PickerFrameLooks, LookZeroLeavesAStripedGradientTypeSwitchedOff) {
    ScriptedHost host;
    auto& frame = NewFrame(host, 80, 50);
    frame.SetGradientType(3);
    frame.SetGradientFill(true);
    frame.SetFrameStyle(0);
    EXPECT_EQ(frame.GradientType(), 3);
    EXPECT_FALSE(frame.GradientFill());
}

// Outside 0..7, only FrameStyle itself changes; the whole field struct is compared with ==, so no
// other field changes.
TEST(PickerFrameLooks, NumbersOutsideTheEightOnlyRepaint) {
    for (const std::int32_t style : {8, -1}) {
        SCOPED_TRACE(style);
        ScriptedHost host;
        auto& frame = NewFrame(host, 80, 50);
        Unusual(frame);
        frame.SetBackColor(0x112233);
        // The snapshot is taken after the unusual BackColor is set, so any reset of the back
        // colour would be seen.
        const PickerFrameFields before = frame.fields();
        const host::StdFont font = frame.Font();
        host.ClearFrames();
        host.Site(frame).ClearChangedProperties();

        frame.SetFrameStyle(style);

        PickerFrameFields expected = before;
        expected.FrameStyle = style;
        EXPECT_TRUE(frame.fields() == expected);
        // Alignment stays 2, so the right alignment that every look applies is not applied to
        // these numbers.
        EXPECT_EQ(frame.fields().Alignment, 2);
        EXPECT_EQ(frame.BackColor(), 0x112233);
        EXPECT_EQ(frame.Font().Name, font.Name);
        EXPECT_EQ(frame.Font().Size, font.Size);
        // There is one repaint and one marked key, against two of each for a real look.
        EXPECT_EQ(host.Frames().size(), 1u);
        EXPECT_EQ(host.Site(frame).ChangedProperties(), std::vector<std::string>{"FrameStyle"});
    }
}

}  // namespace
}  // namespace zx::controls
