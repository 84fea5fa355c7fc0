// Child windows inside a control on the headless host: their own input with capture and the
// click rule, their place in the window-under-point test, focus and keys, the pointer shape,
// their frames; and the move loop for a control inside another and for the form itself.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/child_picture_box.h"
#include "platform/host/mouse_pointer.h"
#include "platform/host/scripted_host.h"
#include "platform/host/timer.h"
#include "platform/picture/picture.h"
#include "probe_control.h"

namespace zx::host {
namespace {

using test::ProbeControl;
using Lines = std::vector<std::string>;

// A 100 x 60 control with two parts: Back over the whole control, Thumb (20 x 20 at (10, 10))
// over it. Both write what they hear into the control's log, named by the part.
class Parts : public ProbeControl, public ChildWindowHandler {
  public:
    explicit Parts(UserControl& surface) : ProbeControl(surface) {
        back.Move(0, 0, 100, 60);
        thumb.Move(10, 10, 20, 20);
        back.SetVisible(true);
        thumb.SetVisible(true);
    }
    ChildPictureBox back{Surface(), "Back", this};
    ChildPictureBox thumb{Surface(), "Thumb", this};

    void ChildMouseDown(ChildPictureBox& c, std::int16_t& b, std::int16_t& s, float& x,
                        float& y) override {
        log.push_back(mouse(c, "MouseDown", b, s, x, y));
    }
    void ChildMouseMove(ChildPictureBox& c, std::int16_t& b, std::int16_t& s, float& x,
                        float& y) override {
        log.push_back(mouse(c, "MouseMove", b, s, x, y));
    }
    void ChildMouseUp(ChildPictureBox& c, std::int16_t& b, std::int16_t& s, float& x,
                      float& y) override {
        log.push_back(mouse(c, "MouseUp", b, s, x, y));
    }
    void ChildClick(ChildPictureBox& c) override { log.push_back(c.Name() + " Click"); }
    void ChildDblClick(ChildPictureBox& c) override { log.push_back(c.Name() + " DblClick"); }
    void ChildKeyDown(ChildPictureBox& c, std::int16_t& k, std::int16_t& s) override {
        log.push_back(c.Name() + " KeyDown " + std::to_string(k) + " " + std::to_string(s));
    }
    void ChildKeyPress(ChildPictureBox& c, std::int16_t& k) override {
        log.push_back(c.Name() + " KeyPress " + std::to_string(k));
    }
    void ChildGotFocus(ChildPictureBox& c) override { log.push_back(c.Name() + " GotFocus"); }
    void ChildLostFocus(ChildPictureBox& c) override { log.push_back(c.Name() + " LostFocus"); }

  private:
    static std::string mouse(const ChildPictureBox& c, const char* what, int b, int s, float x,
                             float y) {
        std::ostringstream o;
        o << c.Name() << " " << what << " " << b << " " << s << " " << x << "," << y;
        return o.str();
    }
};

struct Fixture {
    ScriptedHost host;
    Parts& parts = host.Add<Parts>("parts");
    Fixture() {
        host.Place(parts, 20, 30, 100, 60);
        parts.log.clear();
    }
};

TEST(ChildPictureBox, InputGoesToThePartUnderThePointerWithCaptureAndTheClickRule) {
    Fixture f;
    f.host.MoveTo(f.parts.thumb, 5, 6);
    f.host.Click();
    f.host.MoveTo(f.parts.back, 50, 40);
    f.host.DoubleClick(2);
    // The press gives the part the focus first; the control hears it come in once.
    EXPECT_EQ(f.parts.log, (Lines{"Thumb MouseMove 0 0 5,6", "EnterFocus", "Thumb GotFocus",
                                  "Thumb MouseDown 1 0 5,6", "Thumb MouseUp 1 0 5,6", "Thumb Click",
                                  "Back MouseMove 0 0 50,40", "Thumb LostFocus", "Back GotFocus",
                                  "Back MouseDown 2 0 50,40", "Back MouseUp 2 0 50,40",
                                  "Back Click", "Back DblClick", "Back MouseUp 2 0 50,40"}));

    // A press on the thumb holds the mouse there: moves and the release outside go to it, in
    // its coordinates, and the release outside makes no click.
    f.parts.log.clear();
    f.host.MoveTo(f.parts.thumb, 5, 5);
    f.host.Press(1, 1);
    f.host.MoveTo(f.parts.back, 80, 50);
    f.host.MoveTo(POINT{5, 5});  // off the form altogether
    f.host.Release(1, 1);
    const POINT offForm = {5 - (100 + 20 + 10), 5 - (100 + 30 + 10)};
    EXPECT_EQ(
        f.parts.only({"Thumb Mouse", "Thumb Click", "Back Mouse", "Back Click"}),
        (Lines{
            "Thumb MouseMove 0 0 5,5", "Thumb MouseDown 1 1 5,5", "Thumb MouseMove 1 0 70,40",
            "Thumb MouseMove 1 0 " + std::to_string(offForm.x) + "," + std::to_string(offForm.y),
            "Thumb MouseUp 1 1 " + std::to_string(offForm.x) + "," + std::to_string(offForm.y)}));
    EXPECT_EQ(GetCapture(), platform::HWND(0));
    EXPECT_TRUE(f.host.Missed().empty());
    // The control's own handlers heard none of it.
    EXPECT_TRUE(f.parts.only({"MouseDown", "MouseUp", "Click"}).empty());
}

TEST(ChildPictureBox, DisabledPartsAndPartsOfADisabledControlHearNothing) {
    Fixture f;
    f.parts.thumb.SetEnabled(false);
    f.host.MoveTo(f.parts.thumb, 5, 5);  // the point goes to what lies below: the track
    f.host.Click();
    EXPECT_EQ(f.parts.only({"Thumb", "Back MouseDown"}), (Lines{"Back MouseDown 1 0 15,15"}));

    f.parts.thumb.SetEnabled(true);
    f.parts.Surface().SetEnabled(false);
    f.parts.log.clear();
    f.host.MoveTo(f.parts.thumb, 5, 5);
    f.host.Click();
    f.parts.back.SetFocus();
    f.host.Key(65, 0, 97);
    EXPECT_EQ(f.parts.log, Lines{});
}

TEST(ChildPictureBox, APartIsTheWindowUnderThePointerAndCountsAsOutsideTheControl) {
    Fixture f;
    const HWND control = f.parts.Surface().hWnd();
    const auto at = [&](int x, int y) { return WindowFromPoint(f.host.At(f.parts, x, y)); };
    EXPECT_EQ(at(15, 15), f.parts.thumb.hWnd());  // the later part lies on top
    EXPECT_EQ(at(50, 50), f.parts.back.hWnd());
    EXPECT_EQ(GetParent(f.parts.thumb.hWnd()), control);

    f.parts.back.ZOrder();  // the track on top now covers the thumb
    EXPECT_EQ(at(15, 15), f.parts.back.hWnd());
    f.parts.back.SetVisible(false);  // hidden, it lets the control itself take the point
    EXPECT_EQ(at(15, 15), f.parts.thumb.hWnd());
    EXPECT_EQ(at(50, 50), control);

    // A part placed beyond the control's edge shows and takes the pointer only inside it.
    f.parts.thumb.Move(90, 50, 20, 20);
    EXPECT_EQ(at(95, 55), f.parts.thumb.hWnd());
    EXPECT_EQ(f.parts.thumb.Left(), 90);
    EXPECT_EQ(f.parts.thumb.Top(), 50);
    EXPECT_EQ(WindowFromPoint(f.host.At(f.parts, 105, 55)), f.host.Form().hWnd());
}

TEST(ChildPictureBox, KeysGoToTheFocusedPartAndTheControlHearsTheFocusAsAWhole) {
    Fixture f;
    f.host.Focus(f.parts);
    f.parts.thumb.SetFocus();
    f.host.Key(38, 2);
    f.parts.back.SetFocus();
    f.host.Key(65, 0, 97);
    f.host.Focus(f.parts);
    SetFocus(0);
    EXPECT_EQ(f.parts.log, (Lines{"EnterFocus", "Thumb GotFocus", "Thumb KeyDown 38 2",
                                  "Thumb LostFocus", "Back GotFocus", "Back KeyDown 65 0",
                                  "Back KeyPress 97", "Back LostFocus", "ExitFocus"}));
    EXPECT_EQ(f.host.Form().ActiveControl(), nullptr);
    f.parts.back.SetFocus();
    EXPECT_EQ(f.host.Form().ActiveControl(), &f.parts.Extender());
}

TEST(ChildPictureBox, PartsShowTheirOwnPointerToolTipAndFrames) {
    Fixture f;
    const auto hand = LoadHandCursor();
    ASSERT_NE(hand, nullptr);
    f.parts.thumb.SetMouseIcon(hand);
    f.parts.thumb.SetMousePointer(vbCustom);
    f.parts.thumb.SetToolTipText("Drag me");
    EXPECT_EQ(GetWindowMousePointer(f.parts.thumb.hWnd()), vbCustom);
    EXPECT_EQ(GetWindowCursorIcon(f.parts.thumb.hWnd()), hand->Handle());
    EXPECT_EQ(GetWindowMousePointer(f.parts.back.hWnd()), vbDefault);
    EXPECT_EQ(f.parts.thumb.ToolTipText(), "Drag me");

    f.parts.thumb.SetBackColor(gdi::RGB(0, 0, 255));
    f.parts.thumb.Line(0, 0, 4, 4, gdi::RGB(255, 0, 0), LineForm::FilledBox);
    f.parts.thumb.Refresh();
    const ScriptedHost::Frame* frame = f.host.LastFrame(f.parts.thumb);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->control, "parts.Thumb");
    EXPECT_EQ(frame->width, 20);
    EXPECT_EQ(frame->Pixel(2, 2), 0xFF0000u);
    EXPECT_EQ(frame->Pixel(10, 10), 0x0000FFu);
    EXPECT_EQ(f.host.LastFrame(f.parts.back), nullptr);
}

TEST(ChildPictureBox, DrawingOnAPartLeavesItsOwnWindowToRepaintAtIdle) {
    Fixture f;
    f.host.RepaintInvalidated();
    f.host.ClearFrames();
    f.parts.thumb.Line(0, 0, 4, 4, gdi::RGB(255, 0, 0), LineForm::FilledBox);
    EXPECT_TRUE(f.host.NeedsRepaint(f.parts.thumb));
    EXPECT_FALSE(f.host.NeedsRepaint(f.parts.back));
    EXPECT_FALSE(f.host.NeedsRepaint(f.parts));
    f.host.RepaintInvalidated();
    ASSERT_EQ(f.host.Frames().size(), 1u);
    EXPECT_EQ(f.host.Frames()[0].control, "parts.Thumb");
    EXPECT_EQ(f.host.Frames()[0].Pixel(2, 2), 0xFF0000u);
    EXPECT_FALSE(f.host.NeedsRepaint(f.parts.thumb));
}

TEST(ChildPictureBox, APartGoesWithItsControl) {
    const std::size_t before = LiveWindowCount();
    {
        ScriptedHost host;
        auto& parts = host.Add<Parts>("parts");
        EXPECT_EQ(GetChildWindows(parts.Surface().hWnd()).size(), 2u);
        host.Remove(parts);
    }
    EXPECT_EQ(LiveWindowCount(), before);
}

// A control that drags itself by its caption: the press hands the platform the caption-drag
// message, whose move loop returns once the button is up.
void dragOnPress(ProbeControl& probe) {
    probe.onMouseDown = [&probe] {
        ReleaseCapture();
        SendMessageA(probe.Surface().hWnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        probe.log.push_back("drag ended");
    };
}

TEST(MoveLoop, AControlInsideAnotherMovesWithinItWhileTimersTick) {
    ScriptedHost host;
    auto& frame = host.Add<ProbeControl>("frame");
    host.Place(frame, 10, 10, 300, 200);
    auto& inner = host.AddInside<ProbeControl>(frame, "inner");
    inner.Extender().Move(20 * 15, 30 * 15);
    dragOnPress(inner);
    int ticks = 0;
    Timer poll(1, true, [&] { ++ticks; });

    host.MoveTo(inner, 4, 4);
    const POINT grab = host.CursorPos();
    host.ScriptMoveLoop({{grab.x + 10, grab.y + 5}, {grab.x + 50, grab.y - 20}}, 30);
    host.Press();
    host.Release();
    EXPECT_EQ(host.MoveLoopsRun(), 1);
    EXPECT_EQ(ticks, 4);  // two ticks of 15 ms before each of the two moves
    EXPECT_EQ(inner.Extender().Left(), 70.0f * 15);
    EXPECT_EQ(inner.Extender().Top(), 10.0f * 15);
    EXPECT_EQ(inner.only({"MouseDown", "drag", "MouseUp", "Click"}),
              (Lines{"MouseDown 1 0 4,4", "drag ended"}));
    host.Remove(inner);
}

TEST(MoveLoop, TheFormMovesOnTheScreenAndALoopWithoutAButtonReturnsAtOnce) {
    ScriptedHost host;
    auto& probe = host.Add<ProbeControl>("background");
    host.Place(probe, 0, 0, 200, 100);
    probe.onMouseDown = [&] {
        ReleaseCapture();
        SendMessageA(host.Form().hWnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
    };
    host.MoveTo(probe, 50, 5);
    const POINT grab = host.CursorPos();
    host.ScriptMoveLoop({{grab.x - 40, grab.y + 25}});
    host.Press();
    RECT r;
    GetWindowRect(host.Form().hWnd(), &r);
    const RECT start = ScriptedHost::Options{}.formBounds;
    EXPECT_EQ(r.left, start.left - 40);
    EXPECT_EQ(r.top, start.top + 25);
    EXPECT_EQ(r.right - r.left, start.right - start.left);
    // The control went with its form: the pointer is still over the same point of it.
    EXPECT_EQ(host.At(probe, 50, 5).x, host.CursorPos().x);

    host.Press();  // no path scripted: the loop returns at once
    EXPECT_EQ(host.MoveLoopsRun(), 2);
    GetWindowRect(host.Form().hWnd(), &r);
    EXPECT_EQ(r.left, start.left - 40);
}

}  // namespace
}  // namespace zx::host
