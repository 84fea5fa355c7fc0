// A web button and a push button side by side in a real window, the pointer moved and pressed
// for real: once each cross-fade has ended, the screen shows the over state while the pointer
// rests on a button and the down state while it is pressed there, for both controls.
#include <gtest/gtest.h>

#include <QImage>
#include <QWidget>
#include <QWindow>
#include <memory>
#include <string>

#include "button/controls/nimbi_click.h"
#include "button/controls/vur_uzirur.h"
#include "platform/gdi/gdi.h"
#include "platform/host/user_control.h"
#include "platform/qt/control_widget.h"
#include "x_server.h"

namespace zx::test {
namespace {

using button::ButtonEngine;

constexpr gdi::COLORREF kNormal = gdi::RGB(30, 60, 120);
constexpr gdi::COLORREF kOver = gdi::RGB(40, 150, 60);
constexpr gdi::COLORREF kDown = gdi::RGB(160, 40, 40);

QRgb ToQRgb(gdi::COLORREF c) {
    return qRgb(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c));
}

// One flat colour per state, no border, no caption; the fade and the hover effect as a new
// button has them.
void Paint(ButtonEngine& b) {
    b.SetCaption("");
    b.SetBorderStyle(0);
    b.SetButtonShape(0);
    b.SetButtonStyleNormal(0);
    b.SetButtonStyleOver(0);
    b.SetButtonStyleDown(0);
    b.SetButtonColorNormal1(kNormal);
    b.SetButtonColorNormal2(kNormal);
    b.SetButtonColorOver1(kOver);
    b.SetButtonColorOver2(kOver);
    b.SetButtonColorDown1(kDown);
    b.SetButtonColorDown2(kDown);
}

class ButtonHover : public testing::Test {
  protected:
    void SetUp() override {
        if (XToolsMissing()) GTEST_SKIP() << XServerProblem();
        ASSERT_TRUE(XServerUp()) << XServerProblem();
        parent_ = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
        QPalette palette;
        palette.setColor(QPalette::Window, QColor(200, 200, 200));
        parent_->setPalette(palette);
        parent_->setAutoFillBackground(true);
        parent_->setGeometry(40, 50, 300, 120);

        webWidget_ = std::make_unique<qt::ControlWidget>(parent_.get(), "WB");
        web_ = &webWidget_->Create<button::VurUzirur>();
        webWidget_->Start();
        pushWidget_ = std::make_unique<qt::ControlWidget>(parent_.get(), "cmd");
        push_ = &pushWidget_->Create<button::NimbiClick>();
        pushWidget_->Start();
        Paint(*web_);
        Paint(*push_);
        web_->Extender().Move(20, 30, 110, 50);
        push_->Extender().Move(160, 30, 110, 50);

        parent_->show();
        ASSERT_TRUE(ProcessEventsUntil(
            [&] { return parent_->windowHandle() && parent_->windowHandle()->isExposed(); }));
        // The pointer starts away from both, on the bare window.
        ASSERT_TRUE(moveTo(parent_->mapToGlobal(QPoint(145, 5))));
        Settle();
    }
    void TearDown() override {
        if (!parent_) return;
        Xdotool({"mouseup", "1"});
        pushWidget_.reset();
        webWidget_.reset();
        parent_.reset();
    }

    static bool moveTo(QPoint p) {
        return Xdotool({"mousemove", std::to_string(p.x()), std::to_string(p.y())});
    }
    QPoint centre(const qt::ControlWidget& w) const { return w.mapToGlobal(QPoint(55, 25)); }

    // Waits until `b` has drawn `state` last and its cross-fade is over, then gives the frame
    // time to reach the server and reads the screen at a few points of the button.
    void expectShown(const char* what, ButtonEngine& b, const qt::ControlWidget& w,
                     std::int32_t state, gdi::COLORREF color) {
        ASSERT_TRUE(ProcessEventsUntil([&] {
            return b.State().LastDrawnState == state && !b.tmrFade().Running();
        })) << what
            << ": state " << state << " was not drawn to its end";
        Settle(150);
        const QImage shot = Screenshot();
        ASSERT_FALSE(shot.isNull());
        for (const QPoint p : {QPoint(55, 25), QPoint(20, 12), QPoint(95, 40)}) {
            const QPoint at = w.mapToGlobal(p);
            EXPECT_EQ(shot.pixel(at) & 0xFFFFFFu, ToQRgb(color) & 0xFFFFFFu)
                << what << " at " << p.x() << "," << p.y();
        }
    }

    std::unique_ptr<QWidget> parent_;
    std::unique_ptr<qt::ControlWidget> webWidget_, pushWidget_;
    button::VurUzirur* web_ = nullptr;
    button::NimbiClick* push_ = nullptr;
};

TEST_F(ButtonHover, BothButtonsShowOverWhileHoveredAndDownWhilePressed) {
    expectShown("web, at rest", *web_, *webWidget_, 0, kNormal);
    expectShown("push, at rest", *push_, *pushWidget_, 0, kNormal);

    struct Subject {
        const char* name;
        ButtonEngine* button;
        qt::ControlWidget* widget;
    };
    for (const Subject s :
         {Subject{"web", web_, webWidget_.get()}, Subject{"push", push_, pushWidget_.get()}}) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(moveTo(centre(*s.widget)));
        expectShown("hovered", *s.button, *s.widget, 1, kOver);
        ASSERT_TRUE(Xdotool({"mousedown", "1"}));
        expectShown("pressed", *s.button, *s.widget, 2, kDown);
        ASSERT_TRUE(Xdotool({"mouseup", "1"}));
        expectShown("released", *s.button, *s.widget, 1, kOver);
        // Away again, onto the bare window between the two.
        ASSERT_TRUE(moveTo(parent_->mapToGlobal(QPoint(145, 100))));
        expectShown("left", *s.button, *s.widget, 0, kNormal);
    }
}

}  // namespace
}  // namespace zx::test
