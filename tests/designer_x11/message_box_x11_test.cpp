// Message boxes in the real program under the window manager, answered with the real keyboard:
// the message of an export that could not save closes with Return and the program takes clicks
// again; so does the refusal of a project whose button is larger than the panels allow; a
// question is wide enough for the manager's title bar to show its title whole, and closes with
// Escape.
#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <filesystem>
#include <string>
#include <vector>

#include "common/corpus.h"
#include "program_x11.h"

namespace zx::test {
namespace {

// In the main window: "+" above the canvas; New and Export on the tool bar; the export folder
// box (the export panel at (314, 472), the box at (8, 38) in it, 264 x 20).
const QPoint kAddButton(12 + 15, 78 + 13);
const QPoint kNew(1 + 0 * 79 + 40, 30 + 20);
const QPoint kExport(1 + 5 * 79 + 40, 30 + 20);
const QPoint kExportFolder(314 + 8 + 130, 472 + 38 + 10);
// The canvas starts at (8, 108). The selection frame, dotted, runs one pixel outside the
// selected button: the first spans x 6 to 105, the second 107 to 206; a black dot of each
// frame's left and right edge.
const QPoint kFirstFrame(8 + 5, 108 + 3);
const QPoint kSecondFrame(8 + 207, 108 + 5);
const QPoint kInFirst(8 + 50, 108 + 20);
const QColor kBlack(0, 0, 0), kWhite(255, 255, 255);

// The window manager's title bar, as its configuration has it (/etc/xdg/openbox/rc.xml): the
// title in bold 8 point "sans", beside an icon on the left and three buttons on the right,
// which with their spacing take 104 pixels of the window's width.
QFont ManagerTitleFont() {
    QFont font("Sans");
    font.setPointSizeF(8);
    font.setBold(true);
    return font;
}
constexpr int kTitleBarParts = 104;

class MessageBoxesX11 : public ProgramX11 {
  protected:
    MessageBoxesX11() : ProgramX11("message_boxes_x11") {}

    // The build that logs its message boxes and leaves every one to the test's keys.
    void startLeavingBoxesToTheKeys() { startAnswering("user,user,user", "boxes.log"); }
    std::string boxLog() const { return folder_.path("boxes.log"); }
    static std::string activeTitle() {
        return CommandOutput({"xdotool", "getactivewindow", "getwindowname"}).value_or("");
    }
    // Waits until the box titled `title` is the active window, so that the keys go to it.
    ::testing::AssertionResult waitUntilActive(const std::string& title) const {
        if (ProcessEventsUntil([&] { return activeTitle() == title + "\n"; }, 20000))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "the active window is \"" << activeTitle()
                                             << "\"; the boxes logged: " << readText(boxLog());
    }
    // Adds a second button with "+": it is the selected one.
    void addSecondButton() {
        ASSERT_TRUE(clickInWindow(kAddButton.x(), kAddButton.y()));
        ASSERT_TRUE(movePointerAway());
        ASSERT_TRUE(
            ProcessEventsUntil([&] { return window().pixelColor(kSecondFrame) == kBlack; }, 5000))
            << "the second button is not framed";
    }
};

// The export's pause between two buttons blocks the user's input; its message comes after
// the block, where the user's keys reach it.
TEST_F(MessageBoxesX11, AFailedExportsMessageClosesWithReturnAndTheCanvasTakesClicksAgain) {
    ASSERT_NO_FATAL_FAILURE(startLeavingBoxesToTheKeys());
    ASSERT_NO_FATAL_FAILURE(addSecondButton());
    // A folder that cannot be made, typed into the export folder box.
    ASSERT_TRUE(clickInWindow(kExportFolder.x(), kExportFolder.y()));
    ASSERT_TRUE(Xdotool({"key", "ctrl+a"}));
    ASSERT_TRUE(Xdotool({"type", "--delay", "20", "/nonexistent/x"}));
    ASSERT_TRUE(Xdotool({"key", "Tab"}));
    ASSERT_TRUE(clickInWindow(kExport.x(), kExport.y()));

    ASSERT_TRUE(waitUntilActive("Export"));
    EXPECT_EQ(readText(boxLog()),
              "Export|6 of 6 images could not be saved in \"/nonexistent/x\".\\nCheck that the "
              "folder exists and can be written to.\n");
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !viewable("^Export$"); }, 5000))
        << "Return did not close the message";

    // A click on the first button selects it, as ever.
    ASSERT_TRUE(clickInWindow(kInFirst.x(), kInFirst.y()));
    ASSERT_TRUE(movePointerAway());
    EXPECT_TRUE(ProcessEventsUntil(
        [&] {
            const QImage shown = window();
            return shown.pixelColor(kFirstFrame) == kBlack &&
                   shown.pixelColor(kSecondFrame) == kWhite;
        },
        5000))
        << "the click on the canvas did not select the first button";
}

// A project file can hold a button of any size; one four times as wide as the panels allow
// would keep the program drawing for minutes. Named on the command line, it is refused at once:
// the message names its line, closes with Return, and the program takes clicks with the project
// it has.
TEST_F(MessageBoxesX11, AProjectWithAButtonWiderThanThePanelsAllowIsRefusedAndTheProgramGoesOn) {
    // The designed button's settings (a seed of the strings fuzzer, after its mode byte), its
    // width (the field before the font's four, in twips) made 4096 pixels.
    const std::string seed = readText(std::filesystem::path(ZX_SOURCE_DIR) / "fuzz" / "seeds" /
                                      "button_strings" / "settings_designed_web_strict")
                                 .substr(1);
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
        const std::size_t next = seed.find("$$", at);
        fields.push_back(seed.substr(at, next - at));
        if (next == std::string::npos) break;
        at = next + 2;
    }
    ASSERT_GE(fields.size(), 76u);
    fields[71] = std::to_string(4096 * 15);
    std::string settings = fields[0];
    for (std::size_t i = 1; i < fields.size(); ++i)
        settings += "$$" + fields[i];
    std::string project;
    for (const char* line : {"Zentrix - Project",
                             " 1 ",
                             "ann",
                             "desk",
                             "system",
                             "2026-12-15",
                             " 1 ",
                             " 0 ",
                             " 1 ",
                             "H",
                             " 1 ",
                             " 1 ",
                             " 1 ",
                             " 1 ",
                             "Exports",
                             "PNG (*.png)",
                             " 0 ",
                             " 0 ",
                             "navbar.html",
                             "images/"})
        project += std::string(line) + "\r\n";
    project += settings + "\r\n";
    folder_.put("huge.zxp", project);

    ProgramOptions options;
    options.scriptedMessageBoxes = true;
    options.environment = {{"ZX_MESSAGE_BOX_ANSWERS", "user"}, {"ZX_MESSAGE_BOX_LOG", boxLog()}};
    options.arguments = {folder_.path("huge.zxp")};
    ASSERT_NO_FATAL_FAILURE(launch(options));
    ASSERT_TRUE(waitUntilActive("Open Project"));
    EXPECT_NE(readText(boxLog()).find("Line 21 holds settings of button 1 with a width of 4096 "
                                      "pixels; a button is at most 1000 pixels wide and high."),
              std::string::npos)
        << readText(boxLog());
    ASSERT_TRUE(Xdotool({"key", "Return"}));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !viewable("^Open Project$"); }, 5000))
        << "Return did not close the message";
    ASSERT_TRUE(waitUntilReady());
    ASSERT_NO_FATAL_FAILURE(addSecondButton());
}

TEST_F(MessageBoxesX11, TheQuestionBeforeNewShowsItsTitleWholeAndClosesWithEscape) {
    ASSERT_NO_FATAL_FAILURE(startLeavingBoxesToTheKeys());
    ASSERT_NO_FATAL_FAILURE(addSecondButton());
    ASSERT_TRUE(clickInWindow(kNew.x(), kNew.y()));
    const std::string title = "Save Your Project Before Starting a New One !";
    ASSERT_TRUE(waitUntilActive(title));
    Settle(300);

    // The title bar leaves the title the window's width less its icon and buttons.
    const std::string id = windowId("^" + title + "$");
    const std::optional<QRect> box = placeOf(id);
    ASSERT_TRUE(box);
    const int titleWidth = QFontMetrics(ManagerTitleFont()).horizontalAdvance(title.c_str());
    EXPECT_GE(box->width() - kTitleBarParts, titleWidth)
        << "the box is " << box->width() << " wide";
    // As the user sees it, with the manager's frame: one pixel of border, the title bar above.
    const QRect framed = box->adjusted(-1, -20, 1, 1);
    EXPECT_GOLDEN("message_box_x11_new_question", ToRgba(Screenshot().copy(framed)),
                  GoldenOptions{48});

    // Escape answers Cancel: the question closes and the project keeps its two buttons.
    ASSERT_TRUE(Xdotool({"key", "Escape"}));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !viewable("^" + title + "$"); }, 5000))
        << "Escape did not close the question";
    EXPECT_TRUE(
        ProcessEventsUntil([&] { return window().pixelColor(kSecondFrame) == kBlack; }, 5000))
        << "New ran after Cancel";
}

}  // namespace
}  // namespace zx::test
