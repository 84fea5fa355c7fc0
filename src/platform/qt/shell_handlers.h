// The common dialogs and the shell's "open" verb on Qt: Qt's own (non-native) file dialogs,
// which behave alike on every desktop, and QDesktopServices for opening files and addresses.
#pragma once

#include "platform/shell/common_dialogs.h"

namespace zx::qt {

// Shows each request modally over its owner (the active window when the owner has no widget)
// and answers the chosen path, or "" when cancelled. The save dialog neither adds an extension
// nor asks before replacing a file: the program decides both.
std::string QtFileDialog(const shell::FileDialogRequest& request);
// A web address opens as one; anything else as a local file.
void QtShellOpen(const std::string& path);

// Installs both, and Qt's clipboard as the clipboard the program reads and writes; the previous
// handlers are dropped.
void InstallQtShell();

}  // namespace zx::qt
