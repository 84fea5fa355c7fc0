// Every label of the program's windows shows its whole text at the window's size: the text in
// the label's font fits the label's width and height, and the text beside a check box fits the
// room the box leaves it. The windows: the main window with its panels and busy banner, the HTML
// window, the About window with its feedback form, and the help window (whose page buttons are
// pictures; the splash is one picture too).
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>
#include <QStyleOptionButton>

#include "designer/about/frm_about.h"
#include "designer/window/form1.h"
#include "designer/window/help_window.h"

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
    EXPECT_GT(ExpectWholeTexts(*html, "HTML window"), 0);
    EXPECT_GT(ExpectWholeTexts(about, "About window"), 0);
    ExpectWholeTexts(help, "help window");
}

}  // namespace
}  // namespace zx::designer
