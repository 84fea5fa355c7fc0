// The common dialogs and the shell's "open" verb on Qt: Qt's own (non-native) file dialogs,
// which behave alike on every desktop, and QDesktopServices for opening files and addresses.
#pragma once

#include <QFileDialog>
#include <memory>

#include "platform/shell/common_dialogs.h"

namespace zx::qt {

// The dialog for a request, not yet shown: its title, start folder (or the file it names,
// selected), kind and filters, over its owner (the active window when the owner has no widget).
std::unique_ptr<QFileDialog> FileDialog(const shell::FileDialogRequest& request);
// The path a closed dialog answers: the chosen file or folder, or "" when it was cancelled.
std::string FileDialogAnswer(const QFileDialog& dialog, const shell::FileDialogRequest& request);

// Shows each request modally and answers the chosen path, or "" when cancelled. The save dialog
// neither adds an extension nor asks before replacing a file: the program decides both.
std::string QtFileDialog(const shell::FileDialogRequest& request);
// A web address opens as one; anything else as a local file.
void QtShellOpen(const std::string& path);

// Installs both, and Qt's clipboard as the clipboard the program reads and writes, and sets the
// limit of pictures other programs offer (mime_formats.h); the previous handlers are dropped.
void InstallQtShell();

}  // namespace zx::qt
