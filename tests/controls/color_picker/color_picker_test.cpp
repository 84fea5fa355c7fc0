// The colour picker on the headless host: opening and closing with their steps, the boxes and
// sliders, the palette's preview, "Ok", the start-up, the themes and the look.
#include <gtest/gtest.h>

#include "common/golden.h"
#include "controls/color_picker/palette.h"
#include "controls/color_picker/picker_math.h"
#include "controls/picker_frame/nimbi_frame_ncp.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "picker_driver.h"
#include "platform/gdi/color.h"
#include "platform/host/mouse_pointer.h"
#include "platform/host/property_bag.h"
#include "platform/picture/picture.h"
#include "platform/host/rounding.h"

namespace zx::controls::test {
namespace {

using Heard = PickerDriver::Heard;
using Step = PickerDriver::Step;

// Channel indices into Box and Slider, in red, green, blue order; in a COLORREF red is the low
// byte and blue the high one.
constexpr int kRed = 0, kGreen = 1, kBlue = 2;

// Expected sizes at each of the twenty pauses of opening: width and height scale linearly up to
// 352 x 132 by i / 20, rounded half to even. For example, i = 1 gives 17.6 -> 18 and 6.6 -> 7.
// Only the first pause lasts 1 ms.
std::vector<Step> growSteps() {
    std::vector<Step> steps;
    for (int i = 1; i <= 20; ++i) {
        const int w = int(host::RoundHalfEven(352.0 * i / 20));
        const int h = int(host::RoundHalfEven(132.0 * i / 20));
        steps.push_back(Step{w, h, i == 1 ? 1u : 0u});
    }
    return steps;
}

// Expected sizes at each pause of closing: `grown` rises from 1/20 to 1 as i falls, so the size
// climbs from 1 x 1 (21 * 0.05 = 1.05 -> 1) to the toggle's 21 x 20. The pause is 4 / i rounded
// half to even, which matters at i = 8, where 0.5 rounds to 0 rather than 1.
std::vector<Step> shrinkSteps() {
    std::vector<Step> steps;
    for (int i = 20; i >= 1; --i) {
        const double grown = double(21 - i) / 20;
        const kernel::DWORD pause = kernel::DWORD(host::RoundHalfEven(4.0 / i));
        steps.push_back(Step{int(host::RoundHalfEven(21 * grown)),
                             int(host::RoundHalfEven(20 * grown)), pause});
    }
    return steps;
}

// The three boxes' texts in channel order, so one comparison checks them all.
std::vector<std::string> boxTexts(NimbiColorPicker& p) {
    return {p.Box(kRed).Text(), p.Box(kGreen).Text(), p.Box(kBlue).Text()};
}

std::vector<std::int32_t> sliderValues(NimbiColorPicker& p) {
    return {p.Slider(kRed).Value(), p.Slider(kGreen).Value(), p.Slider(kBlue).Value()};
}

// An expanded picker that holds `colour` in its swatches, boxes and sliders, as loaded.
host::PropertyBag storedPicker(std::int32_t colour, bool expand = true, bool lock = false) {
    // Each write gives the value and then its default.
    host::PropertyBag bag;
    bag.WriteLong("ColorValue", colour, 0xFFFFFF);
    bag.WriteBoolean("Expand", expand, false);
    bag.WriteBoolean("ExpandLock", lock, false);
    return bag;
}

// ---- the parts ---------------------------------------------------------------------------------

TEST(ColorPicker, PartsCarryTheirPointersTooltipAndTexts) {
    host::ScriptedHost host;
    PickerDriver d(host);
    EXPECT_EQ(d->imgDownSite().Extender().ToolTipText(), "Change Color");
    EXPECT_EQ(d->imgDown().MousePointer(), host::vbCustom);
    ASSERT_NE(d->imgDown().MouseIcon(), nullptr);
    EXPECT_EQ(d->picPalette().MousePointer(), host::vbCustom);
    ASSERT_NE(d->picPalette().MouseIcon(), nullptr);
    // The palette and the toggle carry custom pointers with different icons.
    EXPECT_NE(d->picPalette().MouseIcon()->Handle(), d->imgDown().MouseIcon()->Handle());
    EXPECT_EQ(d->imgOk().Caption(), "Ok");
    EXPECT_EQ(d->Caption(), "Nimbi Color Picker");
    EXPECT_EQ(d->CaptionLabel(1).Caption(), "Green");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(d->Box(i).MaxLength(), 3);
        EXPECT_EQ(d->Slider(i).ValueTop(), 255);
        EXPECT_EQ(d->Slider(i).ValueBottom(), 0);
    }
    // The requested interval differs from the period the timer runs at; the tests below step a
    // hover tick with Advance(15).
    EXPECT_EQ(d->HoverTimer().Interval(), 5u);
    EXPECT_EQ(d->HoverTimer().Period(), 15u);
}

// ---- opening and closing ---------------------------------------------------------------------

TEST(ColorPicker, PlusOpensTheCommittedColourInTwentySteps) {
    host::ScriptedHost host;
    PickerDriver d(host);
    // Before any toggle, the control sits at the toggle's size.
    EXPECT_EQ(d.width(), 21);
    EXPECT_EQ(d.height(), 20);
    d->SetColorValue(0x808080);
    // Drops the events from SetColorValue, so heard() holds only what the toggle raises.
    d.forget();

    d.clickToggle();

    // Opening raises ColorChange before ExpandClick, and both carry the committed colour.
    EXPECT_EQ(d.heard(), (std::vector<Heard>{{"ColorChange", 0x808080}, {"ExpandClick", 0x808080}}));
    EXPECT_EQ(d.steps(), growSteps());
    EXPECT_EQ(d.width(), 352);
    EXPECT_EQ(d.height(), 132);
    EXPECT_TRUE(d->Expanded());
    EXPECT_FALSE(d->Animating());
    EXPECT_EQ(d->imgDown().Caption(), "-");
}

TEST(ColorPicker, ContractWhileCollapsedShrinksAgainAndReportsTheCommittedColour) {
    host::ScriptedHost host;
    PickerDriver d(host);
    d->SetColorValue(0x123456);
    d.forget();

    // Contract on a collapsed picker still runs a whole shrink animation and raises the same pair
    // of events as opening.
    d->Contract();

    EXPECT_EQ(d.heard(), (std::vector<Heard>{{"ColorChange", 0x123456}, {"ExpandClick", 0x123456}}));
    // First down to about a pixel, then back up to the toggle: 0 ms for 20..8, 1 ms for 7..3,
    // 2 ms and 4 ms for the last two.
    EXPECT_EQ(d.steps(), shrinkSteps());
    // The first pause comes at the low point, one pixel wide.
    EXPECT_EQ(d.steps().front().width, 1);
    EXPECT_EQ(d.width(), 21);
    EXPECT_EQ(d.height(), 20);
    EXPECT_FALSE(d->Expanded());
    EXPECT_EQ(d->imgDown().Caption(), "+");
}

TEST(ColorPicker, ASecondToggleDuringGrowthIsIgnored) {
    host::ScriptedHost host;
    PickerDriver d(host);
    d.forget();
    // Clicks the toggle again at the fifth pause, in mid growth. That click is dropped, so the
    // test sees one ExpandClick and twenty steps.
    d.atPause(5, [&] { d.clickToggle(); });

    d.clickToggle();

    EXPECT_EQ(d.count("ExpandClick"), 1);
    EXPECT_EQ(d.count("ColorChange"), 1);
    EXPECT_EQ(d.steps().size(), 20u);
    EXPECT_TRUE(d->Expanded());
    EXPECT_EQ(d.width(), 352);
    EXPECT_EQ(d.height(), 132);
    EXPECT_EQ(d->imgDown().Caption(), "-");
}

TEST(ColorPicker, OkDuringGrowthIsIgnoredAndAContractWaitsForTheEnd) {
    host::ScriptedHost host;
    PickerDriver d(host);
    d.forget();
    // At the third pause, Ok is dropped, so no ColorChangeOk is heard. The Contract waits until
    // growth ends, which makes forty steps and a second ExpandClick.
    d.atPause(3, [&] {
        d->imgOkClick();
        d->Contract();
        // The host's other calls still take effect at once.
        d->SetColorValue(0x00FF00);
    });

    d.clickToggle();

    EXPECT_EQ(d.count("ColorChangeOk"), 0);
    EXPECT_EQ(d.count("ExpandClick"), 2);
    EXPECT_EQ(d.steps().size(), 40u);
    EXPECT_FALSE(d->Expanded());
    EXPECT_EQ(d.width(), 21);
    EXPECT_EQ(d.height(), 20);
    EXPECT_EQ(d->ColorValue(), 0x00FF00);
    EXPECT_EQ(d->picColOld().BackColor(), 0x00FF00u);
}

TEST(ColorPicker, SizeRuleUndoesTheHostsResizing) {
    host::ScriptedHost host;
    PickerDriver d(host);
    // The host tries 200 x 90; the picker puts itself back to 21 x 20.
    host.Place(d.picker(), 10, 10, 200, 90);
    EXPECT_EQ(d.width(), 21);
    EXPECT_EQ(d.height(), 20);

    // Setting Expand moves straight to the expanded width.
    d->SetExpand(true);
    EXPECT_EQ(d.width(), 352);
    EXPECT_TRUE(d->Expanded());
    EXPECT_TRUE(d->imgDownSite().Extender().Visible());
    // The lock hides the toggle, and the 40 x 40 placement below is undone back to 352 x 132.
    d->SetExpandLock(true);
    EXPECT_FALSE(d->imgDownSite().Extender().Visible());
    host.Place(d.picker(), 10, 10, 40, 40);
    EXPECT_EQ(d.width(), 352);
    EXPECT_EQ(d.height(), 132);
    // Collapsing with the lock off shows the toggle again, so the picker can be opened.
    d->SetExpand(false);
    // While the lock is still on, clearing Expand leaves the width at 352; the picker only
    // collapses to 21 once the lock is released.
    EXPECT_EQ(d.width(), 352);
    d->SetExpandLock(false);
    EXPECT_EQ(d.width(), 21);
    EXPECT_TRUE(d->imgDownSite().Extender().Visible());
    EXPECT_EQ(d->imgDown().Caption(), "+");
}

// ---- the boxes and sliders -------------------------------------------------------------------

TEST(ColorPicker, Typing300GivesTwoHundredFiftyFive) {
    host::ScriptedHost host;
    host::PropertyBag bag = storedPicker(0x102030);
    PickerDriver d(host, bag);
    host.Advance(30);  // the hover timer's first tick ends the start-up preview
    d.forget();

    // SelectAll makes "30" replace the green box's "32" (green is 0x20 in 0x102030).
    d.type(kGreen, "30");
    d.forget();
    host.KeyPress('0');  // at the caret: "300"

    // The box and the slider come back clamped, and both events carry 0x10FF30, so no event ever
    // carries 300.
    EXPECT_EQ(d->Box(kGreen).Text(), "255");
    EXPECT_EQ(d->Slider(kGreen).Value(), 255);
    EXPECT_EQ(d.heard(), (std::vector<Heard>{{"ColorChange", 0x10FF30}, {"ColorChange", 0x10FF30}}));
    EXPECT_EQ(d->picColCur().BackColor(), 0x10FF30u);
    EXPECT_EQ(d->picColSel().BackColor(), 0x10FF30u);
}

TEST(ColorPicker, ClearingABoxOrTypingALetterGivesZero) {
    // A backspace clears the selected text and a letter replaces it; either way red becomes 0, the
    // low byte, so 0x102030 turns into 0x102000.
    for (const std::string& keys : {std::string("\b"), std::string("x")}) {
        SCOPED_TRACE(keys == "\b" ? "cleared" : "letter");
        host::ScriptedHost host;
        host::PropertyBag bag = storedPicker(0x102030);
        PickerDriver d(host, bag);
        host.Advance(30);
        d.type(kRed, keys);
        EXPECT_EQ(d->Box(kRed).Text(), "0");
        EXPECT_EQ(d->Slider(kRed).Value(), 0);
        EXPECT_EQ(d->ColorValue(), 0x102000);
        // Each case raises ColorChange twice.
        EXPECT_EQ(d.count("ColorChange"), 2);
    }
}

TEST(ColorPicker, ASliderStepFillsItsBoxAndTheSwatches) {
    host::ScriptedHost host;
    host::PropertyBag bag = storedPicker(0x102030);
    PickerDriver d(host, bag);
    host.Advance(30);
    d.forget();
    // Setting the slider's value alone is followed by HSChange, its change handler, which copies
    // 200 (0xC8, blue's high byte) into the box and the swatches.
    d->Slider(kBlue).SetValue(200);
    d->HSChange(kBlue);
    EXPECT_EQ(d->Box(kBlue).Text(), "200");
    EXPECT_EQ(d.heard(), (std::vector<Heard>{{"ColorChange", 0xC82030}, {"ColorChange", 0xC82030}}));
    EXPECT_EQ(d->picColSel().BackColor(), 0xC82030u);
}

// ---- the palette -----------------------------------------------------------------------------

TEST(ColorPicker, PaletteIsMadeByFormula) {
    // Row 0 is white at any x, row 37 has fully saturated hues, and row 74 is black. Hue repeats
    // every 170 columns, so x = 0 and x = 170 both give red.
    EXPECT_EQ(PaletteColor(0, 0), 0xFFFFFFu);
    EXPECT_EQ(PaletteColor(100, 0), 0xFFFFFFu);
    EXPECT_EQ(PaletteColor(0, 37), 0x0000FFu);    // red
    EXPECT_EQ(PaletteColor(85, 37), 0xFFFF00u);   // cyan
    EXPECT_EQ(PaletteColor(170, 37), 0x0000FFu);  // red again
    EXPECT_EQ(PaletteColor(0, 74), 0u);
    // Yellow, green, blue and magenta lie a sixth of the way apart.
    EXPECT_EQ(PaletteColor(170 / 6 + 0, 37) & 0xFF, 0xFFu);
    EXPECT_EQ(PaletteColor(170 * 4 / 6 + 0, 37) & 0xFF0000, 0xFF0000u);

    host::ScriptedHost host;
    PickerDriver d(host);
    host::ChildPictureBox& palette = d->picPalette();
    // Pixels read from the palette box match the formula at sample points across its 170 x 75
    // picture.
    for (const auto& [x, y] : {std::pair{0, 0}, {17, 5}, {60, 37}, {123, 50}, {169, 74}})
        EXPECT_EQ(std::uint32_t(palette.Point(float(x), float(y))), PaletteColor(x, y))
            << x << ", " << y;
    // y = 75 is just below the picture, and x = 170 lies outside the box, which reads as -1.
    EXPECT_EQ(palette.Point(50, 75), 0);  // the black row below the picture
    EXPECT_EQ(palette.Point(170, 10), -1);
}

TEST(ColorPicker, HoverPreviewsAndLeavingReturnsToTheSelectedColour) {
    host::ScriptedHost host;
    host::PropertyBag bag = storedPicker(0x808080);
    PickerDriver d(host, bag);
    host.Advance(30);
    d.forget();

    // Hovering previews the hue in ColorValue and picColCur while picColSel keeps the stored
    // colour.
    d.hoverPalette(60, 37);
    const std::int32_t hue = std::int32_t(PaletteColor(60, 37));
    EXPECT_TRUE(d->Previewing());
    EXPECT_TRUE(d->HoverTimer().Enabled());
    EXPECT_EQ(d->ColorValue(), hue);
    EXPECT_EQ(d->picColCur().BackColor(), std::uint32_t(hue));
    EXPECT_EQ(d->picColSel().BackColor(), 0x808080u);  // a preview selects nothing
    EXPECT_EQ(d.heard().back(), (Heard{"ColorChange", hue}));
    const ColorChannels c = SplitColor(hue);
    // One ColorChange is heard for each channel whose value moves off 128.
    const int changed = (c.Red != 128) + (c.Green != 128) + (c.Blue != 128);
    EXPECT_EQ(d.count("ColorChange"), changed);

    // The top row is white.
    d.hoverPalette(60, 0);
    EXPECT_EQ(d->ColorValue(), 0xFFFFFF);

    d.forget();
    // Leaving the palette and one 15 ms hover tick end the preview and put 128 back in every box
    // and slider.
    d.leavePalette();
    host.Advance(15);
    EXPECT_FALSE(d->Previewing());
    EXPECT_FALSE(d->HoverTimer().Enabled());
    EXPECT_EQ(d->ColorValue(), 0x808080);
    EXPECT_EQ(boxTexts(d.picker()), (std::vector<std::string>{"128", "128", "128"}));
    EXPECT_EQ(sliderValues(d.picker()), (std::vector<std::int32_t>{128, 128, 128}));
    EXPECT_EQ(d.count("ColorChange"), 3);  // from white, every channel changes back
}

TEST(ColorPicker, PressingThePaletteSelectsAndOkCommitsWithTheLockHeld) {
    host::ScriptedHost host;
    // Stored expanded and locked, so Ok commits without shrinking: no steps, and the width stays
    // 352.
    host::PropertyBag bag = storedPicker(0x808080, true, true);
    PickerDriver d(host, bag);
    host.Advance(30);
    EXPECT_EQ(d.width(), 352);

    d.hoverPalette(123, 50);
    // Pressing and releasing over the palette selects the hovered colour into picColSel, and Held
    // is false again after the release.
    host.Press();
    host.Release();
    const std::uint32_t picked = PaletteColor(123, 50);
    EXPECT_EQ(d->picColSel().BackColor(), picked);
    EXPECT_FALSE(d->Held());
    d.leavePalette();
    host.Advance(15);
    d.forget();

    // Ok raises ColorChange and then ColorChangeOk with the picked colour, and copies it into
    // picColOld.
    d.clickOk();

    EXPECT_EQ(d.heard(), (std::vector<Heard>{{"ColorChange", std::int32_t(picked)},
                                             {"ColorChangeOk", std::int32_t(picked)}}));
    EXPECT_TRUE(d.steps().empty());
    EXPECT_EQ(d.width(), 352);
    EXPECT_TRUE(d->Expanded());
    EXPECT_EQ(d->picColOld().BackColor(), picked);
}

TEST(ColorPicker, OkWithoutTheLockCloses) {
    host::ScriptedHost host;
    host::PropertyBag bag = storedPicker(0x808080);
    PickerDriver d(host, bag);
    // Clearing Expand collapses without an animation. The toggle click reopens the picker, and Ok,
    // with the lock off, then runs the whole shrink.
    d->SetExpand(false);  // collapses at once
    d.clickToggle();
    d.forget();
    d.clickOk();
    EXPECT_EQ(d.steps(), shrinkSteps());
    EXPECT_EQ(d.count("ColorChangeOk"), 1);
    EXPECT_EQ(d.width(), 21);
    EXPECT_FALSE(d->Expanded());
}

// ---- start-up --------------------------------------------------------------------------------

TEST(ColorPicker, StartUpAndFirstShowRaiseNoColorChange) {
    {
        host::ScriptedHost host;
        host::PropertyBag bag = storedPicker(0x808080, false);
        PickerDriver d(host, bag);
        // A collapsed stored picker at 0x808080 stays silent over 100 ms and shows the grey in its
        // boxes, sliders and current swatch.
        host.Advance(100);
        EXPECT_TRUE(d.heard().empty());
        EXPECT_EQ(boxTexts(d.picker()), (std::vector<std::string>{"128", "128", "128"}));
        EXPECT_EQ(sliderValues(d.picker()), (std::vector<std::int32_t>{128, 128, 128}));
        EXPECT_EQ(d->picColCur().BackColor(), 0x808080u);
        EXPECT_FALSE(d->Previewing());
    }
    {
        host::ScriptedHost host;
        PickerDriver d(host);
        d->SetColorValue(0x0000FF);  // the host's colour before the first tick
        // No event is raised either. picColOld takes the host's colour while the boxes stay at
        // 255, 255, 255.
        host.Advance(100);
        EXPECT_TRUE(d.heard().empty());
        EXPECT_EQ(d->picColOld().BackColor(), 0x0000FFu);
        EXPECT_EQ(boxTexts(d.picker()), (std::vector<std::string>{"255", "255", "255"}));
    }
}

TEST(ColorPicker, ASystemColourIsShownAsTheColourItStandsFor) {
    host::ScriptedHost host;
    // The high-bit value is a system colour; the boxes show the red, green and blue bytes that
    // GetSysColor gives for COLOR_BTNFACE.
    host::PropertyBag bag = storedPicker(std::int32_t(0x8000000F), false);
    PickerDriver d(host, bag);
    const gdi::COLORREF face = gdi::GetSysColor(gdi::COLOR_BTNFACE);
    EXPECT_EQ(boxTexts(d.picker()),
              (std::vector<std::string>{std::to_string(face & 0xFF),
                                        std::to_string((face >> 8) & 0xFF),
                                        std::to_string((face >> 16) & 0xFF)}));
}

TEST(ColorPicker, PropertiesRoundTripThroughTheStore) {
    host::ScriptedHost host;
    PickerDriver d(host);
    d->SetCaption("Caption colour");
    d->SetCPTheme(3);
    d->SetColorValue(0x445566);
    host::PropertyBag bag;
    // The saved bag has no Expand entry, and loading it into a second picker restores the caption,
    // the theme and the colour in picColSel.
    host.Site(d.picker()).Save(bag);
    EXPECT_EQ(bag.ReadString("Caption", ""), "Caption colour");
    EXPECT_EQ(bag.ReadLong("CPTheme", 0), 3);
    EXPECT_EQ(bag.ReadLong("ColorValue", 0), 0x445566);
    EXPECT_FALSE(bag.Contains("Expand"));

    PickerDriver again(host, bag);
    EXPECT_EQ(again->Caption(), "Caption colour");
    EXPECT_EQ(again->CPTheme(), 3);
    EXPECT_EQ(again->picColSel().BackColor(), 0x445566u);
}

// ---- themes and the look ---------------------------------------------------------------------

TEST(ColorPicker, ThemeFiveColoursTheLabelsWithTheBorderColour) {
    host::ScriptedHost host;
    PickerDriver d(host);
    // Theme 5 sets frame style 5, slider bar style 5 and toggle border style 4, and gives every
    // caption label the container's border colour.
    d->SetCPTheme(5);
    EXPECT_EQ(d->picContainer().FrameStyle(), 5);
    for (int i = 0; i < NimbiColorPicker::kLabelCount; ++i)
        EXPECT_EQ(d->CaptionLabel(i).ForeColor(), gdi::OLE_COLOR(d->picContainer().BorderColor()));
    EXPECT_EQ(d->Slider(kRed).BarColorStyle(), 5);
    EXPECT_EQ(d->imgDown().BorderStyle(), 4);
}

TEST(ColorPicker, ThemeNineOnlySetsTheStyleNumbersAndTheToggleAlignment) {
    host::ScriptedHost host;
    PickerDriver d(host);
    // Theme 3 comes first so the labels have known colours. Theme 9 then leaves those colours
    // alone, sets both frame styles to 9 and the bar style to 6, and resets the toggle's alignment
    // from 2 to 0.
    d->SetCPTheme(3);
    const gdi::OLE_COLOR labels = d->CaptionLabel(0).ForeColor();
    d->imgDown().SetAlignment(2);
    d->SetCPTheme(9);
    EXPECT_EQ(d->picContainer().FrameStyle(), 9);
    EXPECT_EQ(d->imgDown().FrameStyle(), 9);
    EXPECT_EQ(d->imgDown().Alignment(), 0);
    EXPECT_EQ(d->Slider(kGreen).BarColorStyle(), 6);
    EXPECT_EQ(d->CaptionLabel(0).ForeColor(), labels);
}

TEST(ColorPicker, ExpandedLookForEachTheme) {
    // Each of themes 0 through 7 is loaded expanded at 0x3080C0 and compared to its own golden
    // image.
    for (int theme = 0; theme <= 7; ++theme) {
        SCOPED_TRACE(theme);
        host::ScriptedHost host;
        host::PropertyBag bag = storedPicker(0x3080C0);
        bag.WriteLong("CPTheme", theme, 7);
        PickerDriver d(host, bag);
        host.Advance(30);
        // The picker and its visible child windows, composed where each one shows.
        const zx::test::RgbaImage look = d.composed();
        ASSERT_EQ(look.width, 352);
        // The palette shows unscaled in its box, whatever the theme.
        const std::uint8_t* p = look.at(13 + 60, 22 + 37);
        const gdi::COLORREF hue = PaletteColor(60, 37);
        // RgbaImage bytes run red, green, blue, while a COLORREF keeps red in its low byte and
        // blue in its third byte.
        EXPECT_EQ(p[0], hue & 0xFF);
        EXPECT_EQ(p[2], (hue >> 16) & 0xFF);
        EXPECT_GOLDEN("color_picker_theme_" + std::to_string(theme), look);
    }
}

}  // namespace
}  // namespace zx::controls::test
