// The undo ring: 101 whole-project snapshots. An edit stores the project as it was before the
// edit (Push); Undo and Redo step backwards and forwards through the ring and hand back the
// snapshot to restore (Step); New and Open empty it (Clear).
//
// The ring keeps the redo chain honest: after some Undos, the slots that Redo can step into
// hold states newer than the one shown. An edit made then (also after redoing part of the way)
// starts a new history, so its snapshot ends that chain: every slot of it becomes invalid and Redo
// finds nothing, instead of restoring a state that no longer follows the edit and losing the edit's
// result. The snapshot the first Undo of a run stores, and a snapshot that wraps round a full ring,
// are stored as usual.
//
// An edit that takes no snapshot of its own (typing into a text box, a slider) changes the state
// shown all the same: the state a step restored is no longer the current one, so the next Undo
// stores it first, and the redo chain ends there as it does for any other edit.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "designer/state/main_window_state.h"

namespace zx::designer {

struct UndoSnapshot {
    bool Valid = false;
    std::int16_t Count = 0;
    std::string Selection;
    std::int16_t Gap = 0;
    std::string Layout;
    std::int16_t Transparent = 0;
    std::int16_t Normal = 0;
    std::int16_t Over = 0;
    std::int16_t Down = 0;
    std::string ExportFolder;
    std::string ExportFormat;
    std::array<std::string, kMaxButtons> Settings;
    bool operator==(const UndoSnapshot&) const = default;
};

class UndoRing {
  public:
    static constexpr int kSlots = 101;

    // PushUndo's ring step: writes `snapshot` (made valid) into slot Top and advances Top,
    // wrapping from 101 to 0 before the write; clears LastStepWasUndo.
    void Push(UndoSnapshot snapshot);
    // StepUndo's ring steps. `takeSnapshot` is PushUndo's capture: the first Undo of a run
    // stores the current project through it (marking it unsaved is the caller's part). Returns
    // the snapshot to restore, or nullopt when the slot stepped to is invalid (Top then goes
    // back to where it was).
    std::optional<UndoSnapshot> Step(bool isUndo,
                                     const std::function<UndoSnapshot()>& takeSnapshot);
    // The project changed without a snapshot: the next Undo stores it first, and the states
    // Redo could step into after the one shown no longer follow it.
    void Edited();
    // Top := first, and slots first..last become invalid.
    void Clear(int first, int last);

    int Top() const { return top_; }
    bool LastStepWasUndo() const { return lastStepWasUndo_; }
    const UndoSnapshot& Slot(int index) const { return slots_.at(std::size_t(index)); }

  private:
    void write(UndoSnapshot snapshot);
    // Invalidates the redo chain's slots after `shown` and ends the chain.
    void endRedoChain(int shown);

    std::array<UndoSnapshot, kSlots> slots_;
    int top_ = 0;
    bool lastStepWasUndo_ = false;
    // The slot holding the newest state Redo can reach, while a run of Undos has left one.
    std::optional<int> redoEnd_;
};

}  // namespace zx::designer
