#include "scripted_shell.h"

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include <QDir>

#include "platform/qt/shell_handlers.h"
#include "platform/shell/common_dialogs.h"
#include "scripted_dialog.h"

namespace zx::test {

namespace {

void Log(const char* path, const std::string& line) {
    if (FILE* file = std::fopen(path, "a")) {
        std::fprintf(file, "%s\n", line.c_str());
        std::fclose(file);
    }
}

const char* KindName(shell::FileDialogKind kind) {
    switch (kind) {
        case shell::FileDialogKind::Open:
            return "Open";
        case shell::FileDialogKind::Save:
            return "Save";
        case shell::FileDialogKind::Folder:
            return "Folder";
    }
    return "?";
}

}  // namespace

void InstallShellScript() {
    const char* log = std::getenv("ZX_SHELL_LOG");
    const char* script = std::getenv("ZX_FILE_DIALOG_ANSWERS");
    if ((!log || !*log) && !script) return;
    const std::string logPath = log ? log : "";
    auto answers = std::make_shared<std::deque<std::string>>();
    if (script) {
        std::string line;
        for (const char* c = script;; ++c) {
            if (*c == '\n' || *c == '\0') {
                if (*c == '\n' || !line.empty()) answers->push_back(line);
                line.clear();
                if (*c == '\0') break;
            } else {
                line += *c;
            }
        }
    }
    // Nothing is opened: a browser on the tests' X server would outlive the test.
    shell::SetShellOpenHandler([logPath](const std::string& path) {
        if (!logPath.empty()) Log(logPath.c_str(), "open|" + path);
    });
    // The real dialog shows, so the window manager moves the activation as it does for a
    // person; the script answers it, since nobody is there to click.
    shell::SetFileDialogHandler([logPath, answers](const shell::FileDialogRequest& request) {
        const std::unique_ptr<QFileDialog> dialog = qt::FileDialog(request);
        if (!logPath.empty())
            Log(logPath.c_str(),
                std::string("dialog|") + KindName(request.kind) + "|" + request.title + "|" +
                    QDir::toNativeSeparators(dialog->directory().path()).toStdString());
        std::string answer;
        if (!answers->empty()) {
            answer = answers->front();
            answers->pop_front();
        }
        // The answer as given: a folder the test names need not exist yet, which the dialog's
        // own accept would refuse.
        ExecAnswering(*dialog, [&] {
            if (answer.empty())
                dialog->reject();
            else
                dialog->QDialog::accept();
        });
        return answer;
    });
}

}  // namespace zx::test
