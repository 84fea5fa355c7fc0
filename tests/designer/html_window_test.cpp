// The HTML window on Qt's offscreen platform: opened by the main window's "HTML" with the
// program's icon, its controls in their places, bound to the project's options, the close glyph
// hiding it, and a click into the code box putting the whole page on the system clipboard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QIcon>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>

#include "button/controls/nimbi_click.h"
#include "common/qt/qt_input.h"
#include "designer/window/form1.h"
#include "designer/window/html_window.h"
#include "platform/qt/clipboard_source.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {
namespace {

using zx::test::Click;

button::NimbiClick& PushOf(QWidget* widget) {
    return *static_cast<button::NimbiClick*>(static_cast<qt::ControlWidget*>(widget)->GetControl());
}

TEST(HtmlWindow, OpensFromTheMainWindowWithTheProjectsOptions) {
    Form1 form;
    form.document().State().htmlOptions.ImgFolder = "pics/";
    form.document().State().htmlOptions.HTMLFName = "menu.html";
    EXPECT_EQ(form.HtmlCodeWindow(), nullptr);
    form.cmdHTML_Click();
    auto* window = static_cast<HtmlWindow*>(form.HtmlCodeWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isWindow());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window->testAttribute(Qt::WA_QuitOnClose));
    EXPECT_EQ(window->size(), QSize(552, 400));
    struct Case {
        const char* name;
        QRect place;
    };
    for (const Case& c :
         {Case{"txtImgFolder", QRect(122, 33, 145, 19)}, Case{"txtCode", QRect(8, 64, 535, 278)},
          Case{"cmdGetCode", QRect(404, 345, 139, 48)}, Case{"cmdExit", QRect(524, 3, 25, 19)}})
        EXPECT_EQ(window->Control(c.name)->geometry(), c.place) << c.name;
    EXPECT_EQ(static_cast<QLineEdit*>(window->Control("txtImgFolder"))->text(), "pics/");
    EXPECT_EQ(static_cast<QLineEdit*>(window->Control("txtHTMLFName"))->text(), "menu.html");
    // Both boxes start ticked: the page is saved and shown.
    EXPECT_TRUE(static_cast<QCheckBox*>(window->Control("chkSaveHTML"))->isChecked());
    EXPECT_TRUE(static_cast<QCheckBox*>(window->Control("chkView"))->isChecked());

    // Typing into a box is the project's option at once.
    auto* name = static_cast<QLineEdit*>(window->Control("txtHTMLFName"));
    name->setText("nav.htm");
    EXPECT_EQ(form.document().State().htmlOptions.HTMLFName, "nav.htm");

    button::NimbiClick& close = PushOf(window->Control("cmdExit"));
    EXPECT_NE(close.ButtonIcon(), nullptr);
    EXPECT_EQ(close.Extender().ToolTipText(), "Close");
    EXPECT_EQ(PushOf(window->Control("cmdGetCode")).Caption(), "Export && Get Code");
    window->model().cmdExit_Click();
    EXPECT_FALSE(window->isVisible());
    // Shown again, the same window with what it held.
    form.cmdHTML_Click();
    EXPECT_EQ(form.HtmlCodeWindow(), window);
    EXPECT_TRUE(window->isVisible());
}

// A window of its own in the task bar and the window switcher: it shows the program's icon there,
// at both sizes, not the window system's default.
TEST(HtmlWindow, ShowsTheProgramIcon) {
    Form1 form;
    form.cmdHTML_Click();
    QWidget* window = form.HtmlCodeWindow();
    ASSERT_NE(window, nullptr);
    const QIcon icon = window->windowIcon();
    ASSERT_FALSE(icon.isNull());
    for (const int size : {16, 32, 48})
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage(),
                  form.windowIcon().pixmap(QSize(size, size)).toImage())
            << size;
}

TEST(HtmlWindow, ClickIntoTheCodeBoxCopiesTheWholePage) {
    const auto previous = qt::InstallQtClipboard();
    Form1 form;
    form.cmdHTML_Click();
    auto* window = static_cast<HtmlWindow*>(form.HtmlCodeWindow());
    window->model().txtCode.SetText("<html>\r\n<body></body></html>");
    auto* code = static_cast<QPlainTextEdit*>(window->Control("txtCode"));
    EXPECT_EQ(code->toPlainText().toStdString(), "<html>\n<body></body></html>");
    QGuiApplication::clipboard()->setText("something else");
    Click(code->viewport(), QPoint(20, 5));
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), window->model().txtCode.Text());
    EXPECT_EQ(code->textCursor().selectedText().size(), code->toPlainText().size());
    shell::SetClipboardSource(previous);
}

}  // namespace
}  // namespace zx::designer
