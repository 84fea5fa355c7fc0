// Recovery in real processes: the program (the build that answers its message boxes from a
// script in its environment) is killed once its autosave holds an edit; the next start asks to
// recover the autosave project, and with Yes the edit is back.
#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/corpus.h"
#include "program_x11.h"

namespace zx::test {
namespace {

namespace fs = std::filesystem;
// A point inside the second button's place on the canvas (the first spans 6..106 x 4..44).
constexpr int kSecondX = 8 + 150, kSecondY = 108 + 20;

class ProjectRecovery : public ProgramX11 {
  protected:
    ProjectRecovery() : ProgramX11("project_recovery") {}
};

TEST_F(ProjectRecovery, AKilledProgramsEditComesBackAfterYesAtTheNextStart) {
    const fs::path autosave = folder_.dir() / "Temp" / "Tempproject.zxp";
    startAnswering("", "first.log");
    EXPECT_EQ(window().pixelColor(kSecondX, kSecondY), QColor(255, 255, 255));
    // The edit: a second button, added with "+".
    ASSERT_TRUE(clickInWindow(12 + 15, 78 + 13));
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return window().pixelColor(kSecondX, kSecondY) != QColor(255, 255, 255); }, 5000));
    // The autosave's next tick (every 15 s) writes both buttons.
    EXPECT_TRUE(ProcessEventsUntil(
        [&] {
            Settle(200);
            return readText(autosave).find("\r\n 2 \r\n") != std::string::npos;
        },
        40000))
        << "the autosave did not take the edit";
    stop();
    EXPECT_FALSE(fs::exists(folder_.path("first.log"))) << "nothing was asked";

    startAnswering("yes", "second.log");
    ASSERT_TRUE(ProcessEventsUntil([&] { return fs::exists(folder_.path("second.log")); }, 10000));
    EXPECT_EQ(readText(folder_.path("second.log")),
              "Your Last Project Was Not Saved Properly !|Do you want to Open the last UnSaved "
              "Project ?\n");
    EXPECT_TRUE(ProcessEventsUntil(
        [&] { return window().pixelColor(kSecondX, kSecondY) != QColor(255, 255, 255); }, 10000))
        << "the second button did not come back";
}

}  // namespace
}  // namespace zx::test
