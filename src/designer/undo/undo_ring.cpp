#include "designer/undo/undo_ring.h"

#include <utility>

namespace zx::designer {

void UndoRing::write(UndoSnapshot snapshot) {
    lastStepWasUndo_ = false;
    if (top_ > kSlots - 1) top_ = 0;
    snapshot.Valid = true;
    slots_[std::size_t(top_)] = std::move(snapshot);
    ++top_;
}

void UndoRing::endRedoChain(int shown) {
    if (!redoEnd_) return;
    // The slots after the state shown, up to the chain's newest, no longer follow it.
    const int length = (*redoEnd_ - shown + kSlots) % kSlots;
    for (int step = 1; step <= length; ++step)
        slots_[std::size_t((shown + step) % kSlots)].Valid = false;
    redoEnd_.reset();
}

void UndoRing::Push(UndoSnapshot snapshot) {
    // An edit made after Undos (also after some of them were redone) starts a new history.
    write(std::move(snapshot));
    endRedoChain(top_ - 1);
}

void UndoRing::Edited() {
    lastStepWasUndo_ = false;
    // Between steps Top is the slot of the state shown (the one the last step restored).
    endRedoChain(top_);
}

std::optional<UndoSnapshot> UndoRing::Step(bool isUndo,
                                           const std::function<UndoSnapshot()>& takeSnapshot) {
    const int saved = top_;
    if (isUndo) {
        if (!lastStepWasUndo_) {
            const bool chainOpen = redoEnd_.has_value();
            write(takeSnapshot());
            if (!chainOpen) redoEnd_ = top_ - 1;
            --top_;
        }
        --top_;
        lastStepWasUndo_ = true;
    } else {
        top_ = saved + 1;
        lastStepWasUndo_ = false;
    }
    if (top_ > kSlots - 1) top_ = 0;
    if (top_ < 0) top_ = kSlots - 1;
    if (!slots_[std::size_t(top_)].Valid) {
        top_ = saved;
        return std::nullopt;
    }
    return slots_[std::size_t(top_)];
}

void UndoRing::Clear(int first, int last) {
    top_ = first;
    for (int i = first; i <= last; ++i)
        if (i >= 0 && i < kSlots) slots_[std::size_t(i)].Valid = false;
    redoEnd_.reset();
}

}  // namespace zx::designer
