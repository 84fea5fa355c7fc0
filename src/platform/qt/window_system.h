// The platform's window system on Qt: the real pointer, the window under it as Qt sees it,
// timers on one precise QTimer, the caption-drag move loop, DoEvents, and every change of the
// window table shown on the widgets that stand for its windows.
#pragma once

#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>

#include "platform/host/timer.h"
#include "platform/host/window_system.h"

class QWidget;

namespace zx::qt {

class QtWindowSystem final : public host::WindowSystem {
  public:
    QtWindowSystem();
    ~QtWindowSystem() override;

    // A widget stands for a window of the table: changes of the window show on it. Child
    // windows inside a hosted control (host::ChildPictureBox) get widgets of their own, in the
    // control's widget (child_widget.h).
    void Register(platform::HWND window, QWidget* widget);
    void Unregister(platform::HWND window);
    QWidget* WidgetOf(platform::HWND window) const;
    // The window a widget stands for, or that of its nearest ancestor that stands for one.
    platform::HWND WindowOf(const QWidget* widget) const;

    host::POINT CursorPos() override;
    platform::HWND WindowFromPoint(host::POINT screenPoint) override;
    // Follows the pointer until the button is released, the buttons are seen up, or a minute
    // has passed; returns at once when no button is down.
    void RunMoveLoop(platform::HWND window) override;
    void DoEvents() override;
    void WindowChanged(platform::HWND window, host::WindowChange what) override;
    void Present(platform::HWND window) override;
    // A scheduled update of the window's widget: Qt paints it once when it is next idle, or in
    // a DoEvents, however many drawings came before.
    void Invalidate(platform::HWND window) override;

  private:
    void armTimer();
    // The widget of a child window inside a hosted control, made when first needed.
    QWidget* ensureChildWidget(platform::HWND window);
    void adoptChildren(platform::HWND window);
    void showState(platform::HWND window, QWidget* widget, host::WindowChange what);

    std::map<platform::HWND, QPointer<QWidget>> widgets_;
    QTimer timer_;
    host::TimerScheduleListener previousListener_;
};

// Installs a QtWindowSystem (once; later calls return the same one) for as long as the
// returned pointer or the platform holds it. Needs a QApplication.
std::shared_ptr<QtWindowSystem> InstallQtWindowSystem();
// The installed one, or null.
QtWindowSystem* CurrentQtWindowSystem();
// Removes it from the platform again (before the QApplication goes).
void UninstallQtWindowSystem();

}  // namespace zx::qt
