// The windows that wait for the user's answer (message boxes, file dialogs) run a message loop
// of their own while they are open, and from it timers and replies of the network still run.
// What would ask the user something more waits until none is open, so that no second question
// opens over one the user has not answered.
#pragma once

#include <functional>

namespace zx::kernel {

// How many message boxes and file dialogs are open now (their handlers running).
int OpenModalWindows();

// Runs `then` once no message box or file dialog is open: at once when none is, else right
// after the last one closes, before the call that showed it returns.
void WhenNoModalWindowOpen(std::function<void()> then);

// Held by MessageBox and ShowFileDialog while their handler runs.
class ModalWindowScope {
  public:
    ModalWindowScope();
    ~ModalWindowScope();
    ModalWindowScope(const ModalWindowScope&) = delete;
    ModalWindowScope& operator=(const ModalWindowScope&) = delete;
};

}  // namespace zx::kernel
