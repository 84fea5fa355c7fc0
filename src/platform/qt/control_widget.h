// One of our controls in a Qt window: the widget stands for the control's window, shows its
// surface (opaque RGB, with its labels), takes its shape as the widget's mask, its pointer as
// the widget's cursor, and hands the mouse, keys and focus to the control's site in the
// platform's order and codes. Timers, the pointer position and the window under the pointer
// come from the Qt window system (window_system.h), which the first widget installs.
//
//     ControlWidget widget(&window, "cmdOk");
//     auto& button = widget.Create<PushButton>();
//     widget.Start();  // InitProperties, then shown
#pragma once

#include <QWidget>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "platform/host/control_site.h"

namespace zx::qt {

class WidgetContainer;

class ControlWidget final : public QWidget {
  public:
    // In a plain widget, whose own painting lies under the control and whose positions are
    // pixels.
    ControlWidget(QWidget* parent, std::string name, std::optional<int> index = std::nullopt,
                  host::AmbientProperties ambient = {});
    // Inside another hosted control (a frame holding it): positions are twips.
    ControlWidget(ControlWidget* parent, std::string name, std::optional<int> index = std::nullopt,
                  host::AmbientProperties ambient = {});
    ~ControlWidget() override;

    template <typename T, typename... Args>
    T& Create(Args&&... args) {
        return site_->Create<T>(std::forward<Args>(args)...);
    }
    // InitProperties (no bag) or ReadProperties, then the control is shown.
    void Start(host::PropertyBag* bag = nullptr);

    host::ControlSite& Site() const { return *site_; }
    host::Control* GetControl() const { return site_->GetControl(); }

  protected:
    // Tool tips show the extender's ToolTipText.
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
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    ControlWidget(QWidget* parent, host::ControlContainer& container,
                  std::shared_ptr<WidgetContainer> keep, std::string name, std::optional<int> index,
                  host::AmbientProperties ambient);
    void followGeometry();

    std::shared_ptr<WidgetContainer> container_;  // keeps the plain parent's container alive
    std::unique_ptr<host::ControlSite> site_;
};

// Places a widget; when it shows one of our controls, the control's site hears of it at once
// (the widget's own move and resize events come only once it is shown).
void PlaceWidget(QWidget* widget, const QRect& r);

}  // namespace zx::qt
