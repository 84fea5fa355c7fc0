// One undo snapshot per gesture. A colour picker raises a change for every step the pointer
// makes over its palette, and an editable combo box one per keystroke: a snapshot for each
// would push real history out of the ring in a single pass. A gesture (a picker from opening to
// Ok or Contract, a combo box from its first change until it loses focus or Enter is pressed)
// takes its snapshot at its first change only; End closes it, so the next change starts a new
// gesture.
#pragma once

#include <functional>
#include <utility>

namespace zx::designer {

class UndoGesture {
  public:
    explicit UndoGesture(std::function<void()> pushUndo) : pushUndo_(std::move(pushUndo)) {}

    // A change within the gesture: the first one takes the snapshot.
    void Change() {
        if (open_) return;
        open_ = true;
        if (pushUndo_) pushUndo_();
    }
    // The gesture is over (focus lost, Enter, Ok, Contract); harmless when none is open.
    void End() { open_ = false; }
    bool Open() const { return open_; }

  private:
    std::function<void()> pushUndo_;
    bool open_ = false;
};

}  // namespace zx::designer
