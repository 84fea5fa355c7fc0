// The frame's input on the headless host: the zones of GetMousePosition, the Shift drag by the
// caption band through the platform's move loop, the surface events passed on, and the
// settings dump of a right click with Ctrl and Alt.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "controls/controls_test_support.h"
#include "controls/frame/frame_dump.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;
using Names = std::vector<std::string>;

// These are bit values for the shift argument of Press, Click and Key, and they combine with |;
// for example kCtrl | kAlt is 6.
constexpr std::int16_t kShift = 1, kCtrl = 2, kAlt = 4;

// A frame of 200 x 100 at (20, 20) of the form, border 1, caption in 9-point Arial (its text
// is 14 pixels high).
struct Framed {
    ScriptedHost host;
    NimbiFrame& frame = host.Add<NimbiFrame>("nfPanel");
    Framed() {
        // The frame starts at (20, 20), so an Extender().Left() of 20 in the drag tests means the
        // frame did not move.
        host.Place(frame, 20, 20, 200, 100);
        host::StdFont font;
        font.Name = "Arial";
        font.Size = 9;
        frame.SetFont(font);
        frame.SetBorderSize(1);
    }
    // The events of the frame, moves left out.
    Names events() const {
        Names out;
        for (const std::string& n : host.EventNames(&frame))
            if (n != "MouseMove") out.push_back(n);
        return out;
    }
};

TEST(FrameInput, GetMousePositionTestsTheZonesInOrder) {
    Framed f;
    // The zone table below depends on caption text 14 pixels high, so a different font metric
    // stops the test here.
    ASSERT_EQ(f.frame.Surface().TextHeight(f.frame.Caption()), 14.0f);
    struct Case {
        int x, y, zone;
    };
    // As the cases show, zone 0 is the body, 1 the caption band, 2 the left edge, 3 the right edge
    // and 4 the bottom edge. Zone 5 is row 0, column 0 and points at x 200 or beyond. The band
    // wins over the left edge at (3, 10), and the side edges win over the bottom at (5, 95) and
    // (199, 99). The body runs from x 6 to 194 and from y 20 to 94.
    const Case cases[] = {
        {100, 50, 0}, {100, 10, 1}, {3, 30, 2},   {197, 30, 3},
        {100, 97, 4}, {100, 0, 5},  {0, 50, 5},   {3, 10, 1},  // the band comes before the edges
        {6, 20, 0},   {194, 94, 0},                            // the body's bounds belong to it
        {100, 19, 1}, {5, 95, 2},   {199, 99, 3}, {200, 50, 5},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.frame.GetMousePosition(c.x, c.y), c.zone) << c.x << "," << c.y;

    // Without its caption the band is still there; a wider border widens every edge.
    f.frame.SetCaptionShow(false);
    // Hiding the caption does not remove the band: y 10 still falls in zone 1.
    EXPECT_EQ(f.frame.GetMousePosition(100, 10), 1);
    // With border 10, points that were body before become edge zones: y 25 is now band and x 12 is
    // now left edge.
    f.frame.SetBorderSize(10);
    EXPECT_EQ(f.frame.GetMousePosition(100, 25), 1);
    EXPECT_EQ(f.frame.GetMousePosition(12, 50), 2);
}

TEST(FrameInput, AShiftPressOnTheCaptionBandDragsTheFrameAndThenSaysMouseDown) {
    Framed f;
    f.frame.SetUserDrag(true);
    // The value -1 stays if MouseDown never fires; otherwise it records where the frame was when
    // MouseDown ran.
    float leftAtMouseDown = -1;
    f.frame.Events().Subscribe(
        "MouseDown", [&](const host::EventArgs&) { leftAtMouseDown = f.frame.Extender().Left(); });
    // The press point (100, 8) lies in the caption band.
    f.host.MoveTo(f.frame, 100, 8);
    const host::POINT grab = f.host.CursorPos();
    // The loop's last cursor point is 30 right and 25 down from the grab, which takes the frame
    // from (20, 20) to (50, 45).
    f.host.ScriptMoveLoop({{grab.x + 5, grab.y + 2}, {grab.x + 30, grab.y + 25}});
    f.host.ClearEvents();
    f.host.Press(1, kShift);
    f.host.Release(1, kShift);  // the move loop took the release

    EXPECT_EQ(f.host.MoveLoopsRun(), 1);
    EXPECT_EQ(f.frame.Extender().Left(), 50.0f);
    EXPECT_EQ(f.frame.Extender().Top(), 45.0f);
    // The handler saw Left at 50, so MouseDown was raised only after the move loop had finished.
    EXPECT_EQ(leftAtMouseDown, 50.0f);  // raised once the drag was over
    EXPECT_EQ(f.events(), Names{"MouseDown"});
    const auto& down = f.host.Events().back();
    EXPECT_EQ(std::get<std::int16_t>(down.args[1]), kShift);
    // The x argument is the press point 100 in the frame, not a point from the drag.
    EXPECT_EQ(std::get<float>(down.args[2]), 100.0f);  // where it was pressed
}

TEST(FrameInput, OnlyShiftAloneOnTheBandOfADraggableFrameDrags) {
    struct Case {
        bool userDrag;
        int y;  // in the frame
        std::int16_t button, shift;
        bool drags;
    };
    // Only Shift alone, pressed on the band at y 8 of a frame with UserDrag on, drags, and it does
    // so with either button. A drag moves Left from 20 to 30 by the scripted offset of 10.
    const Case cases[] = {
        {true, 8, 1, kShift, true},          {true, 8, 2, kShift, true},  // any button
        {true, 8, 1, kShift | kCtrl, false}, {true, 8, 1, 0, false},
        {true, 50, 1, kShift, false},  // the body
        {false, 8, 1, kShift, false},
    };
    for (const Case& c : cases) {
        // A new host and frame for each case, so one case's drag cannot move the next case's
        // frame.
        Framed f;
        f.frame.SetUserDrag(c.userDrag);
        f.host.MoveTo(f.frame, 100, float(c.y));
        const host::POINT grab = f.host.CursorPos();
        f.host.ScriptMoveLoop({{grab.x + 10, grab.y + 10}});
        f.host.ClearEvents();
        f.host.Press(c.button, c.shift);
        f.host.Release(c.button, c.shift);
        const std::string what =
            std::to_string(c.button) + " " + std::to_string(c.shift) + " at " + std::to_string(c.y);
        EXPECT_EQ(f.host.MoveLoopsRun(), c.drags ? 1 : 0) << what;
        EXPECT_EQ(f.frame.Extender().Left(), c.drags ? 30.0f : 20.0f) << what;
        // MouseDown comes first among the frame's non-move events in every case, whether or not a
        // drag happened.
        EXPECT_EQ(f.events().at(0), "MouseDown") << what;
    }
}

TEST(FrameInput, TheTimersTickWhileTheFrameIsDragged) {
    Framed f;
    f.frame.SetUserDrag(true);
    f.host.MoveTo(f.frame, 100, 8);
    const host::POINT grab = f.host.CursorPos();
    // With two scripted steps and the argument 15, the test expects the hover timer to tick
    // exactly twice while Press runs the loop.
    f.host.ScriptMoveLoop({{grab.x + 10, grab.y}, {grab.x + 20, grab.y}}, 15);
    const std::uint64_t before = f.frame.OverTimer().TickCount();
    f.host.Press(1, kShift);
    EXPECT_EQ(f.frame.OverTimer().TickCount(), before + 2);
}

TEST(FrameInput, SurfaceEventsGoOnToTheHostWithTheirArguments) {
    Framed f;
    f.host.MoveTo(f.frame, 100, 50);
    f.host.DoubleClick();
    f.host.Focus(f.frame);
    f.host.Key(65, kShift, 97);
    EXPECT_EQ(f.host.EventNames(&f.frame),
              (Names{"MouseMove", "MouseDown", "MouseUp", "Click", "DblClick", "MouseUp", "KeyDown",
                     "KeyPress", "KeyUp"}));
    // Indexes 6 and 7 are KeyDown and KeyPress in the expected list above, because this test
    // records only the frame's events. KeyDown carries key code 65 and KeyPress carries character
    // 97.
    const auto& keyDown = f.host.Events()[6];
    EXPECT_EQ(std::get<std::int16_t>(keyDown.args[0]), 65);
    EXPECT_EQ(std::get<std::int16_t>(keyDown.args[1]), kShift);
    EXPECT_EQ(std::get<std::int16_t>(f.host.Events()[7].args[0]), 97);
}

// Sets the working directory for the object's lifetime and puts the previous one back when it is
// destroyed, so dump files written to the current directory land in the given folder.
class InFolder {
  public:
    explicit InFolder(const std::filesystem::path& dir)
        : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(dir);
    }
    ~InFolder() { std::filesystem::current_path(previous_); }

  private:
    std::filesystem::path previous_;
};

// Walks the folder recursively and collects each entry's path relative to it, so the work folder
// and the files inside it both appear.
std::set<std::string> filesIn(const std::filesystem::path& dir) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
        names.insert(std::filesystem::relative(entry.path(), dir).string());
    return names;
}

TEST(FrameInput, ARightPressWithCtrlAndAltDumpsTheSettingsIntoASafelyNamedFile) {
    const zx::test::ScratchFolder scratch("zx_frame_dump");
    const std::filesystem::path work = scratch.dir() / "work";
    std::filesystem::create_directories(work);
    // Declared after `scratch`, so it is destroyed first and the previous directory is back before
    // `scratch` goes out of scope.
    const InFolder inside(work);

    ScriptedHost host;
    auto& panel = host.Add<NimbiFrame>("nfPanelText");
    host.Place(panel, 10, 10, 200, 100);
    panel.SetCaption("Text Settings");
    // The box is member 2 of a control array, and its dump file name carries "(2)" after the
    // control name.
    auto& box = host.AddMember<NimbiFrame>("nfBox", 2);
    host.Place(box, 10, 200, 200, 100);
    box.SetCaption("A");

    host.MoveTo(panel, 50, 50);
    host.ClearEvents();
    // A right click with Ctrl and Alt writes SaveFrameSettings plus CRLF to name-caption.nfs in
    // the current directory. The click events still go to the host.
    host.Click(2, kCtrl | kAlt);
    EXPECT_EQ(host.EventNames(&panel), (Names{"MouseDown", "MouseUp", "Click"}));
    EXPECT_EQ(scratch.contents("work/nfPanelText-Text Settings.nfs"),
              panel.SaveFrameSettings() + "\r\n");

    host.MoveTo(box, 50, 50);
    host.Click(2, kCtrl | kAlt);
    // The caption "../x" turns into "___x": each dot and each slash becomes an underscore, so the
    // file stays inside work.
    box.SetCaption("../x");
    host.Click(2, kCtrl | kAlt);
    host.Click(1, kCtrl | kAlt);           // the left button writes nothing
    host.Click(2, kCtrl | kAlt | kShift);  // nor does Shift with them
    EXPECT_EQ(scratch.contents("work/nfBox(2)-___x.nfs"), box.SaveFrameSettings() + "\r\n");
    // Exactly three files exist: the left click and the Shift click wrote nothing, and the box's
    // first dump under caption "A" is still there.
    EXPECT_EQ(filesIn(scratch.dir()),
              (std::set<std::string>{"work", "work/nfPanelText-Text Settings.nfs",
                                     "work/nfBox(2)-A.nfs", "work/nfBox(2)-___x.nfs"}));
}

TEST(FrameInput, DumpFileNamesKeepSpacesAndParenthesesAndLoseWhatMakesAPath) {
    struct Case {
        const char* caption;
        std::optional<int> index;
        const char* file;
    };
    // Spaces and parentheses stay as they are. Backslash, colon, asterisk, question mark and dot
    // each become an underscore. An index adds "(n)" even when it is 0, and an empty caption
    // leaves just "nf-.nfs".
    const Case cases[] = {
        {"Text Settings", std::nullopt, "nf-Text Settings.nfs"},
        {"(Options)", 0, "nf(0)-(Options).nfs"},
        {"a\\b:c*?", std::nullopt, "nf-a_b_c__.nfs"},
        {"..", std::nullopt, "nf-__.nfs"},
        {"", std::nullopt, "nf-.nfs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FrameDumpFileName("nf", c.index, c.caption), c.file) << c.caption;
}

}  // namespace
}  // namespace zx::controls
