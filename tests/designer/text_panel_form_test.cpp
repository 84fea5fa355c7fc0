// The text panel and the colour pickers in the real window on Qt's offscreen platform: the
// widgets in their places with their first values, the pickers as our own control stacked as
// the window stacks them, the user's clicks and keys through Qt, and the panel's look.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <cstring>

#include "button/controls/nimbi_click.h"
#include "common/golden.h"
#include "common/qt/qt_input.h"
#include "common/qt/rgba_image.h"
#include "common/qt/settled_picture.h"
#include "controls/color_picker/nimbi_color_picker.h"
#include "designer/window/canvas_widget.h"
#include "designer/window/form1.h"
#include "platform/kernel/message_box.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {
namespace {

using controls::NimbiColorPicker;
using zx::test::Click;
using zx::test::Key;

// Returns the colour picker hosted by the form's named widget. Both casts are static and check
// nothing, so the name must belong to a widget that hosts a NimbiColorPicker.
NimbiColorPicker& Picker(Form1& form, const char* name) {
    auto* w = static_cast<qt::ControlWidget*>(form.Control(name));
    return *static_cast<NimbiColorPicker*>(w->GetControl());
}

// Checks the panel's children, their first values, where the swatches, samples and pickers sit,
// and the pickers' order among the form's children.
TEST(TextPanelWindow, HoldsItsControlsWithTheirFirstValuesAndThePickersAboveThePanels) {
    Form1 form;
    QWidget* panel = form.Control("nfPanelText");
    // Each listed control must exist and have the text panel itself as its direct parent.
    for (const char* name :
         {"txtCaption", "cboFonts", "cboFontSize", "chkBold", "chkItalic", "chkAutoAlign",
          "chkShadow", "picCaptionColor", "picShadowColor", "cmdAlign(0)", "cmdAlign(8)"}) {
        ASSERT_TRUE(form.Control(name)) << name;
        EXPECT_EQ(form.Control(name)->parentWidget(), panel) << name;
    }
    EXPECT_EQ(static_cast<QLineEdit*>(form.Control("txtCaption"))->text(), "Home");
    auto* fonts = static_cast<QComboBox*>(form.Control("cboFonts"));
    EXPECT_EQ(fonts->currentText(), "Arial");
    EXPECT_TRUE(fonts->isEditable());
    // Each item must sort strictly before the next when case is ignored, so the font list is
    // sorted and has no case-insensitive duplicates.
    for (int i = 1; i < fonts->count(); ++i)
        EXPECT_LT(fonts->itemText(i - 1).compare(fonts->itemText(i), Qt::CaseInsensitive), 0);
    auto* sizes = static_cast<QComboBox*>(form.Control("cboFontSize"));
    EXPECT_EQ(sizes->currentText(), "9");
    // Seventeen sizes, running from "8" at the top to "72" at the bottom.
    ASSERT_EQ(sizes->count(), 17);
    EXPECT_EQ(sizes->itemText(0), "8");
    EXPECT_EQ(sizes->itemText(16), "72");
    EXPECT_TRUE(static_cast<QCheckBox*>(form.Control("chkAutoAlign"))->isChecked());
    EXPECT_FALSE(static_cast<QCheckBox*>(form.Control("chkBold"))->isChecked());
    EXPECT_EQ(form.Control("picCaptionColor")->geometry(), QRect(197, 28, 33, 20));
    // The shadow swatch starts grey, and 128,128,128 is the same grey as the shadow picker's
    // 0x808080 checked below.
    EXPECT_EQ(form.Control("picShadowColor")->palette().color(QPalette::Window),
              QColor(128, 128, 128));

    // The alignment samples: a three-by-three grid, each named for where its star stands.
    auto sample = [&](int i) {
        // Builds the name "cmdAlign(i)" and returns both the host widget and the NimbiClick
        // control inside it.
        auto* w =
            static_cast<qt::ControlWidget*>(form.Control("cmdAlign(" + std::to_string(i) + ")"));
        return std::make_pair(w, static_cast<button::NimbiClick*>(w->GetControl()));
    };
    // Sample 0 sits 26 right and 23 down of sample 4, and sample 8 sits the same step beyond
    // sample 0. With 4 as top left, that makes 0 the centre and 8 the bottom right.
    EXPECT_EQ(sample(4).first->geometry().topLeft() + QPoint(26, 23),
              sample(0).first->geometry().topLeft());  // top left, then one down and right
    EXPECT_EQ(sample(8).first->geometry().topLeft() - QPoint(26, 23),
              sample(0).first->geometry().topLeft());
    // Sample 7 is the top-right cell. Its caption is a single star, and its caption alignment
    // equals its own index.
    EXPECT_EQ(sample(7).second->Extender().ToolTipText(), "Top Right");
    EXPECT_EQ(sample(7).second->Caption(), "*");
    EXPECT_EQ(sample(7).second->CaptionAlignment(), 7);

    // What each picker should show folded: its colour, caption, tooltip and top-left corner. Every
    // picker is checked at 21 by 20.
    struct Look {
        const char* name;
        std::int32_t colour;
        const char* caption;
        const char* tooltip;
        QPoint at;
    };
    for (const Look& l :
         {Look{"ncpCaptionColor", 0xFFFFFF, "Caption Color", "Change Text Color", {241, 310}},
          Look{"ncpShadowColor", 0x808080, "Shadow Color", "Change Text Shadow Color", {241, 340}},
          Look{"ncpBackColor",
               0xFFFFFF,
               "Background Color",
               "Change Background Color",
               {232, 82}}}) {
        NimbiColorPicker& p = Picker(form, l.name);
        EXPECT_EQ(p.ColorValue(), l.colour) << l.name;
        EXPECT_EQ(p.CPTheme(), 6) << l.name;
        EXPECT_EQ(p.Caption(), l.caption) << l.name;
        EXPECT_EQ(p.Extender().ToolTipText(), l.tooltip) << l.name;
        EXPECT_EQ(form.Control(l.name)->geometry(), QRect(l.at, QSize(21, 20))) << l.name;
    }
    // Qt keeps sibling widgets in stacking order, with later children drawn above earlier ones. A
    // larger index therefore means higher in the stack: the caption picker is over nfBusy, which
    // is over the shadow picker, then the canvas picker, then cmdRedo.
    const QObjectList& children = form.children();
    auto depth = [&](const char* name) { return children.indexOf(form.Control(name)); };
    EXPECT_GT(depth("ncpCaptionColor"), depth("nfBusy"));
    EXPECT_GT(depth("nfBusy"), depth("ncpShadowColor"));
    EXPECT_GT(depth("ncpShadowColor"), depth("ncpBackColor"));
    EXPECT_GT(depth("ncpBackColor"), depth("cmdRedo"));
}

// Real Qt input reaches the document, and each gesture adds exactly one undo snapshot: the bold
// click, the typed size, the new size after Enter, and the alignment sample.
TEST(TextPanelWindow, TheUsersClicksAndKeysReachTheButtonsWithOneSnapshotEach) {
    Form1 form;
    Document& d = form.document();
    const int start = d.Ring().Top();
    // click() toggles the box through Qt as a user click would. It must set bold on slot 0, take
    // one snapshot and mark the project unsaved.
    static_cast<QCheckBox*>(form.Control("chkBold"))->click();
    EXPECT_TRUE(d.WB(0).Font().Bold);
    EXPECT_EQ(d.Ring().Top(), start + 1);
    EXPECT_FALSE(d.State().ProjectSaved);

    auto* sizes = static_cast<QComboBox*>(form.Control("cboFontSize"));
    // With everything selected, the first keystroke replaces the "9" instead of appending to it.
    sizes->lineEdit()->selectAll();
    std::vector<float> seen;
    for (const char* key : {"3", "0", "0"}) {
        // The key code comes from the digit, for example "3" gives Key_3. After each key the size
        // is read: 3, then 30, then 300, which is held to 250.
        Key(sizes->lineEdit(), Qt::Key_0 + (key[0] - '0'), key);
        seen.push_back(d.WB(0).Font().Size);
    }
    EXPECT_EQ(seen, (std::vector<float>{3, 30, 250}));
    EXPECT_EQ(sizes->currentText(), "250");
    // All three keystrokes together add just one snapshot on top of the bold click.
    EXPECT_EQ(d.Ring().Top(), start + 2);
    // Enter ends the gesture and adds nothing to the list.
    Key(sizes->lineEdit(), Qt::Key_Return, "\r");
    // Return ends the gesture, yet the list still has 17 items, so "250" was not inserted.
    EXPECT_EQ(sizes->count(), 17);
    sizes->lineEdit()->selectAll();
    Key(sizes->lineEdit(), Qt::Key_1, "1");
    // The first keystroke after Return starts a new gesture and so takes its own snapshot.
    EXPECT_EQ(d.Ring().Top(), start + 3);

    auto* sample = static_cast<qt::ControlWidget*>(form.Control("cmdAlign(5)"));
    // A click inside sample 5 sets slot 0's alignment to 5 and takes the fourth snapshot.
    Click(sample, QPoint(10, 10));
    EXPECT_EQ(d.WB(0).CaptionAlignment(), 5);
    EXPECT_EQ(d.Ring().Top(), start + 4);
}

// The window is shown and activated so that focus changes on the offscreen platform deliver real
// focus events to the picker.
TEST(TextPanelWindow, APickerThatLosesTheFocusFoldsUp) {
    Form1 form;
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    NimbiColorPicker& picker = Picker(form, "ncpCaptionColor");
    QWidget* widget = form.Control("ncpCaptionColor");
    widget->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    picker.imgDownClick();
    ASSERT_TRUE(picker.Expanded());
    // Expanded, the picker widget grows from 21 by 20 to 352 by 132.
    EXPECT_EQ(widget->size(), QSize(352, 132));
    // Counted after expanding, so this only checks that folding up adds nothing.
    const int start = form.document().Ring().Top();
    // The focus moves to the caption box: the picker folds up with its committed colour.
    form.Control("txtCaption")->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(picker.Expanded());
    EXPECT_EQ(widget->size(), QSize(21, 20));
    // Nothing was picked while open, so the caption colour stays at the committed white.
    EXPECT_EQ(form.document().WB(0).CaptionColor(), 0xFFFFFF);
    EXPECT_EQ(form.document().Ring().Top(), start);
}

// Left alone, the pickers must change nothing even after their hover timers get a chance to run.
TEST(TextPanelWindow, ThePickersReportNothingBeforeTheUserTouchesThem) {
    Form1 form;
    const std::string first = form.document().WB(0).SaveButtonSettings();
    form.show();
    QElapsedTimer waited;
    waited.start();
    // Events are pumped for 300 ms, up to 20 ms per call, so any timers the pickers start have
    // time to fire.
    while (waited.elapsed() < 300)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    for (const char* name : {"ncpCaptionColor", "ncpShadowColor", "ncpBackColor"})
        EXPECT_FALSE(Picker(form, name).HoverTimer().Enabled()) << name;  // it has ticked
    // The button's saved settings are unchanged, the ring holds only its first snapshot, the
    // project is still saved and the canvas is still white.
    EXPECT_EQ(form.document().WB(0).SaveButtonSettings(), first);
    EXPECT_EQ(form.document().Ring().Top(), 1);
    EXPECT_TRUE(form.document().State().ProjectSaved);
    EXPECT_EQ(form.canvas().Picture().BackColor(), 0xFFFFFFu);
}

TEST(TextPanelWindow, NewPutsThePickersAndSwatchesBack) {
    kernel::ScriptedMessageBoxes boxes({kernel::IDNO});  // "save the changes?" No
    Form1 form;
    Picker(form, "ncpBackColor").SetColorValue(0x00FF00);
    Picker(form, "ncpCaptionColor").SetColorValue(0x0000FF);
    Picker(form, "ncpShadowColor").SetColorValue(0x123456);
    form.panels().picShadowColor.SetBackColor(0x123456);
    // Marking the project unsaved means New meets unsaved changes, which the scripted No answers.
    form.document().State().ProjectSaved = false;
    form.document().cmdNew_Click();
    // New restores each picker's first colour and both swatches, undoing the four changes made
    // above.
    EXPECT_EQ(Picker(form, "ncpBackColor").ColorValue(), 0xFFFFFF);
    EXPECT_EQ(Picker(form, "ncpCaptionColor").ColorValue(), 0xFFFFFF);
    EXPECT_EQ(Picker(form, "ncpShadowColor").ColorValue(), 0x808080);
    EXPECT_EQ(form.panels().picCaptionColor.BackColor, 0xFFFFFF);
    EXPECT_EQ(form.panels().picShadowColor.BackColor, 0x808080);
}

// With "All" selected the caption box is read-only. Selecting one button unlocks it without moving
// the focus, so typing goes to that button.
TEST(TextPanelWindow, TheCaptionBoxTakesNoTypingWhileAllIsSelected) {
    Form1 form;
    form.show();
    form.activateWindow();
    QApplication::processEvents();
    // Adds a second button so that WB(1) exists to be clicked.
    form.document().cmdAdd_Click();
    auto* caption = static_cast<QLineEdit*>(form.Control("txtCaption"));
    // A click on empty canvas selects "All", as the assert confirms.
    Click(form.Control("picBack"), QPoint(500, 150));
    ASSERT_TRUE(form.document().State().selection.IsAll());
    caption->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_TRUE(caption->isReadOnly());
    Click(form.Control("WB(1)"), QPoint(20, 20));
    QApplication::processEvents();
    EXPECT_EQ(form.document().State().selection, Selection::Index(1));
    // Selecting the button leaves the focus in the caption box, which is now writable, so the
    // typed "Q" becomes WB(1)'s caption.
    EXPECT_EQ(QApplication::focusWidget(), caption);
    EXPECT_FALSE(caption->isReadOnly());
    EXPECT_TRUE(caption->hasFocus());
    Key(caption, Qt::Key_Q, "Q");
    EXPECT_EQ(form.document().WB(1).Caption(), "Q");
}

// Fills the panel through the Panels calls and document commands directly, with no Qt events, then
// compares two settled crops of the window with stored golden images.
TEST(TextPanelWindow, LooksAsDesignedWithTheTextPanelFilled) {
    Form1 form;
    Document& d = form.document();
    d.cmdAdd_Click();
    d.WB_Click(1);
    Panels& p = form.panels();
    p.txtCaption.SetText("Products");
    p.chkBold.SetValue(1);
    p.chkShadow.SetValue(1);
    d.cmdAlign_Click(3);
    p.chkAutoAlign.SetValue(0);
    p.cboFontSize.SetText("12");
    // The text panel and the canvas above it.
    const QImage shown = zx::test::SettledPicture(form, QRect(0, 100, 300, 380));
    EXPECT_GOLDEN("text_panel_filled", zx::test::ToRgba(shown), zx::test::GoldenOptions{48});

    // The caption colour picker opens over the panels beside it.
    Picker(form, "ncpCaptionColor").imgDownClick();
    // This crop covers the expanded caption picker and the area to its right, which it overlaps.
    const QImage open = zx::test::SettledPicture(form, QRect(230, 300, 370, 150));
    EXPECT_GOLDEN("text_panel_picker_open", zx::test::ToRgba(open), zx::test::GoldenOptions{48});
}

}  // namespace
}  // namespace zx::designer
