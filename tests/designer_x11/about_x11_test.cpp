// The About window in the real program on a real X server: opened by the main window's About
// button, photographed with its picture and with the feedback form, and dragged by its caption
// band with the real pointer. The program is pointed at a site address where nobody listens, so
// nothing leaves the machine.
#include <QColor>
#include <QImage>
#include <string>

#include "program_x11.h"

namespace zx::test {
namespace {

constexpr int kAboutWidth = 524, kAboutHeight = 323;

// The close button's red, in the top right corner of the About window.
bool CloseButtonAt(const QImage& screen, QPoint about) {
    const QColor c = screen.pixelColor(about + QPoint(498 + 3, 1 + 10));
    return c.red() > 100 && c.green() < 90 && c.blue() < 90;
}

class AboutWindowX11 : public ProgramX11 {
  protected:
    AboutWindowX11() : ProgramX11("about_x11") {}
    QImage about(QPoint at) const {
        return Screenshot().copy(QRect(at, QSize(kAboutWidth, kAboutHeight)));
    }
};

TEST_F(AboutWindowX11, OpensCentredShowsItsFormAndFollowsADragOfItsCaptionBand) {
    // A site address where nobody listens: nothing leaves the machine.
    ProgramOptions options;
    options.arguments = {"--site", "http://127.0.0.1:9"};
    ASSERT_NO_FATAL_FAILURE(start(options));
    // The About button of the tool bar; the window comes centred over the main window.
    ASSERT_TRUE(click(origin_ + QPoint(633 + 40, 30 + 20)));
    const QPoint at =
        origin_ + QPoint((kMainWidth - kAboutWidth) / 2, (kMainHeight - kAboutHeight) / 2);
    ASSERT_TRUE(ProcessEventsUntil([&] { return CloseButtonAt(Screenshot(), at); }, 20000))
        << "the About window did not appear";
    Settle(500);
    EXPECT_GOLDEN("about_x11_window", ToRgba(about(at)), GoldenOptions{48});

    // The Feedback picture button shows the form over the picture.
    ASSERT_TRUE(click(at + QPoint(402 + 60, 142 + 30)));
    Settle(800);
    EXPECT_GOLDEN("about_x11_feedback", ToRgba(about(at)), GoldenOptions{48});

    // A press on the caption band, a move and a release: the window follows the pointer.
    const QPoint grab = at + QPoint(250, 8);
    ASSERT_TRUE(moveTo(grab));
    Settle(200);
    const QPoint by(-60, 45);
    ASSERT_TRUE(
        Xdotool({"mousedown", "1", "sleep", "0.3", "mousemove",
                 std::to_string(grab.x() + by.x() / 2), std::to_string(grab.y() + by.y() / 2),
                 "sleep", "0.2", "mousemove", std::to_string(grab.x() + by.x()),
                 std::to_string(grab.y() + by.y()), "sleep", "0.3", "mouseup", "1"}));
    EXPECT_TRUE(ProcessEventsUntil([&] { return CloseButtonAt(Screenshot(), at + by); }, 20000))
        << "the About window did not follow the drag";

    // Its close button hides it again.
    ASSERT_TRUE(click(at + by + QPoint(498 + 12, 1 + 10)));
    EXPECT_TRUE(ProcessEventsUntil([&] { return !CloseButtonAt(Screenshot(), at + by); }, 20000));
}

}  // namespace
}  // namespace zx::test
