// Activation in the real program under the window manager: message boxes and file dialogs take
// the activation and give it back to the main window when they close, which must leave the
// theme strip where the user scrolled it and keep the folder a dialog was left in; a return from
// the About window runs the activation steps.
#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <filesystem>
#include <string>

#include "common/corpus.h"
#include "program_x11.h"

namespace zx::test {
namespace {

namespace fs = std::filesystem;

// In the main window: tool-bar buttons (79 pixels apart from x = 1, 40 high below the 30 pixel
// title bar); "+" above the canvas; the icon preview in the icon panel at (274, 282).
QPoint ToolBarButton(int index) {
    return QPoint(1 + 79 * index + 40, 30 + 20);
}
const QPoint kOpen = ToolBarButton(1), kExport = ToolBarButton(5), kAbout = ToolBarButton(8);
const QPoint kAddButton(12 + 15, 78 + 13);
const QPoint kIconPreview(274 + 8 + 45, 282 + 26 + 40);
// The theme strip (the theme panel at (630, 74), the strip at (8, 58) in it, 135 x 327) and the
// thumb of its slider on its right edge, at the top of its track.
const QRect kStrip(638, 132, 120, 327);
const QPoint kSliderThumb(638 + 120 + 7, 132 + 22);
// The About window, centred over the main window, and its close button.
constexpr int kAboutWidth = 524, kAboutHeight = 323;
const QPoint kAboutClose((790 - kAboutWidth) / 2 + 498 + 12, (585 - kAboutHeight) / 2 + 1 + 10);

class Activation : public ProgramX11 {
  protected:
    Activation() : ProgramX11("activation_x11") {}

    void startScripted(const std::string& boxAnswers, const std::string& dialogAnswers = "") {
        ProgramOptions options;
        options.scriptedMessageBoxes = true;
        options.arguments = {"--site", "http://127.0.0.1:9"};
        options.environment = {{"ZX_MESSAGE_BOX_ANSWERS", boxAnswers},
                               {"ZX_MESSAGE_BOX_LOG", boxLog()},
                               {"ZX_SHELL_LOG", shellLog()},
                               {"ZX_FILE_DIALOG_ANSWERS", dialogAnswers}};
        start(options);
    }
    std::string boxLog() const { return folder_.path("boxes.log"); }
    std::string shellLog() const { return folder_.path("shell.log"); }
    int linesIn(const std::string& file) const {
        const std::string text = readText(file);
        return int(std::count(text.begin(), text.end(), '\n'));
    }
    // Waits until the file holds `lines` lines, and a moment more for the activation that a
    // closing dialog hands back.
    ::testing::AssertionResult waitForLines(const std::string& file, int lines) const {
        if (!ProcessEventsUntil([&] { return linesIn(file) >= lines; }, 20000))
            return ::testing::AssertionFailure() << file << " holds: " << readText(file);
        Settle(800);
        return ::testing::AssertionSuccess();
    }
    QImage strip() const {
        ProcessEventsUntil([] { return false; }, 300);
        return settledWindow().copy(kStrip);
    }
    // Scrolls the strip down by a drag of its slider's thumb; the strip as it then shows.
    QImage scrollStripDown(const QImage& atTop) {
        const QPoint thumb = origin_ + kSliderThumb;
        EXPECT_TRUE(moveTo(thumb));
        EXPECT_TRUE(Xdotool({"mousedown", "1"}));
        for (int step = 1; step <= 3; ++step) {
            Settle(100);
            EXPECT_TRUE(moveTo(thumb + QPoint(0, 50 * step)));
        }
        Settle(100);
        EXPECT_TRUE(Xdotool({"mouseup", "1"}));
        EXPECT_TRUE(movePointerAway());
        EXPECT_TRUE(ProcessEventsUntil([&] { return strip() != atTop; }, 10000))
            << "the strip did not scroll";
        return strip();
    }
};

TEST_F(Activation, TheThemeStripKeepsItsPlaceAfterAMessageBoxAndACancelledFileDialog) {
    // Open asks to save a changed project: Cancel the first time; No and then a cancelled file
    // dialog the second.
    ASSERT_NO_FATAL_FAILURE(startScripted("cancel,no"));
    ASSERT_TRUE(clickInWindow(kAddButton.x(), kAddButton.y()));
    ASSERT_TRUE(movePointerAway());
    const QImage atTop = strip();
    const QImage scrolled = scrollStripDown(atTop);

    ASSERT_TRUE(clickInWindow(kOpen.x(), kOpen.y()));
    ASSERT_TRUE(waitForLines(boxLog(), 1));
    ASSERT_TRUE(movePointerAway());
    EXPECT_EQ(strip(), scrolled) << "the strip moved after the message box";

    ASSERT_TRUE(clickInWindow(kOpen.x(), kOpen.y()));
    ASSERT_TRUE(waitForLines(shellLog(), 1));
    ASSERT_TRUE(movePointerAway());
    EXPECT_EQ(linesIn(boxLog()), 2);
    EXPECT_EQ(strip(), scrolled) << "the strip moved after the file dialog";
}

TEST_F(Activation, TheIconDialogStartsWhereTheLastOneWasLeftAlsoAfterAMessageBox) {
    const fs::path mine = folder_.dir() / "My Icons";
    fs::create_directories(mine);
    fs::copy_file(folder_.dir() / "Icons" / "Home.png", mine / "Star.png");
    ASSERT_NO_FATAL_FAILURE(startScripted("cancel", (mine / "Star.png").string() + "\n"));
    ASSERT_TRUE(clickInWindow(kIconPreview.x(), kIconPreview.y()));
    ASSERT_TRUE(waitForLines(shellLog(), 1));
    // The icon changed the project: Open asks to save it first, and the answer is Cancel.
    ASSERT_TRUE(clickInWindow(kOpen.x(), kOpen.y()));
    ASSERT_TRUE(waitForLines(boxLog(), 1));
    ASSERT_TRUE(clickInWindow(kIconPreview.x(), kIconPreview.y()));
    ASSERT_TRUE(waitForLines(shellLog(), 2));
    const std::string dialog = "dialog|Open|Select an Icon Image to Open|";
    EXPECT_EQ(readText(shellLog()),
              dialog + (folder_.dir() / "Icons").string() + "\n" + dialog + mine.string() + "\n");
}

TEST_F(Activation, AReturnFromTheAboutWindowReloadsTheThemeStrip) {
    ASSERT_NO_FATAL_FAILURE(startScripted(""));
    const QImage atTop = strip();
    scrollStripDown(atTop);
    ASSERT_TRUE(clickInWindow(kAbout.x(), kAbout.y()));
    const QPoint close = origin_ + kAboutClose;
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            const QColor c = Screenshot().pixelColor(close - QPoint(9, 0));
            return c.red() > 100 && c.green() < 90 && c.blue() < 90;
        },
        20000))
        << "the About window did not appear";
    Settle(500);
    ASSERT_TRUE(click(close));
    ASSERT_TRUE(movePointerAway());
    EXPECT_TRUE(ProcessEventsUntil([&] { return strip() == atTop; }, 10000))
        << "the strip was not loaded again";
}

// The button-engine's pointer poll must notice that the pointer left Open while a message box
// and a file dialog held the program: once the pointer is on Export, Open looks as it did before.
TEST_F(Activation, OpenLosesItsHoverLookAfterItsQuestionAndDialog) {
    ASSERT_NO_FATAL_FAILURE(startScripted("no"));
    ASSERT_TRUE(clickInWindow(kAddButton.x(), kAddButton.y()));
    ASSERT_TRUE(movePointerAway());
    const QRect open(kOpen - QPoint(38, 18), QSize(76, 36));
    const QImage before = settledWindow().copy(open);
    // Clicked, and the pointer goes on to where the question and the dialog show.
    ASSERT_TRUE(clickInWindow(kOpen.x(), kOpen.y()));
    ASSERT_TRUE(moveTo(QPoint(screen_.width() / 2, screen_.height() / 2)));
    ASSERT_TRUE(waitForLines(shellLog(), 1));
    ASSERT_TRUE(clickInWindow(kExport.x(), kExport.y()));
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return !fs::is_empty(folder_.dir() / "Exports"); }, 20000));
    EXPECT_TRUE(ProcessEventsUntil([&] { return settledWindow().copy(open) == before; }, 10000))
        << "Open kept its hover look";
}

}  // namespace
}  // namespace zx::test
