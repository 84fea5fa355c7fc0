// Child windows of a control hosted in Qt: each gets a widget inside the control's widget that
// follows its place, stacking, visibility and enabled state, shows its surface and tool tip,
// and hands it the mouse; controls inside a hosted control nest their widgets the same way.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/child_picture_box.h"
#include "platform/host/windows.h"
#include "platform/qt/child_widget.h"
#include "platform/qt/control_widget.h"
#include "platform/qt/window_system.h"
#include "rounded_control.h"

namespace zx::qt {
namespace {

using Lines = std::vector<std::string>;

// The rounded control with a red part (30 x 20 at (20, 10)) that writes down its input.
class WithPart : public test::RoundedControl, public host::ChildWindowHandler {
  public:
    // The part is 30 x 20 at (20, 10) in the control's pixels, red, visible and with its own tool
    // tip.
    explicit WithPart(host::UserControl& surface) : RoundedControl(surface) {
        part.Move(20, 10, 30, 20);
        part.SetBackColor(gdi::RGB(255, 0, 0));
        part.SetVisible(true);
        part.SetToolTipText("The part");
    }
    host::ChildPictureBox part{Surface(), "Part", this};

    // Logs the button, the shift state and the point, truncated to whole pixels.
    void ChildMouseDown(host::ChildPictureBox& c, std::int16_t& b, std::int16_t& s, float& x,
                        float& y) override {
        log.push_back(c.Name() + " MouseDown " + std::to_string(b) + " " + std::to_string(s) + " " +
                      std::to_string(int(x)) + "," + std::to_string(int(y)));
    }
    void ChildMouseUp(host::ChildPictureBox& c, std::int16_t& b, std::int16_t&, float&,
                      float&) override {
        log.push_back(c.Name() + " MouseUp " + std::to_string(b));
    }
    void ChildClick(host::ChildPictureBox& c) override { log.push_back(c.Name() + " Click"); }
};

struct Hosted {
    QWidget window;
    std::unique_ptr<ControlWidget> widget;
    WithPart* control = nullptr;

    // The control's widget sits at (40, 30) in a 300 x 200 window. Start runs before the window is
    // shown.
    Hosted() {
        window.resize(300, 200);
        widget = std::make_unique<ControlWidget>(&window, "probe");
        control = &widget->Create<WithPart>();
        widget->Start();
        widget->move(40, 30);
        window.show();
    }
    // Finds the widget that the current Qt window system holds for the part's handle. It gives
    // null when there is no such system or the widget is not a ChildWidget.
    ChildWidget* partWidget() const {
        QtWindowSystem* system = CurrentQtWindowSystem();
        return system ? dynamic_cast<ChildWidget*>(system->WidgetOf(control->part.hWnd()))
                      : nullptr;
    }
};

void send(QWidget* target, QEvent::Type type, Qt::MouseButton button, QPoint at) {
    // A release holds no button, while a press holds the one it presses, as Qt reports them.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

TEST(ChildWidget, APartHasAWidgetInTheControlsWidgetThatShowsItAndTakesItsInput) {
    Hosted h;
    ChildWidget* part = h.partWidget();
    ASSERT_NE(part, nullptr);
    // The part's widget is a child of the control's widget, with the same rectangle as the part.
    EXPECT_EQ(part->parentWidget(), h.widget.get());
    EXPECT_EQ(part->geometry(), QRect(20, 10, 30, 20));
    EXPECT_TRUE(part->isVisible());
    // The control's widget shows the part over the control's own surface.
    const QImage shown = h.widget->grab().toImage();
    // At (25, 15) the grab shows the red part. At (60, 40), outside the part, it shows the
    // control's own blue surface.
    EXPECT_EQ(shown.pixel(25, 15) & 0xFFFFFFu, 0xFF0000u);
    EXPECT_EQ(shown.pixel(60, 40) & 0xFFFFFFu, 0x0000FFu);
    // The pointer's window there is the part's.
    const QPoint inside = part->mapToGlobal(QPoint(5, 5));
    // The host finds the part's handle under a screen point inside the part's widget.
    EXPECT_EQ(host::WindowFromPoint(host::POINT{inside.x(), inside.y()}), h.control->part.hWnd());

    send(part, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 6));
    send(part, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 6));
    // The Qt left button reaches the part as button 1 with shift 0, at the press point in the
    // part's pixels, followed by MouseUp and Click.
    EXPECT_EQ(h.control->log, (Lines{"Part MouseDown 1 0 5,6", "Part MouseUp 1", "Part Click"}));

    // Moving the part moves its widget to match.
    h.control->part.Move(60, 40, 10, 10);
    EXPECT_EQ(part->geometry(), QRect(60, 40, 10, 10));
    // A disabled part lets mouse events pass through its widget.
    h.control->part.SetEnabled(false);
    EXPECT_TRUE(part->testAttribute(Qt::WA_TransparentForMouseEvents));
    h.control->part.SetVisible(false);
    EXPECT_FALSE(part->isVisible());
}

TEST(ChildWidget, APartShowsItsOwnToolTipAndTheControlItsExtendersOne) {
    Hosted h;
    h.control->Extender().SetToolTipText("The control");
    ChildWidget* part = h.partWidget();
    ASSERT_NE(part, nullptr);
    // A tool tip asked for over the part shows the part's text.
    QHelpEvent onPart(QEvent::ToolTip, QPoint(5, 5), part->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(part, &onPart);
    EXPECT_EQ(QToolTip::text(), QString("The part"));
    // At (90, 60), outside the part, the control's widget shows the text set on the extender.
    QHelpEvent onControl(QEvent::ToolTip, QPoint(90, 60), h.widget->mapToGlobal(QPoint(90, 60)));
    QApplication::sendEvent(h.widget.get(), &onControl);
    EXPECT_EQ(QToolTip::text(), QString("The control"));
    QToolTip::hideText();
}

TEST(ChildWidget, ThePartsWidgetGoesWithItsControl) {
    QPointer<ChildWidget> part;
    {
        Hosted h;
        part = h.partWidget();
        ASSERT_FALSE(part.isNull());
    }
    // Posted deferred deletions are delivered before the check, so a widget scheduled for deletion
    // is gone by then.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(part.isNull());
}

TEST(ChildWidget, AControlInsideAHostedControlNestsItsWidget) {
    Hosted h;
    ControlWidget inner(h.widget.get(), "inner");
    auto& control = inner.Create<test::RoundedControl>();
    inner.Start();
    // 10 * 15 and 5 * 15 twips are 10 and 5 pixels, the inner widget's place within the outer
    // control's widget.
    control.Extender().Move(10 * 15, 5 * 15);  // twips inside a control
    EXPECT_EQ(inner.parentWidget(), h.widget.get());
    EXPECT_EQ(inner.pos(), QPoint(10, 5));
    // The inner control's window is a child of the outer control's surface window.
    EXPECT_EQ(host::GetParent(control.Surface().hWnd()), h.control->Surface().hWnd());
}

}  // namespace
}  // namespace zx::qt
