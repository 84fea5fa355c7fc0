// The widget that stands for a child window inside a hosted control (host::ChildPictureBox):
// it lies in the control's widget, shows the child's surface, hands it the mouse, the keys and
// the focus, and shows its tool tip. The Qt window system makes one for every child window
// whose control has a widget, when the child is first placed, shown or drawn, and removes it
// with the window; the widget reaches the child only through its window handle, so a widget
// outliving its child does nothing.
#pragma once

#include <QWidget>

#include "platform/base_types.h"

namespace zx::host {
class ChildPictureBox;
}

namespace zx::qt {

class ChildWidget final : public QWidget {
  public:
    ChildWidget(QWidget* parent, platform::HWND window);
    platform::HWND Window() const { return window_; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    host::ChildPictureBox* child() const;

    platform::HWND window_;
};

}  // namespace zx::qt
