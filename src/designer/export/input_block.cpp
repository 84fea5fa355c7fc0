#include "designer/export/input_block.h"

#include <utility>

#include "platform/kernel/modal_windows.h"

namespace zx::designer {

InputGate::InputGate()
    : keptTimer_([this] {
          keptTimer_.SetEnabled(false);
          runKept();
      }) {
    keptTimer_.SetInterval(1);
}

InputGate::~InputGate() {
    // A gate that goes while blocked puts the handlers back all the same.
    if (depth_ > 0) {
        kernel::SetMessageBoxHandler(std::move(boxes_));
        shell::SetFileDialogHandler(std::move(dialogs_));
    }
}

void InputGate::WhenFree(std::function<void()> step) {
    if (!step) return;
    if (!Blocked() && kernel::OpenModalWindows() == 0 && kept_.empty()) {
        step();
        return;
    }
    kept_.push_back(std::move(step));
    // Blocked, the end of the block starts the timer.
    if (!Blocked()) keptTimer_.SetEnabled(true);
}

void InputGate::runKept() {
    while (!kept_.empty()) {
        // A block begun since keeps them until it ends.
        if (Blocked()) return;
        if (kernel::OpenModalWindows() > 0) {
            // Once the box closes, again from the message loop: after the handler that showed
            // it has returned.
            kernel::WhenNoModalWindowOpen([this, alive = std::weak_ptr<int>(alive_)] {
                if (alive.lock()) keptTimer_.SetEnabled(true);
            });
            return;
        }
        std::function<void()> step = std::move(kept_.front());
        kept_.pop_front();
        step();
    }
}

void InputGate::block() {
    ++timesBlocked_;
    // Every box and dialog asked for from here on is counted, then shown as it would be.
    boxes_ = kernel::SetMessageBoxHandler([this](const kernel::MessageBoxRequest& request) {
        ++askedWhileBlocked_;
        return boxes_ ? boxes_(request) : kernel::DefaultMessageBoxAnswer(request.type);
    });
    dialogs_ = shell::SetFileDialogHandler([this](const shell::FileDialogRequest& request) {
        ++askedWhileBlocked_;
        return dialogs_ ? dialogs_(request) : std::string();
    });
    BlockInput();
}

void InputGate::unblock() {
    kernel::SetMessageBoxHandler(std::move(boxes_));
    shell::SetFileDialogHandler(std::move(dialogs_));
    boxes_ = nullptr;
    dialogs_ = nullptr;
    UnblockInput();
    if (!kept_.empty()) keptTimer_.SetEnabled(true);
}

ProgramInputBlock::ProgramInputBlock(InputGate& gate) : gate_(gate) {
    if (gate_.depth_++ == 0) gate_.block();
}

ProgramInputBlock::~ProgramInputBlock() {
    if (--gate_.depth_ == 0) gate_.unblock();
}

}  // namespace zx::designer
