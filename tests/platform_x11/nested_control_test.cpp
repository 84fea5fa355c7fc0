// Controls inside controls and parts inside a control, in a real window under the real
// pointer: the window under the pointer over a part is the part's, a control inside a hosted
// control drags within it, and a drag handed to the form's window moves the whole window.
#include <gtest/gtest.h>

#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>

#include "platform/host/child_picture_box.h"
#include "platform/host/window_proc.h"
#include "platform/host/windows.h"
#include "platform/qt/control_widget.h"
#include "platform_qt/rounded_control.h"
#include "x_server.h"

namespace zx::test {
namespace {

// A rounded control with a part (20 x 20 at (50, 30)); a press on the control (not the part)
// hands the caption-drag message to `dragWindow`, when one is set.
class Holder : public RoundedControl {
  public:
    explicit Holder(host::UserControl& surface) : RoundedControl(surface) {
        part.Move(50, 30, 20, 20);
        part.SetBackColor(gdi::RGB(255, 255, 0));
        part.SetVisible(true);
    }
    host::ChildPictureBox part{Surface(), "Part"};
    platform::HWND dragWindow = 0;
    void MouseDown(std::int16_t& b, std::int16_t& s, float& x, float& y) override {
        if (dragWindow) {
            host::ReleaseCapture();
            host::SendMessageA(dragWindow, host::WM_NCLBUTTONDOWN, host::HTCAPTION, 0);
        }
        RoundedControl::MouseDown(b, s, x, y);
    }
};

class Nested : public testing::Test {
  protected:
    void SetUp() override {
        if (XToolsMissing()) GTEST_SKIP() << XServerProblem();
        ASSERT_TRUE(XServerUp()) << XServerProblem();
        window_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        window_->setGeometry(40, 50, 400, 300);
        // The form's background: a plain widget inside the window, as a designer form has.
        background_ = new QWidget(window_.get());
        background_->setGeometry(0, 0, 400, 300);
        outer_ = std::make_unique<qt::ControlWidget>(background_, "outer");
        outerControl_ = &outer_->Create<RoundedControl>();
        outer_->Start();
        outer_->resize(300, 200);
        outer_->move(20, 20);
        inner_ = std::make_unique<qt::ControlWidget>(outer_.get(), "inner");
        inner_->Create<Holder>();
        inner_->Start();
        inner_->move(30, 40);
        window_->show();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return window_->windowHandle() && window_->windowHandle()->isExposed(); }));
        Settle();
    }
    void TearDown() override {
        inner_.reset();
        outer_.reset();
        window_.reset();
    }
    Holder& holder() { return *static_cast<Holder*>(inner_->GetControl()); }
    bool moveTo(QPoint p) {
        return Xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())});
    }
    // Presses at `grab`, moves the pointer by `by` and releases, waiting for the press to
    // reach the control.
    void drag(QPoint grab, QPoint by) {
        ASSERT_TRUE(moveTo(grab));
        Settle(100);
        BackgroundTool tool = XdotoolInBackground(
            {"mousedown", "1", "sleep", "0.3", "mousemove", std::to_string(grab.x() + by.x()),
             std::to_string(grab.y() + by.y()), "sleep", "0.3", "mouseup", "1"});
        ASSERT_TRUE(
            ProcessEventsUntil([&] { return tool.Finished() && !holder().log.empty(); }, 10000));
        Settle(200);
    }

    std::unique_ptr<QWidget> window_;
    QWidget* background_ = nullptr;
    std::unique_ptr<qt::ControlWidget> outer_, inner_;
    RoundedControl* outerControl_ = nullptr;
};

TEST_F(Nested, TheWindowUnderThePointerIsTheInnermostOne) {
    const struct {
        QPoint at;  // in the inner control
        platform::HWND expected;
    } cases[] = {
        {{60, 40}, holder().part.hWnd()},
        {{20, 60}, holder().Surface().hWnd()},
        {{-10, 60}, outerControl_->Surface().hWnd()},
    };
    for (const auto& c : cases) {
        const QPoint p = inner_->mapToGlobal(c.at);
        ASSERT_TRUE(moveTo(p));
        host::POINT cursor;
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return host::GetCursorPos(&cursor) && cursor.x == p.x() && cursor.y == p.y(); }));
        EXPECT_EQ(host::WindowFromPoint(cursor), c.expected) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(Nested, AControlInsideAControlDragsWithinIt) {
    holder().dragWindow = holder().Surface().hWnd();
    const QPoint before = inner_->pos();
    drag(inner_->mapToGlobal(QPoint(20, 60)), QPoint(25, 15));
    EXPECT_EQ(inner_->pos(), before + QPoint(25, 15));
    EXPECT_EQ(inner_->parentWidget(), outer_.get());
    EXPECT_EQ(holder().Extender().Left(), float((before.x() + 25) * 15));  // twips in a control
    EXPECT_EQ(holder().log, (std::vector<std::string>{"MouseDown 1 0 20,60"}));
}

TEST_F(Nested, ADragOfTheFormsWindowMovesTheWholeWindow) {
    holder().dragWindow = outerControl_->Extender().Container().ContainerWindow();
    const QPoint before = window_->pos();
    drag(inner_->mapToGlobal(QPoint(20, 60)), QPoint(-20, 30));
    ASSERT_TRUE(ProcessEventsUntil([&] { return window_->pos() != before; }));
    EXPECT_EQ(window_->pos(), before + QPoint(-20, 30));
    host::RECT r;
    ASSERT_TRUE(host::GetWindowRect(holder().dragWindow, &r));
    const QPoint at = background_->mapToGlobal(QPoint(0, 0));
    EXPECT_EQ(QPoint(r.left, r.top), at);
}

}  // namespace
}  // namespace zx::test
