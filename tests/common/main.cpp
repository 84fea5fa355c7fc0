// The test program's main: GoogleTest, plus a check that every test releases every drawing
// object it made (stock objects aside).
#include <gtest/gtest.h>

#include "platform/gdi/dc.h"

namespace {

class HandleLeakCheck : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { before_ = zx::gdi::LiveObjectCount(); }
    void OnTestEnd(const testing::TestInfo& info) override {
        const std::size_t after = zx::gdi::LiveObjectCount();
        if (after != before_ && !info.result()->Skipped()) {
            ADD_FAILURE() << info.test_suite_name() << "." << info.name() << " leaves "
                          << (long(after) - long(before_)) << " drawing object(s) alive";
        }
    }
    std::size_t before_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new HandleLeakCheck);
    return RUN_ALL_TESTS();
}
