#include "platform/kernel/modal_windows.h"

#include <utility>
#include <vector>

namespace zx::kernel {

namespace {

// Only the user-interface thread shows boxes and dialogs.
struct ModalState {
    int open = 0;
    std::vector<std::function<void()>> waiting;
};

ModalState& State() {
    static ModalState* state = new ModalState;
    return *state;
}

}  // namespace

int OpenModalWindows() {
    return State().open;
}

void WhenNoModalWindowOpen(std::function<void()> then) {
    if (!then) return;
    if (State().open == 0)
        then();
    else
        State().waiting.push_back(std::move(then));
}

ModalWindowScope::ModalWindowScope() {
    ++State().open;
}

ModalWindowScope::~ModalWindowScope() {
    if (--State().open > 0) return;
    // A step run here may show a box of its own; what it leaves waiting waits for that one.
    for (std::function<void()>& then : std::exchange(State().waiting, {}))
        WhenNoModalWindowOpen(std::move(then));
}

}  // namespace zx::kernel
