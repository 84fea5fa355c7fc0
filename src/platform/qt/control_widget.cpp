/*
 * Hosts a control site in a Qt widget. The constructors choose the container: a shared
 * WidgetContainer for a plain parent, or the parent control's surface for a nested one. They then
 * create the site and register its window with the Qt window system, and the destructor
 * unregisters it before the site is destroyed. Paint, input and tool-tip events go straight to the
 * site. A move or resize of the widget reaches the site only when it differs from where the site's
 * window already is. Start follows Create, to load or initialise the control and show it.
 */
#include "platform/qt/control_widget.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include "platform/host/windows.h"
#include "platform/qt/dib_conversion.h"
#include "platform/qt/virtual_keys.h"
#include "platform/qt/widget_container.h"
#include "platform/qt/window_system.h"

namespace zx::qt {

namespace {

// The window system first: the container registers its window with it.
std::shared_ptr<WidgetContainer> containerOf(QWidget* parent) {
    // The public constructor calls this twice, once for the reference it gives the site and once
    // for the owner it keeps. The two agree only if For returns the same container for the same
    // parent.
    InstallQtWindowSystem();
    return WidgetContainer::For(parent);
}

}  // namespace

ControlWidget::ControlWidget(QWidget* parent, std::string name, std::optional<int> index,
                             host::AmbientProperties ambient)
    : ControlWidget(parent, *containerOf(parent), containerOf(parent), std::move(name), index,
                    std::move(ambient)) {}

// A nested widget keeps no container of its own, and its site is placed in the parent control's
// surface.
ControlWidget::ControlWidget(ControlWidget* parent, std::string name, std::optional<int> index,
                             host::AmbientProperties ambient)
    : ControlWidget(parent, parent->Site().Surface(), nullptr, std::move(name), index,
                    std::move(ambient)) {}

ControlWidget::ControlWidget(QWidget* parent, host::ControlContainer& container,
                             std::shared_ptr<WidgetContainer> keep, std::string name,
                             std::optional<int> index, host::AmbientProperties ambient)
    : QWidget(parent), container_(std::move(keep)) {
    InstallQtWindowSystem();
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);  // the controls see every move, held button or not
    setFocusPolicy(Qt::StrongFocus);
    // The widget starts hidden; Start later calls the site's Show.
    hide();
    site_ =
        std::make_unique<host::ControlSite>(container, std::move(name), index, std::move(ambient));
    // Registration ties the site's window handle to this widget, so the window system can find it;
    // the destructor undoes it.
    if (QtWindowSystem* system = CurrentQtWindowSystem()) system->Register(site_->hWnd(), this);
    // Set only once site_ exists, because followGeometry, which move and resize events reach, uses
    // site_.
    setGeometry(0, 0, 1, 1);
}

ControlWidget::~ControlWidget() {
    if (QtWindowSystem* system = CurrentQtWindowSystem()) system->Unregister(site_->hWnd());
    // Reset here rather than left to member destruction, so the site is gone right after it is
    // unregistered, before the QWidget base is torn down.
    site_.reset();
}

void ControlWidget::Start(host::PropertyBag* bag) {
    // With a bag the control reads its saved properties; without one it starts from defaults.
    if (bag)
        site_->Load(*bag);
    else
        site_->InitNew();
    site_->Show();
}

void ControlWidget::followGeometry() {
    host::RECT r;
    // With no window rect there is nothing to compare, so the site is left as it is.
    if (!host::GetWindowRect(site_->hWnd(), &r)) return;
    host::POINT origin{r.left, r.top};
    // The window rect is in screen coordinates. Converting its top-left into the parent's client
    // coordinates makes it comparable with geometry(), which is relative to the parent.
    host::ScreenToClient(host::GetParent(site_->hWnd()), &origin);
    const QRect now = geometry();
    // When the widget already sits where the window is, nothing is sent, so a placement that came
    // from the site is not echoed back to it.
    if (now == QRect(origin.x, origin.y, r.right - r.left, r.bottom - r.top)) return;
    // For example, a widget at (10, 20), 100 by 30, over a window at (0, 0), 1 by 1, tells the
    // site 10, 20, 100, 30.
    site_->SetBoundsPixels(now.x(), now.y(), now.width(), now.height());
}

void ControlWidget::moveEvent(QMoveEvent*) {
    followGeometry();
}

void ControlWidget::resizeEvent(QResizeEvent*) {
    followGeometry();
}

bool ControlWidget::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        // Read from the extender on every hover, so a changed ToolTipText shows the next time.
        const std::string& text = site_->Extender().ToolTipText();
        if (text.empty()) {
            QToolTip::hideText();
            // True is still returned below, so QWidget never shows a tip of its own.
            event->ignore();
        } else {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(),
                               QString::fromStdString(text), this);
        }
        return true;
    }
    return QWidget::event(event);
}

void ControlWidget::paintEvent(QPaintEvent*) {
    // A null image, as from a frame whose size does not match, leaves only the black fill.
    const host::UserControl& surface = site_->Surface();
    const QImage image =
        OpaqueImageFromRgb(surface.ComposeFrame(), surface.PixelWidth(), surface.PixelHeight());
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    if (!image.isNull()) painter.drawImage(0, 0, image);
}

void ControlWidget::mousePressEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    site_->MouseDown(ButtonCode(event->button()), ShiftCode(event->modifiers()), float(p.x()),
                     float(p.y()));
}

void ControlWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    site_->MouseUp(ButtonCode(event->button()), ShiftCode(event->modifiers()), float(p.x()),
                   float(p.y()));
}

void ControlWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    site_->DoubleClick(ButtonCode(event->button()), ShiftCode(event->modifiers()), float(p.x()),
                       float(p.y()));
}

void ControlWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPointF p = event->position();
    // A move carries every held button, while a press or release carries only the one that
    // changed.
    site_->MouseMove(ButtonsCode(event->buttons()), ShiftCode(event->modifiers()), float(p.x()),
                     float(p.y()));
}

void ControlWidget::keyPressEvent(QKeyEvent* event) {
    const std::int16_t shift = ShiftCode(event->modifiers());
    // A key without a virtual-key code still reaches KeyPress through its text, and only a single
    // character below 256 is passed.
    if (const std::int16_t key = VirtualKeyCode(event->key())) site_->KeyDown(key, shift);
    const QString text = event->text();
    if (text.size() == 1 && text[0].unicode() < 256)
        site_->KeyPress(std::int16_t(text[0].unicode()));
}

void ControlWidget::keyReleaseEvent(QKeyEvent* event) {
    if (event->isAutoRepeat()) return;  // held keys repeat only their KeyDown
    if (const std::int16_t key = VirtualKeyCode(event->key()))
        site_->KeyUp(key, ShiftCode(event->modifiers()));
}

void ControlWidget::focusInEvent(QFocusEvent*) {
    // The focus goes to the site's window through the host, and focusOutEvent clears it only while
    // it is still there.
    host::SetFocus(site_->hWnd());
}

void ControlWidget::focusOutEvent(QFocusEvent*) {
    if (host::GetFocus() == site_->hWnd()) host::SetFocus(0);
}

void PlaceWidget(QWidget* widget, const QRect& r) {
    // Geometry comes first, then the site hears of it; a later move or resize event then finds the
    // two equal, and followGeometry sends nothing. Widgets of other kinds are only placed.
    widget->setGeometry(r);
    if (auto* hosted = dynamic_cast<ControlWidget*>(widget))
        hosted->Site().SetBoundsPixels(r.left(), r.top(), r.width(), r.height());
}

}  // namespace zx::qt
