/*
 * Passes a Qt widget's paint, mouse, key, focus and tool-tip events to the hosted child picture
 * box that its window handle names. Every handler fetches the child again through child() and does
 * nothing when it is gone, so the widget may outlive its child. Painting fills the widget black
 * and then draws the child's composed RGB frame, opaque, at the top-left. Focus moves through the
 * host's SetFocus and GetFocus rather than through Qt alone.
 */
#include "platform/qt/child_widget.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/host/child_picture_box.h"
#include "platform/host/windows.h"
#include "platform/qt/dib_conversion.h"
#include "platform/qt/virtual_keys.h"

namespace zx::qt {

ChildWidget::ChildWidget(QWidget* parent, platform::HWND window)
    : QWidget(parent), window_(window) {
    // The paint handler fills the whole rect itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive with no button held too, and all of them reach MouseMove.
    setMouseTracking(true);
    // A click takes the focus and Tab does not; focusInEvent then hands the focus to the child.
    setFocusPolicy(Qt::ClickFocus);
}

host::ChildPictureBox* ChildWidget::child() const {
    // Fetched on every call and never stored: it is null once the window is gone, and every caller
    // checks for that.
    return host::ChildPictureBox::FromWindow(window_);
}

bool ChildWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const host::ChildPictureBox* c = child();
        // An absent child or an empty tip hides any tip on show and ignores the event. True is
        // returned either way, so QWidget's own tool-tip handling never runs.
        if (!c || c->ToolTipText().empty()) {
            QToolTip::hideText();
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               QString::fromStdString(c->ToolTipText()), this);
        }
        return true;
    }
    return QWidget::event(event);
}

void ChildWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Black covers whatever the frame does not, such as when the image is null or smaller than the
    // widget.
    painter.fillRect(rect(), Qt::black);
    if (const host::ChildPictureBox* c = child()) {
        // OpaqueImageFromRgb gives a null image when the frame's pixel count is not width times
        // height, and then nothing is drawn.
        const QImage image =
            OpaqueImageFromRgb(c->ComposeFrame(), c->PixelWidth(), c->PixelHeight());
        if (!image.isNull()) painter.drawImage(0, 0, image);
    }
}

void ChildWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    if (host::ChildPictureBox* c = child())
        c->MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), float(p.x()),
                     float(p.y()));
}

void ChildWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    if (host::ChildPictureBox* c = child())
        c->MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void ChildWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    if (host::ChildPictureBox* c = child())
        c->DoubleClick(ButtonCode(event->button()), ShiftCode(event->modifiers()), float(p.x()),
                       float(p.y()));
}

void ChildWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // A move carries every held button (buttons()), while a press or release carries only the one
    // that changed (button()).
    if (host::ChildPictureBox* c = child())
        c->MouseMove(ButtonsCode(event->buttons()), ShiftCode(event->modifiers()), float(p.x()),
                     float(p.y()));
}

void ChildWidget::keyPressEvent(QKeyEvent* event) {
    host::ChildPictureBox* c = child();
    if (!c) return;
    const std::int16_t shift = ShiftCode(event->modifiers());
    // A key with no virtual-key code (VirtualKeyCode gives 0) sends no KeyDown, but its text may
    // still send a KeyPress.
    if (const std::int16_t key = VirtualKeyCode(event->key())) c->KeyDown(key, shift);
    const QString text = event->text();
    // The child is fetched again after KeyDown, so a child that went away during KeyDown gets no
    // KeyPress. Only a single character below 256 is passed on; wider text is dropped.
    if ((c = child()) && text.size() == 1 && text[0].unicode() < 256)
        c->KeyPress(std::int16_t(text[0].unicode()));
}

void ChildWidget::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;  // held keys repeat only their KeyDown
    if (host::ChildPictureBox* c = child())
        if (const std::int16_t key = VirtualKeyCode(event->key()))
            c->KeyUp(key, ShiftCode(event->modifiers()));
}

void ChildWidget::focusInEvent(QFocusEvent*) {
    // The child takes the host's focus when Qt gives the focus to the widget.
    if (host::ChildPictureBox* c = child()) c->SetFocus();
}

void ChildWidget::focusOutEvent(QFocusEvent*) {
    // The host's focus is cleared only while it still rests on this child, so a focus already
    // moved elsewhere in the host is kept.
    if (host::GetFocus() == window_) host::SetFocus(0);
}

}  // namespace zx::qt
