// The canvas picBack: a picture box (its persistent drawing, the selection frame) shown as a Qt
// widget, on which the web buttons and the scroll arrows sit as child widgets. A click on the
// canvas itself (outside every button) is reported through onClick.
#pragma once

#include <QWidget>
#include <functional>

#include "platform/host/picture_box.h"

namespace zx::designer {

class CanvasWidget final : public QWidget {
  public:
    explicit CanvasWidget(QWidget* parent);
    host::PictureBox& Picture() { return picture_; }
    std::function<void()> onClick;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    host::PictureBox picture_{619, 171};
};

}  // namespace zx::designer
