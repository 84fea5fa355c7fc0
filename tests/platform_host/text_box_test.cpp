// The text box stand-in on the headless host: Change on every change of the text, typed or set
// by code, and none for the same text; nested changes from a handler; typing with the caret,
// the selection, Backspace and MaxLength; what it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/scripted_host.h"
#include "platform/host/text_box.h"
#include "probe_control.h"

namespace zx::host {
namespace {

using test::ProbeControl;

class WithBox : public ProbeControl, public ChildWindowHandler {
  public:
    explicit WithBox(UserControl& surface) : ProbeControl(surface) {
        box.Move(5, 5, 40, 15);
        box.SetVisible(true);
    }
    TextBox box{Surface(), "txt", this};
    std::vector<std::string> changes;
    std::function<void()> onChange;

    void ChildChange(ChildPictureBox& child) override {
        changes.push_back(static_cast<TextBox&>(child).Text());
        if (onChange) onChange();
    }
};

TEST(TextBox, ChangeFollowsEveryNewTextAndNoneForTheSame) {
    ScriptedHost host;
    auto& c = host.Add<WithBox>("ctl");
    c.box.SetText("12");
    c.box.SetText("12");
    c.box.SetText("");
    EXPECT_EQ(c.changes, (std::vector<std::string>{"12", ""}));
}

TEST(TextBox, AHandlerMayChangeTheTextAgainFromItsOwnChange) {
    ScriptedHost host;
    auto& c = host.Add<WithBox>("ctl");
    c.onChange = [&] {
        if (c.box.Text() == "300") c.box.SetText("255");
    };
    c.box.SetText("300");
    EXPECT_EQ(c.changes, (std::vector<std::string>{"300", "255"}));
    EXPECT_EQ(c.box.Text(), "255");
}

TEST(TextBox, TypingEditsAtTheCaretWithinMaxLength) {
    ScriptedHost host;
    auto& c = host.Add<WithBox>("ctl");
    c.box.SetMaxLength(3);
    c.box.SetText("9");
    c.box.SetFocus();
    for (const char k : std::string("1234")) host.KeyPress(k);
    EXPECT_EQ(c.box.Text(), "912");  // the fourth key finds the box full
    host.KeyPress(8);
    EXPECT_EQ(c.box.Text(), "91");
    c.box.SelectAll();
    host.KeyPress('7');
    EXPECT_EQ(c.box.Text(), "7");
    c.box.SelectAll();
    host.KeyPress(8);
    EXPECT_EQ(c.box.Text(), "");
    EXPECT_EQ(c.changes, (std::vector<std::string>{"9", "91", "912", "91", "7", ""}));
    // Text set by code is not limited.
    c.box.SetText("12345");
    EXPECT_EQ(c.box.Text(), "12345");
}

TEST(TextBox, AHiddenBoxTakesNoKeys) {
    ScriptedHost host;
    auto& c = host.Add<WithBox>("ctl");
    c.box.SetVisible(false);
    c.box.SetFocus();
    host.KeyPress('1');
    EXPECT_EQ(c.box.Text(), "");
    EXPECT_TRUE(c.changes.empty());
}

TEST(TextBox, ShowsItsTextInItsColours) {
    ScriptedHost host;
    auto& c = host.Add<WithBox>("ctl");
    c.box.SetBorderStyle(0);
    c.box.SetBoxColor(0xFFFFFF);
    c.box.SetTextColor(0);
    c.box.SetAlignment(vbCenter);
    c.box.SetText("88");
    const std::vector<std::uint32_t> pixels = c.box.ComposeFrame();
    int dark = 0, darkLeft = 0;
    for (int y = 0; y < 15; ++y)
        for (int x = 0; x < 40; ++x)
            if ((pixels[std::size_t(y) * 40 + x] & 0xFF) < 128) {
                ++dark;
                darkLeft += x < 10;
            }
    EXPECT_GT(dark, 10);
    EXPECT_EQ(darkLeft, 0);  // centred, away from the left edge
}

}  // namespace
}  // namespace zx::host
