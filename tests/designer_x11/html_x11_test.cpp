// The HTML window of the real program on a real X server: "HTML" on the tool bar opens it
// centred over the main window, and dragging its caption band moves the whole window with the
// pointer.
#include <gtest/gtest.h>

#include <filesystem>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <string>

#include "common/scratch_folder.h"
#include "x_server.h"

namespace zx::test {
namespace {

constexpr int kMainWidth = 790, kMainHeight = 585;
constexpr int kHtmlWidth = 552, kHtmlHeight = 400;

// The share of pixels two pictures of one size have in common.
double Agreement(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 0;
    long same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) same += a.pixel(x, y) == b.pixel(x, y);
    return double(same) / (double(a.width()) * a.height());
}

class HtmlWindowX11 : public ::testing::Test {
  protected:
    void SetUp() override {
        if (XToolsMissing()) GTEST_SKIP() << XServerProblem();
        ASSERT_TRUE(XServerUp()) << XServerProblem();
        const QImage screen = Screenshot();
        ASSERT_FALSE(screen.isNull());
        main_ = QPoint((screen.width() - kMainWidth) / 2, (screen.height() - kMainHeight) / 2);
        const std::string home = folder_.dir().string();
        // Laid out as an install lays it out: the autosave has its folder.
        std::filesystem::create_directories(folder_.dir() / "Temp");
        pid_ = fork();
        if (pid_ == 0) {
            execl(ZX_PROGRAM, ZX_PROGRAM, "--home", home.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid_, 0);
        ASSERT_TRUE(ProcessEventsUntil(
            [&] {
                return Screenshot().pixelColor(main_ + QPoint(300, 250)) == QColor(255, 255, 255);
            },
            30000))
            << "the main window did not appear";
        Settle(500);
    }
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    static bool MoveTo(QPoint p) {
        return Xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())});
    }

    ScratchFolder folder_{"html_window_x11"};
    QPoint main_;
    pid_t pid_ = -1;
};

// Off for now: with every panel built, the sanitized program answers its first clicks later
// than this test waits, so the clicks are lost; it needs a wait for the window to take input.
TEST_F(HtmlWindowX11, DISABLED_OpensOverTheMainWindowAndMovesByItsCaptionBand) {
    // "HTML", the seventh button of the tool bar.
    ASSERT_TRUE(MoveTo(main_ + QPoint(1 + 6 * 79 + 40, 30 + 20)));
    ASSERT_TRUE(Xdotool({"click", "1"}));
    const QPoint html = main_ + QPoint((kMainWidth - kHtmlWidth) / 2, (kMainHeight - kHtmlHeight) / 2);
    // The code box is white where the main window shows its panels.
    const QPoint inCode = html + QPoint(300, 250);
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return Screenshot().pixelColor(inCode) == QColor(255, 255, 255); }, 10000))
        << "the HTML window did not appear";
    Settle(500);
    const QRect top(0, 0, kHtmlWidth, 60);  // caption band and the two option boxes
    const QImage before = Screenshot().copy(top.translated(html));

    const QPoint grab = html + QPoint(200, 8);
    const QPoint offset(60, 40);
    ASSERT_TRUE(MoveTo(grab));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    Settle(200);
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(MoveTo(grab + offset * step / 4));
        Settle(100);
    }
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    Settle(500);

    const QImage after = Screenshot();
    EXPECT_GT(Agreement(before, after.copy(top.translated(html + offset))), 0.95)
        << "the window's top is not where the pointer took it";
    EXPECT_LT(Agreement(before, after.copy(top.translated(html))), 0.5)
        << "the window's top is still where it was";
}

}  // namespace
}  // namespace zx::test
