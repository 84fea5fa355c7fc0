// A Qt widget as the container of hosted controls: its own painting (without any child widget)
// is the drawing that lies under them, and its window in the table follows it on the screen.
#pragma once

#include <QObject>
#include <QPointer>
#include <memory>

#include "platform/host/picture_box.h"
#include "platform/host/user_control.h"

class QWidget;

namespace zx::qt {

class WidgetContainer final : public QObject, public host::ControlContainer {
  public:
    // The one container of `widget`, made on first use; it lives while a control holds it.
    static std::shared_ptr<WidgetContainer> For(QWidget* widget);
    ~WidgetContainer() override;

    QWidget* Widget() const { return widget_; }
    platform::HWND ContainerWindow() const override { return window_; }
    // Renders the widget's own painting afresh at each call, alpha 0 as drawing leaves it.
    gdi::HDC ContainerDC() const override;
    float UnitsPerPixel() const override { return unitsPerPixel_; }
    void SetUnitsPerPixel(float units) { unitsPerPixel_ = units; }
    void Cls() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    explicit WidgetContainer(QWidget* widget);
    void follow();

    QPointer<QWidget> widget_;
    platform::HWND window_ = 0;
    mutable host::PictureBox drawing_{1, 1};
    float unitsPerPixel_ = 1.0f;
};

}  // namespace zx::qt
