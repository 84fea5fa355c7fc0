// Message boxes as Qt dialogs: the type's buttons in order with the default, and the answer of
// the button the user clicks or of closing the box.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "platform/qt/message_box_handler.h"

namespace zx::qt {
namespace {

using namespace kernel;

QStringList texts(const QMessageBox& box) {
    QStringList out;
    for (QAbstractButton* b : box.buttons())
        out << b->text().remove('&');
    out.sort();
    return out;
}

TEST(QtMessageBoxes, TheDialogHasTheTypesButtonsAndDefault) {
    const MessageBoxRequest request{0, "Save changes?", "Zentrix",
                                    MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2};
    const auto box = MessageBoxDialog(request);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Save changes?");
    EXPECT_EQ(box->windowTitle(), "Zentrix");
    EXPECT_EQ(box->icon(), QMessageBox::Question);
    EXPECT_EQ(texts(*box), (QStringList{"Cancel", "No", "Yes"}));
    ASSERT_NE(box->defaultButton(), nullptr);
    EXPECT_EQ(box->defaultButton()->text().remove('&'), "No");
    EXPECT_EQ(MessageBoxDialog(MessageBoxRequest{0, "", "", 0xF}), nullptr);

    // Closed without a button: the type's Cancel.
    EXPECT_EQ(MessageBoxAnswer(*box, request), IDCANCEL);
    EXPECT_EQ(MessageBoxAnswer(*MessageBoxDialog({0, "", "", MB_OK}), {0, "", "", MB_OK}), IDOK);
}

// A window manager draws the title in its bar beside its buttons: the box is at least as wide
// as that needs, and a box whose text is wider already keeps the text's width.
TEST(QtMessageBoxes, TheBoxIsAsWideAsItsTitleNeeds) {
    const auto shownWidth = [](const char* text, const char* title) {
        const auto box = MessageBoxDialog({0, text, title, MB_YESNOCANCEL | MB_ICONQUESTION});
        box->show();
        QApplication::processEvents();
        return box->width();
    };
    for (const char* title : {"Save Your Project Before Starting a New One !",
                              "Your Last Project Was Not Saved Properly !"}) {
        const int width = shownWidth("Do you want to Save the Current Project?", title);
        EXPECT_GE(width, TitleBarWidth(title)) << title;
        EXPECT_GT(width, shownWidth("Do you want to Save the Current Project?", "")) << title;
    }
    const char* wide = "A line of text much wider than any title a box of this program has to show";
    EXPECT_EQ(shownWidth(wide, "Export"), shownWidth(wide, ""));
}

TEST(QtMessageBoxes, TheHandlerAnswersWhatTheUserClicked) {
    const MessageBoxHandler previous = InstallQtMessageBoxes();
    // The user presses the default button of the modal box as soon as it shows.
    QTimer::singleShot(0, [] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        auto* dialog = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(dialog, nullptr);
        dialog->defaultButton()->click();
    });
    EXPECT_EQ(MessageBox(0, "Retry?", "Zentrix", MB_RETRYCANCEL), IDRETRY);
    SetMessageBoxHandler(previous);
}

}  // namespace
}  // namespace zx::qt
