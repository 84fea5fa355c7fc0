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
