// The frame's hover poll on the headless host: MouseOut when the pointer has left (also on the
// first tick of a frame made away from it), MouseMove then MouseIn when it comes back, and a
// control lying on the frame counting as outside it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/controls_test_support.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;
using Names = std::vector<std::string>;

// The poll asks every 1 ms, which the platform's timers turn into every 15 ms.
constexpr kernel::DWORD kTick = 15;

struct Hover {
    ScriptedHost host;
    NimbiFrame& frame = host.Add<NimbiFrame>("nfPanel");
    Hover() { host.Place(frame, 20, 20, 200, 100); }
    // A point of the form that no control covers.
    host::POINT away() const { return host.At(frame, 300, 300); }
    Names after(kernel::DWORD ms) {
        host.ClearEvents();
        host.Advance(ms);
        return host.EventNames(&frame);
    }
};

TEST(FrameHover, AFrameMadeAwayFromThePointerSaysMouseOutAtItsFirstTickAndStopsPolling) {
    Hover h;
    EXPECT_TRUE(h.frame.OverTimer().Running());
    EXPECT_EQ(h.after(kTick), Names{"MouseOut"});
    EXPECT_FALSE(h.frame.OverTimer().Running());
    EXPECT_EQ(h.after(10 * kTick), Names{});
}

TEST(FrameHover, AFrameMadeUnderThePointerRaisesNothingUntilThePointerLeaves) {
    ScriptedHost host;
    host.Warp(host::POINT{100 + 20 + 50, 100 + 20 + 50});  // where the frame will be
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    host.Place(frame, 20, 20, 200, 100);
    host.ClearEvents();
    host.Advance(5 * kTick);
    EXPECT_EQ(host.EventNames(&frame), Names{});
    EXPECT_TRUE(frame.OverTimer().Running());
}

TEST(FrameHover, EnteringGivesMouseMoveThenMouseInAndLeavingGivesMouseOut) {
    Hover h;
    h.after(kTick);  // the first MouseOut
    h.host.ClearEvents();
    h.host.MoveTo(h.frame, 100, 50);
    EXPECT_EQ(h.host.EventNames(&h.frame), Names{"MouseMove"});
    EXPECT_TRUE(h.frame.OverTimer().Running());
    EXPECT_EQ(h.after(kTick), Names{"MouseIn"});
    EXPECT_EQ(h.after(5 * kTick), Names{});  // still over it: nothing

    h.host.MoveTo(h.away());
    EXPECT_EQ(h.after(kTick), Names{"MouseOut"});
    EXPECT_FALSE(h.frame.OverTimer().Running());

    // Over the frame and off again before the next tick: a second MouseOut, no MouseIn.
    h.host.MoveTo(h.frame, 100, 50);
    h.host.MoveTo(h.away());
    EXPECT_EQ(h.after(kTick), Names{"MouseOut"});
}

TEST(FrameHover, MovingOntoAControlLyingOnTheFrameIsLeavingIt) {
    Hover h;
    auto& inner = h.host.AddInside<NimbiFrame>(h.frame, "nfInner");
    inner.Extender().Move(100 * 15, 40 * 15, 50 * 15, 40 * 15);  // twips inside the frame
    h.host.MoveTo(h.frame, 20, 50);
    h.after(kTick);
    h.host.ClearEvents();
    h.host.MoveTo(h.frame, 110, 50);  // over the inner frame
    EXPECT_EQ(h.host.EventNames(&h.frame), Names{});
    EXPECT_EQ(h.after(kTick), (Names{"MouseOut"}));
    EXPECT_FALSE(h.frame.OverTimer().Running());
    h.host.Remove(inner);
}

}  // namespace
}  // namespace zx::controls
