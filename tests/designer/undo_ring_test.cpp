// The undo ring on its own: a project reduced to one number, so that each case reads as the
// states the user sees after each step.
#include <gtest/gtest.h>

#include <optional>

#include "designer/undo/undo_ring.h"

namespace zx::designer {
namespace {

class Ring {
  public:
    // Start-up: the first snapshot into slot 0.
    Ring() { ring.Push(snapshot()); }

    // An edit: the snapshot of the project before it, then the new state.
    void Edit(int next) {
        ring.Push(snapshot());
        state = next;
    }
    // Undo or Redo; the state shown afterwards, or nullopt when nothing was restored.
    std::optional<int> Step(bool undo) {
        const auto restored = ring.Step(undo, [this] { return snapshot(); });
        if (!restored) return std::nullopt;
        state = restored->Count;
        return state;
    }
    // An edit that takes no snapshot (typing into a box).
    void Type(int next) {
        state = next;
        ring.Edited();
    }
    std::optional<int> Undo() { return Step(true); }
    std::optional<int> Redo() { return Step(false); }

    UndoRing ring;
    int state = 0;

  private:
    UndoSnapshot snapshot() const {
        UndoSnapshot s;
        s.Count = std::int16_t(state);
        return s;
    }
};

TEST(UndoRing, RightAfterStartUpUndoRestoresTheSameStateAndRedoComesBack) {
    Ring r;
    EXPECT_EQ(r.Undo(), 0);  // stores the current state in slot 1, restores slot 0
    EXPECT_EQ(r.ring.Top(), 0);
    EXPECT_TRUE(r.ring.Slot(1).Valid);
    EXPECT_EQ(r.Undo(), std::nullopt);  // slot 100 was never written
    EXPECT_EQ(r.ring.Top(), 0);
    EXPECT_EQ(r.Redo(), 0);  // slot 1
    EXPECT_EQ(r.ring.Top(), 1);
}

TEST(UndoRing, UndoAndRedoWalkBackAndForthThroughTwoEdits) {
    Ring r;
    r.Edit(1);  // bold
    r.Edit(2);  // bold and italic
    EXPECT_EQ(r.Undo(), 1);
    EXPECT_EQ(r.Undo(), 0);
    EXPECT_EQ(r.Undo(), 0);  // the start-up snapshot
    EXPECT_EQ(r.Undo(), std::nullopt);
    EXPECT_EQ(r.state, 0);
    EXPECT_EQ(r.Redo(), 0);
    EXPECT_EQ(r.Redo(), 1);
    EXPECT_EQ(r.Redo(), 2);
    EXPECT_EQ(r.Redo(), std::nullopt);
    EXPECT_EQ(r.state, 2);
}

TEST(UndoRing, AfterClearingTheFirstEditCanBeUndone) {
    Ring r;
    r.Edit(5);
    r.ring.Clear(0, 100);  // New or Open
    EXPECT_EQ(r.ring.Top(), 0);
    r.Edit(6);
    EXPECT_EQ(r.Undo(), 5);
    EXPECT_EQ(r.Undo(), std::nullopt);
}

TEST(UndoRing, AnEditAfterAnUndoCanBeUndoneAndRedone) {
    Ring r;
    r.Edit(1);
    r.Edit(2);
    EXPECT_EQ(r.Undo(), 1);
    r.Edit(3);
    EXPECT_EQ(r.Undo(), 1);  // the state before the new edit
    EXPECT_EQ(r.Redo(), 3);  // the new edit's result
    EXPECT_EQ(r.Redo(), std::nullopt);
}

TEST(UndoRing, AnEditAfterUndosEndsTheRedoChain) {
    Ring r;
    r.Edit(1);
    r.Edit(2);
    r.Edit(3);
    EXPECT_EQ(r.Undo(), 2);
    EXPECT_EQ(r.Undo(), 1);
    r.Edit(7);
    // The states 2 and 3 no longer follow the edit: Redo keeps it.
    EXPECT_EQ(r.Redo(), std::nullopt);
    EXPECT_EQ(r.state, 7);
    // Undo still reaches everything before it.
    EXPECT_EQ(r.Undo(), 1);
    EXPECT_EQ(r.Undo(), 0);
    EXPECT_EQ(r.Redo(), 1);
    EXPECT_EQ(r.Redo(), 7);
}

TEST(UndoRing, AnEditAfterRedoingPartOfTheWayAlsoEndsTheChain) {
    Ring r;
    r.Edit(1);
    r.Edit(2);
    r.Edit(3);
    EXPECT_EQ(r.Undo(), 2);
    EXPECT_EQ(r.Undo(), 1);
    EXPECT_EQ(r.Redo(), 2);
    r.Edit(8);
    EXPECT_EQ(r.Redo(), std::nullopt);
    EXPECT_EQ(r.state, 8);
    EXPECT_EQ(r.Undo(), 2);
    EXPECT_EQ(r.Redo(), 8);
}

TEST(UndoRing, TypingAfterAnUndoIsStoredByTheNextUndoAndEndsTheRedoChain) {
    Ring r;
    r.Edit(1);
    r.Edit(2);
    EXPECT_EQ(r.Undo(), 1);
    r.Type(5);
    EXPECT_FALSE(r.ring.LastStepWasUndo());
    EXPECT_EQ(r.Redo(), std::nullopt);  // 2 no longer follows the typing
    EXPECT_EQ(r.state, 5);
    EXPECT_EQ(r.Undo(), 0);
    EXPECT_EQ(r.Redo(), 5);
    EXPECT_EQ(r.Redo(), std::nullopt);
    // Typing after a Redo is kept the same way.
    r.Type(6);
    EXPECT_EQ(r.Undo(), 0);
    EXPECT_EQ(r.Redo(), 6);
}

TEST(UndoRing, AFullRingKeepsTheLast101SnapshotsAndUndoGoesRound) {
    Ring r;
    for (int edit = 1; edit <= 150; ++edit)
        r.Edit(edit);
    EXPECT_EQ(r.ring.Top(), 50);
    EXPECT_EQ(r.Undo(), 149);  // slot 49; the current state went to slot 50
    for (int undo = 2; undo <= 100; ++undo)
        r.Undo();
    EXPECT_EQ(r.state, 50);    // slot 51: the state before edit 51
    EXPECT_EQ(r.Undo(), 150);  // slot 50: the newest state
    EXPECT_EQ(r.Undo(), 149);  // and round again
}

TEST(UndoRing, ClearingInvalidatesTheRangeAndSetsTheTop) {
    Ring r;
    for (int edit = 1; edit <= 5; ++edit)
        r.Edit(edit);
    r.ring.Clear(2, 3);
    EXPECT_EQ(r.ring.Top(), 2);
    EXPECT_TRUE(r.ring.Slot(1).Valid);
    EXPECT_FALSE(r.ring.Slot(2).Valid);
    EXPECT_FALSE(r.ring.Slot(3).Valid);
    EXPECT_TRUE(r.ring.Slot(4).Valid);
}

}  // namespace
}  // namespace zx::designer
