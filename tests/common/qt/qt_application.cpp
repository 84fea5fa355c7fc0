// One Qt application for the whole test program, on Qt's offscreen platform: the tests need no
// display and never touch the clipboard of the desktop they run on. Every Qt test program
// compiles this file in.
#include <gtest/gtest.h>

#include <QApplication>
#include <memory>

#include "platform/qt/window_system.h"

namespace {

class QtApplication : public testing::Environment {
  public:
    void SetUp() override {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application_ = std::make_unique<QApplication>(argc_, argv_);
    }
    void TearDown() override {
        zx::qt::UninstallQtWindowSystem();
        application_.reset();
    }

  private:
    // QApplication keeps references to these for its whole life.
    int argc_ = 1;
    char name_[15] = "zentrix_tests";
    char* argv_[2] = {name_, nullptr};
    std::unique_ptr<QApplication> application_;
};

[[maybe_unused]] testing::Environment* const application =
    testing::AddGlobalTestEnvironment(new QtApplication);

}  // namespace
