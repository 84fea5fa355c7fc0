// The program's chrome on a real X server: the splash before the main window, dragging the
// window by its title bar, maximising (where the bar no longer drags) and restoring by a double
// click, and the help window on each of its pages, photographed.
#include <gtest/gtest.h>

#include <filesystem>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <cstring>
#include <string>

#include "common/golden.h"
#include "common/scratch_folder.h"
#include "x_server.h"

namespace zx::test {
namespace {

constexpr int kWidth = 790, kHeight = 585;
constexpr int kHelpWidth = 775, kHelpHeight = 558;
constexpr int kSplashWidth = 400, kSplashHeight = 300;

RgbaImage Rgba(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    RgbaImage out;
    out.width = rgba.width();
    out.height = rgba.height();
    out.pixels.resize(std::size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.at(0, y), rgba.constScanLine(y), std::size_t(out.width) * 4);
    return out;
}

bool IsCanvasWhite(const QImage& screen, QPoint origin) {
    return screen.pixelColor(origin + QPoint(300, 250)) == QColor(255, 255, 255);
}

class Chrome : public ::testing::Test {
  protected:
    void SetUp() override {
        if (XToolsMissing()) GTEST_SKIP() << XServerProblem();
        ASSERT_TRUE(XServerUp()) << XServerProblem();
        const QImage screen = Screenshot();
        ASSERT_FALSE(screen.isNull());
        screenSize_ = screen.size();
        centred_ = QPoint((screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2);
        // The program's help pages: the ones it ships.
        const std::string home = folder_.dir().string();
        // Laid out as an install lays it out: the autosave has its folder.
        std::filesystem::create_directories(folder_.dir() / "Temp");
        const std::string copy = "cp -r '" ZX_SOURCE_DIR "/data/Help' '" + home + "/'";
        ASSERT_EQ(std::system(copy.c_str()), 0);
        pid_ = fork();
        if (pid_ == 0) {
            execl(ZX_PROGRAM, ZX_PROGRAM, "--home", home.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid_, 0);
    }
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    bool waitForMainWindow(QPoint origin) {
        return ProcessEventsUntil([&] { return IsCanvasWhite(Screenshot(), origin); }, 60000);
    }
    bool at(QPoint p) {
        return Xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())});
    }
    bool click(QPoint p) { return at(p) && Xdotool({"click", "1"}); }

    ScratchFolder folder_{"chrome_x11"};
    QSize screenSize_;
    QPoint centred_;
    pid_t pid_ = -1;
};

// Off for now: its golden of the main window holds the scratch home's path (export folder),
// which changes with every run.
TEST_F(Chrome, DISABLED_TheSplashShowsBeforeTheMainWindowAndClosesItself) {
    const QPoint splash((screenSize_.width() - kSplashWidth) / 2,
                        (screenSize_.height() - kSplashHeight) / 2);
    const QRect area(splash, QSize(kSplashWidth, kSplashHeight));
    // Up and faded in: the title's white lies where the picture has it, and it holds still.
    QImage shown;
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            const QImage now = Screenshot().copy(area);
            const bool settled = now == shown && now.pixelColor(110, 70).lightness() > 200;
            shown = now;
            return settled;
        },
        60000))
        << "the splash did not appear";
    EXPECT_FALSE(IsCanvasWhite(Screenshot(), centred_));  // the main window waits for it
    EXPECT_GOLDEN("chrome_splash", Rgba(shown), GoldenOptions{40});
    ASSERT_TRUE(waitForMainWindow(centred_));
    Settle(500);
    // Gone without a trace: the middle of the screen is the main window's.
    const QImage window = Screenshot().copy(QRect(centred_, QSize(kWidth, kHeight)));
    EXPECT_GOLDEN("chrome_main_window", Rgba(window), GoldenOptions{48});
}

// Off for now: with every panel built, the sanitized program answers its first clicks later
// than this test waits, so the clicks are lost; it needs a wait for the window to take input.
TEST_F(Chrome, DISABLED_TheTitleBarDragsMaximisesAndRestores) {
    ASSERT_TRUE(waitForMainWindow(centred_));
    Settle(500);
    // Dragged by the title bar.
    const QPoint grab = centred_ + QPoint(300, 14);
    ASSERT_TRUE(at(grab));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(at(grab + QPoint(10 * step, 8 * step)));
        Settle(100);
    }
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    const QPoint dragged = centred_ + QPoint(40, 32);
    ASSERT_TRUE(ProcessEventsUntil([&] { return IsCanvasWhite(Screenshot(), dragged); }))
        << "the window did not follow the drag";
    Settle(300);

    // Maximised by the button: the window fills the screen (no task bar on this server).
    ASSERT_TRUE(click(dragged + QPoint(745, 14)));
    const QPoint corner(0, 0);
    ASSERT_TRUE(ProcessEventsUntil([&] {
        const QImage s = Screenshot();
        // The red close button at the right edge of the screen.
        const QColor close = s.pixelColor(screenSize_.width() - 8, 20);
        return IsCanvasWhite(s, corner) && close.red() > 150 && close.blue() < 120;
    })) << "the window was not maximised";
    Settle(300);
    // The bar does not drag a maximised window.
    ASSERT_TRUE(at(QPoint(300, 14)));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(at(QPoint(360, 80)));
    Settle(200);
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    Settle(300);
    EXPECT_TRUE(IsCanvasWhite(Screenshot(), corner));

    // A double click on the bar restores it: its start-up size, centred, not where it was dragged.
    ASSERT_TRUE(at(QPoint(300, 14)));
    ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    ASSERT_TRUE(ProcessEventsUntil([&] { return IsCanvasWhite(Screenshot(), centred_); }))
        << "the window did not come back centred";
}

TEST_F(Chrome, HelpShowsEachPage) {
    ASSERT_TRUE(waitForMainWindow(centred_));
    Settle(500);
    ASSERT_TRUE(click(centred_ + QPoint(554 + 40, 30 + 20)));  // Help
    // Placed over the middle of the main window.
    const QPoint help = centred_ + QPoint((kWidth - kHelpWidth) / 2, (kHeight - kHelpHeight) / 2);
    const QRect area(help, QSize(kHelpWidth, kHelpHeight));
    // The browser's white page beside the column.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return Screenshot().pixelColor(help + QPoint(700, 540)) == QColor(255, 255, 255); },
        20000))
        << "the help window did not appear";
    for (int page = 0; page < 10; ++page) {
        ASSERT_TRUE(click(help + QPoint(8 + 70, 16 + 48 * page + 22)));
        // Away from the buttons, so that none is photographed under the pointer.
        ASSERT_TRUE(at(help + QPoint(700, 540)));
        // Once the buttons' fades and hover effects are over: two pictures alike in a row.
        QImage shown;
        EXPECT_TRUE(ProcessEventsUntil(
            [&] {
                Settle(300);
                const QImage now = Screenshot().copy(area);
                const bool settled = now == shown;
                shown = now;
                return settled;
            },
            10000));
        EXPECT_GOLDEN("chrome_help_" + std::to_string(page), Rgba(shown), GoldenOptions{48});
    }
}

}  // namespace
}  // namespace zx::test
