// Message boxes as real dialogs: the handler kernel/message_box.h expects, on QMessageBox.
#pragma once

#include <QMessageBox>

#include "platform/kernel/message_box.h"

namespace zx::qt {

// How wide a window must be for a window manager's title bar to show `title` whole: the text in
// the title font Qt reports, and room for the bar's icon and buttons.
int TitleBarWidth(const QString& title);

// The dialog for a request, not yet shown: its text, title, icon, the type's buttons from left
// to right in the platform's order with their answers as button roles' data, and the default
// button; at least as wide as its title needs (TitleBarWidth, within the screen). Null for an
// unknown button set.
std::unique_ptr<QMessageBox> MessageBoxDialog(const kernel::MessageBoxRequest& request,
                                              QWidget* parent = nullptr);
// The answer (IDOK, IDYES, ...) a clicked button of such a dialog stands for; the type's
// cancelling answer when the dialog was closed otherwise (IDCANCEL where the type has it, else
// IDNO or IDOK as the platform answers a closed box).
int MessageBoxAnswer(const QMessageBox& dialog, const kernel::MessageBoxRequest& request);
// The button of such a dialog that gives `answer`, or null when it has none.
QAbstractButton* MessageBoxButton(const QMessageBox& dialog, int answer);

// Shows each request modally and answers what the user chose.
kernel::MessageBoxHandler QtMessageBoxHandler();
// Installs it and returns the handler it replaces.
kernel::MessageBoxHandler InstallQtMessageBoxes();

}  // namespace zx::qt
