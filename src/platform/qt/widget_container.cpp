/*
 * Lets a Qt widget serve as the container of hosted controls by giving it a window in the host
 * table. For hands out one shared container per widget, from a static map of weak pointers. The
 * constructor creates and shows that window over the widget's screen rectangle and registers it
 * with the Qt window system. Event filters then keep the window over the widget, and ContainerDC
 * paints the widget into an off-screen picture box for the controls to draw over.
 */
#include "platform/qt/widget_container.h"

#include <QEvent>
#include <QImage>
#include <QWidget>
#include <map>

#include "platform/host/windows.h"
#include "platform/qt/dib_conversion.h"
#include "platform/qt/window_system.h"

namespace zx::qt {

namespace {

// Weak pointers keep the map from holding containers alive; an expired entry is overwritten by the
// next For.
std::map<QWidget*, std::weak_ptr<WidgetContainer>>& containers() {
    static std::map<QWidget*, std::weak_ptr<WidgetContainer>> c;
    return c;
}

}  // namespace

std::shared_ptr<WidgetContainer> WidgetContainer::For(QWidget* widget) {
    auto& all = containers();
    if (auto it = all.find(widget); it != all.end())
        if (auto existing = it->second.lock()) return existing;
    std::shared_ptr<WidgetContainer> fresh(new WidgetContainer(widget));
    all[widget] = fresh;
    return fresh;
}

WidgetContainer::WidgetContainer(QWidget* widget) : widget_(widget) {
    InstallQtWindowSystem();
    // The host window takes the widget's screen rectangle: a 200x80 widget whose origin maps to
    // (100,50) gets RECT{100,50,300,130}.
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    window_ = host::CreateHostWindow(
        0, host::RECT{at.x(), at.y(), at.x() + widget->width(), at.y() + widget->height()});
    host::ShowWindow(window_, host::SW_SHOW);
    if (QtWindowSystem* system = CurrentQtWindowSystem()) system->Register(window_, widget);
    widget->installEventFilter(this);
    // The top-level window is watched too, since moving it moves the widget on screen without a
    // Move event on the widget.
    if (widget->window() != widget) widget->window()->installEventFilter(this);
}

WidgetContainer::~WidgetContainer() {
    if (QtWindowSystem* system = CurrentQtWindowSystem()) system->Unregister(window_);
    host::DestroyWindow(window_);
    auto& all = containers();
    // Only the first entry found is erased; this container's own weak pointer has already expired
    // when the destructor runs.
    for (auto it = all.begin(); it != all.end(); ++it)
        if (it->second.expired() || it->first == widget_.data()) {
            all.erase(it);
            break;
        }
}

bool WidgetContainer::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize ||
        event->type() == QEvent::Show)
        follow();
    return false;
}

void WidgetContainer::follow() {
    if (!widget_) return;
    const QPoint at = widget_->mapToGlobal(QPoint(0, 0));
    host::MoveWindow(window_, at.x(), at.y(), widget_->width(), widget_->height(), true);
}

gdi::HDC WidgetContainer::ContainerDC() const {
    if (!widget_) return drawing_.hDC();
    // Sizes never drop below 1x1, so a collapsed widget still gets a drawing surface.
    const int w = std::max(1, widget_->width()), h = std::max(1, widget_->height());
    if (int(drawing_.ScaleWidth()) != w || int(drawing_.ScaleHeight()) != h) drawing_.Resize(w, h);
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(widget_->palette().color(widget_->backgroundRole()));
    // The widget's own painting only: the hosted controls are children and stay out of it.
    widget_->render(&image, QPoint(), QRegion(), QWidget::DrawWindowBackground);
    CopyImageIntoBitmap(image, drawing_.Image().Handle);
    return drawing_.hDC();
}

void WidgetContainer::Cls() {
    if (widget_) widget_->update();
}

}  // namespace zx::qt
