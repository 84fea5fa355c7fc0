// A window photographed once what it started has settled. Fades, animations and hover timers run
// on the clock, and a control that yields (a picker folding out) lets them run in the middle of a
// step, so a photograph taken after a fixed wait shows more or less of them as the machine is
// more or less busy. Two photographs a while apart that agree show the state the window rests in.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QImage>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <utility>

namespace zx::test {

// Runs Qt's event loop for `milliseconds`, and then once more over what is pending: a timer that
// fell due while the process waited for the processor still runs.
inline void ProcessEventsFor(int milliseconds) {
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
    QApplication::processEvents();
}

// `widget`, or `area` of it, photographed until two photographs `interval` milliseconds apart
// agree. After `limit` milliseconds it gives the last one, which the comparison that follows then
// rejects.
inline QImage SettledPicture(QWidget& widget, const QRect& area = QRect(), int interval = 300,
                             int limit = 20000) {
    const auto photograph = [&] {
        return (area.isNull() ? widget.grab() : widget.grab(area)).toImage();
    };
    const QDeadlineTimer deadline(limit);
    QApplication::processEvents();
    QImage shown = photograph();
    for (;;) {
        ProcessEventsFor(interval);
        QImage now = photograph();
        if (now == shown || deadline.hasExpired()) return now;
        shown = std::move(now);
    }
}

}  // namespace zx::test
