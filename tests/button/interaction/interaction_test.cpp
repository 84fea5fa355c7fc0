// The buttons' input on the headless host: the pointer poll's MouseIn and MouseOut, press,
// release and the click events, the arrow's zone, right and double clicks, keys, the Shift
// drag and the Ctrl+Alt settings dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "button/button_test_support.h"
#include "common/scratch_folder.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using States = std::vector<std::int32_t>;
using Names = std::vector<std::string>;

// A web button whose arrow zone a test sets, as the arrow painter would when it draws.
class ArrowButton : public VurUzirur {
  public:
    using VurUzirur::VurUzirur;
    void SetArrowSplitPosition(float boundary) { s_.ArrowSplitPosition = boundary; }
};

// The events of a control without its MouseMoves, which come with every move.
Names withoutMoves(const ScriptedHost& host, const host::Control& control) {
    Names names = host.EventNames(&control);
    std::erase(names, "MouseMove");
    return names;
}

// Only the click events.
Names clicksOf(const ScriptedHost& host, const host::Control& control) {
    Names names;
    for (const std::string& n : host.EventNames(&control))
        if (n.find("Click") != std::string::npos) names.push_back(n);
    return names;
}

TEST(Interaction, APlainClickRaisesItsEventsAndDrawsItsStatesInOrder) {
    ScriptedHost host;
    auto& button = host.Add<VurUzirur>("WB");
    host.Place(button, 10, 10, 100, 30);
    button.ClearDrawLog();
    host.ClearEvents();

    host.Advance(15);  // the pointer is elsewhere
    host.MoveTo(button, 50, 15);
    host.Advance(15);
    host.Click();
    host.MoveTo(host.At(button, 200, 15));
    host.Advance(15);
    host.Advance(45);  // the poll has stopped: nothing more

    EXPECT_EQ(withoutMoves(host, button),
              (Names{"MouseOut", "MouseIn", "MouseDown", "MouseUp", "Click", "MouseOut"}));
    const Names all = host.EventNames(&button);
    EXPECT_EQ(std::count(all.begin(), all.end(), "MouseMove"), 1);
    EXPECT_EQ(button.DrawLog(), (States{0, 1, 2, 1, 0}));
    EXPECT_FALSE(button.OverTimer().Enabled());
}

// Each moment of a click plays its own cue, with the built-in sound of its number, once.
TEST(Interaction, TheCuesOfAClickPlayAtTheirMoments) {
    ScriptedHost host;
    auto& button = host.Add<VurUzirur>("WB");
    host.Place(button, 10, 10, 100, 30);
    button.SetSoundIn(1);
    button.SetSoundDown(2);
    button.SetSoundUp(3);
    button.SetSoundClick(4);
    button.SetSoundOut(5);
    host.Advance(15);  // the pointer is elsewhere: the first tick's MouseOut
    const std::size_t before = host.Sounds().requests().size();
    EXPECT_EQ(before, 0u) << "no cue while Sound is off";
    button.SetSound(true);

    host.MoveTo(button, 50, 15);
    host.Advance(15);
    host.Click();
    host.MoveTo(host.At(button, 200, 15));
    host.Advance(15);

    Names played;
    for (const auto& request : host.Sounds().requests())
        played.push_back(std::filesystem::path(request.path).filename().string());
    EXPECT_EQ(played, (Names{"soundIn.wav", "soundDown.wav", "soundUp.wav", "soundClick.wav",
                             "soundOut.wav"}));
}

TEST(Interaction, AButtonShownUnderThePointerWaitsForItToLeaveAndComeBack) {
    ScriptedHost host;
    host.Warp(host::POINT{105, 105});  // where the button will be
    auto& button = host.Add<VurUzirur>("WB");
    host.ClearEvents();
    host.Advance(15);
    host.MoveTo(button, 6, 6);
    host.Advance(15);
    EXPECT_EQ(withoutMoves(host, button), Names{});

    host.MoveTo(host.At(button, 300, 6));
    host.Advance(15);
    host.MoveTo(button, 6, 6);
    host.Advance(15);
    EXPECT_EQ(withoutMoves(host, button), (Names{"MouseOut", "MouseIn"}));
}

TEST(Interaction, MouseEventsCarryTheirArgumentsByReference) {
    ScriptedHost host;
    auto& button = host.Add<VurUzirur>("WB");
    host.MoveTo(button, 7, 9);
    host.ClearEvents();
    host.Press(1, 2);
    const auto& down = host.Events().back();
    ASSERT_EQ(down.name, "MouseDown");
    EXPECT_EQ(down.args,
              (std::vector<ScriptedHost::ArgValue>{std::int16_t(1), std::int16_t(2), 7.0f, 9.0f}));
    host.Release(1, 2);

    host.Focus(button);
    host.ClearEvents();
    host.Key(65, 1, 97);
    EXPECT_EQ(host.EventNames(), (Names{"KeyDown", "KeyPress", "KeyUp"}));
    EXPECT_EQ(host.Events()[0].args,
              (std::vector<ScriptedHost::ArgValue>{std::int16_t(65), std::int16_t(1)}));
    EXPECT_EQ(host.Events()[1].args, std::vector<ScriptedHost::ArgValue>{std::int16_t(97)});
}

TEST(Interaction, APressInTheArrowZoneRaisesArrowMouseDownAndSilencesItsClick) {
    ScriptedHost host;
    auto& button = host.Add<ArrowButton>("WB");
    host.Place(button, 10, 10, 100, 30);
    button.SetArrowShow(true);
    button.SetArrowSplitPosition(100 - 4 * 5);  // right, ArrowSize 5

    host.MoveTo(button, 81, 15);
    host.ClearEvents();
    host.Click();
    EXPECT_EQ(withoutMoves(host, button), (Names{"ArrowMouseDown", "MouseUp"}));

    host.MoveTo(button, 80, 15);  // on the boundary: outside
    host.ClearEvents();
    host.Click();
    EXPECT_EQ(withoutMoves(host, button), (Names{"MouseDown", "MouseUp", "Click"}));

    // Without the split, or with the arrow centred, there is no zone.
    host.MoveTo(button, 95, 15);
    button.SetArrowSplit(false);
    host.ClearEvents();
    host.Press();
    host.Release();
    button.SetArrowSplit(true);
    button.SetArrowPosition(4);
    host.Press();
    EXPECT_EQ(withoutMoves(host, button), (Names{"MouseDown", "MouseUp", "Click", "MouseDown"}));
}

TEST(Interaction, DoubleAndRightClicksRaiseTheirEvents) {
    struct Case {
        std::int16_t button;
        bool doubleClickEnable;
        bool doubleClick;
        Names clicks;
    };
    const Case cases[] = {
        {1, false, true, {"Click", "Click"}},
        {1, true, true, {"Click", "DblClick"}},
        {2, false, false, {"RightClick"}},
        {2, false, true, {"RightClick", "RightClick"}},
        {2, true, true, {"RightClick", "RightDblClick"}},
        {4, false, false, {}},  // a middle click is a press and a release only
    };
    for (const Case& c : cases) {
        ScriptedHost host;
        auto& button = host.Add<VurUzirur>("WB");
        button.SetDoubleClickEnable(c.doubleClickEnable);
        host.MoveTo(button, 5, 5);
        button.ClearDrawLog();
        host.ClearEvents();
        if (c.doubleClick)
            host.DoubleClick(c.button);
        else
            host.Click(c.button);
        EXPECT_EQ(clicksOf(host, button), c.clicks) << c.button << c.doubleClickEnable;
        // Down for a left press and for every double click; Over at every release.
        const bool left = c.button == 1;
        const States drawn = c.doubleClick ? (left ? States{2, 1, 2, 1} : States{1, 2, 1})
                                           : (left ? States{2, 1} : States{1});
        EXPECT_EQ(button.DrawLog(), drawn) << c.button << c.doubleClickEnable;
    }
}

TEST(Interaction, AShiftDragMovesThisButtonWhicheverControlHasTheFocus) {
    ScriptedHost host;
    auto& button = host.Add<VurUzirur>("WB");
    auto& other = host.Add<VurUzirur>("WB2");
    host.Place(button, 10, 10, 100, 30);
    host.Place(other, 200, 200, 50, 20);
    button.SetUserDrag(true);
    button.Events().Subscribe("MouseDown", [&](const host::EventArgs&) { host.Focus(other); });

    host.MoveTo(button, 20, 5);
    host.Press(1, 1);
    host.MoveTo(host.At(button, 27, 8), 1);
    host.Release(1, 1);
    EXPECT_EQ(button.Extender().Left(), 17.0f);
    EXPECT_EQ(button.Extender().Top(), 13.0f);
    EXPECT_EQ(other.Extender().Left(), 200.0f);

    // After the release, moves no longer drag; nor does Shift without UserDrag.
    host.MoveTo(button, 40, 5);
    button.SetUserDrag(false);
    host.Press(1, 1);
    host.MoveTo(host.At(button, 60, 5), 1);
    host.Release(1, 1);
    EXPECT_EQ(button.Extender().Left(), 17.0f);
}

TEST(Interaction, ARightPressWithCtrlAndAltDumpsTheSettingsIntoASafelyNamedFile) {
    const zx::test::ScratchFolder scratch("zx_settings_dump");
    const std::filesystem::path work = scratch.dir() / "work";
    std::filesystem::create_directories(work);
    const zx::test::InFolder inside(work);

    ScriptedHost host;
    auto& button = host.AddMember<VurUzirur>("WB", 3);
    host.MoveTo(button, 5, 5);
    struct Case {
        const char* caption;
        const char* file;
    };
    const Case cases[] = {
        {"Home", "WB(3)-Home.ncs"},
        {"../x", "WB(3)-___x.ncs"},
        {"a/b", "WB(3)-a_b.ncs"},
    };
    for (const Case& c : cases) {
        button.SetCaption(c.caption);
        host.ClearEvents();
        host.Click(2, 6);
        EXPECT_EQ(withoutMoves(host, button), (Names{"MouseDown", "MouseUp", "RightClick"}));
        EXPECT_EQ(scratch.contents(std::string("work/") + c.file),
                  button.SaveButtonSettings() + "\r\n");
    }
    EXPECT_EQ(zx::test::FilesIn(scratch.dir()),
              (std::set<std::string>{"work", "work/WB(3)-Home.ncs", "work/WB(3)-___x.ncs",
                                     "work/WB(3)-a_b.ncs"}));

    // Not a member of an array: the name, "-" and the caption.
    auto& single = host.Add<NimbiClick>("cmdOk");
    host.MoveTo(single, 5, 5);
    host.Click(2, 6);
    EXPECT_EQ(scratch.contents("work/cmdOk-Nimbi Click.ncs"), single.SaveButtonSettings() + "\r\n");
}

}  // namespace
}  // namespace zx::button
