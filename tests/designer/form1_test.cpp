// The main window on Qt's offscreen platform: its controls in their places and stacking order,
// the number boxes as real line edits (digits only, no context menu, the event rule through
// Qt's signals), and a click on a web button and on the canvas.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>

#include "button/controls/nimbi_click.h"
#include "common/qt/qt_input.h"
#include "controls/slider/nimbi_scroller_v.h"
#include "designer/window/canvas_widget.h"
#include "designer/window/form1.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {
namespace {

using zx::test::Click;
using zx::test::Key;

TEST(Form1, PlacesItsPanelsAndStacksThePickersAboveThem) {
    Form1 form;
    EXPECT_EQ(form.width(), 790);
    EXPECT_EQ(form.height(), 585);
    EXPECT_TRUE(form.windowFlags() & Qt::FramelessWindowHint);
    struct Case {
        const char* name;
        QRect place;
    };
    for (const Case& c :
         {Case{"picBack", QRect(8, 108, 619, 171)}, Case{"nfPanelTheme", QRect(630, 74, 151, 395)},
          Case{"nfPanelStyle", QRect(488, 282, 139, 187)}, Case{"nfBack", QRect(1, 1, 791, 586)},
          Case{"cmdExit", QRect(760, 3, 29, 23)}, Case{"cmdAbout", QRect(633, 30, 79, 40)},
          Case{"cmdShape(4)", QRect(70, 5, 59, 33)}})
        EXPECT_EQ(form.Control(c.name)->geometry(), c.place) << c.name;
    // Topmost first among the window's own children.
    const QObjectList& children = form.children();
    auto depth = [&](const char* name) { return children.indexOf(form.Control(name)); };
    EXPECT_GT(depth("ncpCaptionColor"), depth("nfBusy"));
    EXPECT_GT(depth("nfBusy"), depth("picBack"));
    EXPECT_GT(depth("picBack"), depth("cmdAbout"));
    EXPECT_GT(depth("ncTopBar"), depth("nfPanelLink"));
    EXPECT_GT(depth("nfPanelText"), depth("nfBack"));
    EXPECT_EQ(form.Control("cmdShape(7)")->toolTip().toStdString(), "");
    auto* sample = static_cast<qt::ControlWidget*>(form.Control("cmdShape(7)"));
    EXPECT_EQ(sample->GetControl()->Extender().ToolTipText(), "Circle");
    EXPECT_EQ(form.Control("picBack")->toolTip(), "Click to Select All");
    // The shift buttons and the scroll arrows are arrows without a caption.
    for (const char* name : {"cmdShiftLeft", "cmdShiftRight", "cmdLeft", "cmdBottom"}) {
        auto* arrow = static_cast<qt::ControlWidget*>(form.Control(name));
        auto& click = *static_cast<button::NimbiClick*>(arrow->GetControl());
        EXPECT_TRUE(click.ArrowShow()) << name;
        EXPECT_EQ(click.Caption(), "") << name;
    }
    auto* shiftLeft = static_cast<qt::ControlWidget*>(form.Control("cmdShiftLeft"));
    EXPECT_EQ(shiftLeft->GetControl()->Extender().ToolTipText(), "Shift Left");
}

TEST(Form1, NumberBoxesTakeDigitsOnlyAndShowNoContextMenu) {
    Form1 form;
    auto* width = static_cast<QLineEdit*>(form.Control("txtWidth"));
    ASSERT_TRUE(width);
    EXPECT_EQ(width->text(), "100");
    EXPECT_EQ(width->maxLength(), 4);
    width->setCursorPosition(3);
    Key(width, Qt::Key_Backspace, "\b");
    Key(width, Qt::Key_A, "a");
    EXPECT_EQ(width->text(), "100");
    Key(width, Qt::Key_5, "5");
    EXPECT_EQ(width->text(), "1000");
    EXPECT_EQ(form.document().WB(0).Extender().Width(), 1000);
    // Delete types nothing and still deletes: the box reads 0 and shows 1 at once.
    width->selectAll();
    Key(width, Qt::Key_Delete, "\x7f");
    EXPECT_EQ(width->text(), "1");
    EXPECT_EQ(form.document().WB(0).Extender().Width(), 1);
    // A program write runs the rule too (the text changed signal).
    width->setText("1500");
    EXPECT_EQ(width->text(), "1000");

    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5),
                           width->mapToGlobal(QPoint(5, 5)));
    EXPECT_TRUE(QApplication::sendEvent(width, &menu));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

TEST(Form1, TheNumberBoxSlidersAreOurOwnSlidersCoupledToTheirBoxes) {
    Form1 form;
    auto* hosted = dynamic_cast<qt::ControlWidget*>(form.Control("nsvGap"));
    ASSERT_TRUE(hosted);
    auto* slider = dynamic_cast<controls::NimbiScrollerV*>(hosted->GetControl());
    ASSERT_TRUE(slider);
    EXPECT_EQ(hosted->geometry(), QRect(332, 78, 15, 25));
    EXPECT_EQ(slider->ValueBottom(), 0);
    EXPECT_EQ(slider->ValueTop(), 1000);
    EXPECT_EQ(slider->Value(), 1);
    EXPECT_EQ(slider->ValueSmallChange(), 1);
    EXPECT_EQ(slider->ValueLargeChange(), 1);

    // The box drives the slider without an edit coming back.
    auto* gap = static_cast<QLineEdit*>(form.Control("txtGap"));
    gap->setText("7");
    EXPECT_EQ(slider->Value(), 7);
    EXPECT_EQ(form.document().State().Gap, 7);

    // Holding the up box steps the slider by one on its timer; the box and the gap follow, and
    // the project is unsaved without a snapshot.
    form.document().State().ProjectSaved = true;
    const int top = form.document().Ring().Top();
    QWidget* upBox = hosted->childAt(7, 2);
    ASSERT_TRUE(upBox);
    ASSERT_NE(upBox, hosted);
    const QPoint at(upBox->width() / 2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), QPointF(upBox->mapToGlobal(at)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(upBox, &press);
    QElapsedTimer waited;
    waited.start();
    while (slider->Value() == 7 && waited.elapsed() < 5000)
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), QPointF(upBox->mapToGlobal(at)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(upBox, &release);
    const int stepped = slider->Value();
    EXPECT_GT(stepped, 7);
    EXPECT_EQ(gap->text().toInt(), stepped);
    EXPECT_EQ(form.document().State().Gap, stepped);
    EXPECT_FALSE(form.document().State().ProjectSaved);
    EXPECT_EQ(form.document().Ring().Top(), top);
}

TEST(Form1, ClickingAButtonSelectsItAndTheCanvasSelectsAll) {
    Form1 form;
    form.document().cmdAdd_Click();
    form.document().cmdAdd_Click();
    form.document().State().ProjectSaved = true;
    QWidget* first = form.Control("WB(0)");
    ASSERT_TRUE(first);
    Click(first, QPoint(50, 20));
    EXPECT_EQ(form.document().State().selection, Selection::Index(0));
    EXPECT_TRUE(form.document().State().ProjectSaved);
    Click(form.Control("picBack"), QPoint(500, 150));
    EXPECT_TRUE(form.document().State().selection.IsAll());
}

}  // namespace
}  // namespace zx::designer

namespace zx::designer {
namespace {

TEST(Form1, TheCanvasShowsTheDottedFrameRoundTheSelection) {
    Form1 form;
    host::PictureBox& canvas = form.canvas().Picture();
    // The hosted button knows its place before the window is ever shown.
    const host::ControlExtender& first = form.document().WB(0).Extender();
    EXPECT_EQ(first.Left(), 6);
    EXPECT_EQ(first.Top(), 4);
    EXPECT_EQ(first.Width(), 100);
    EXPECT_EQ(first.Height(), 40);
    EXPECT_EQ(canvas.ScaleWidth(), 619);
    EXPECT_EQ(canvas.Point(5, 3), 0);
    EXPECT_EQ(canvas.Point(8, 3), 0xFFFFFF);
    const QImage shown = form.canvas().grab().toImage();
    EXPECT_EQ(shown.pixelColor(5, 3), QColor(0, 0, 0));
    EXPECT_EQ(shown.pixelColor(8, 3), QColor(255, 255, 255));
}

}  // namespace
}  // namespace zx::designer
