// The program's chrome on a real X server under its window manager: the splash before the main
// window, dragging the window by its title bar, maximising (where the bar no longer drags),
// restoring by a double click, minimising and restoring through the manager, and the help
// window on each of its pages, photographed.
#include <QColor>
#include <QImage>
#include <QRect>
#include <optional>
#include <string>
#include <utility>

#include "program_x11.h"

namespace zx::test {
namespace {

constexpr int kHelpWidth = 775, kHelpHeight = 558;
constexpr int kSplashWidth = 400, kSplashHeight = 300;

bool IsCanvasWhite(const QImage& screen, QPoint origin) {
    return screen.pixelColor(origin + QPoint(300, 250)) == QColor(255, 255, 255);
}

class Chrome : public ProgramX11 {
  protected:
    Chrome() : ProgramX11("chrome_x11") {}
    ::testing::AssertionResult placedAt(const QRect& expected) const {
        std::optional<QRect> now;
        if (ProcessEventsUntil(
                [&] {
                    now = placeOf(mainWindowId());
                    return now == expected;
                },
                10000))
            return ::testing::AssertionSuccess();
        ::testing::AssertionResult failure = ::testing::AssertionFailure();
        failure << "expected at " << expected.x() << "," << expected.y() << " " << expected.width()
                << "x" << expected.height();
        if (now)
            failure << ", is at " << now->x() << "," << now->y() << " " << now->width() << "x"
                    << now->height();
        return failure;
    }
    // A press on the title bar of the window where it starts, a move in four steps and a release.
    bool dragTitleBarBy(QPoint by) const {
        const QPoint grab = origin_ + QPoint(300, 14);
        if (!moveTo(grab) || !Xdotool({"mousedown", "1"})) return false;
        for (int step = 1; step <= 4; ++step) {
            if (!moveTo(grab + by * step / 4)) return false;
            Settle(100);
        }
        return Xdotool({"mouseup", "1"});
    }
    bool doubleClickTitle(QPoint onScreen) const {
        return moveTo(onScreen) && Xdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    }
    bool minimiseAndRestore() const {
        const std::string id = mainWindowId();
        // The minimise button, left of maximise and close at the bar's right end.
        const std::optional<QRect> at = placeOf(id);
        if (!at || !click(at->topLeft() + QPoint(at->width() - 90 + 14, 3 + 11))) return false;
        if (!ProcessEventsUntil([&] { return !viewable(kMainTitle); }, 10000)) return false;
        Settle(300);
        // What a task bar does: asks the manager to activate the window, which restores it.
        return Xdotool({"windowactivate", id}) &&
               ProcessEventsUntil([&] { return viewable(kMainTitle); }, 10000);
    }
};

TEST_F(Chrome, TheSplashShowsBeforeTheMainWindowAndClosesItself) {
    ProgramOptions withSplash;
    withSplash.splashMilliseconds = 3000;
    ASSERT_NO_FATAL_FAILURE(launch(withSplash));
    const QPoint splash((screen_.width() - kSplashWidth) / 2,
                        (screen_.height() - kSplashHeight) / 2);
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
    EXPECT_FALSE(IsCanvasWhite(Screenshot(), origin_));  // the main window waits for it
    EXPECT_GOLDEN("chrome_splash", ToRgba(shown), GoldenOptions{40});
    ASSERT_TRUE(waitUntilReady());
    // Gone without a trace: the middle of the screen is the main window's.
    EXPECT_GOLDEN("chrome_main_window", MainWindowPicture(settledWindow()), GoldenOptions{48});
}

TEST_F(Chrome, TheTitleBarDragsMaximisesAndRestores) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Dragged by the title bar.
    ASSERT_TRUE(dragTitleBarBy(QPoint(40, 32)));
    const QPoint dragged = origin_ + QPoint(40, 32);
    ASSERT_TRUE(ProcessEventsUntil([&] { return IsCanvasWhite(Screenshot(), dragged); }))
        << "the window did not follow the drag";
    Settle(300);

    // Maximised by the button: the window fills the screen (no task bar on this server).
    ASSERT_TRUE(click(dragged + QPoint(745, 14)));
    const QPoint corner(0, 0);
    ASSERT_TRUE(ProcessEventsUntil([&] {
        const QImage s = Screenshot();
        // The red close button at the right edge of the screen.
        const QColor close = s.pixelColor(screen_.width() - 8, 20);
        return IsCanvasWhite(s, corner) && close.red() > 150 && close.blue() < 120;
    })) << "the window was not maximised";
    Settle(300);
    // The bar does not drag a maximised window.
    ASSERT_TRUE(moveTo(QPoint(300, 14)));
    ASSERT_TRUE(Xdotool({"mousedown", "1"}));
    ASSERT_TRUE(moveTo(QPoint(360, 80)));
    Settle(200);
    ASSERT_TRUE(Xdotool({"mouseup", "1"}));
    Settle(300);
    EXPECT_TRUE(IsCanvasWhite(Screenshot(), corner));

    // A double click on the bar restores it: its start-up size, centred, not where it was dragged.
    ASSERT_TRUE(moveTo(QPoint(300, 14)));
    ASSERT_TRUE(Xdotool({"click", "--repeat", "2", "--delay", "80", "1"}));
    ASSERT_TRUE(ProcessEventsUntil([&] { return IsCanvasWhite(Screenshot(), origin_); }))
        << "the window did not come back centred";
}

// The window manager keeps the places the program gives its borderless window: a drag of the
// title bar, maximise and restore by double clicks, and the minimise button followed by a
// restore through the manager, as a task bar asks for it.
TEST_F(Chrome, DragMaximiseRestoreAndMinimiseGiveTheWindowsPlaces) {
    ASSERT_NO_FATAL_FAILURE(start());
    const QRect centred(origin_, QSize(kMainWidth, kMainHeight));
    ASSERT_TRUE(placedAt(centred));

    // Dragged by the title bar.
    ASSERT_TRUE(dragTitleBarBy(QPoint(40, 32)));
    const QRect dragged = centred.translated(40, 32);
    EXPECT_TRUE(placedAt(dragged));

    // Minimised and restored by the manager: where it was.
    ASSERT_TRUE(minimiseAndRestore());
    EXPECT_TRUE(placedAt(dragged));

    // A double click maximises: the whole screen, as this desktop has no task bar.
    const QRect screen(QPoint(0, 0), screen_);
    ASSERT_TRUE(doubleClickTitle(dragged.topLeft() + QPoint(300, 14)));
    EXPECT_TRUE(placedAt(screen));
    // Minimised and restored: maximised still.
    ASSERT_TRUE(minimiseAndRestore());
    EXPECT_TRUE(placedAt(screen));

    // Another double click restores the start-up size, centred, not where it was dragged.
    ASSERT_TRUE(doubleClickTitle(QPoint(300, 14)));
    EXPECT_TRUE(placedAt(centred));
}

TEST_F(Chrome, HelpShowsEachPage) {
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(click(origin_ + QPoint(554 + 40, 30 + 20)));  // Help
    // Placed over the middle of the main window, in the manager's frame: the pictures are of
    // what the window itself shows.
    // Where it stands once the manager has framed it: the same place twice, a while apart.
    std::optional<QRect> placed, before;
    ASSERT_TRUE(ProcessEventsUntil(
        [&] {
            Settle(300);
            if (!viewable("^Help$")) return false;
            before = std::exchange(placed, placeOf(windowId("^Help$")));
            return placed && placed == before && placed->size() == QSize(kHelpWidth, kHelpHeight);
        },
        20000))
        << "the help window did not appear";
    const QPoint help = placed->topLeft();
    const QRect area = *placed;
    EXPECT_LT(
        (area.center() - (origin_ + QPoint(kMainWidth / 2, kMainHeight / 2))).manhattanLength(),
        40);
    // The browser's white page beside the column.
    ASSERT_TRUE(ProcessEventsUntil(
        [&] { return Screenshot().pixelColor(help + QPoint(700, 540)) == QColor(255, 255, 255); },
        20000))
        << "the help window shows no page";
    for (int page = 0; page < 10; ++page) {
        ASSERT_TRUE(click(help + QPoint(8 + 70, 16 + 48 * page + 22)));
        // Away from the buttons, so that none is photographed under the pointer.
        ASSERT_TRUE(moveTo(help + QPoint(700, 540)));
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
        EXPECT_GOLDEN("chrome_help_" + std::to_string(page), ToRgba(shown), GoldenOptions{48});
    }
}

}  // namespace
}  // namespace zx::test
