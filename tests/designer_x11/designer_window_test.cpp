// The program on a real X server: started with --home on a scratch folder, its main window
// photographed at start, after a click on a web button and after a click on the empty canvas.
#include <gtest/gtest.h>

#include <filesystem>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <cstring>
#include <string>
#include <vector>

#include "common/golden.h"
#include "common/scratch_folder.h"
#include "x_server.h"

namespace zx::test {
namespace {

constexpr int kWidth = 790, kHeight = 585;

RgbaImage ToRgba(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    RgbaImage out;
    out.width = rgba.width();
    out.height = rgba.height();
    out.pixels.resize(std::size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.at(0, y), rgba.constScanLine(y), std::size_t(out.width) * 4);
    return out;
}

class DesignerWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        if (XToolsMissing()) GTEST_SKIP() << XServerProblem();
        ASSERT_TRUE(XServerUp()) << XServerProblem();
        const QImage screen = Screenshot();
        ASSERT_FALSE(screen.isNull());
        // The program centres its window on the screen.
        origin_ = QPoint((screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2);
        const std::string home = folder_.dir().string();
        // Laid out as an install lays it out: the autosave has its folder.
        std::filesystem::create_directories(folder_.dir() / "Temp");
        pid_ = fork();
        if (pid_ == 0) {
            execl(ZX_PROGRAM, ZX_PROGRAM, "--home", home.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        ASSERT_GT(pid_, 0);
        // Shown once the canvas's white appears where the window stands.
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return window().pixelColor(300, 250) == QColor(255, 255, 255); }, 30000))
            << "the main window did not appear";
        Settle(500);
    }
    void TearDown() override {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    QImage window() const { return Screenshot().copy(QRect(origin_, QSize(kWidth, kHeight))); }
    bool click(int x, int y) {
        return Xdotool({"mousemove", std::to_string(origin_.x() + x),
                        std::to_string(origin_.y() + y)}) &&
               Xdotool({"click", "1"});
    }

    ScratchFolder folder_{"designer_window"};
    QPoint origin_;
    pid_t pid_ = -1;
};

// Off for now: with every panel built, the sanitized program answers its first clicks later
// than this test waits, so the clicks are lost; it needs a wait for the window to take input.
TEST_F(DesignerWindow, DISABLED_StartsWithOneFramedButtonAndSelectsByClicks) {
    // The canvas starts at (8, 108); WB(0) at (6, 4) in it, framed from one pixel outside.
    const QImage start = window();
    EXPECT_EQ(start.pixelColor(8 + 5, 108 + 3), QColor(0, 0, 0));
    EXPECT_EQ(start.pixelColor(8 + 7, 108 + 3), QColor(0, 0, 0));
    EXPECT_EQ(start.pixelColor(8 + 8, 108 + 3), QColor(255, 255, 255));
    EXPECT_NE(start.pixelColor(8 + 6, 108 + 4), QColor(255, 255, 255));  // the button's corner
    EXPECT_GOLDEN("designer_window_start", ToRgba(start), GoldenOptions{48});

    // Add a second button (it is selected), then click the first.
    ASSERT_TRUE(click(12 + 15, 78 + 13));
    Settle(300);
    ASSERT_TRUE(click(8 + 50, 108 + 20));
    Settle(500);
    const QImage selected = window();
    EXPECT_EQ(selected.pixelColor(8 + 5, 108 + 3), QColor(0, 0, 0));
    EXPECT_EQ(selected.pixelColor(8 + 106, 108 + 44), QColor(255, 255, 255));
    EXPECT_GOLDEN("designer_window_button_clicked", ToRgba(selected), GoldenOptions{48});

    // The empty canvas: "All", framed from the first button to the second.
    ASSERT_TRUE(click(8 + 400, 108 + 120));
    Settle(500);
    const QImage all = window();
    EXPECT_EQ(all.pixelColor(8 + 5, 108 + 3), QColor(0, 0, 0));
    bool framedToTheSecond = false;
    for (int y = 108 + 3; y <= 108 + 44; ++y)
        framedToTheSecond = framedToTheSecond || all.pixelColor(8 + 207, y) == QColor(0, 0, 0);
    EXPECT_TRUE(framedToTheSecond);
    EXPECT_GOLDEN("designer_window_all", ToRgba(all), GoldenOptions{48});
}

}  // namespace
}  // namespace zx::test
