// A text box inside a control hosted in Qt is a real line edit: it shows the box's text and
// settings, what the user types reaches the box as Change (and a handler's rewrite shows at
// once), and text set by code shows without counting as an edit. A control that a hosted
// control makes on its own surface gets a widget too.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/control_site.h"
#include "platform/host/text_box.h"
#include "platform/qt/child_widget.h"
#include "platform/qt/control_widget.h"
#include "platform/qt/line_edit_widget.h"
#include "platform/qt/window_system.h"
#include "rounded_control.h"

namespace zx::qt {
namespace {

class WithBox : public test::RoundedControl, public host::ChildWindowHandler {
  public:
    explicit WithBox(host::UserControl& surface) : RoundedControl(surface) {
        box.Move(10, 10, 40, 16);
        box.SetMaxLength(3);
        box.SetAlignment(host::vbCenter);
        box.SetVisible(true);
        inner = std::make_unique<host::ControlSite>(surface, "inner", std::nullopt);
        inner->Create<test::RoundedControl>();
        inner->InitNew();
        inner->SetBoundsPixels(60, 5, 20, 20);
        inner->Show();
    }
    host::TextBox box{Surface(), "txt", this};
    std::unique_ptr<host::ControlSite> inner;
    std::vector<std::string> changes;

    void ChildChange(host::ChildPictureBox& child) override {
        auto& b = static_cast<host::TextBox&>(child);
        changes.push_back(b.Text());
        if (b.Text() == "300") b.SetText("255");
    }
};

// The keys of `text` typed into the widget, as the keyboard sends them.
void typeInto(QWidget* target, const std::string& text) {
    for (const char c : text) {
        const QString key(QChar::fromLatin1(c));
        QKeyEvent press(QEvent::KeyPress, Qt::Key_0 + (c - '0'), Qt::NoModifier, key);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_0 + (c - '0'), Qt::NoModifier, key);
        QApplication::sendEvent(target, &release);
    }
}

struct Hosted {
    QWidget window;
    std::unique_ptr<ControlWidget> widget;
    WithBox* control = nullptr;

    Hosted() {
        window.resize(300, 200);
        widget = std::make_unique<ControlWidget>(&window, "probe");
        control = &widget->Create<WithBox>();
        widget->Start();
        window.show();
    }
    QWidget* widgetOf(platform::HWND window) const {
        QtWindowSystem* system = CurrentQtWindowSystem();
        return system ? system->WidgetOf(window) : nullptr;
    }
};

TEST(LineEditWidget, ATextBoxIsALineEditThatTypingAndCodeKeepInStep) {
    Hosted h;
    auto* edit = dynamic_cast<LineEditWidget*>(h.widgetOf(h.control->box.hWnd()));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->parentWidget(), h.widget.get());
    EXPECT_EQ(edit->geometry(), QRect(10, 10, 40, 16));
    EXPECT_EQ(edit->maxLength(), 3);
    EXPECT_TRUE(edit->alignment() & Qt::AlignHCenter);

    h.control->box.SetText("12");
    EXPECT_EQ(edit->text(), "12");
    EXPECT_EQ(h.control->changes, (std::vector<std::string>{"12"}));

    edit->clear();
    h.control->changes.clear();
    typeInto(edit, "300");
    EXPECT_EQ(h.control->box.Text(), "255");
    EXPECT_EQ(edit->text(), "255");
    EXPECT_EQ(h.control->changes, (std::vector<std::string>{"3", "30", "300", "255"}));
}

TEST(LineEditWidget, AControlMadeByAHostedControlHasAWidgetOfItsOwn) {
    Hosted h;
    auto* inner = dynamic_cast<ChildWidget*>(h.widgetOf(h.control->inner->hWnd()));
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->parentWidget(), h.widget.get());
    EXPECT_EQ(inner->geometry(), QRect(60, 5, 20, 20));
    EXPECT_TRUE(inner->isVisible());
}

}  // namespace
}  // namespace zx::qt
