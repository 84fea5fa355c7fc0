// A shaped button on the canvas of the program on a real X server, with a shipped theme (whose
// mask colour is not black): the canvas shows at the corners outside the outline in every look
// of the button, a click there reaches the canvas, and with a texture laid on the button a new
// shape still shows.
#include <QColor>
#include <QImage>
#include <string>
#include <vector>

#include "program_x11.h"

namespace zx::test {
namespace {

constexpr int kCanvasLeft = 8, kCanvasTop = 108;
// WB(0) in the canvas, and the second button right of it.
constexpr int kButtonLeft = 6, kButtonTop = 4, kButtonWidth = 100, kButtonHeight = 40;
const QPoint kAddButton(12 + 15, 78 + 13);
// The orange theme of the standard set in the theme strip.
const QPoint kOrangeTheme(638 + 8 + 50, 132 + 2 * 45 + 5 + 20);
// The shape samples: the style panel at (488, 282), its sample box 2, 20 inside it; the box
// (shape 0) first in the left column, the capsule last in the right one.
const QPoint kBoxSample(488 + 2 + 4 + 29, 282 + 20 + 4 + 16);
const QPoint kCapsuleSample(488 + 2 + 70 + 19, 282 + 20 + 3 * 38 + 5 + 16);
// "Apply Texture" in the texture panel at (630, 472).
const QPoint kApplyTexture(630 + 6 + 8, 472 + 82 + 9);

// A point of the first button in the window.
QPoint OnButton(int x, int y) {
    return QPoint(kCanvasLeft + kButtonLeft + x, kCanvasTop + kButtonTop + y);
}
// A point of the canvas where no button stands.
const QPoint kEmptyCanvas(kCanvasLeft + 400, kCanvasTop + 120);

// The pixels of a 3 x 3 block in each corner of the first button that are not `canvas`.
std::vector<std::string> CornersNotShowing(const QImage& shot, const QColor& canvas) {
    std::vector<std::string> off;
    for (const int cx : {0, kButtonWidth - 3})
        for (const int cy : {0, kButtonHeight - 3})
            for (int y = cy; y < cy + 3; ++y)
                for (int x = cx; x < cx + 3; ++x)
                    if (shot.pixelColor(OnButton(x, y)) != canvas)
                        off.push_back("(" + std::to_string(x) + ", " + std::to_string(y) + ") " +
                                      shot.pixelColor(OnButton(x, y)).name().toStdString());
    return off;
}

// Whether the dotted selection frame runs down the canvas column `x` beside the buttons.
bool FramedAt(const QImage& shot, int x) {
    for (int y = kButtonTop - 1; y <= kButtonTop + kButtonHeight; ++y)
        if (shot.pixelColor(kCanvasLeft + x, kCanvasTop + y) == QColor(0, 0, 0)) return true;
    return false;
}

bool IsOrange(const QColor& c) {
    return c.red() > 180 && c.green() < 160 && c.blue() < 120;
}

class CanvasShape : public ProgramX11 {
  protected:
    CanvasShape() : ProgramX11("canvas_shape") {}

    // The orange theme for the selected button, then a shape sample; the pointer leaves.
    void giveOrangeThemeAndShape(const QPoint& sample) {
        ASSERT_TRUE(clickInWindow(kOrangeTheme.x(), kOrangeTheme.y()));
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return IsOrange(window().pixelColor(OnButton(2, 2)));
        })) << "the first button did not take the theme";
        ASSERT_TRUE(clickInWindow(sample.x(), sample.y()));
        ASSERT_TRUE(movePointerAway());
    }
};

TEST_F(CanvasShape, AThemedCapsuleShowsAndTakesClicksOnlyWithinItsOutline) {
    ASSERT_NO_FATAL_FAILURE(start());
    // A second button, so that a click on the empty canvas selects all of them; then the first
    // alone, the orange theme and the capsule for it.
    ASSERT_TRUE(clickInWindow(kAddButton.x(), kAddButton.y()));
    Settle(300);
    const QPoint middle = OnButton(kButtonWidth / 2, kButtonHeight / 2);
    ASSERT_TRUE(clickInWindow(middle.x(), middle.y()));
    ASSERT_NO_FATAL_FAILURE(giveOrangeThemeAndShape(kCapsuleSample));

    const QImage normal = settledWindow();
    const QColor canvas = normal.pixelColor(kEmptyCanvas);
    EXPECT_EQ(canvas, QColor(255, 255, 255));
    const QPoint face = OnButton(24, kButtonHeight / 2);
    EXPECT_TRUE(IsOrange(normal.pixelColor(face))) << normal.pixelColor(face).name().toStdString();
    EXPECT_EQ(CornersNotShowing(normal, canvas), std::vector<std::string>{});
    EXPECT_FALSE(FramedAt(normal, 207));  // the first button alone is selected
    EXPECT_GOLDEN("canvas_shape_themed_capsule",
                  ToRgba(normal.copy(QRect(kCanvasLeft, kCanvasTop, 220, 52))), GoldenOptions{48});

    // Under the pointer, low in the button, so that its tip shows below it.
    const QPoint low = OnButton(kButtonWidth / 2, kButtonHeight - 10);
    ASSERT_TRUE(moveTo(origin_ + low));
    const QImage over = settledWindow();
    EXPECT_NE(over.pixelColor(face), normal.pixelColor(face));
    EXPECT_EQ(CornersNotShowing(over, canvas), std::vector<std::string>{});

    // Pressed.
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    const QImage down = settledWindow();
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    EXPECT_NE(down.pixelColor(face), over.pixelColor(face));
    EXPECT_EQ(CornersNotShowing(down, canvas), std::vector<std::string>{});

    // Just outside the outline, within the button's rectangle: the canvas takes the click and
    // selects all the buttons, as a click on the empty canvas does.
    ASSERT_TRUE(clickInWindow(OnButton(1, 1).x(), OnButton(1, 1).y()));
    ASSERT_TRUE(movePointerAway());
    const QImage all = settledWindow();
    EXPECT_TRUE(FramedAt(all, 207));
    EXPECT_TRUE(IsOrange(all.pixelColor(face)));
}

TEST_F(CanvasShape, WithATextureLaidOnTheButtonANewShapeStillShows) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_NO_FATAL_FAILURE(giveOrangeThemeAndShape(kBoxSample));
    const QImage plain = settledWindow();
    const QColor canvas = plain.pixelColor(kEmptyCanvas);

    ASSERT_TRUE(clickInWindow(kApplyTexture.x(), kApplyTexture.y()));
    ASSERT_TRUE(movePointerAway());
    const QImage textured = settledWindow();
    // The texture shows on the button, and the box's corners are the button's.
    int changed = 0;
    for (int x = 10; x < kButtonWidth - 10; ++x)
        changed += textured.pixelColor(OnButton(x, 8)) != plain.pixelColor(OnButton(x, 8));
    EXPECT_GT(changed, 20);
    EXPECT_EQ(CornersNotShowing(textured, canvas).size(), 4u * 9u);

    ASSERT_TRUE(clickInWindow(kCapsuleSample.x(), kCapsuleSample.y()));
    ASSERT_TRUE(movePointerAway());
    const QImage capsule = settledWindow();
    EXPECT_EQ(CornersNotShowing(capsule, canvas), std::vector<std::string>{});
    // Still textured within the outline.
    for (int x = 30; x < kButtonWidth - 30; ++x)
        EXPECT_EQ(capsule.pixelColor(OnButton(x, 8)), textured.pixelColor(OnButton(x, 8))) << x;
    EXPECT_GOLDEN("canvas_shape_textured_capsule",
                  ToRgba(capsule.copy(QRect(kCanvasLeft, kCanvasTop, 120, 52))), GoldenOptions{48});
}

}  // namespace
}  // namespace zx::test
