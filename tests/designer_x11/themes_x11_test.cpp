// The theme panel of the program on a real X server: started with --home on a scratch folder
// that holds the shipped theme sets, the strip shows the standard themes, and a click on one
// gives it to the selected button on the canvas.
#include <QColor>
#include <QImage>

#include "program_x11.h"

namespace zx::test {
namespace {

// The strip picThemes in the window: the theme panel at (630, 74), the strip 8, 58 inside it.
constexpr int kStripLeft = 638, kStripTop = 132;

class ThemesWindow : public ProgramX11 {
  protected:
    ThemesWindow() : ProgramX11("themes_window") {}
};

TEST_F(ThemesWindow, AClickOnAThemeGivesItToTheSelectedButton) {
    // Theme 3 of the standard set is orange; the designed first button starts blue.
    const QPoint theme3(kStripLeft + 8 + 50, kStripTop + 2 * 45 + 5 + 20);
    const QPoint onButton(8 + 6 + 20, 108 + 4 + 30);
    ASSERT_NO_FATAL_FAILURE(start());
    const QImage before = settledWindow();
    const QColor orange = before.pixelColor(theme3.x() - 30, theme3.y() + 10);
    EXPECT_GT(orange.red(), 180);
    EXPECT_LT(orange.blue(), 120);
    EXPECT_GT(before.pixelColor(onButton).blue(), before.pixelColor(onButton).red());

    ASSERT_TRUE(clickInWindow(theme3.x(), theme3.y()));
    // Away, so that no button shows its hover look and no tip shows.
    ASSERT_TRUE(movePointerAway());
    const QImage after = settledWindow();
    const QColor themed = after.pixelColor(onButton);
    EXPECT_GT(themed.red(), 180);
    EXPECT_LT(themed.blue(), 120);
    EXPECT_GOLDEN("themes_window_clicked", MainWindowPicture(after), GoldenOptions{48});
}

}  // namespace
}  // namespace zx::test
