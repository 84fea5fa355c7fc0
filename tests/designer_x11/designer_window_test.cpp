// The program on a real X server: started with --home on a scratch folder, its main window
// photographed at start, after a click on a web button and after a click on the empty canvas.
#include <QColor>
#include <QImage>

#include "program_x11.h"

namespace zx::test {
namespace {

// A clicked button puts the caret in the caption box, where it blinks: one line of 15 pixels.
constexpr GoldenOptions kWithCaret{48, GoldenChannels::Rgb, 15};

class DesignerWindow : public ProgramX11 {
  protected:
    DesignerWindow() : ProgramX11("designer_window") {}
};

TEST_F(DesignerWindow, StartsWithOneFramedButtonAndSelectsByClicks) {
    ASSERT_NO_FATAL_FAILURE(start());
    // The canvas starts at (8, 108); WB(0) at (6, 4) in it, framed from one pixel outside.
    const QImage start = settledWindow();
    EXPECT_EQ(start.pixelColor(8 + 5, 108 + 3), QColor(0, 0, 0));
    EXPECT_EQ(start.pixelColor(8 + 7, 108 + 3), QColor(0, 0, 0));
    EXPECT_EQ(start.pixelColor(8 + 8, 108 + 3), QColor(255, 255, 255));
    // The button's rounded corner is cut away, its left edge is the button's.
    EXPECT_EQ(start.pixelColor(8 + 6, 108 + 4), QColor(255, 255, 255));
    EXPECT_NE(start.pixelColor(8 + 6, 108 + 4 + 20), QColor(255, 255, 255));
    EXPECT_GOLDEN("designer_window_start", MainWindowPicture(start), GoldenOptions{48});

    // Add a second button (it is selected), then click the first.
    ASSERT_TRUE(clickInWindow(12 + 15, 78 + 13));
    Settle(300);
    ASSERT_TRUE(clickInWindow(8 + 50, 108 + 20));
    ASSERT_TRUE(movePointerAway());
    const QImage selected = settledWindow();
    EXPECT_EQ(selected.pixelColor(8 + 5, 108 + 3), QColor(0, 0, 0));
    EXPECT_EQ(selected.pixelColor(8 + 106, 108 + 44), QColor(255, 255, 255));
    EXPECT_GOLDEN("designer_window_button_clicked", MainWindowPicture(selected), kWithCaret);

    // The empty canvas: "All", framed from the first button to the second.
    ASSERT_TRUE(clickInWindow(8 + 400, 108 + 120));
    ASSERT_TRUE(movePointerAway());
    const QImage all = settledWindow();
    EXPECT_EQ(all.pixelColor(8 + 5, 108 + 3), QColor(0, 0, 0));
    bool framedToTheSecond = false;
    for (int y = 108 + 3; y <= 108 + 44; ++y)
        framedToTheSecond = framedToTheSecond || all.pixelColor(8 + 207, y) == QColor(0, 0, 0);
    EXPECT_TRUE(framedToTheSecond);
    EXPECT_GOLDEN("designer_window_all", MainWindowPicture(all), kWithCaret);
}

}  // namespace
}  // namespace zx::test
