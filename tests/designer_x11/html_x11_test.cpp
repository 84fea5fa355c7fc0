// The HTML window of the real program on a real X server: "HTML" on the tool bar opens it
// centred over the main window, and dragging its caption band moves the whole window with the
// pointer.
#include <QColor>
#include <QImage>

#include "program_x11.h"

namespace zx::test {
namespace {

constexpr int kHtmlWidth = 552, kHtmlHeight = 400;

// The share of pixels two pictures of one size have in common.
double Agreement(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) return 0;
    long same = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            same += a.pixel(x, y) == b.pixel(x, y);
    return double(same) / (double(a.width()) * a.height());
}

class HtmlWindowX11 : public ProgramX11 {
  protected:
    HtmlWindowX11() : ProgramX11("html_window_x11") {}
};

TEST_F(HtmlWindowX11, OpensOverTheMainWindowAndMovesByItsCaptionBand) {
    ASSERT_NO_FATAL_FAILURE(start());
    // "HTML", the seventh button of the tool bar.
    ASSERT_TRUE(moveTo(origin_ + QPoint(1 + 6 * 79 + 40, 30 + 20)));
    ASSERT_TRUE(Xdotool({"click", "1"}));
    const QPoint html =
        origin_ + QPoint((kMainWidth - kHtmlWidth) / 2, (kMainHeight - kHtmlHeight) / 2);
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
    ASSERT_TRUE(moveTo(grab));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    Settle(200);
    for (int step = 1; step <= 4; ++step) {
        ASSERT_TRUE(moveTo(grab + offset * step / 4));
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
