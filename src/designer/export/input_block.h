// Keeping the user's input away from every window of the program while a loop that yields to
// the message loop works on the buttons (the export, the preview): between two buttons a click
// could otherwise start a second export, remove a button that is frozen, or open a project.
//
// The document owns an InputGate; the window replaces it with one that really swallows mouse
// and key input (except on the busy banner, whose progress stays live). Headless, the plain gate
// only counts, so tests see whether input was blocked at any moment.
//
// No message box, question or file dialog may open while input is blocked: the gate would
// swallow its keys and clicks as well, and the program would wait for an answer nobody can
// give. What a blocking loop has to say, it says once its block has ended; what reaches the
// program from the message loop meanwhile and may ask something (a drop, a reply from the web
// site) waits through WhenFree: until the block has ended, the handler that held it has returned
// (its own message shown and answered) and no other message box or dialog is open, so that no
// question opens over another. The gate counts every box and dialog asked for while it blocks,
// so the tests see a breach of the rule.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include "platform/host/timer.h"
#include "platform/kernel/message_box.h"
#include "platform/shell/common_dialogs.h"

namespace zx::designer {

class InputGate {
  public:
    InputGate();
    virtual ~InputGate();
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

    // True while at least one ProgramInputBlock on this gate lives.
    bool Blocked() const { return depth_ > 0; }
    // How many times input went from free to blocked.
    int TimesBlocked() const { return timesBlocked_; }
    // How many message boxes and file dialogs were asked for while input was blocked: a fault.
    int AskedWhileBlocked() const { return askedWhileBlocked_; }

    // Runs `step` now when input is free, no message box or file dialog is open and no earlier
    // step waits. Else it waits, and the waiting steps run in the order they came, from the
    // message loop (so after the handler that held a block or showed a box has returned), each
    // once input is free and no box or dialog is open.
    void WhenFree(std::function<void()> step);

  protected:
    // Called when the first block starts and when the last one ends.
    virtual void BlockInput() {}
    virtual void UnblockInput() {}

  private:
    friend class ProgramInputBlock;
    void block();
    void unblock();
    void runKept();

    int depth_ = 0;
    int timesBlocked_ = 0;
    int askedWhileBlocked_ = 0;
    std::deque<std::function<void()>> kept_;
    // Brings the kept steps to the message loop: a one-shot started when they may run.
    host::Timer keptTimer_;
    // Lets a wait for the open boxes outlive the gate harmlessly.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    // The handlers in place when the block started, put back when it ends.
    kernel::MessageBoxHandler boxes_;
    shell::FileDialogHandler dialogs_;
};

// Blocks input through `gate` while it lives; blocks nest, input returns with the last one.
class ProgramInputBlock {
  public:
    explicit ProgramInputBlock(InputGate& gate);
    ~ProgramInputBlock();
    ProgramInputBlock(const ProgramInputBlock&) = delete;
    ProgramInputBlock& operator=(const ProgramInputBlock&) = delete;

  private:
    InputGate& gate_;
};

}  // namespace zx::designer
