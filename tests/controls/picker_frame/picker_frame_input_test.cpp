// The frame's input: its eight events with their arguments, the move by Shift and the mouse,
// and a disabled frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "open_picker_frame.h"
#include "platform/host/mouse_pointer.h"
#include "platform/host/windows.h"

namespace zx::controls {
namespace {

using host::POINT;
using host::ScriptedHost;
using test::NewFrame;
using Names = std::vector<std::string>;

// Click(1, 2) sends button 1 with shift state 2 at the spot MoveTo left, which is 5,6. In the
// double click, the second press reports DblClick in place of MouseDown and no second Click, so
// the list runs Down, Up, Click, then Down, Up, Click, DblClick, Up.
TEST(PickerFrameInput, MouseAndKeysArePassedOnWithTheirArguments) {
    ScriptedHost host;
    auto& frame = NewFrame(host, 60, 40);
    host.MoveTo(frame, 5, 6);
    // Clearing here keeps the MouseMove from MoveTo out of the list, so the first press is event
    // 0.
    host.ClearEvents();
    host.Click(1, 2);
    host.DoubleClick(1);
    host.Focus(frame);
    // Key code 65 with shift 1 goes to KeyDown and KeyUp, and character 97 goes to KeyPress, as
    // e[8] to e[10] check below.
    host.Key(65, 1, 97);
    EXPECT_EQ(host.EventNames(&frame),
              (Names{"MouseDown", "MouseUp", "Click", "MouseDown", "MouseUp", "Click", "DblClick",
                     "MouseUp", "KeyDown", "KeyPress", "KeyUp"}));
    using Arg = ScriptedHost::ArgValue;
    const auto& e = host.Events();
    // Mouse events carry the button and the shift state as 16-bit integers, then x and y as
    // floats.
    EXPECT_EQ(e[0].args, (std::vector<Arg>{std::int16_t(1), std::int16_t(2), 5.0f, 6.0f}));
    EXPECT_EQ(e[8].args, (std::vector<Arg>{std::int16_t(65), std::int16_t(1)}));
    EXPECT_EQ(e[9].args, (std::vector<Arg>{std::int16_t(97)}));
    EXPECT_EQ(e[10].args, (std::vector<Arg>{std::int16_t(65), std::int16_t(1)}));

    host.ClearEvents();
    // The fourth argument is the shift state. A move with no button held reports button 0 and
    // shift 4.
    host.MoveTo(frame, 7, 8, 4);
    ASSERT_EQ(host.EventNames(&frame), Names{"MouseMove"});
    EXPECT_EQ(host.Events()[0].args,
              (std::vector<Arg>{std::int16_t(0), std::int16_t(4), 7.0f, 8.0f}));
}

TEST(PickerFrameInput, ADisabledFrameHearsNothingAndLooksTheSame) {
    ScriptedHost host;
    auto& frame = NewFrame(host, 60, 40);
    // The pixels are taken while the frame is still enabled, so the last check shows that
    // disabling presents no new, different look.
    const auto before = host.LastFrame(frame)->pixels;
    frame.SetEnabled(false);
    host.MoveTo(frame, 5, 5);
    host.ClearEvents();
    host.Click();
    EXPECT_TRUE(host.EventNames(&frame).empty());
    EXPECT_TRUE(host.LastFrame(frame)->pixels == before);
}

// A press with Shift alone on a frame that allows it moves the frame with the pointer until the
// release; the frame keeps the custom pointer afterwards. MouseDown follows in every case.
TEST(PickerFrameInput, ShiftAloneWithUserDragMovesTheFrame) {
    // The shift values are bit sets: 1 is Shift, 2 is Ctrl and 4 is Alt. So 3 is Shift with Ctrl,
    // and 5 is Shift with Alt.
    struct Case {
        const char* what;
        bool userDrag;
        std::int16_t button, shift;
        bool moves;
    } cases[] = {
        {"Shift alone, left button", true, 1, 1, true},
        {"Shift alone, right button", true, 2, 1, true},
        {"Shift with Ctrl", true, 1, 3, false},
        {"Shift with Alt", true, 1, 5, false},
        {"no Shift", true, 1, 0, false},
        {"UserDrag off", false, 1, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedHost host;
        auto& frame = NewFrame(host, 60, 40);
        host.Place(frame, 10, 10, 60, 40);
        frame.SetUserDrag(c.userDrag);
        host.MoveTo(frame, 5, 5);
        const POINT grab = host.CursorPos();
        // The move loop will see the pointer 4,1 and then 25,12 away from the grab. The final
        // offset moves the frame placed at 10,10 to 35,22.
        host.ScriptMoveLoop({{grab.x + 4, grab.y + 1}, {grab.x + 25, grab.y + 12}});
        host.ClearEvents();
        host.Press(c.button, c.shift);
        host.Release(c.button, c.shift);

        // Only the moving cases run the scripted loop, and they run it exactly once.
        EXPECT_EQ(host.MoveLoopsRun(), c.moves ? 1 : 0);
        EXPECT_EQ(frame.Extender().Left(), c.moves ? 35.0f : 10.0f);
        EXPECT_EQ(frame.Extender().Top(), c.moves ? 22.0f : 10.0f);
        EXPECT_EQ(frame.MousePointer(), c.moves ? host::vbCustom : host::vbDefault);
        const Names names = host.EventNames(&frame);
        ASSERT_FALSE(names.empty());
        EXPECT_EQ(names[0], "MouseDown");
        // The move loop took the release.
        if (c.moves) {
            EXPECT_EQ(names, Names{"MouseDown"});
        }
        // Whether the frame moved or not, no window keeps the mouse capture after the release.
        EXPECT_EQ(host::GetCapture(), platform::HWND(0));
    }
}

}  // namespace
}  // namespace zx::controls
