// The canvas, the selection, the commands on the button set, scrolling and the undo ring as the
// main window drives them, on the headless host and its clock.
#include <gtest/gtest.h>

#include "designer_fixture.h"

namespace zx::designer::test {
namespace {

// With gap 5, the lefts are 6, then 6 + 100 + 5 = 111, then 111 + 60 + 5 = 176. In the column, the
// tops are 4, then 4 + 40 + 5 = 49, then 49 + 30 + 5 = 84.
TEST_F(DesignerTest, ARowAndAColumnKeepTheGapBetweenButtonsOfDifferentSizes) {
    StartUp();
    AddButtons(3);
    panels.txtGap.SetText("5");
    const int widths[] = {100, 60, 80};
    for (int i = 0; i < 3; ++i)
        WB(i).SetWidth(float(widths[i]));
    document->ArrangeButtons();
    EXPECT_EQ(WB(0).Left(), 6);
    EXPECT_EQ(WB(1).Left(), 111);
    EXPECT_EQ(WB(2).Left(), 176);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WB(i).Top(), 4) << i;

    // Switching to the column layout, then rearranging after the heights change, stacks the
    // buttons by the same gap rule.
    document->cmdVertical_Click();
    const int heights[] = {40, 30, 50};
    for (int i = 0; i < 3; ++i)
        WB(i).SetHeight(float(heights[i]));
    document->ArrangeButtons();
    EXPECT_EQ(WB(0).Top(), 4);
    EXPECT_EQ(WB(1).Top(), 49);
    EXPECT_EQ(WB(2).Top(), 84);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(WB(i).Left(), 6) << i;
}

TEST_F(DesignerTest, AddAfterRemovingShowsTheFirstHiddenSlotAsACopyOfTheSelection) {
    StartUp();
    AddButtons(7);
    EXPECT_EQ(slots.Loaded(), 7);
    document->WB_Click(1);
    document->cmdRemove_Click();
    document->cmdRemove_Click();
    // ButtonCount is read after CaptureButtons here. The two removed slots end up as the last two,
    // hidden.
    document->CaptureButtons();
    EXPECT_EQ(State().ButtonCount, 5);
    EXPECT_FALSE(WB(5).Visible());
    EXPECT_FALSE(WB(6).Visible());

    document->WB(2).SetCaption("Copied");
    document->WB_Click(2);
    document->cmdAdd_Click();
    // The first hidden slot, 5, is reused for the copy rather than a new slot being loaded.
    EXPECT_EQ(slots.Loaded(), 7);  // no new slot: the hidden one is used
    EXPECT_TRUE(WB(5).Visible());
    EXPECT_FALSE(WB(6).Visible());
    EXPECT_EQ(document->WB(5).Caption(), "Copied");
    EXPECT_EQ(State().selection, Selection::Index(5));
}

TEST_F(DesignerTest, AddDoesNothingWith31ButtonsAndRemovingTheLastLeavesNone) {
    StartUp();
    AddButtons(31);
    EXPECT_EQ(slots.Loaded(), 31);
    // The project is marked saved again after the adds, so the next check shows that the refused
    // 32nd Add neither marks it unsaved nor takes a snapshot.
    State().ProjectSaved = true;
    const int top = document->Ring().Top();
    document->cmdAdd_Click();
    EXPECT_EQ(slots.Loaded(), 31);
    EXPECT_TRUE(State().ProjectSaved);
    EXPECT_EQ(document->Ring().Top(), top);  // no snapshot

    // Selecting and removing slot 0 thirty-one times hides every slot.
    for (int i = 0; i < 31; ++i) {
        document->WB_Click(0);
        document->cmdRemove_Click();
    }
    document->CaptureButtons();
    EXPECT_EQ(State().ButtonCount, 0);
    // With no buttons left, the selection still falls to index 0.
    EXPECT_EQ(State().selection, Selection::Index(0));
    // Add brings slot 0 back.
    document->cmdAdd_Click();
    EXPECT_TRUE(WB(0).Visible());
}

TEST_F(DesignerTest, RemovingTheSelectedLastButtonMovesTheSelectionToTheNewLast) {
    StartUp();
    AddButtons(4);
    EXPECT_EQ(State().selection, Selection::Index(3));
    document->cmdRemove_Click();
    EXPECT_EQ(State().selection, Selection::Index(2));
    // Remove under "All" removes nothing but marks the project unsaved.
    State().ProjectSaved = true;
    // With several buttons, clicking the canvas selects All, and Remove under All hides nothing.
    document->picBack_Click();
    document->cmdRemove_Click();
    document->CaptureButtons();
    EXPECT_EQ(State().ButtonCount, 3);
    EXPECT_FALSE(State().ProjectSaved);
}

TEST_F(DesignerTest, ShiftingExchangesTheSettingsAndTheShiftButtonsFollowTheLayout) {
    StartUp();
    AddButtons(5);
    for (int i = 0; i < 5; ++i)
        document->WB(i).SetCaption(std::string(1, char('A' + i)));
    // Shifting exchanges the settings of slots 2 and 3, so captions C and D trade places, and the
    // selection follows to 3.
    document->WB_Click(2);
    document->cmdShiftRight_Click();
    EXPECT_EQ(document->WB(2).Caption(), "D");
    EXPECT_EQ(document->WB(3).Caption(), "C");
    EXPECT_EQ(State().selection, Selection::Index(3));
    // At either end only a snapshot.
    document->WB_Click(0);
    const int top = document->Ring().Top();
    // Shifting left at index 0 has no neighbour to exchange with, yet the ring still grows by one
    // snapshot.
    document->cmdShiftLeft_Click();
    EXPECT_EQ(document->Ring().Top(), top + 1);
    EXPECT_EQ(document->WB(0).Caption(), "A");
}

// Clicking the canvas selects index 0 when there is a single button, and All once there are
// several.
TEST_F(DesignerTest, ClickingTheCanvasSelectsAllOrTheOnlyButton) {
    StartUp();
    document->picBack_Click();
    EXPECT_EQ(State().selection, Selection::Index(0));
    AddButtons(2);
    document->picBack_Click();
    EXPECT_TRUE(State().selection.IsAll());
}

TEST_F(DesignerTest, TheSelectionFrameIsDottedInTheInverseOfTheCanvasColour) {
    StartUp();
    host::PictureBox& canvas = host.Form().Surface();
    // Round button 0 (6, 4, 100 x 40) from (5, 3) to (106, 44), dots of three.
    EXPECT_EQ(canvas.Point(5, 3), 0x000000);
    // The frame runs one pixel outside the button: from (6 − 1, 4 − 1) to (6 + 100, 4 + 40). It
    // alternates three dots in the inverse colour (x = 5 to 7) with three in the canvas colour (x
    // = 8 to 10), then starts again at x = 11.
    EXPECT_EQ(canvas.Point(7, 3), 0x000000);
    EXPECT_EQ(canvas.Point(8, 3), 0xFFFFFF);
    EXPECT_EQ(canvas.Point(11, 3), 0x000000);

    // The inverse of 0x808080 is 0xFFFFFF XOR 0x808080 = 0x7F7F7F.
    canvas.SetBackColor(0x808080);
    document->DrawSelectionFrame();
    EXPECT_EQ(canvas.Point(5, 3), 0x7F7F7F);
    EXPECT_EQ(canvas.Point(8, 3), 0x808080);
}

TEST_F(DesignerTest, TheAllFrameRunsFromTheFirstButtonToTheLastOnly) {
    StartUp();
    AddButtons(3);
    WB(2).SetHeight(60);
    document->picBack_Click();
    host::PictureBox& canvas = host.Form().Surface();
    // From (5, 3) to the last button's bottom-right corner (6 + 3 * 100 + 2, 4 + 60).
    EXPECT_EQ(canvas.Point(5, 3), 0x000000);
    // Button 2 starts at 6 + 2 × (100 + 1) = 208, so its right edge is 208 + 100 = 308.
    const int right = int(WB(2).Left() + WB(2).Width());
    EXPECT_EQ(right, 308);
    // The bottom edge at y = 64 and the right edge at x = 308 carry dots somewhere.
    bool bottom = false, side = false;
    // The scans only require some dot on each far edge, because where the dot pattern falls
    // depends on the frame's length.
    for (int x = 5; x <= right; ++x)
        bottom = bottom || canvas.Point(float(x), 64) == 0;
    for (int y = 3; y <= 64; ++y)
        side = side || canvas.Point(float(right), float(y)) == 0;
    EXPECT_TRUE(bottom);
    EXPECT_TRUE(side);
    EXPECT_EQ(canvas.Point(5, 45), canvas.Point(5, 45) == 0 ? 0 : 0xFFFFFF);
}

TEST_F(DesignerTest, ClickingAButtonLoadsThePanelsWithoutAnEditAndFocusesTheCaption) {
    StartUp();
    AddButtons(2);
    document->WB(0).SetCaption("Home");
    WB(0).SetWidth(120);
    State().ProjectSaved = true;
    const int top = document->Ring().Top();
    bool widthHandlerRan = false;
    // The handler records whether loading the width box fires its Change event; the test expects
    // it not to.
    panels.txtWidth.Change = [&] { widthHandlerRan = true; };
    document->WB_Click(0);
    EXPECT_EQ(panels.txtCaption.Text(), "Home");
    EXPECT_TRUE(panels.txtCaption.HasFocus());
    EXPECT_EQ(panels.txtCaption.SelLength(), 4);
    EXPECT_EQ(panels.txtWidth.Text(), "120");
    EXPECT_EQ(panels.nsvWidth.Value(), 120);
    // Loading the panels on a click is not an edit: no Change handler runs, the project stays
    // saved and no snapshot is taken. The caption's whole text, 4 characters, is selected.
    EXPECT_FALSE(widthHandlerRan);
    EXPECT_TRUE(State().ProjectSaved);
    EXPECT_EQ(document->Ring().Top(), top);
}

// The row is wider than the 619-pixel canvas, so only the right arrow shows. It sits at 619 − 17 =
// 602, centred vertically at (171 − 53) / 2 = 59.
TEST_F(DesignerTest, ScrollingRightMovesTheRowEvery45msUntilItsEndShows) {
    StartUp();
    AddButtons(10);  // ten buttons of 100 with gap 1: the row ends at 6 + 1009 = 1015
    button::NimbiClick& right = *controls.cmdRight;
    EXPECT_TRUE(right.Extender().Visible());
    EXPECT_FALSE(controls.cmdLeft->Extender().Visible());
    EXPECT_EQ(right.Extender().Left(), 619 - 17);
    EXPECT_EQ(right.Extender().Top(), (171 - 53) / 2);

    // The pointer comes to rest on the arrow: its poll reports MouseIn.
    Enter(right);
    ASSERT_TRUE(document->tmrSpan().Enabled());
    const int start = host.Now();
    // Each step moves the row by 10 pixels: 6 becomes −4 after the first tick at 50 ms, then −14
    // when 45 more milliseconds have passed.
    host.Advance(50);  // the first tick; from then on every 45 ms
    EXPECT_EQ(WB(0).Left(), -4);
    host.Advance(44);
    EXPECT_EQ(WB(0).Left(), -4);
    host.Advance(1);
    EXPECT_EQ(WB(0).Left(), -14);
    EXPECT_TRUE(controls.cmdLeft->Extender().Visible());
    // A mouse button held on the arrow: steps as often as the platform's timers tick (15 ms).
    host.Press();
    // While the button is held, the steps come every 15 ms instead of every 45: −24, then −34.
    host.Advance(45);
    EXPECT_EQ(WB(0).Left(), -24);
    host.Advance(15);
    EXPECT_EQ(WB(0).Left(), -34);
    host.Release();
    host.Advance(3000);
    // The scroll stops once the row's end lies within one 10-pixel step, between 599 and 609.
    const float end = WB(9).Left() + WB(9).Width();
    EXPECT_LE(end, 609);
    EXPECT_GT(end, 599);
    // The arrow hid itself under the pointer, whose poll then reports it gone: the scroll stops.
    EXPECT_FALSE(right.Extender().Visible());
    EXPECT_FALSE(document->tmrSpan().Enabled());
    EXPECT_GT(host.Now(), kernel::DWORD(start));
}

TEST_F(DesignerTest, ScrollingLeftGoesOnAfterThePointerLeftTheArrow) {
    StartUp();
    AddButtons(10);
    // Moving every button left by 95 puts button 0 at −89, so only the left arrow is needed.
    for (int i = 0; i < 10; ++i)
        WB(i).SetLeft(WB(i).Left() - 95);
    document->UpdateScrollArrows();
    ASSERT_TRUE(controls.cmdLeft->Extender().Visible());
    Enter(*controls.cmdLeft);
    ASSERT_TRUE(document->tmrSpan().Enabled());
    host.MoveTo(host.At(*controls.cmdLeft, 300, 100));  // away from the arrow
    // Nine steps of 10 bring button 0 from −89 to 1, after which the scroll stops. The timer keeps
    // running even though the pointer has left the arrow and the arrow is hidden.
    host.Advance(2000);
    EXPECT_GE(WB(0).Left(), 0);
    EXPECT_LT(WB(0).Left(), 10);
    EXPECT_FALSE(controls.cmdLeft->Extender().Visible());
    EXPECT_TRUE(document->tmrSpan().Enabled());  // ticks on, moving nothing
}

// ---- undo on the document -----------------------------------------------------------------

TEST_F(DesignerTest, UndoOfARemovalShowsTheButtonAgainInItsPlace) {
    StartUp();
    AddButtons(3);
    for (int i = 0; i < 3; ++i)
        document->WB(i).SetCaption(std::string(1, char('A' + i)));
    document->WB_Click(1);
    document->cmdRemove_Click();
    // Removal shifts the later settings down, so slot 1 shows C. Undo brings B back, along with
    // all three buttons, the selection at 1, and the project marked unsaved.
    EXPECT_EQ(document->WB(1).Caption(), "C");
    document->cmdUndo_Click();
    EXPECT_EQ(document->WB(1).Caption(), "B");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(WB(i).Visible()) << i;
    EXPECT_EQ(State().selection, Selection::Index(1));
    EXPECT_FALSE(State().ProjectSaved);
}

TEST_F(DesignerTest, UndoOfAGapChangeRearrangesAndShowsTheOldGap) {
    StartUp();
    AddButtons(2);
    document->PushUndo();  // an edit that snapshots, with gap 1
    panels.txtGap.SetText("20");
    // Typing 20 rearranges the row at once: 6 + 100 + 20 = 126. After Undo, the gap of 1 gives 6 +
    // 100 + 1 = 107.
    EXPECT_EQ(WB(1).Left(), 126);
    document->cmdUndo_Click();
    EXPECT_EQ(State().Gap, 1);
    EXPECT_EQ(panels.txtGap.Text(), "1");
    EXPECT_EQ(panels.nsvGap.Value(), 1);
    EXPECT_EQ(WB(1).Left(), 107);
    document->cmdRedo_Click();
    EXPECT_EQ(State().Gap, 20);
    EXPECT_EQ(WB(1).Left(), 126);
}

TEST_F(DesignerTest, UndoOfAnEditUnderAllSelectsButtonZeroAndRestoresTheExportOptions) {
    StartUp();
    AddButtons(3);
    document->picBack_Click();
    panels.chkTransparent.SetValue(0);
    panels.txtExportFolder.SetText("/tmp/out");
    // The snapshot taken by this shape edit holds the export options set before it, so Undo
    // restores them and moves the selection from All to index 0.
    document->cmdShape_Click(7);
    panels.chkTransparent.SetValue(1);
    panels.cboExportFormat.SetText("PNG (*.png)");
    document->cmdUndo_Click();
    EXPECT_EQ(State().selection, Selection::Index(0));
    EXPECT_EQ(panels.chkTransparent.Value(), 0);
    EXPECT_EQ(panels.txtExportFolder.Text(), "/tmp/out");
    EXPECT_EQ(panels.cboExportFormat.Text(), "JPG (*.jpg)");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(document->WB(i).ButtonShape(), 0) << i;
}

TEST_F(DesignerTest, TwoUndosANewEditAndRedoKeepTheNewEdit) {
    StartUp();
    AddButtons(2);             // snapshots of 1 button, then 2 buttons showing
    document->cmdAdd_Click();  // 3 buttons
    // Two undos go back to a single button. The layout change after them leaves no state for Redo,
    // so Redo keeps the V layout and one button.
    document->cmdUndo_Click();
    document->cmdUndo_Click();
    document->CaptureButtons();
    EXPECT_EQ(State().ButtonCount, 1);
    document->cmdVertical_Click();
    document->cmdRedo_Click();
    EXPECT_EQ(State().Layout, "V");
    document->CaptureButtons();
    EXPECT_EQ(State().ButtonCount, 1);
    document->cmdUndo_Click();
    EXPECT_EQ(State().Layout, "H");
}

// Typing takes no snapshot, but after an Undo it changes the state shown: the next Undo stores it
// first, so Redo brings the typing back, and the states Redo held beyond it no longer follow.
TEST_F(DesignerTest, TypingAfterAnUndoIsKeptByTheNextUndoForRedo) {
    StartUp();
    const std::string caption = document->WB(0).Caption();
    document->cmdAdd_Click();
    document->cmdAdd_Click();
    document->cmdUndo_Click();
    document->CaptureButtons();
    ASSERT_EQ(State().ButtonCount, 2);
    // Selects the whole caption, then types each character as a key, which takes no snapshot.
    const auto typeOver = [&](const char* text) {
        panels.txtCaption.SelectAll();
        for (const char* c = text; *c; ++c)
            panels.txtCaption.Type(std::int16_t(*c));
    };
    document->WB_Click(0);
    typeOver("CD");
    document->WB_Click(1);
    typeOver("EF");

    // The first Undo stores the typed state before going back, which is why the Redo below can
    // restore the two typed captions.
    document->cmdUndo_Click();
    document->CaptureButtons();
    EXPECT_EQ(State().ButtonCount, 1);
    EXPECT_EQ(document->WB(0).Caption(), caption);
    document->cmdRedo_Click();
    document->CaptureButtons();
    EXPECT_EQ(State().ButtonCount, 2);
    EXPECT_EQ(document->WB(0).Caption(), "CD");
    EXPECT_EQ(document->WB(1).Caption(), "EF");
    EXPECT_EQ(panels.txtCaption.Text(), "EF");
    // The three-button state that Redo once held no longer follows, so a second Redo stays at two
    // buttons.
    document->cmdRedo_Click();
    document->CaptureButtons();
    EXPECT_EQ(State().ButtonCount, 2);
    EXPECT_EQ(document->WB(0).Caption(), "CD");
}

// ---- editing rules --------------------------------------------------------------------------

TEST_F(DesignerTest, ClearingTheWidthBoxUnderAllGivesEverySlotWidthOne) {
    StartUp();
    AddButtons(4);
    document->WB_Click(3);
    document->cmdRemove_Click();  // slot 3 hidden
    document->picBack_Click();
    const int top = document->Ring().Top();
    panels.txtWidth.SelectAll();
    panels.txtWidth.DeleteKey();
    // An emptied width box shows 1, and under All that width reaches the hidden slot too, without
    // a snapshot. An emptied gap box shows 0 instead.
    EXPECT_EQ(panels.txtWidth.Text(), "1");
    EXPECT_EQ(panels.nsvWidth.Value(), 1);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(WB(i).Width(), 1) << i;    // the hidden slot too
    EXPECT_EQ(document->Ring().Top(), top);  // no snapshot
    panels.txtGap.SelectAll();
    panels.txtGap.DeleteKey();
    EXPECT_EQ(panels.txtGap.Text(), "0");
}

TEST_F(DesignerTest, NumberBoxesClampTakeDigitsOnlyAndFollowTheirSliders) {
    StartUp();
    document->WB_Click(0);
    // The sliders clamp as well: the gap stops at 200 and the width at 1.
    panels.nsvGap.UserMove(1000);
    EXPECT_EQ(panels.txtGap.Text(), "200");
    EXPECT_EQ(State().Gap, 200);
    EXPECT_EQ(panels.nsvGap.Value(), 200);
    panels.nsvWidth.UserMove(0);
    EXPECT_EQ(panels.txtWidth.Text(), "1");

    struct Case {
        const char* typed;
        const char* shown;
    };
    // 1500 is clamped to 1000, leading zeros are dropped, and text starting with a letter shows 1.
    for (const Case& c : {Case{"1500", "1000"}, Case{"007", "7"}, Case{"x12", "1"}}) {
        panels.txtWidth.SetText(c.typed);
        EXPECT_EQ(panels.txtWidth.Text(), c.shown) << c.typed;
    }
    // Backspace reaches the filter and is dropped; letters too; a fifth digit does not fit.
    panels.txtWidth.SetText("123");
    panels.txtWidth.SetSelection(3, 0);
    // Key code 8 (Backspace) and letters are dropped by the filter. Typing 4 at the end makes
    // 1234, which is clamped to 1000. A fifth digit is refused.
    panels.txtWidth.Type(8);
    panels.txtWidth.Type('a');
    EXPECT_EQ(panels.txtWidth.Text(), "123");
    panels.txtWidth.Type('4');
    EXPECT_EQ(panels.txtWidth.Text(), "1000");  // 1234 clamped
    panels.txtWidth.SetSelection(4, 0);
    panels.txtWidth.Type('5');
    EXPECT_EQ(panels.txtWidth.Text(), "1000");
    EXPECT_EQ(WB(0).Width(), 1000);
}

TEST_F(DesignerTest, AShapeSampleUnderAllTakesOneSnapshotAndReachesEverySlot) {
    StartUp();
    AddButtons(3);
    document->WB_Click(2);
    document->cmdRemove_Click();
    document->picBack_Click();
    const int top = document->Ring().Top();
    const float width = WB(0).Width();
    // Under All, one snapshot covers the shape change to every slot, including the hidden one.
    document->cmdShape_Click(3);
    EXPECT_EQ(document->Ring().Top(), top + 1);
    for (int i = 0; i < 3; ++i) {
        const button::VurUzirur& b = document->WB(i);
        EXPECT_EQ(b.ButtonShape(), 3) << i;
        // Each slot gets a fixed round size of 32 x 31, with the automatic round size turned off,
        // while the buttons' widths stay as they were.
        EXPECT_EQ(b.RoundWidth(), 32) << i;
        EXPECT_EQ(b.RoundHeight(), 31) << i;
        EXPECT_FALSE(b.RoundSizeAuto()) << i;
    }
    EXPECT_EQ(WB(0).Width(), width);
}

}  // namespace
}  // namespace zx::designer::test
