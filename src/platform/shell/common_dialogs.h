// The platform's common dialogs (choose a file to open, a name to save under, a folder) and its
// shell's "open" verb, as services: the program asks, a handler answers. The Qt side installs
// handlers that show real dialogs and hand paths to the desktop; tests install
// ScriptedShell, which answers from a queue and records every request.
#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/types.h"

namespace zx::shell {

enum class FileDialogKind { Open, Save, Folder };

struct FileDialogRequest {
    FileDialogKind kind = FileDialogKind::Open;
    kernel::HWND owner = 0;
    std::string title;
    // Pairs of a description and its patterns ("*.jpg;*.gif"); the first pair is preselected.
    // Empty for the folder dialog.
    std::vector<std::pair<std::string, std::string>> filters;
    // Where the dialog starts; empty leaves it to the system.
    std::string initialDir;
};

// The chosen path (a file, or a folder without a trailing separator), or an empty text when the
// user cancelled. Without a handler every dialog is cancelled.
std::string ShowFileDialog(const FileDialogRequest& request);

// Hands a file or a web address to the desktop to open in its default program; reports nothing.
// Without a handler nothing happens.
void ShellExecuteOpen(const std::string& path);

using FileDialogHandler = std::function<std::string(const FileDialogRequest&)>;
using ShellOpenHandler = std::function<void(const std::string&)>;
// Each installs a handler (an empty one removes it) and returns the previous one.
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);
ShellOpenHandler SetShellOpenHandler(ShellOpenHandler handler);

// For tests: answers dialogs from a queue (cancel once it is empty) and records every dialog
// request and every path handed to the shell. Installs itself for its lifetime and then puts
// back the handlers that were there before.
class ScriptedShell {
  public:
    ScriptedShell();
    explicit ScriptedShell(std::vector<std::string> answers);
    ~ScriptedShell();
    ScriptedShell(const ScriptedShell&) = delete;
    ScriptedShell& operator=(const ScriptedShell&) = delete;

    // Queues the answer of the next dialog; "" cancels it.
    void answer(std::string path);
    std::vector<FileDialogRequest> dialogs() const;
    std::vector<std::string> opened() const;
    std::size_t unanswered() const;

  private:
    mutable std::mutex mutex_;
    std::deque<std::string> answers_;
    std::vector<FileDialogRequest> dialogs_;
    std::vector<std::string> opened_;
    FileDialogHandler previousDialogs_;
    ShellOpenHandler previousOpen_;
};

}  // namespace zx::shell
