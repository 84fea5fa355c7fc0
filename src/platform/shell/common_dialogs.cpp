/*
 * Keeps one process-wide file-dialog handler and one shell-open handler, both guarded by a single
 * mutex. ShowFileDialog and ShellExecuteOpen copy the current handler under the lock and call the
 * copy after releasing it, so a handler may itself call the setters without deadlocking. The
 * setters swap in a new handler and hand back the old one. ScriptedShell keeps the old ones and
 * puts them back when destroyed, so nested instances unwind like a stack when destroyed in reverse
 * order of construction.
 */
#include "platform/shell/common_dialogs.h"

#include "platform/kernel/modal_windows.h"

namespace zx::shell {

namespace {

// Function-local statics are built on first use, so the setters work even when called during
// another file's static initialisation.
std::mutex& HandlerMutex() {
    static std::mutex mutex;
    return mutex;
}
FileDialogHandler& DialogHandler() {
    static FileDialogHandler handler;
    return handler;
}
ShellOpenHandler& OpenHandler() {
    static ShellOpenHandler handler;
    return handler;
}

}  // namespace

std::string ShowFileDialog(const FileDialogRequest& request) {
    FileDialogHandler handler;
    {
        std::lock_guard lock(HandlerMutex());
        // A copy, so the handler runs outside HandlerMutex and may replace the installed handler
        // meanwhile.
        handler = DialogHandler();
    }
    if (!handler) return std::string();
    // The scope stays alive until the handler has returned its answer.
    const kernel::ModalWindowScope open;
    return handler(request);
}

void ShellExecuteOpen(const std::string& path) {
    ShellOpenHandler handler;
    {
        std::lock_guard lock(HandlerMutex());
        handler = OpenHandler();
    }
    if (handler) handler(path);
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    std::lock_guard lock(HandlerMutex());
    return std::exchange(DialogHandler(), std::move(handler));
}

ShellOpenHandler SetShellOpenHandler(ShellOpenHandler handler) {
    std::lock_guard lock(HandlerMutex());
    return std::exchange(OpenHandler(), std::move(handler));
}

ScriptedShell::ScriptedShell() : ScriptedShell(std::vector<std::string>{}) {}

ScriptedShell::ScriptedShell(std::vector<std::string> answers)
    : answers_(answers.begin(), answers.end()) {
    // The lambda captures this, so the object must stay alive while installed; the destructor
    // removes it, and copying is deleted so no copy holds a captured pointer.
    previousDialogs_ = SetFileDialogHandler([this](const FileDialogRequest& request) {
        std::lock_guard lock(mutex_);
        dialogs_.push_back(request);
        // An empty queue cancels the dialog, but the request is still recorded above.
        if (answers_.empty()) return std::string();
        std::string path = std::move(answers_.front());
        answers_.pop_front();
        return path;
    });
    previousOpen_ = SetShellOpenHandler([this](const std::string& path) {
        std::lock_guard lock(mutex_);
        opened_.push_back(path);
    });
}

ScriptedShell::~ScriptedShell() {
    SetFileDialogHandler(std::move(previousDialogs_));
    SetShellOpenHandler(std::move(previousOpen_));
}

void ScriptedShell::answer(std::string path) {
    std::lock_guard lock(mutex_);
    answers_.push_back(std::move(path));
}

// Returns a copy, so the caller reads it without holding mutex_ while handlers keep recording.
std::vector<FileDialogRequest> ScriptedShell::dialogs() const {
    std::lock_guard lock(mutex_);
    return dialogs_;
}

std::vector<std::string> ScriptedShell::opened() const {
    std::lock_guard lock(mutex_);
    return opened_;
}

std::size_t ScriptedShell::unanswered() const {
    std::lock_guard lock(mutex_);
    return answers_.size();
}

}  // namespace zx::shell
