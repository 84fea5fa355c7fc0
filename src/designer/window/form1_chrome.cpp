// The main window's chrome: maximise and restore by the button and by a double click on the
// title bar, dragging the window by the title bar through the window system's move loop, the
// window icons, and the help window.
#include <QGuiApplication>
#include <QScreen>

#include "button/controls/nimbi_click.h"
#include "designer/window/form1.h"
#include "designer/window/help_window.h"
#include "designer/window/window_drag.h"
#include "designer/window/window_icons.h"
#include "platform/qt/control_widget.h"

namespace zx::designer {

namespace {

button::NimbiClick& ClickOf(QWidget* widget) {
    return *static_cast<button::NimbiClick*>(static_cast<qt::ControlWidget*>(widget)->GetControl());
}

const QScreen* ScreenOf(const QWidget& widget) {
    const QScreen* screen = widget.screen();
    return screen ? screen : QGuiApplication::primaryScreen();
}

}  // namespace

void Form1::buildChrome() {
    // Restoring gives back this size, wherever the window was dragged meanwhile.
    restoreSize_ = size();
    ClickOf(Control("cmdMax")).Events().Subscribe("Click", [this](const host::EventArgs&) {
        cmdMax_Click();
    });
    button::NimbiClick& bar = ClickOf(Control("ncTopBar"));
    bar.Events().Subscribe("DblClick", [this](const host::EventArgs&) { cmdMax_Click(); });
    bar.Events().Subscribe("MouseDown", [this](const host::EventArgs&) { ncTopBar_MouseDown(); });
    ClickOf(Control("cmdHelp")).Events().Subscribe("Click", [this](const host::EventArgs&) {
        cmdHelp_Click();
    });
    SetWindowIcons();
}

void Form1::cmdMax_Click() {
    document_->State().IsMaximised = !document_->State().IsMaximised;
    ApplyWindowState();
}

void Form1::ApplyWindowState() {
    if (document_->State().IsMaximised) {
        const WorkArea area = GetWorkArea();
        setGeometry(area.left, area.top, area.Width(), area.Height());
    } else {
        resize(restoreSize_);
        if (const QScreen* screen = ScreenOf(*this)) {
            const QRect whole = screen->geometry();
            move(whole.left() + (whole.width() - width()) / 2,
                 whole.top() + (whole.height() - height()) / 2);
        }
    }
    // A size that did not change brings no resize event; the layout still follows the state.
    LayOut();
}

WorkArea Form1::GetWorkArea() const {
    if (workAreaSource_) return workAreaSource_();
    const QScreen* screen = ScreenOf(*this);
    if (!screen) return WorkArea{};
    // The window system already leaves out task bars and panels, wherever they stand.
    const QRect area = screen->availableGeometry();
    return WorkArea{area.left(), area.top(), area.left() + area.width(),
                    area.top() + area.height()};
}

void Form1::SetWorkAreaSource(std::function<WorkArea()> source) {
    workAreaSource_ = std::move(source);
}

void Form1::ncTopBar_MouseDown() {
    // A maximised window stays where it is.
    if (document_->State().IsMaximised) return;
    // Returns when the button is released; the window has followed the pointer by then.
    DragWindowBy(ClickOf(Control("ncTopBar")));
}

void Form1::SetWindowIcons() {
    designer::SetWindowIcons(this, "AAA", true);
}

void Form1::cmdHelp_Click() {
    // Open already: brought forward on the page it shows.
    if (help_) {
        help_->showNormal();
        help_->raise();
        help_->activateWindow();
        return;
    }
    auto* help = new HelpWindow();
    help_ = help;
    // It neither keeps the program running nor outlives the main window.
    help->setAttribute(Qt::WA_QuitOnClose, false);
    watchOwnWindow(*help);
    connect(this, &QObject::destroyed, help, [help] { delete help; });
    // Without an owner, so first placed over the main window's middle.
    const QRect over = geometry();
    help_->move(over.left() + (over.width() - help_->width()) / 2,
                over.top() + (over.height() - help_->height()) / 2);
    help_->show();
    help_->activateWindow();
}

HelpWindow* Form1::Help() const {
    return help_.data();
}

}  // namespace zx::designer
