// The frame's members: what a new one holds, and what each setter stores, repaints and tells
// the host.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "open_picker_frame.h"
#include "platform/gdi/color.h"
#include "platform/host/mouse_pointer.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;
using test::NewFrame;
using test::OpenPickerFrame;

// What one setter did: how many times the surface was presented and which keys it marked.
struct Trace {
    // The count of frames presented and the property keys marked while one action ran.
    std::size_t repaints = 0;
    std::vector<std::string> changed;
};

// Both logs are cleared first, so the Trace shows only what act itself caused.
Trace TraceOf(ScriptedHost& host, OpenPickerFrame& frame,
              const std::function<void(OpenPickerFrame&)>& act) {
    host.ClearFrames();
    host.Site(frame).ClearChangedProperties();
    act(frame);
    return Trace{host.Frames().size(), host.Site(frame).ChangedProperties()};
}

TEST(PickerFrameMembers, ANewFrameHoldsItsCreationValues) {
    ScriptedHost host;
    // The frame is added directly rather than through NewFrame, so its surface keeps the 100 by
    // 150 it is created with.
    auto& frame = host.Add<OpenPickerFrame>("ncp");
    EXPECT_EQ(frame.Surface().PixelWidth(), 100);
    EXPECT_EQ(frame.Surface().PixelHeight(), 150);
    EXPECT_EQ(frame.BackColor(), ColorValue(gdi::GetSysColor(gdi::COLOR_BTNFACE)));
    // A new frame's font has the ambient font's name.
    EXPECT_EQ(frame.Font().Name, frame.Surface().Ambient().Font.Name);
    EXPECT_EQ(frame.FrameStyle(), 0);
    EXPECT_EQ(frame.Caption(), "Nimbi Frame");
    EXPECT_EQ(frame.CaptionStyle(), 0);
    EXPECT_EQ(frame.BorderStyle(), 0);
    EXPECT_FALSE(frame.UseCustomColor());
    EXPECT_FALSE(frame.RoundBorder());
    EXPECT_EQ(frame.RoundSize(), 10.0f);
    EXPECT_FALSE(frame.GradientFill());
    EXPECT_EQ(frame.GradientType(), 0);
    EXPECT_EQ(frame.GradientColor1(), 0xFF00FF);
    EXPECT_EQ(frame.GradientColor2(), 0x400000);
    EXPECT_EQ(frame.BorderColor(), 0xFFFFFF);
    EXPECT_EQ(frame.Gradients2ize(), 3.0f);
    EXPECT_TRUE(frame.ShowBorder());
    EXPECT_EQ(frame.BorderSize(), 1);
    EXPECT_EQ(frame.BorderSides(), 0);
    EXPECT_EQ(frame.Alignment(), 1);
    EXPECT_EQ(frame.CaptionColor(), 0);
    EXPECT_FALSE(frame.CaptionShadow());
    EXPECT_EQ(frame.CaptionShadowColor(), 0x999999);
    EXPECT_TRUE(frame.CaptionShow());
    EXPECT_FALSE(frame.UserDrag());
    EXPECT_TRUE(frame.Enabled());
    EXPECT_EQ(frame.BackStyle(), 1);
    EXPECT_EQ(frame.MousePointer(), 0);
    // The frame's window handle is its surface's.
    EXPECT_EQ(frame.hWnd(), frame.Surface().hWnd());
    // Shown: painted and presented.
    ASSERT_NE(host.LastFrame(frame), nullptr);
}

// Each setter keeps out-of-range or odd values as given, such as style 17, border -3, size 0 and
// the high-bit colour 0x80000005. It then presents exactly one repaint and marks only its own key.
TEST(PickerFrameMembers, KeptValuesAreStoredAsGivenThenRepaintedAndAnnounced) {
    struct Case {
        const char* key;
        std::function<void(OpenPickerFrame&)> set;
        std::function<bool(const OpenPickerFrame&)> holds;
    } cases[] = {
        {"Caption", [](auto& f) { f.SetCaption("A&b"); },
         [](auto& f) { return f.Caption() == "A&b"; }},
        {"CaptionStyle", [](auto& f) { f.SetCaptionStyle(17); },
         [](auto& f) { return f.CaptionStyle() == 17; }},
        {"BorderStyle", [](auto& f) { f.SetBorderStyle(-3); },
         [](auto& f) { return f.BorderStyle() == -3; }},
        {"UseCustomColor", [](auto& f) { f.SetUseCustomColor(true); },
         [](auto& f) { return f.UseCustomColor(); }},
        {"RoundBorder", [](auto& f) { f.SetRoundBorder(true); },
         [](auto& f) { return f.RoundBorder(); }},
        {"RoundSize", [](auto& f) { f.SetRoundSize(-2.5f); },
         [](auto& f) { return f.RoundSize() == -2.5f; }},
        {"GradientFill", [](auto& f) { f.SetGradientFill(true); },
         [](auto& f) { return f.GradientFill(); }},
        {"GradientType", [](auto& f) { f.SetGradientType(9); },
         [](auto& f) { return f.GradientType() == 9; }},
        {"GradientColor1", [](auto& f) { f.SetGradientColor1(0x80000005); },
         [](auto& f) { return f.GradientColor1() == ColorValue(0x80000005); }},
        {"GradientColor2", [](auto& f) { f.SetGradientColor2(0x123456); },
         [](auto& f) { return f.GradientColor2() == 0x123456; }},
        {"BorderColor", [](auto& f) { f.SetBorderColor(0x654321); },
         [](auto& f) { return f.BorderColor() == 0x654321; }},
        {"Gradients2ize", [](auto& f) { f.SetGradients2ize(-4); },
         [](auto& f) { return f.Gradients2ize() == -4.0f; }},
        {"ShowBorder", [](auto& f) { f.SetShowBorder(false); },
         [](auto& f) { return !f.ShowBorder(); }},
        {"BorderSize", [](auto& f) { f.SetBorderSize(0); },
         [](auto& f) { return f.BorderSize() == 0; }},
        {"BorderSides", [](auto& f) { f.SetBorderSides(11); },
         [](auto& f) { return f.BorderSides() == 11; }},
        {"Alignment", [](auto& f) { f.SetAlignment(3); },
         [](auto& f) { return f.Alignment() == 3; }},
        {"CaptionColor", [](auto& f) { f.SetCaptionColor(0xFF); },
         [](auto& f) { return f.CaptionColor() == 0xFF; }},
        {"CaptionShadow", [](auto& f) { f.SetCaptionShadow(true); },
         [](auto& f) { return f.CaptionShadow(); }},
        {"CaptionShadowColor", [](auto& f) { f.SetCaptionShadowColor(0x10); },
         [](auto& f) { return f.CaptionShadowColor() == 0x10; }},
        {"CaptionShow", [](auto& f) { f.SetCaptionShow(false); },
         [](auto& f) { return !f.CaptionShow(); }},
        {"BackColor", [](auto& f) { f.SetBackColor(0x00FF00); },
         [](auto& f) { return f.BackColor() == 0x00FF00; }},
        {"Font",
         [](auto& f) {
             // The third field sets bold, but the check below compares only the name and the size.
             f.SetFont(host::StdFont{"Arial", 12, true});
         },
         [](auto& f) { return f.Font().Name == "Arial" && f.Font().Size == 12.0f; }},
        {"BackStyle", [](auto& f) { f.SetBackStyle(0); },
         [](auto& f) { return f.BackStyle() == 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ScriptedHost host;
        auto& frame = NewFrame(host, 60, 40);
        const Trace t = TraceOf(host, frame, c.set);
        EXPECT_TRUE(c.holds(frame));
        // One presented frame per setter, whether or not the value changes what is drawn.
        EXPECT_EQ(t.repaints, 1u);
        EXPECT_EQ(t.changed, std::vector<std::string>{c.key});
    }
}

// Zero, including -0.0f, which compares equal to 0, is replaced by 1. Fractions such as 0.5 and,
// as shown above, negatives are kept.
TEST(PickerFrameMembers, AGradientSizeOfZeroIsStoredAsOneAndFractionsStay) {
    ScriptedHost host;
    auto& frame = NewFrame(host, 60, 40);
    frame.SetGradients2ize(0);
    EXPECT_EQ(frame.Gradients2ize(), 1.0f);
    frame.SetGradients2ize(0.5f);
    EXPECT_EQ(frame.Gradients2ize(), 0.5f);
    frame.SetGradients2ize(-0.0f);
    EXPECT_EQ(frame.Gradients2ize(), 1.0f);
}

// These four properties do not change the painting, so setting them marks the key but presents
// nothing.
TEST(PickerFrameMembers, DragPointerAndEnabledAreAnnouncedWithoutRepaint) {
    struct Case {
        const char* key;
        std::function<void(OpenPickerFrame&)> set;
    } cases[] = {
        {"UserDrag", [](auto& f) { f.SetUserDrag(true); }},
        {"Enabled", [](auto& f) { f.SetEnabled(false); }},
        {"MousePointer", [](auto& f) { f.SetMousePointer(host::vbCrosshair); }},
        {"MouseIcon", [](auto& f) { f.SetMouseIcon(host::LoadHandCursor()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        ScriptedHost host;
        auto& frame = NewFrame(host, 60, 40);
        const Trace t = TraceOf(host, frame, c.set);
        EXPECT_EQ(t.repaints, 0u);
        EXPECT_EQ(t.changed, std::vector<std::string>{c.key});
    }
    // A separate frame confirms that those setters store their values.
    ScriptedHost host;
    auto& frame = NewFrame(host, 60, 40);
    frame.SetUserDrag(true);
    frame.SetEnabled(false);
    frame.SetMousePointer(host::vbCustom);
    EXPECT_TRUE(frame.UserDrag());
    EXPECT_FALSE(frame.Enabled());
    EXPECT_EQ(frame.MousePointer(), host::vbCustom);
}

TEST(PickerFrameMembers, RefreshShowsTheSurfaceWithoutPainting) {
    ScriptedHost host;
    auto& frame = NewFrame(host, 60, 40);
    // The box is drawn onto the surface after the painting and is left there.
    frame.Surface().Line(0, 0, 10, 10, 0x0000FF, host::LineForm::FilledBox);  // over the painting
    const Trace t = TraceOf(host, frame, [](auto& f) { f.Refresh(); });
    ASSERT_EQ(t.repaints, 1u);
    EXPECT_TRUE(t.changed.empty());
    // Refresh presents the surface as it stands, so the box survives. Its COLORREF 0x0000FF, with
    // red in the low byte, reads back from the presented frame as 0xFF0000.
    EXPECT_EQ(host.LastFrame(frame)->Pixel(5, 5), 0xFF0000u);
}

TEST(PickerFrameMembers, EveryResizeRepaints) {
    ScriptedHost host;
    auto& frame = NewFrame(host, 60, 40);
    host.ClearFrames();
    // A change of size repaints, but a move with the same size does not, so the two Place calls
    // present a single frame, 70 wide.
    host.Place(frame, 0, 0, 70, 40);
    host.Place(frame, 5, 5, 70, 40);  // moved only: no new size
    ASSERT_EQ(host.Frames().size(), 1u);
    EXPECT_EQ(host.Frames()[0].width, 70);
}

}  // namespace
}  // namespace zx::controls
