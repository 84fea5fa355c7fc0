// The test program's main: GoogleTest, plus a check that every test releases every drawing
// object and global memory block it made (stock objects aside).
#include <gtest/gtest.h>

#include "platform/gdi/dc.h"
#include "platform/host/windows.h"
#include "platform/kernel/global_memory.h"

namespace {

// Counts live drawing objects, memory blocks and windows when each test starts and compares them
// when it ends.
class HandleLeakCheck : public testing::EmptyTestEventListener {
    // One listener serves every test, so each start overwrites the counts taken for the previous
    // test.
    void OnTestStart(const testing::TestInfo&) override {
        objectsBefore_ = zx::gdi::LiveObjectCount();
        blocksBefore_ = zx::kernel::LiveGlobalBlocks();
        windowsBefore_ = zx::host::LiveWindowCount();
    }
    void OnTestEnd(const testing::TestInfo& info) override {
        // A skipped test is not checked, so whatever it made before skipping goes unreported.
        if (info.result()->Skipped()) return;
        const std::size_t objects = zx::gdi::LiveObjectCount();
        // The difference is taken as long so that a test releasing more than it made shows a
        // negative count. For example, 5 before and 3 after reports -2 instead of a wrapped
        // unsigned number.
        if (objects != objectsBefore_)
            ADD_FAILURE() << info.test_suite_name() << "." << info.name() << " leaves "
                          << (long(objects) - long(objectsBefore_)) << " drawing object(s) alive";
        const std::size_t blocks = zx::kernel::LiveGlobalBlocks();
        if (blocks != blocksBefore_)
            ADD_FAILURE() << info.test_suite_name() << "." << info.name() << " leaves "
                          << (long(blocks) - long(blocksBefore_)) << " memory block(s) alive";
        const std::size_t windows = zx::host::LiveWindowCount();
        if (windows != windowsBefore_)
            ADD_FAILURE() << info.test_suite_name() << "." << info.name() << " leaves "
                          << (long(windows) - long(windowsBefore_)) << " window(s) alive";
    }
    std::size_t objectsBefore_ = 0;
    std::size_t blocksBefore_ = 0;
    std::size_t windowsBefore_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // The listener is appended after InitGoogleTest has parsed the flags. GoogleTest's listener
    // list takes ownership of the object.
    testing::UnitTest::GetInstance()->listeners().Append(new HandleLeakCheck);
    return RUN_ALL_TESTS();
}
