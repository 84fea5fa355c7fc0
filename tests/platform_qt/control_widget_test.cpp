// A control hosted in a Qt widget on the offscreen platform: input in the platform's order,
// the mask, what the widget shows, the container's drawing, timers on the Qt loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include "platform/host/timer.h"
#include "platform/host/windows.h"
#include "platform/qt/control_widget.h"
#include "rounded_control.h"

namespace zx::qt {
namespace {

using test::RoundedControl;
using Lines = std::vector<std::string>;

struct Hosted {
    QWidget window;
    // The window is declared first, so it is destroyed last. The widget is deleted before it and
    // leaves the window's children, so the window does not delete it again.
    std::unique_ptr<ControlWidget> widget;
    // Owned by the widget; valid as long as the widget lives.
    RoundedControl* control = nullptr;

    Hosted() {
        window.resize(300, 200);
        QPalette palette;
        // A green, auto-filled background lets the drawing test tell the window's colour from the
        // control's blue.
        palette.setColor(QPalette::Window, QColor(0, 160, 0));
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        widget = std::make_unique<ControlWidget>(&window, "probe");
        control = &widget->Create<RoundedControl>();
        // Started after Create, so the hosted control exists when the widget starts.
        widget->Start();
        widget->move(40, 30);
        window.show();
    }
    void send(QEvent::Type type, Qt::MouseButton button, QPoint at,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        // As with real input, a release reports no button held, while a press or double-click
        // reports the button itself.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
        // The global position is mapped from the local one, so both coordinates in the event
        // agree.
        QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held,
                          modifiers);
        QApplication::sendEvent(widget.get(), &event);
    }
};

TEST(ControlWidget, QtMouseEventsReachTheControlInThePlatformsOrder) {
    Hosted h;
    const QPoint at(30, 20);
    h.send(QEvent::MouseButtonPress, Qt::LeftButton, at, Qt::ShiftModifier);
    h.send(QEvent::MouseButtonRelease, Qt::LeftButton, at, Qt::ShiftModifier);
    h.send(QEvent::MouseButtonDblClick, Qt::LeftButton, at);
    h.send(QEvent::MouseButtonRelease, Qt::LeftButton, at);
    h.send(QEvent::MouseButtonPress, Qt::RightButton, at, Qt::ControlModifier | Qt::AltModifier);
    h.send(QEvent::MouseButtonRelease, Qt::RightButton, at, Qt::ControlModifier | Qt::AltModifier);
    // Each entry reads button, shift code, then position. Shift gives 1 and Ctrl+Alt gives 2+4=6.
    // A press and release log Click after MouseUp. A double-click logs DblClick, and its release
    // logs MouseUp with no Click after it.
    EXPECT_EQ(h.control->log,
              (Lines{"MouseDown 1 1 30,20", "MouseUp 1 1 30,20", "Click", "DblClick",
                     "MouseUp 1 0 30,20", "MouseDown 2 6 30,20", "MouseUp 2 6 30,20", "Click"}));
}

TEST(ControlWidget, KeysArriveAsVirtualKeysWithTheirCharacters) {
    Hosted h;
    QKeyEvent down(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A");
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A");
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QApplication::sendEvent(h.widget.get(), &down);
    QApplication::sendEvent(h.widget.get(), &up);
    QApplication::sendEvent(h.widget.get(), &left);
    // The shifted A comes as key code 65 with shift 1, then KeyPress 65 from its text. The left
    // arrow carries no text, so it logs KeyDown 37 with no KeyPress.
    EXPECT_EQ(h.control->log, (Lines{"KeyDown 65 1", "KeyPress 65", "KeyUp 65 1", "KeyDown 37 0"}));
}

TEST(ControlWidget, TheShapeBecomesTheWidgetsMaskAndTheWidgetFollowsTheWindow) {
    Hosted h;
    EXPECT_EQ(h.widget->size(), QSize(120, 80));
    const QRegion mask = h.widget->mask();
    // The corners lie outside the mask while the top middle and the centre lie inside: the
    // control's rounded shape.
    EXPECT_FALSE(mask.contains(QPoint(0, 0)));
    EXPECT_FALSE(mask.contains(QPoint(119, 79)));
    EXPECT_TRUE(mask.contains(QPoint(60, 0)));
    EXPECT_TRUE(mask.contains(QPoint(60, 40)));

    // The platform moves the window; the widget follows, and the other way round.
    h.control->Extender().Move(10, 12);
    EXPECT_EQ(h.widget->pos(), QPoint(10, 12));
    h.widget->move(50, 60);
    EXPECT_EQ(h.control->Extender().Left(), 50.0f);
    EXPECT_EQ(h.control->Extender().Top(), 60.0f);
    h.widget->resize(100, 50);
    EXPECT_EQ(h.control->Surface().PixelWidth(), 100);
}

TEST(ControlWidget, TheWidgetShowsTheSurfaceOpaqueAndTheContainerHoldsTheParentsPainting) {
    Hosted h;
    const QImage shown = h.widget->grab().toImage();
    // The widget's own rendering shows the surface's blue at the centre.
    EXPECT_EQ(shown.pixel(60, 40), qRgb(0, 0, 255));

    gdi::HDC under = h.control->Extender().Container().ContainerDC();
    ASSERT_NE(under, gdi::HDC(0));
    const int left = int(h.control->Extender().Left()), top = int(h.control->Extender().Top());
    // Under the control lies the window's green, not the control's blue.
    EXPECT_EQ(gdi::GetPixel(under, left + 60, top + 40), gdi::RGB(0, 160, 0));
}

// What the window system shows, not a fresh rendering of the widget: the offscreen screen's
// picture of a window is its backing store. Whether it comes to show `color` at `at` while the
// loop runs (within 2 s).
bool ComesToShow(QWidget& window, QPoint at, QRgb color) {
    // Polls for two seconds at most. processEvents lets paint events run and the backing store
    // update between grabs.
    QDeadlineTimer deadline(2000);
    for (;;) {
        QCoreApplication::processEvents();
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(window.winId()).toImage();
        if (shown.pixel(at) == color) return true;
        if (deadline.hasExpired()) return false;
    }
}

TEST(ControlWidget, DrawingOnTheSurfaceReachesTheScreenOnceTheLoopRuns) {
    Hosted h;
    // In window coordinates: the widget's position plus a point inside the control.
    const QPoint inside = h.widget->pos() + QPoint(60, 40);
    ASSERT_TRUE(ComesToShow(h.window, inside, qRgb(0, 0, 255)));

    // No Refresh: the surface's own drawing schedules the repaint.
    h.control->Surface().Line(0, 0, 119, 79, gdi::RGB(255, 0, 0), host::LineForm::FilledBox);
    EXPECT_TRUE(ComesToShow(h.window, inside, qRgb(255, 0, 0)));
}

TEST(ControlWidget, TimersTickFromTheQtLoop) {
    Hosted h;
    int ticks = 0;
    host::Timer timer(1, true, [&] { ++ticks; });
    QDeadlineTimer deadline(5000);
    // Waits up to five seconds for three ticks, blocking at most 50 ms per round instead of
    // spinning. More than one tick shows the timer keeps firing.
    while (ticks < 3 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_GE(ticks, 3);
}

TEST(ControlWidget, ADisabledControlGetsNoInput) {
    Hosted h;
    h.control->Surface().SetEnabled(false);
    h.send(QEvent::MouseButtonPress, Qt::LeftButton, QPoint(30, 20));
    h.send(QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(30, 20));
    // Neither the press nor the release is logged.
    EXPECT_TRUE(h.control->log.empty());
}

}  // namespace
}  // namespace zx::qt
