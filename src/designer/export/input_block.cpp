#include "designer/export/input_block.h"

#include <utility>

namespace zx::designer {

InputGate::~InputGate() {
    // A gate that goes while blocked puts the handlers back all the same.
    if (depth_ > 0) {
        kernel::SetMessageBoxHandler(std::move(boxes_));
        shell::SetFileDialogHandler(std::move(dialogs_));
    }
}

void InputGate::WhenFree(std::function<void()> step) {
    if (!step) return;
    if (Blocked())
        kept_.push_back(std::move(step));
    else
        step();
}

void InputGate::RunKept(std::vector<std::function<void()>> steps) {
    for (std::function<void()>& step : steps)
        WhenFree(std::move(step));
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
    if (!kept_.empty()) RunKept(std::exchange(kept_, {}));
}

ProgramInputBlock::ProgramInputBlock(InputGate& gate) : gate_(gate) {
    if (gate_.depth_++ == 0) gate_.block();
}

ProgramInputBlock::~ProgramInputBlock() {
    if (--gate_.depth_ == 0) gate_.unblock();
}

}  // namespace zx::designer
