// Every label of the program's windows shows its whole text at the window's size: the text in
// the label's font fits the label's width and height, the text beside a check box fits the room
// the box leaves it, and so do the captions the colour pickers draw. The windows: the main window
// with its panels and busy banner, the HTML window, the About window with its feedback form, and
// the help window (whose page buttons are pictures; the splash is one picture too).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include "controls/color_picker/nimbi_color_picker.h"
#include "designer/about/frm_about.h"
#include "designer/window/form1.h"
#include "designer/window/help_window.h"
#include "platform/host/label.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {
namespace {

// Checks the texts of `window`'s labels and check boxes; returns how many there were.
int ExpectWholeTexts(const QWidget& window, const char* windowName) {
    int texts = 0;
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        if (label->text().isEmpty()) continue;  // a picture
        ++texts;
        const QFontMetrics metrics(label->font());
        const QRect room = label->contentsRect();
        EXPECT_LE(metrics.horizontalAdvance(label->text()), room.width())
            << windowName << ": \"" << label->text().toStdString() << "\" is cut";
        EXPECT_LE(metrics.height(), room.height())
            << windowName << ": \"" << label->text().toStdString() << "\" is cut below";
    }
    for (const QCheckBox* box : window.findChildren<QCheckBox*>()) {
        if (box->text().isEmpty()) continue;
        ++texts;
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        const QRect room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()), room.width())
            << windowName << ": check box \"" << box->text().toStdString() << "\" is cut";
    }
    return texts;
}

// The captions the colour pickers draw themselves (Red, Green, Blue, Old, Current, Selected):
// each in its font, measured as a label that sizes itself to its text, fits its place.
int ExpectWholePickerCaptions(const QWidget& window, const char* windowName) {
    int texts = 0;
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        // Hosted controls are widgets of a class Qt's meta-objects do not know.
        const auto* widget = dynamic_cast<const qt::ControlWidget*>(child);
        if (!widget) continue;
        const auto* picker = dynamic_cast<const controls::NimbiColorPicker*>(widget->GetControl());
        if (!picker) continue;
        for (int i = 0; i < controls::NimbiColorPicker::kLabelCount; ++i) {
            const host::Label& label = picker->CaptionLabel(i);
            host::Label measure;
            measure.SetFont(label.Font());
            measure.SetAutoSize(true);
            measure.SetCaption(label.Caption());
            ++texts;
            EXPECT_GT(measure.Width(), 0) << label.Caption();
            EXPECT_LE(measure.Width(), label.Width())
                << windowName << ": picker caption \"" << label.Caption() << "\" is cut";
            EXPECT_LE(measure.Height(), label.Height())
                << windowName << ": picker caption \"" << label.Caption() << "\" is cut below";
        }
    }
    return texts;
}

TEST(Labels, EveryLabelOfEveryWindowShowsItsWholeText) {
    Form1 form;
    form.show();
    form.cmdHTML_Click();
    QWidget* html = form.HtmlCodeWindow();
    ASSERT_NE(html, nullptr);
    FrmAbout about;
    about.show();
    about.cmdFeedback_Click();
    HelpWindow help;
    help.show();
    QApplication::processEvents();
    EXPECT_GT(ExpectWholeTexts(form, "main window"), 0);
    EXPECT_EQ(ExpectWholePickerCaptions(form, "main window"),
              3 * controls::NimbiColorPicker::kLabelCount);
    EXPECT_GT(ExpectWholeTexts(*html, "HTML window"), 0);
    EXPECT_GT(ExpectWholeTexts(about, "About window"), 0);
    ExpectWholeTexts(help, "help window");
}

}  // namespace
}  // namespace zx::designer
