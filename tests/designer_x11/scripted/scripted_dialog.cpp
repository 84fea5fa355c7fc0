/*
 * Answers a modal dialog from a 20 ms timer that runs inside the dialog's own exec loop.
 */
#include "scripted_dialog.h"

#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>

namespace zx::test {

void ExecAnswering(QDialog& dialog, const std::function<void()>& answer) {
    QTimer poll;
    const QDeadlineTimer giveUp(5000);
    bool answered = false;
    QObject::connect(&poll, &QTimer::timeout, &dialog, [&] {
        if (answered || !dialog.isVisible()) return;
        // Waits for activation, but for no more than five seconds.
        if (!dialog.isActiveWindow() && !giveUp.hasExpired()) return;
        answered = true;
        answer();
    });
    poll.start(20);
    dialog.exec();
}

}  // namespace zx::test
