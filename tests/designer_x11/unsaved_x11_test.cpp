// An edit in a box that takes no undo snapshot, in the real program under its window manager:
// the caption typed into its box, then the title bar's close button, which asks before the
// program ends; or the window manager's close (Alt+F4), which asks nothing, and the next start
// offers the edit back. The build that answers its message boxes from a script in its
// environment logs what it asked.
#include <QImage>
#include <QRect>
#include <filesystem>
#include <string>

#include "common/corpus.h"
#include "program_x11.h"

namespace zx::test {
namespace {

namespace fs = std::filesystem;

// In the main window: the caption box (the text panel at (8, 282), the box at (58, 28) in it,
// 134 x 20), the title bar's close button, and the first button on the canvas (at (6, 4) on the
// canvas at (8, 108), 100 x 40) with its dotted selection frame.
const QPoint kCaptionBox(8 + 58 + 67, 282 + 28 + 10);
const QPoint kCloseButton(790 - 30 + 14, 3 + 11);
const QRect kFirstButton(8 + 6 - 2, 108 + 4 - 2, 100 + 4, 40 + 4);

constexpr const char* kExitQuestion =
    "Save Your Project Before Exit !|Do you want to Save the Current Project?\n";
constexpr const char* kRecoveryQuestion =
    "Your Last Project Was Not Saved Properly !|Do you want to Open the last UnSaved Project ?\n";

class UnsavedEdit : public ProgramX11 {
  protected:
    UnsavedEdit() : ProgramX11("unsaved_edit") {}
    fs::path autosave() const { return folder_.dir() / "Temp" / "Tempproject.zxp"; }
    std::string logged(const std::string& log) const {
        return fs::exists(folder_.path(log)) ? readText(folder_.path(log)) : std::string();
    }
    // The first button as it stands once it has held still, the pointer away from it.
    QImage firstButton() const {
        movePointerAway();
        QImage shown;
        ProcessEventsUntil(
            [&] {
                Settle(300);
                const QImage now = window().copy(kFirstButton);
                const bool settled = now == shown;
                shown = now;
                return settled;
            },
            10000);
        return shown;
    }
    // Types "Zed" over the caption box's text, and waits until the button shows the new caption.
    void typeZed(const QImage& home) {
        ASSERT_TRUE(clickInWindow(kCaptionBox.x(), kCaptionBox.y()));
        ASSERT_TRUE(Xdotool({"key", "ctrl+a"}));
        ASSERT_TRUE(Xdotool({"type", "--delay", "20", "Zed"}));
        ASSERT_TRUE(ProcessEventsUntil([&] { return firstButton() != home; }, 10000))
            << "the button did not take the caption";
    }
};

TEST_F(UnsavedEdit, TheTitleBarsCloseAsksAfterACaptionEdit) {
    startAnswering("cancel,no", "exit.log");
    ASSERT_NO_FATAL_FAILURE(typeZed(firstButton()));
    ASSERT_TRUE(Xdotool({"key", "Tab"}));
    // Cancel: the program goes on.
    ASSERT_TRUE(clickInWindow(kCloseButton.x(), kCloseButton.y()));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !logged("exit.log").empty(); }, 10000))
        << "nothing was asked";
    EXPECT_EQ(logged("exit.log"), kExitQuestion);
    Settle(500);
    ASSERT_FALSE(mainWindowId().empty());
    // No: the program ends, and a project counted saved leaves no autosave file.
    ASSERT_TRUE(clickInWindow(kCloseButton.x(), kCloseButton.y()));
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(logged("exit.log"), std::string(kExitQuestion) + kExitQuestion);
    EXPECT_FALSE(fs::exists(autosave()));
}

TEST_F(UnsavedEdit, AfterAltF4TheNextStartOffersTheCaptionEditBack) {
    startAnswering("", "first.log");
    const QImage home = firstButton();
    // No Tab: the edit is still in the box when the window manager closes the window.
    ASSERT_NO_FATAL_FAILURE(typeZed(home));
    const QImage zed = firstButton();
    ASSERT_TRUE(Xdotool({"key", "alt+F4"}));
    ASSERT_TRUE(waitUntilEnded());
    EXPECT_EQ(logged("first.log"), "") << "something was asked";
    ASSERT_TRUE(fs::exists(autosave()));

    startAnswering("yes", "second.log");
    ASSERT_TRUE(ProcessEventsUntil([&] { return !logged("second.log").empty(); }, 10000))
        << "the recovery was not offered";
    EXPECT_EQ(logged("second.log"), kRecoveryQuestion);
    EXPECT_TRUE(ProcessEventsUntil([&] { return firstButton() == zed; }, 10000))
        << "the button does not show the caption typed before the close";
}

}  // namespace
}  // namespace zx::test
