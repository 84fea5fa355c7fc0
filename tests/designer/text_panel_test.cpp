// The text panel's rules and the colour pickers on the document, headless: what reaches which
// buttons, and how many undo snapshots a gesture takes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "controls/color_picker/nimbi_color_picker.h"
#include "controls/color_picker/palette.h"
#include "designer_fixture.h"
#include "platform/host/property_bag.h"

namespace zx::designer::test {
namespace {

using controls::NimbiColorPicker;

// Builds a bag holding a picker's stored ColorValue and a CPTheme of 6, which the fixture loads
// each picker from.
host::PropertyBag StoredPicker(std::int32_t colour) {
    host::PropertyBag bag;
    bag.WriteLong("ColorValue", colour, 0xFFFFFF);
    bag.WriteLong("CPTheme", 6, 7);
    return bag;
}

// Loads three pickers as the form has them and hands them to the document as its text controls.
// The helpers below then drive one picker at a time through the host's pointer and clock.
class TextPanelTest : public DesignerTest {
  protected:
    TextPanelTest() {
        host::PropertyBag white = StoredPicker(0xFFFFFF), grey = StoredPicker(0x808080);
        host::PropertyBag canvas = StoredPicker(0xFFFFFF);
        caption = &host.Load<NimbiColorPicker>("ncpCaptionColor", std::nullopt, white);
        shadow = &host.Load<NimbiColorPicker>("ncpShadowColor", std::nullopt, grey);
        back = &host.Load<NimbiColorPicker>("ncpBackColor", std::nullopt, canvas);
        for (NimbiColorPicker* p : {caption, shadow, back})
            host.Place(*p, 262, 38, 21, 20);  // below the buttons' row
        Document::TextControls c;
        c.ncpCaptionColor = caption;
        c.ncpShadowColor = shadow;
        c.ncpBackColor = back;
        document->AttachTextControls(c);
    }

    // The one picker the test works: the others out of its way.
    void Use(NimbiColorPicker& picker) {
        for (NimbiColorPicker* p : {caption, shadow, back})
            p->Extender().SetVisible(p == &picker);
    }
    void Open(NimbiColorPicker& picker) {
        Use(picker);
        // Clicking at (5, 12) inside the picker must expand it, and the assert stops the test if
        // it does not.
        host.MoveTo(host.At(picker, 5, 12));
        host.Click();
        ASSERT_TRUE(picker.Expanded());
    }
    // The pointer over the palette at (x, y), a tick of the hover timer after it.
    void Hover(NimbiColorPicker& picker, float x, float y) {
        // The palette starts 13 right and 22 down inside the expanded picker. Advancing 15 ms lets
        // its hover timer tick once, so the colour under the pointer is read.
        host.MoveTo(host.At(picker, 13 + x, 22 + y));
        host.Advance(15);
    }
    // Press on the palette: the colour there is selected.
    std::int32_t Pick(NimbiColorPicker& picker, float x, float y) {
        Hover(picker, x, y);
        host.Press();
        host.Release();
        // Returns the colour the palette holds at the truncated point, for example (123, 50),
        // which is what the picker should have selected.
        return std::int32_t(controls::PaletteColor(int(x), int(y)));
    }
    void Ok(NimbiColorPicker& picker) {
        // Clicks the Ok button, at 309 by 109 inside the expanded picker.
        host.MoveTo(host.At(picker, 280 + 29, 95 + 14));
        host.Click();
    }
    // The number of undo snapshots is the ring's top index.
    int Snapshots() const { return document->Ring().Top(); }
    // Four slots loaded, the last one hidden, and "All" selected.
    void AllWithAHiddenSlot() {
        StartUp();
        AddButtons(4);
        // Removing a button hides the last slot but keeps it loaded, so four slots remain and
        // WB(3) is hidden.
        document->cmdRemove_Click();
        // A click on the canvas selects "All".
        document->picBack_Click();
        ASSERT_EQ(slots.Loaded(), 4);
        ASSERT_FALSE(WB(3).Visible());
        ASSERT_TRUE(State().selection.IsAll());
    }

    NimbiColorPicker* caption = nullptr;
    NimbiColorPicker* shadow = nullptr;
    NimbiColorPicker* back = nullptr;
};

// Each style edit, whether from a panel control or a document command, reaches every loaded slot
// and adds exactly one snapshot.
TEST_F(TextPanelTest, UnderAllEachStyleEditReachesEveryLoadedSlotWithOneSnapshot) {
    struct Case {
        const char* what;
        std::function<void(Panels&, Document&)> edit;
        std::function<bool(button::VurUzirur&)> applied;
    };
    const std::vector<Case> cases{
        {"bold", [](Panels& p, Document&) { p.chkBold.UserClick(); },
         [](button::VurUzirur& b) { return b.Font().Bold; }},
        {"italic", [](Panels& p, Document&) { p.chkItalic.UserClick(); },
         [](button::VurUzirur& b) { return b.Font().Italic; }},
        {"auto align off", [](Panels& p, Document&) { p.chkAutoAlign.UserClick(); },
         [](button::VurUzirur& b) { return !b.CaptionAutoAlign(); }},
        {"shadow", [](Panels& p, Document&) { p.chkShadow.UserClick(); },
         [](button::VurUzirur& b) { return b.CaptionShadow(); }},
        {"top left", [](Panels&, Document& d) { d.cmdAlign_Click(4); },
         [](button::VurUzirur& b) { return b.CaptionAlignment() == 4; }},
        {"font", [](Panels& p, Document&) { p.cboFonts.Pick(0); },
         [](button::VurUzirur& b) { return b.Font().Name == "Courier New"; }},
    };
    // With one name in the list, Pick(0) selects "Courier New", which the font case then checks
    // for.
    panels.cboFonts.List = {"Courier New"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Snapshots();
        c.edit(panels, *document);
        EXPECT_EQ(Snapshots(), before + 1);
        for (int i = 0; i < slots.Loaded(); ++i)
            EXPECT_TRUE(c.applied(document->WB(i))) << "slot " << i;
    }
}

// Two edits are walked back and forth. Each step must restore both the button's font and the
// panel's check boxes.
TEST_F(TextPanelTest, BoldThenItalicUndoAndRedoStepThroughBothEdits) {
    StartUp();
    panels.chkBold.UserClick();
    panels.chkItalic.UserClick();
    auto shows = [&](bool bold, bool italic) {
        EXPECT_EQ(document->WB(0).Font().Bold, bold);
        EXPECT_EQ(document->WB(0).Font().Italic, italic);
        EXPECT_EQ(panels.chkBold.Value(), bold ? 1 : 0);
        EXPECT_EQ(panels.chkItalic.Value(), italic ? 1 : 0);
    };
    // Undo steps first to bold alone, then to the starting state. Further undos change nothing.
    document->cmdUndo_Click();
    shows(true, false);
    document->cmdUndo_Click();
    shows(false, false);
    document->cmdUndo_Click();  // slot 0: the same state
    shows(false, false);
    document->cmdUndo_Click();  // nothing older
    shows(false, false);
    // The first redo still shows the starting state. The next two bring back bold and then italic,
    // and a redo past the newest state changes nothing.
    document->cmdRedo_Click();
    shows(false, false);
    document->cmdRedo_Click();
    shows(true, false);
    document->cmdRedo_Click();
    shows(true, true);
    document->cmdRedo_Click();
    shows(true, true);
}

// Showing a selected button's font on the panel is not an edit: no snapshot is taken, the project
// stays saved, and the other button is untouched.
TEST_F(TextPanelTest, SelectingABoldButtonTicksBoldWithoutASnapshotAndStaysSaved) {
    StartUp();
    AddButtons(2);
    host::StdFont font = document->WB(1).Font();
    font.Bold = true;
    document->WB(1).SetFont(font);
    State().ProjectSaved = true;
    const int before = Snapshots();
    const std::string first = document->WB(0).SaveButtonSettings();
    document->WB_Click(0);
    document->WB_Click(1);
    EXPECT_EQ(panels.chkBold.Value(), 1);
    EXPECT_EQ(Snapshots(), before);
    EXPECT_TRUE(State().ProjectSaved);
    EXPECT_EQ(document->WB(0).SaveButtonSettings(), first);
}

TEST_F(TextPanelTest, TypingThreeZeroZeroGivesThreeThirtyThenTwoHundredFiftyInOneSnapshot) {
    StartUp();
    const int before = Snapshots();
    std::vector<float> sizes;
    for (const char* text : {"3", "30", "300"}) {
        panels.cboFontSize.SetText(text);
        sizes.push_back(document->WB(0).Font().Size);
    }
    // Each SetText applies at once, with 300 held to 250, and the panel shows the clamped value.
    // The three texts together make one snapshot.
    EXPECT_EQ(sizes, (std::vector<float>{3, 30, 250}));
    EXPECT_EQ(panels.cboFontSize.Text(), "250");
    EXPECT_EQ(Snapshots(), before + 1);
    // Leaving the list ends the gesture: the next edit is undone on its own.
    panels.cboFontSize.Leave();
    panels.cboFontSize.SetText("12");
    EXPECT_EQ(Snapshots(), before + 2);
    // Undo removes only the "12" edit, bringing back 250 on both the button and the list.
    document->cmdUndo_Click();
    EXPECT_EQ(document->WB(0).Font().Size, 250);
    EXPECT_EQ(panels.cboFontSize.Text(), "250");
}

// Typed sizes are rounded and held between 1 and 250. For example, 9.5 and 10.5 both give 10, 0
// gives 1, text and empty give 1, 251 gives 250, and "48pt" gives 48.
TEST_F(TextPanelTest, TheSizeListKeepsWholeSizesFromOneTo250) {
    StartUp();
    struct Case {
        const char* typed;
        const char* shown;
    };
    for (const Case& c : {Case{"9.5", "10"}, Case{"10.5", "10"}, Case{"0", "1"}, Case{"Arial", "1"},
                          Case{"", "1"}, Case{"251", "250"}, Case{"48pt", "48"}}) {
        // Setting "7" first makes every typed case a real change. PressEnter then ends the gesture
        // so that cases do not merge.
        panels.cboFontSize.SetText("7");
        panels.cboFontSize.SetText(c.typed);
        EXPECT_EQ(panels.cboFontSize.Text(), c.shown) << c.typed;
        // The button takes the same size the list shows.
        EXPECT_EQ(document->WB(0).Font().Size, std::stof(c.shown)) << c.typed;
        panels.cboFontSize.PressEnter();
    }
}

// Each letter renames slot 0's font at once, but the letters together make one snapshot. Only
// Enter closes it, so "Arial" starts a second one.
TEST_F(TextPanelTest, AFontNameTypedLetterByLetterIsOneSnapshotUntilEnter) {
    StartUp();
    const int before = Snapshots();
    for (const char* text : {"T", "Ti", "Tim", "Times"})
        panels.cboFonts.SetText(text);
    EXPECT_EQ(document->WB(0).Font().Name, "Times");
    panels.cboFonts.SetText("");  // an empty name changes no button
    EXPECT_EQ(document->WB(0).Font().Name, "Times");
    EXPECT_EQ(Snapshots(), before + 1);
    panels.cboFonts.PressEnter();
    panels.cboFonts.SetText("Arial");
    EXPECT_EQ(Snapshots(), before + 2);
}

// Under one selection the caption box writes only that button. Under "All" it is locked against
// typing and program writes alike.
TEST_F(TextPanelTest, TheCaptionBoxIsLockedUnderAllAndWritesOnlyTheSelectedButton) {
    StartUp();
    AddButtons(2);
    const std::string original = document->WB(0).Caption();
    document->WB_Click(1);
    ASSERT_TRUE(panels.txtCaption.HasFocus());
    EXPECT_FALSE(panels.txtCaption.Locked());
    panels.txtCaption.Type('X');
    EXPECT_EQ(document->WB(1).Caption(), "X");
    EXPECT_EQ(document->WB(0).Caption(), original);

    document->picBack_Click();
    panels.txtCaption.LoseFocus();
    // The focus leaves and comes back with "All" selected, and that arrival locks the box.
    panels.txtCaption.FocusArrived();
    EXPECT_TRUE(panels.txtCaption.Locked());
    panels.txtCaption.SelectAll();
    panels.txtCaption.Type('Y');
    panels.txtCaption.DeleteKey();
    // Select-all, typing and Delete all leave the text at "X".
    EXPECT_EQ(panels.txtCaption.Text(), "X");
    // Even a program write under "All" reaches no button.
    panels.txtCaption.SetText("Z");
    EXPECT_EQ(document->WB(0).Caption(), original);
    EXPECT_EQ(document->WB(1).Caption(), "X");
    // Selecting one button moves the focus into the box again, which unlocks it.
    panels.txtCaption.LoseFocus();
    document->WB_Click(0);
    EXPECT_FALSE(panels.txtCaption.Locked());
}

// Hovering across the palette, picking and pressing Ok under "All" make one snapshot and colour
// every loaded slot, the hidden one too.
TEST_F(TextPanelTest, APassOverThePaletteAndOkMakeOneSnapshotUnderAll) {
    AllWithAHiddenSlot();
    const int before = Snapshots();
    Open(*caption);
    for (float x = 0; x < 170; x += 7)
        Hover(*caption, x, 30);
    const std::int32_t picked = Pick(*caption, 123, 50);
    Hover(*caption, 160, 10);
    Ok(*caption);
    EXPECT_FALSE(caption->Expanded());
    EXPECT_EQ(Snapshots(), before + 1);
    for (int i = 0; i < slots.Loaded(); ++i)
        EXPECT_EQ(document->WB(i).CaptionColor(), picked) << i;
    EXPECT_EQ(panels.picCaptionColor.BackColor, picked);
    // The picker keeps the focus after Ok; losing it later changes nothing.
    document->ncpLostFocus(*caption);
    EXPECT_EQ(Snapshots(), before + 1);
    // A single undo takes every slot back to white.
    document->cmdUndo_Click();
    for (int i = 0; i < slots.Loaded(); ++i)
        EXPECT_EQ(document->WB(i).CaptionColor(), 0xFFFFFF) << i;
}

// Hovering previews the colour on both the button and the swatch. Losing the focus folds the
// picker and restores the confirmed grey, but the snapshot taken by the gesture stays.
TEST_F(TextPanelTest, LosingTheFocusFoldsThePickerUpAndReturnsTheConfirmedColour) {
    StartUp();
    const int before = Snapshots();
    Open(*shadow);
    Hover(*shadow, 60, 37);
    const std::int32_t hovered = std::int32_t(controls::PaletteColor(60, 37));
    EXPECT_EQ(document->WB(0).CaptionShadowColor(), hovered);
    EXPECT_EQ(panels.picShadowColor.BackColor, hovered);
    document->ncpLostFocus(*shadow);
    EXPECT_FALSE(shadow->Expanded());
    EXPECT_EQ(document->WB(0).CaptionShadowColor(), 0x808080);
    EXPECT_EQ(panels.picShadowColor.BackColor, 0x808080);
    EXPECT_EQ(Snapshots(), before + 1);
    // The next opening is a gesture of its own.
    Open(*shadow);
    // Opening the picker again takes a snapshot as soon as it opens.
    EXPECT_EQ(Snapshots(), before + 2);
}

// The canvas picker colours the canvas, not the buttons, and the colour survives an undo of a
// later button add.
TEST_F(TextPanelTest, TheCanvasColourComesFromItsPickerAndUndoKeepsIt) {
    StartUp();
    AddButtons(2);
    const int before = Snapshots();
    Open(*back);
    const std::int32_t picked = Pick(*back, 150, 40);
    Ok(*back);
    EXPECT_EQ(Snapshots(), before + 1);
    host::PictureBox& canvas = *controls.picBack;
    EXPECT_EQ(canvas.BackColor(), gdi::OLE_COLOR(picked));
    // No button takes the canvas colour.
    EXPECT_EQ(document->WB(0).CaptionColor(), 0xFFFFFF);
    // The selection frame is drawn again on the new colour.
    const host::ControlExtender& selected = WB(1);
    // The pixel just above and left of the selected button differs from the canvas colour, so the
    // selection frame was drawn again.
    EXPECT_NE(canvas.Point(selected.Left() - 1, selected.Top() - 1), canvas.BackColor());

    document->cmdAdd_Click();
    document->cmdUndo_Click();
    EXPECT_EQ(canvas.BackColor(), gdi::OLE_COLOR(picked));
    // After undoing the add, capturing the buttons counts two again.
    document->CaptureButtons();
    EXPECT_EQ(State().ButtonCount, 2);
}

// Calling the change handlers directly while every picker is closed changes nothing.
TEST_F(TextPanelTest, NothingAPickerReportsBeforeTheUserOpensItReachesTheButtons) {
    // Read before StartUp so that the comparison covers everything StartUp and the timers do.
    const std::string first = document->WB(0).SaveButtonSettings();
    StartUp();
    host.Advance(1000);  // the pickers' hover timers have ticked
    // Whatever a closed picker might report is not the user's doing.
    document->ncpCaptionColor_ColorChange();
    document->ncpShadowColor_ColorChange();
    document->ncpBackColor_ColorChange();
    EXPECT_EQ(document->WB(0).SaveButtonSettings(), first);
    // Only the first snapshot exists, the project is still saved, the canvas is white and both
    // pickers keep their loaded colours.
    EXPECT_EQ(Snapshots(), 1);
    EXPECT_TRUE(State().ProjectSaved);
    EXPECT_EQ(controls.picBack->BackColor(), 0xFFFFFFu);
    EXPECT_EQ(caption->ColorValue(), 0xFFFFFF);
    EXPECT_EQ(shadow->ColorValue(), 0x808080);
}

}  // namespace
}  // namespace zx::designer::test
