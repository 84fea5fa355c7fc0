/*
 * Checks that UndoGesture calls its snapshot callback only on a gesture's first Change, and again
 * after End closes the gesture.
 */
#include "designer/undo/undo_gesture.h"

#include <gtest/gtest.h>

namespace zx::designer {
namespace {

TEST(UndoGesture, OneSnapshotPerGestureAndANewOneAfterEnd) {
    int snapshots = 0;
    UndoGesture gesture([&] { ++snapshots; });
    gesture.End();  // nothing open: nothing happens
    for (int step = 0; step < 40; ++step)
        gesture.Change();
    EXPECT_EQ(snapshots, 1);
    EXPECT_TRUE(gesture.Open());
    gesture.End();
    EXPECT_FALSE(gesture.Open());
    // The first Change after End opens a new gesture and takes a snapshot; the second Change adds
    // none.
    gesture.Change();
    gesture.Change();
    EXPECT_EQ(snapshots, 2);
}

}  // namespace
}  // namespace zx::designer
