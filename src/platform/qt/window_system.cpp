#include "platform/qt/window_system.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMouseEvent>
#include <QWidget>

#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"
#include "platform/host/child_picture_box.h"
#include "platform/host/control_site.h"
#include "platform/host/text_box.h"
#include "platform/host/timer.h"
#include "platform/host/windows.h"
#include "platform/kernel/clock.h"
#include "platform/qt/child_widget.h"
#include "platform/qt/line_edit_widget.h"
#include "platform/qt/window_looks.h"

namespace zx::qt {

namespace {

std::weak_ptr<QtWindowSystem>& installed() {
    static std::weak_ptr<QtWindowSystem> system;
    return system;
}

// The window's rectangle in its parent's client area (on the screen for a top-level window).
host::RECT boundsInParent(platform::HWND window) {
    host::RECT r;
    host::GetWindowRect(window, &r);
    host::POINT origin{r.left, r.top};
    host::ScreenToClient(host::GetParent(window), &origin);
    return host::RECT{origin.x, origin.y, origin.x + (r.right - r.left),
                      origin.y + (r.bottom - r.top)};
}

// Moves a window with the pointer until the button comes up; swallows the pointer's events to
// widgets meanwhile, as the platform's move loop keeps them from the window.
class MoveLoop : public QObject {
  public:
    MoveLoop(platform::HWND window, QWidget* widget) : window_(window), widget_(widget) {
        const host::RECT r = boundsInParent(window);
        origin_ = QPoint(r.left, r.top);
        size_ = QSize(r.right - r.left, r.bottom - r.top);
        grab_ = QCursor::pos();
    }

    void run() {
        if (QGuiApplication::mouseButtons() == Qt::NoButton) return;
        qApp->installEventFilter(this);
        if (widget_) widget_->grabMouse();
        QTimer watch;
        QElapsedTimer elapsed;
        elapsed.start();
        QObject::connect(&watch, &QTimer::timeout, &loop_, [&] {
            follow(QCursor::pos());
            if (QGuiApplication::mouseButtons() == Qt::NoButton || elapsed.elapsed() > 60000)
                loop_.quit();
        });
        watch.start(50);
        loop_.exec();
        if (widget_) widget_->releaseMouse();
        qApp->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        // Widgets only: the window's own handling (which keeps Qt's idea of the held buttons)
        // runs first.
        if (!object->isWidgetType()) return false;
        switch (event->type()) {
            case QEvent::MouseMove:
                follow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            case QEvent::MouseButtonRelease:
                follow(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                loop_.quit();
                return true;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                return true;
            default:
                return false;
        }
    }

  private:
    void follow(QPoint pointer) {
        const QPoint at = origin_ + (pointer - grab_);
        host::MoveWindow(window_, at.x(), at.y(), size_.width(), size_.height(), true);
    }

    platform::HWND window_;
    QPointer<QWidget> widget_;
    QPoint origin_, grab_;
    QSize size_;
    QEventLoop loop_;
};

}  // namespace

QtWindowSystem::QtWindowSystem() {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        host::RunDueTimers(kernel::GetTickCount());
        armTimer();
    });
    previousListener_ = host::SetTimerScheduleListener([this] { armTimer(); });
    armTimer();
}

QtWindowSystem::~QtWindowSystem() {
    host::SetTimerScheduleListener(previousListener_);
}

void QtWindowSystem::armTimer() {
    const auto wait = host::MillisecondsToNextTimer(kernel::GetTickCount());
    if (!wait) {
        timer_.stop();
        return;
    }
    timer_.start(int(std::min<std::uint32_t>(*wait, 1u << 30)));
}

void QtWindowSystem::Register(platform::HWND window, QWidget* widget) {
    widgets_[window] = widget;
    adoptChildren(window);
}

void QtWindowSystem::adoptChildren(platform::HWND window) {
    for (const platform::HWND child : host::GetChildWindows(window))
        ensureChildWidget(child);
}

QWidget* QtWindowSystem::ensureChildWidget(platform::HWND window) {
    if (QWidget* existing = WidgetOf(window)) return existing;
    // Child picture boxes, text boxes, and the controls a control makes on its own surface (a
    // colour picker's sliders and buttons); a control a host places itself has its own
    // ControlWidget, registered before the control exists.
    const host::ControlSite* site = host::ControlSite::FromWindow(window);
    const bool part = host::ChildPictureBox::FromWindow(window) || (site && site->GetControl());
    if (!part) return nullptr;
    QWidget* parent = WidgetOf(host::GetParent(window));
    if (!parent) return nullptr;
    QWidget* widget = nullptr;
    if (host::TextBox::FromWindow(window))
        widget = new LineEditWidget(parent, window);
    else
        widget = new ChildWidget(parent, window);
    widgets_[window] = widget;
    for (const host::WindowChange what :
         {host::WindowChange::Geometry, host::WindowChange::Shape, host::WindowChange::Enabled,
          host::WindowChange::Cursor, host::WindowChange::Visibility})
        showState(window, widget, what);
    // Stack the siblings as the table does: the widget came last, not necessarily on top.
    for (const platform::HWND sibling : host::GetChildWindows(host::GetParent(window)))
        if (QWidget* w = WidgetOf(sibling)) w->raise();
    adoptChildren(window);
    return widget;
}

void QtWindowSystem::Unregister(platform::HWND window) {
    widgets_.erase(window);
}

QWidget* QtWindowSystem::WidgetOf(platform::HWND window) const {
    const auto it = widgets_.find(window);
    return it == widgets_.end() ? nullptr : it->second.data();
}

platform::HWND QtWindowSystem::WindowOf(const QWidget* widget) const {
    for (; widget; widget = widget->parentWidget())
        for (const auto& [window, w] : widgets_)
            if (w == widget) return window;
    return 0;
}

host::POINT QtWindowSystem::CursorPos() {
    const QPoint p = QCursor::pos();
    return host::POINT{p.x(), p.y()};
}

platform::HWND QtWindowSystem::WindowFromPoint(host::POINT screenPoint) {
    // Qt knows what really lies there (other windows, masks); the table knows which of our
    // windows may take the pointer.
    platform::HWND window = WindowOf(QApplication::widgetAt(QPoint(screenPoint.x, screenPoint.y)));
    while (window && !host::IsWindowEnabled(window))
        window = host::GetParent(window);
    return window;
}

void QtWindowSystem::RunMoveLoop(platform::HWND window) {
    MoveLoop(window, WidgetOf(window)).run();
}

void QtWindowSystem::DoEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    host::RunDueTimers(kernel::GetTickCount());
}

void QtWindowSystem::WindowChanged(platform::HWND window, host::WindowChange what) {
    if (what == host::WindowChange::Destroyed) {
        // A child window's widget goes with it; the control's widget, its parent, may be
        // the one calling.
        QWidget* part = WidgetOf(window);
        if (dynamic_cast<ChildWidget*>(part) || dynamic_cast<LineEditWidget*>(part)) {
            QWidget* child = part;
            Unregister(window);
            child->hide();
            child->deleteLater();
        }
        return;
    }
    if (what == host::WindowChange::Created) return;  // nothing to show before it is set up
    QWidget* widget = ensureChildWidget(window);
    if (!widget) widget = WidgetOf(window);
    if (!widget) return;
    showState(window, widget, what);
}

void QtWindowSystem::showState(platform::HWND window, QWidget* widget, host::WindowChange what) {
    switch (what) {
        case host::WindowChange::Geometry: {
            const host::RECT r = boundsInParent(window);
            const QRect rect(r.left, r.top, r.right - r.left, r.bottom - r.top);
            if (host::GetParent(window) == 0) {
                if (widget->isWindow()) {
                    widget->setGeometry(rect);
                } else {
                    // A container widget inside a window (a form's background): moving its
                    // window in the table, as the caption drag does, moves the window it lies
                    // in by as much.
                    const QPoint delta = QPoint(r.left, r.top) - widget->mapToGlobal(QPoint(0, 0));
                    if (!delta.isNull()) widget->window()->move(widget->window()->pos() + delta);
                }
            } else if (widget->geometry() != rect) {
                widget->setGeometry(rect);
            }
            break;
        }
        case host::WindowChange::Visibility:
            if (host::ControlSite* site = host::ControlSite::FromWindow(window))
                widget->setVisible(site->Extender().Visible());
            else if (const host::ChildPictureBox* child = host::ChildPictureBox::FromWindow(window))
                widget->setVisible(child->Visible());
            break;
        case host::WindowChange::Enabled:
            // A disabled child window lets the pointer through to what lies below, as the
            // window table's hit test does.
            if (host::ChildPictureBox::FromWindow(window))
                widget->setAttribute(Qt::WA_TransparentForMouseEvents,
                                     !host::IsWindowEnabled(window));
            break;
        case host::WindowChange::Shape: {
            const gdi::HRGN copy = gdi::CreateRectRgn(0, 0, 0, 0);
            if (host::GetWindowRgn(window, copy) != gdi::ERROR)
                widget->setMask(RegionFromHrgn(copy));
            else
                widget->clearMask();
            gdi::DeleteObject(copy);
            break;
        }
        case host::WindowChange::Opacity:
            if (widget->isWindow()) widget->setWindowOpacity(host::WindowOpacity(window) / 255.0);
            break;
        case host::WindowChange::Cursor:
            if (const auto cursor = CursorForPointer(host::GetWindowMousePointer(window),
                                                     host::GetWindowCursorIcon(window)))
                widget->setCursor(*cursor);
            else
                widget->unsetCursor();
            break;
        case host::WindowChange::ZOrder:
            widget->raise();
            break;
        default:
            break;
    }
}

void QtWindowSystem::Present(platform::HWND window) {
    QWidget* widget = ensureChildWidget(window);
    if (!widget) widget = WidgetOf(window);
    if (auto* edit = dynamic_cast<LineEditWidget*>(widget)) edit->Sync();
    if (widget) widget->repaint();
}

void QtWindowSystem::Invalidate(platform::HWND window) {
    // A window without a widget yet is painted whole when its widget comes.
    if (QWidget* widget = WidgetOf(window)) widget->update();
}

std::shared_ptr<QtWindowSystem> InstallQtWindowSystem() {
    if (auto existing = installed().lock()) return existing;
    auto system = std::make_shared<QtWindowSystem>();
    host::SetWindowSystem(system);
    installed() = system;
    return system;
}

QtWindowSystem* CurrentQtWindowSystem() {
    return installed().lock().get();
}

void UninstallQtWindowSystem() {
    if (CurrentQtWindowSystem() && host::CurrentWindowSystem() == CurrentQtWindowSystem())
        host::SetWindowSystem(nullptr);
    installed().reset();
}

}  // namespace zx::qt
