// For the program built for the X tests: a dialog shown as a person sees it, a real modal
// window that the window manager activates and that gives the activation back when it closes,
// and answered by the script instead of a person.
#pragma once

#include <functional>

class QDialog;

namespace zx::test {

// Runs `dialog` modally and calls `answer` once the dialog is the active window (or after a
// few seconds, should no window manager ever activate it); returns once the dialog has closed.
void ExecAnswering(QDialog& dialog, const std::function<void()>& answer);

}  // namespace zx::test
