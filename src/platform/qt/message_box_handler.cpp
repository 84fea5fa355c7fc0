#include "platform/qt/message_box_handler.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QPushButton>
#include <QScreen>
#include <QSpacerItem>
#include <algorithm>

namespace zx::qt {

namespace {

const char* const kAnswerProperty = "zxAnswer";

QString buttonText(int answer) {
    switch (answer) {
        case kernel::IDOK:
            return QStringLiteral("OK");
        case kernel::IDCANCEL:
            return QStringLiteral("Cancel");
        case kernel::IDABORT:
            return QStringLiteral("&Abort");
        case kernel::IDRETRY:
            return QStringLiteral("&Retry");
        case kernel::IDIGNORE:
            return QStringLiteral("&Ignore");
        case kernel::IDYES:
            return QStringLiteral("&Yes");
        case kernel::IDNO:
            return QStringLiteral("&No");
        default:
            return QString();
    }
}

QMessageBox::ButtonRole roleOf(int answer) {
    switch (answer) {
        case kernel::IDOK:
        case kernel::IDRETRY:
            return QMessageBox::AcceptRole;
        case kernel::IDYES:
            return QMessageBox::YesRole;
        case kernel::IDNO:
            return QMessageBox::NoRole;
        case kernel::IDCANCEL:
        case kernel::IDABORT:
            return QMessageBox::RejectRole;
        default:
            return QMessageBox::ActionRole;
    }
}

QMessageBox::Icon iconOf(kernel::UINT type) {
    switch (type & kernel::MB_ICONMASK) {
        case kernel::MB_ICONHAND:
            return QMessageBox::Critical;
        case kernel::MB_ICONQUESTION:
            return QMessageBox::Question;
        case kernel::MB_ICONEXCLAMATION:
            return QMessageBox::Warning;
        case kernel::MB_ICONASTERISK:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

// What the platform answers when a box is closed without a button: its Cancel, or for boxes
// without one the only sensible choice (OK alone; No of Yes/No has no close box there, but a
// dialog here can always be closed).
int closedAnswer(kernel::UINT type) {
    const std::vector<int> buttons = kernel::MessageBoxButtons(type);
    for (int b : buttons)
        if (b == kernel::IDCANCEL) return b;
    for (int b : buttons)
        if (b == kernel::IDNO) return b;
    return buttons.empty() ? 0 : buttons.back();
}

}  // namespace

int TitleBarWidth(const QString& title) {
    const QFontMetrics metrics(QFontDatabase::systemFont(QFontDatabase::TitleFont));
    // The bar's icon and buttons are each about as wide as the bar is high, a little more than a
    // line of its font; with their spacing and the frame's edges, six lines' height leaves room
    // for an icon and up to four buttons.
    return metrics.horizontalAdvance(title) + 6 * metrics.height();
}

std::unique_ptr<QMessageBox> MessageBoxDialog(const kernel::MessageBoxRequest& request,
                                              QWidget* parent) {
    const std::vector<int> buttons = kernel::MessageBoxButtons(request.type);
    if (buttons.empty()) return nullptr;
    auto dialog = std::make_unique<QMessageBox>(parent);
    dialog->setWindowTitle(QString::fromStdString(request.caption));
    dialog->setText(QString::fromStdString(request.text));
    dialog->setIcon(iconOf(request.type));
    const int defaultAnswer = kernel::DefaultMessageBoxAnswer(request.type);
    for (int answer : buttons) {
        QPushButton* button = dialog->addButton(buttonText(answer), roleOf(answer));
        button->setProperty(kAnswerProperty, answer);
        if (answer == defaultAnswer) dialog->setDefaultButton(button);
    }
    // Qt sizes the box for its text and buttons, and for the title only in its own sub-window
    // font with a small margin, so a window manager's title bar may cut the title short. A
    // spacer as wide as the title needs, across the layout's last row, widens the box instead;
    // it stays within the screen.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog->layout())) {
        int width = TitleBarWidth(dialog->windowTitle());
        if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
            width = std::min(width, screen->availableGeometry().width());
        const QMargins margins = grid->contentsMargins();
        width -= margins.left() + margins.right();
        grid->addItem(
            new QSpacerItem(std::max(width, 0), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
            grid->rowCount(), 0, 1, grid->columnCount());
    }
    return dialog;
}

int MessageBoxAnswer(const QMessageBox& dialog, const kernel::MessageBoxRequest& request) {
    if (const QAbstractButton* clicked = dialog.clickedButton()) {
        const QVariant answer = clicked->property(kAnswerProperty);
        if (answer.isValid()) return answer.toInt();
    }
    return closedAnswer(request.type);
}

QAbstractButton* MessageBoxButton(const QMessageBox& dialog, int answer) {
    for (QAbstractButton* button : dialog.buttons())
        if (button->property(kAnswerProperty) == QVariant(answer)) return button;
    return nullptr;
}

kernel::MessageBoxHandler QtMessageBoxHandler() {
    return [](const kernel::MessageBoxRequest& request) -> int {
        const std::unique_ptr<QMessageBox> dialog =
            MessageBoxDialog(request, QApplication::activeWindow());
        if (!dialog) return 0;
        dialog->exec();
        return MessageBoxAnswer(*dialog, request);
    };
}

kernel::MessageBoxHandler InstallQtMessageBoxes() {
    return kernel::SetMessageBoxHandler(QtMessageBoxHandler());
}

}  // namespace zx::qt
