/*
 * Shows the canvas's picture box as a widget. The box's presenter only schedules a repaint, and
 * paintEvent copies the box's image opaquely. Resizing the widget resizes the box.
 */
#include "designer/window/canvas_widget.h"

#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/dib_conversion.h"

namespace zx::designer {

CanvasWidget::CanvasWidget(QWidget* parent) : QWidget(parent) {
    picture_.SetBackColor(0xFFFFFF);
    picture_.SetPresenter([this](const host::PictureBox&) { update(); });
    setToolTip("Click to Select All");
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawImage(0, 0, qt::OpaqueImageFromBitmap(picture_.Image().Handle));
}

void CanvasWidget::resizeEvent(QResizeEvent*) {
    // At least 1 by 1, so a collapsed widget never asks for an empty picture.
    picture_.Resize(std::max(width(), 1), std::max(height(), 1));
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    // A click: the left or right button released over the canvas.
    if (rect().contains(event->position().toPoint()) &&
        (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) && onClick)
        onClick();
}

}  // namespace zx::designer
