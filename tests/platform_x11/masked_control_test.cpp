// A hosted control with a rounded mask in a real window, the pointer moved through XTest: the
// screen shows the parent in the masked corners, a click there reaches the parent, a click
// inside reaches the control, the controls' pointer polling sees the real pointer, and the
// caption drag follows the real pointer until the button is released.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/window_proc.h"
#include "platform/host/windows.h"
#include "platform/qt/control_widget.h"
#include "platform_qt/rounded_control.h"
#include "x_server.h"

namespace zx::test {
namespace {

using Lines = std::vector<std::string>;

// The parent window: green, frameless, writing down where it was pressed.
class Parent : public QWidget {
  public:
    Parent() : QWidget(nullptr, Qt::FramelessWindowHint) {
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(0, 160, 0));
        setPalette(palette);
        setAutoFillBackground(true);
        setGeometry(50, 60, 300, 200);
    }
    std::vector<QPoint> presses;

  protected:
    void mousePressEvent(QMouseEvent* event) override {
        presses.push_back(event->position().toPoint());
    }
};

// A rounded control that, while dragging is on, drags itself by the caption on a press.
class Draggable : public RoundedControl {
  public:
    using RoundedControl::RoundedControl;
    bool drag = false;
    void MouseDown(std::int16_t& b, std::int16_t& s, float& x, float& y) override {
        if (drag) {
            host::ReleaseCapture();
            host::SendMessageA(Surface().hWnd(), host::WM_NCLBUTTONDOWN, host::HTCAPTION, 0);
        }
        RoundedControl::MouseDown(b, s, x, y);
    }
};

class MaskedControl : public testing::Test {
  protected:
    void SetUp() override {
        if (XToolsMissing()) GTEST_SKIP() << XServerProblem();
        ASSERT_TRUE(XServerUp()) << XServerProblem();
        parent_ = std::make_unique<Parent>();
        widget_ = std::make_unique<qt::ControlWidget>(parent_.get(), "rounded");
        control_ = &widget_->Create<Draggable>();
        widget_->Start();
        widget_->move(40, 30);
        parent_->show();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return parent_->windowHandle() && parent_->windowHandle()->isExposed(); }));
        Settle();
    }
    void TearDown() override {
        widget_.reset();
        parent_.reset();
    }

    // A point of the control on the screen.
    QPoint screen(int x, int y) const { return widget_->mapToGlobal(QPoint(x, y)); }
    bool moveTo(QPoint p) {
        return Xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())});
    }

    std::unique_ptr<Parent> parent_;
    std::unique_ptr<qt::ControlWidget> widget_;
    Draggable* control_ = nullptr;
};

TEST_F(MaskedControl, TheScreenShowsTheParentInTheMaskedCorners) {
    const QImage shot = Screenshot();
    ASSERT_FALSE(shot.isNull());
    const QRgb green = qRgb(0, 160, 0), blue = qRgb(0, 0, 255);
    struct Sample {
        int x, y;
        QRgb expected;
    } samples[] = {
        {1, 1, green},   {118, 1, green}, {1, 78, green}, {118, 78, green},  // the corners
        {60, 40, blue},  {60, 1, blue},   {1, 40, blue},  {118, 40, blue},   // inside the shape
        {-5, 40, green},                                                     // beside it
    };
    for (const Sample& s : samples) {
        const QPoint p = screen(s.x, s.y);
        EXPECT_EQ(shot.pixel(p) & 0xFFFFFFu, s.expected & 0xFFFFFFu) << s.x << "," << s.y;
    }
}

TEST_F(MaskedControl, AClickAtAMaskedCornerReachesTheParent) {
    ASSERT_TRUE(moveTo(screen(2, 2)));
    ASSERT_TRUE(Xdotool({"click", "1"}));
    ASSERT_TRUE(ProcessEventsUntil([&] { return !parent_->presses.empty(); }));
    EXPECT_EQ(parent_->presses[0], QPoint(42, 32));
    Settle(100);
    EXPECT_EQ(control_->log, Lines{});

    ASSERT_TRUE(moveTo(screen(60, 40)));
    ASSERT_TRUE(Xdotool({"click", "1"}));
    ASSERT_TRUE(ProcessEventsUntil([&] { return control_->log.size() >= 3; }));
    EXPECT_EQ(control_->log, (Lines{"MouseDown 1 0 60,40", "MouseUp 1 0 60,40", "Click"}));
    EXPECT_EQ(parent_->presses.size(), 1u);
}

TEST_F(MaskedControl, PointerPollingSeesTheRealPointerAndTheShape) {
    const platform::HWND self = control_->Surface().hWnd();
    const platform::HWND container = control_->Extender().Container().ContainerWindow();
    for (const auto& [x, y, expected] :
         {std::tuple{60, 40, self}, std::tuple{2, 2, container}, std::tuple{117, 77, container}}) {
        const QPoint p = screen(x, y);
        ASSERT_TRUE(moveTo(p));
        host::POINT cursor;
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return host::GetCursorPos(&cursor) && cursor.x == p.x() && cursor.y == p.y();
        })) << "the pointer did not arrive at "
            << p.x() << "," << p.y();
        EXPECT_EQ(host::WindowFromPoint(cursor), expected) << x << "," << y;
    }
}

TEST_F(MaskedControl, TheCaptionDragFollowsThePointerUntilTheButtonIsUp) {
    control_->drag = true;
    const QPoint grab = screen(60, 10);
    const QPoint before = widget_->pos();
    ASSERT_TRUE(moveTo(grab));
    Settle(100);
    BackgroundTool tool = XdotoolInBackground(
        {"mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(grab.x() + 25),
         std::to_string(grab.y() + 15), "sleep", "0.3", "mouseup", "1"});
    ASSERT_TRUE(
        ProcessEventsUntil([&] { return tool.Finished() && !control_->log.empty(); }, 10000));
    Settle(100);
    EXPECT_EQ(widget_->pos(), before + QPoint(25, 15));
    EXPECT_EQ(control_->Extender().Left(), float(before.x() + 25));
    // The press reaches the control once the drag is over; the release went to the move loop.
    EXPECT_EQ(control_->log, Lines{"MouseDown 1 0 60,10"});
}

}  // namespace
}  // namespace zx::test
