// Controls on the headless host: the life cycle, input in the platform's order, the enabled
// rule, timers on the virtual clock, capture, the move loop, focus and keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/scripted_host.h"
#include "platform/host/timer.h"
#include "platform/host/window_system.h"
#include "platform/kernel/sleep.h"
#include "probe_control.h"

namespace zx::host {
namespace {

using test::ProbeControl;
using Lines = std::vector<std::string>;

// The log names passed to only() to keep just the button and click lines.
const std::initializer_list<std::string> kMouseAndClicks = {"MouseDown", "MouseUp", "Click",
                                                            "DblClick"};

// A new instance runs InitProperties and gets a Resize before Show. An instance loaded from a bag
// runs ReadProperties instead and gets no Resize.
TEST(ScriptedHost, NewAndStoredInstancesGoThroughTheirLifeCycles) {
    ScriptedHost host;
    auto& fresh = host.Add<ProbeControl>("fresh");
    EXPECT_EQ(fresh.log, (Lines{"Initialize", "InitProperties", "Resize 81x33", "Show"}));
    EXPECT_EQ(fresh.Extender().Width(), 81.0f);  // the form measures in pixels

    PropertyBag bag;
    // Loads the instance with index 2, reading its properties from the bag.
    auto& stored = host.Load<ProbeControl>("stored", 2, bag);
    EXPECT_EQ(stored.log, (Lines{"Initialize", "ReadProperties", "Show"}));
    EXPECT_EQ(stored.Extender().Index(), 2);

    // Saving through the control's site makes the control write its properties.
    host.Site(stored).Save(bag);
    EXPECT_EQ(stored.log.back(), "WriteProperties");

    host.Remove(fresh);  // Terminate runs before the control goes
}

TEST(ScriptedHost, ClicksReachTheControlInThePlatformsOrder) {
    struct Case {
        const char* what;
        std::function<void(ScriptedHost&)> act;
        Lines expected;
    } cases[] = {
        {"left click",
         [](ScriptedHost& h) { h.Click(1); },
         {"MouseDown 1 0 5,6", "MouseUp 1 0 5,6", "Click"}},
        {"right click: the release is followed by Click too",
         [](ScriptedHost& h) { h.Click(2); },
         {"MouseDown 2 0 5,6", "MouseUp 2 0 5,6", "Click"}},
        {"middle click: no Click",
         [](ScriptedHost& h) { h.Click(4); },
         {"MouseDown 4 0 5,6", "MouseUp 4 0 5,6"}},
        {"double click: the second press comes only as DblClick",
         [](ScriptedHost& h) { h.DoubleClick(1); },
         {"MouseDown 1 0 5,6", "MouseUp 1 0 5,6", "Click", "DblClick", "MouseUp 1 0 5,6"}},
        {"shift state passes as given",
         [](ScriptedHost& h) { h.Click(1, 6); },
         {"MouseDown 1 6 5,6", "MouseUp 1 6 5,6", "Click"}},
        {"press and release apart",
         [](ScriptedHost& h) {
             h.Press(1);
             h.Release(1);
         },
         {"MouseDown 1 0 5,6", "MouseUp 1 0 5,6", "Click"}},
    };
    // Each case gets a fresh host, so no case sees another's clicks or focus.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHost host;
        auto& probe = host.Add<ProbeControl>("probe");
        // The control sits at (20, 30) with a size of 81 x 33 pixels. The cursor goes to (5, 6) in
        // the control's own coordinates, and the log is cleared so that only the case's action is
        // compared.
        host.Place(probe, 20, 30, 81, 33);
        host.MoveTo(probe, 5, 6);
        probe.log.clear();
        c.act(host);
        EXPECT_EQ(probe.only(kMouseAndClicks), c.expected);
    }
}

TEST(ScriptedHost, AReleaseOutsideGoesToTheCapturingControlWithoutAClick) {
    ScriptedHost host;
    auto& probe = host.Add<ProbeControl>("probe");
    host.Place(probe, 20, 30, 81, 33);
    host.MoveTo(probe, 5, 6);
    // The press captures the mouse for the control, so the release at x = 100, past the width of
    // 81, still reaches it as MouseUp, though with no Click.
    host.Press(1);
    host.MoveTo(probe, 100, 6);  // beyond the right edge, the button still held
    host.Release(1);
    EXPECT_EQ(probe.only({"MouseDown", "MouseMove", "MouseUp", "Click"}),
              (Lines{"MouseMove 0 0 5,6", "MouseDown 1 0 5,6", "MouseMove 1 0 100,6",
                     "MouseUp 1 0 100,6"}));
    // The capture ends with the release.
    EXPECT_EQ(GetCapture(), platform::HWND(0));
    // Nothing fell through to the form.
    EXPECT_TRUE(host.Missed().empty());
}

TEST(ScriptedHost, ADisabledControlReceivesNothing) {
    ScriptedHost host;
    auto& probe = host.Add<ProbeControl>("probe");
    host.Place(probe, 0, 0, 40, 40);
    host.Focus(probe);
    // The control is disabled while it holds the focus. After this, mouse, key and access-key
    // input must all miss it.
    probe.Surface().SetEnabled(false);
    probe.log.clear();

    host.MoveTo(probe, 10, 10);
    host.Click();
    host.DoubleClick();
    host.Focus(probe);
    host.Key(65, 0, 'a');
    host.AccessKey(probe, 'a');
    EXPECT_EQ(probe.log, Lines{});
    EXPECT_EQ(host.Missed().size(), 6u);  // the form under it got the presses and releases

    // Once enabled again, the same click at (10, 10) reaches the control.
    probe.Surface().SetEnabled(true);
    host.Click();
    EXPECT_EQ(probe.only(kMouseAndClicks),
              (Lines{"MouseDown 1 0 10,10", "MouseUp 1 0 10,10", "Click"}));
}

// The surface measures in twips at 15 per pixel, so 81 * 15 is the current 81 pixels. Adding 4
// twips still rounds to 81 pixels, so none of the three calls counts as a change.
TEST(ScriptedHost, ResizeComesOnlyWithARealChangeOfSize) {
    ScriptedHost host;
    auto& probe = host.Add<ProbeControl>("probe");
    probe.log.clear();

    probe.Surface().Size(81 * 15.0f, 33 * 15.0f);  // the same size
    host.Place(probe, 10, 10, 81, 33);             // moved, same size
    probe.Surface().SetWidth(81 * 15.0f + 4);      // still 81 pixels
    EXPECT_EQ(probe.log, Lines{});

    // The extender measures in form pixels, so height 40 gives Resize 81x40, and the surface's
    // scale height then reads 40.
    probe.Extender().SetHeight(40);
    EXPECT_EQ(probe.log, Lines{"Resize 81x40"});
    EXPECT_EQ(probe.Surface().ScaleHeight(), 40.0f);
}

TEST(ScriptedHost, AResizeHandlerThatResizesRunsInsideTheFirstResize) {
    ScriptedHost host;
    auto& probe = host.Add<ProbeControl>("probe");
    probe.log.clear();
    // The width check stops the handler once the control is 120 wide. Without it, each resize it
    // makes would start another.
    probe.onResize = [&] {
        if (probe.Surface().PixelWidth() != 120) probe.Surface().Size(120 * 15.0f, 40 * 15.0f);
    };
    host.Place(probe, 0, 0, 50, 50);
    // The Resize 120x40 made from inside the handler follows the first Resize in the log.
    EXPECT_EQ(probe.log, (Lines{"Resize 50x50", "Resize 120x40"}));
}

TEST(ScriptedHost, AOneMillisecondTimerTicksEveryFifteenVirtualMilliseconds) {
    ScriptedHost host;
    std::vector<kernel::DWORD> ticks;
    const kernel::DWORD start = host.Now();
    Timer timer(1, true, [&] { ticks.push_back(host.Now() - start); });
    // A 1 ms interval is raised to a 15 ms period.
    EXPECT_EQ(timer.Period(), 15u);

    host.Advance(14);
    EXPECT_TRUE(ticks.empty());
    host.Advance(1);
    // Up to 61 ms the timer ticks at 15, 30, 45 and 60.
    host.Advance(46);
    EXPECT_EQ(ticks, (std::vector<kernel::DWORD>{15, 30, 45, 60}));

    // Intervals above the resolution are kept; a new interval counts from the change.
    timer.SetInterval(100);
    // The interval changes at 61 ms, so the next tick comes at 161 ms, not at 60 + 100 = 160.
    host.Advance(99);
    EXPECT_EQ(ticks.size(), 4u);
    host.Advance(1);
    EXPECT_EQ(ticks.back(), 61u + 100u);

    timer.SetEnabled(false);
    host.Advance(1000);
    EXPECT_EQ(ticks.size(), 5u);
}

TEST(ScriptedHost, TicksComeOnlyFromTheLoopAndSleepOnlyMovesTheClock) {
    ScriptedHost host;
    int ticks = 0;
    Timer timer(15, true, [&] { ++ticks; });
    const kernel::DWORD start = host.Now();

    // Sleep moves the virtual clock by 50 ms and records the sleep, but runs no timer.
    kernel::Sleep(50);  // three periods pass, nothing runs
    EXPECT_EQ(host.Now() - start, 50u);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(host.Sleeps(), (std::vector<kernel::DWORD>{50}));

    // After DoEvents at 50 ms, the next tick comes 15 ms later, at 65 ms, not at the old 60 ms
    // schedule.
    DoEvents();  // the late timer ticks once, not three times
    EXPECT_EQ(ticks, 1);
    host.Advance(14);
    EXPECT_EQ(ticks, 1);
    host.Advance(1);
    EXPECT_EQ(ticks, 2);
}

TEST(ScriptedHost, ATickMayStopItselfAndStartAnother) {
    ScriptedHost host;
    std::vector<std::string> order;
    // Created disabled with interval 0, this timer only runs once the first tick starts it.
    Timer second(0, false, [&] { order.push_back("second"); });
    Timer first(20, true, [&] {
        order.push_back("first");
        first.SetEnabled(false);
        second.SetInterval(20);
        second.SetEnabled(true);
    });
    // The first timer ticks at 20 ms, stops itself and starts the second on 20 ms. The second then
    // ticks at 40, 60, 80 and 100.
    host.Advance(100);
    EXPECT_EQ(order, (Lines{"first", "second", "second", "second", "second"}));
}

TEST(ScriptedHost, EventsReachTheHostWithArgumentsItCanChange) {
    ScriptedHost host;
    // Index 3 gives the event source the name WB(3) in the host's record.
    auto& probe = host.AddMember<ProbeControl>("WB", 3);
    std::int16_t seenByControl = 0;
    // The first handler sets the button to 4, and the second handler then sees 4.
    probe.Events().Subscribe("MouseDown", [](const EventArgs& args) { *args.Integer(0) = 4; });
    probe.Events().Subscribe("MouseDown",
                             [&](const EventArgs& args) { seenByControl = *args.Integer(0); });
    host.MoveTo(probe, 2, 3);
    // Of this click, the host's record holds one MouseDown event, with the button as raised (2),
    // shift 1 and the point (2, 3).
    host.Click(2, 1);

    EXPECT_EQ(seenByControl, 4);
    ASSERT_EQ(host.Events().size(), 1u);
    const auto& e = host.Events()[0];
    EXPECT_EQ(e.control, "WB(3)");
    EXPECT_EQ(e.name, "MouseDown");
    EXPECT_EQ(e.args,
              (std::vector<ScriptedHost::ArgValue>{std::int16_t(2), std::int16_t(1), 2.0f, 3.0f}));
    EXPECT_EQ(host.EventNames(&probe), Lines{"MouseDown"});
}

TEST(ScriptedHost, FocusAndKeysGoToTheFocusedControl) {
    ScriptedHost host;
    auto& a = host.Add<ProbeControl>("a");
    auto& b = host.Add<ProbeControl>("b");
    host.Place(b, 100, 0, 81, 33);
    host.Focus(a);
    // A key press on a gives KeyDown, KeyPress and KeyUp. The press on b then moves the focus, so
    // a gets ExitFocus.
    host.Key(65, 1, 'A');
    host.MoveTo(b, 1, 1);
    host.Press();  // a press gives the focus
    host.Release();
    // The access key 'k' reaches b as code 107.
    host.AccessKey(b, 'k');

    EXPECT_EQ(a.only({"Key", "EnterFocus", "ExitFocus"}),
              (Lines{"EnterFocus", "KeyDown 65 1", "KeyPress 65", "KeyUp 65 1", "ExitFocus"}));
    EXPECT_EQ(b.only({"EnterFocus", "Access"}), (Lines{"EnterFocus", "AccessKeyPress 107"}));
    EXPECT_EQ(host.Form().ActiveControl(), &b.Extender());
}

// A frame-like control that drags itself by its caption band: on a press it releases the
// capture and hands the platform the caption-drag message, which returns when the button is up.
TEST(ScriptedHost, TheCaptionDragMovesTheControlUntilTheButtonIsReleased) {
    ScriptedHost host;
    auto& probe = host.Add<ProbeControl>("frame");
    // The control sits at (10, 20) on the form.
    host.Place(probe, 10, 20, 81, 33);
    // The handler returns only after the move loop has ended, so "drag ended" is logged after the
    // whole drag.
    probe.onMouseDown = [&] {
        ReleaseCapture();
        SendMessageA(probe.Surface().hWnd(), WM_NCLBUTTONDOWN, HTCAPTION, 0);
        probe.log.push_back("drag ended");
    };
    host.MoveTo(probe, 5, 5);
    const POINT grab = host.CursorPos();
    // The loop moves the cursor 3 and then 30 pixels right of the grab point, ending 7 pixels
    // lower. The control's left goes from 10 to 40, and its top from 20 to 27.
    host.ScriptMoveLoop({{grab.x + 3, grab.y}, {grab.x + 30, grab.y + 7}});
    host.Press();
    host.Release();  // the loop took the release: nothing more arrives

    EXPECT_EQ(host.MoveLoopsRun(), 1);
    EXPECT_EQ(probe.Extender().Left(), 40.0f);
    EXPECT_EQ(probe.Extender().Top(), 27.0f);
    EXPECT_EQ(probe.only({"MouseDown", "drag", "MouseUp", "Click"}),
              (Lines{"MouseDown 1 0 5,5", "drag ended"}));
    // The loop took the release, so no button stays held and no capture is left.
    EXPECT_EQ(host.ButtonsHeld(), 0);
    EXPECT_EQ(GetCapture(), platform::HWND(0));
}

TEST(ScriptedHost, ControlsInsideAControlMeasureInTwips) {
    ScriptedHost host;
    auto& frame = host.Add<ProbeControl>("frame");
    // The frame sits at (10, 10) on the form.
    host.Place(frame, 10, 10, 200, 100);
    auto& inner = host.AddInside<ProbeControl>(frame, "inner");
    // 150 twips is 10 pixels and 300 twips is 20 pixels, so on screen the inner control lies the
    // frame's offset plus these past the form's corner.
    inner.Extender().Move(150, 300);  // twips
    RECT r;
    GetWindowRect(inner.Surface().hWnd(), &r);
    const RECT form = ScriptedHost::Options{}.formBounds;
    EXPECT_EQ(r.left, form.left + 10 + 10);
    EXPECT_EQ(r.top, form.top + 10 + 20);
    EXPECT_EQ(inner.Extender().Width(), 81.0f * 15);
    // The inner control's surface reports the host's form as its parent.
    EXPECT_EQ(&inner.Surface().Parent(), &host.Form());
    host.Remove(inner);
}

}  // namespace
}  // namespace zx::host
