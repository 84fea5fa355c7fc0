// Keeping the user's input away from every window of the program while a loop that yields to
// the message loop works on the buttons (the export, the preview): between two buttons a click
// could otherwise start a second export, remove a button that is frozen, or open a project.
//
// The document owns an InputGate; the window replaces it with one that really swallows mouse
// and key input (except on the busy banner, whose progress stays live). Headless, the plain gate
// only counts, so tests see whether input was blocked at any moment.
#pragma once

namespace zx::designer {

class InputGate {
  public:
    InputGate() = default;
    virtual ~InputGate() = default;
    InputGate(const InputGate&) = delete;
    InputGate& operator=(const InputGate&) = delete;

    // True while at least one ProgramInputBlock on this gate lives.
    bool Blocked() const { return depth_ > 0; }
    // How many times input went from free to blocked.
    int TimesBlocked() const { return timesBlocked_; }

  protected:
    // Called when the first block starts and when the last one ends.
    virtual void BlockInput() {}
    virtual void UnblockInput() {}

  private:
    friend class ProgramInputBlock;
    int depth_ = 0;
    int timesBlocked_ = 0;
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
