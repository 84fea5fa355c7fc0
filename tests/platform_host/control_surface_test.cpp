// A control's surface on the headless host: the shape mask as visible and clickable region,
// what a presented frame holds, the repaint that drawing asks of its window, the container's
// drawing under the control, the pointer shape, and the property-changed notices.
#include <gtest/gtest.h>

#include <functional>

#include "platform/gdi/gdi.h"
#include "platform/host/label.h"
#include "platform/host/mouse_pointer.h"
#include "platform/host/scripted_host.h"
#include "platform/picture/picture.h"
#include "probe_control.h"

namespace zx::host {
namespace {

using test::ProbeControl;

constexpr gdi::COLORREF kMagenta = gdi::RGB(255, 0, 255);

// A 40 x 40 control whose mask picture leaves its 10 x 10 corners outside (magenta).
struct Shaped {
    ScriptedHost host;
    ProbeControl& probe = host.Add<ProbeControl>("shaped");
    PictureBox mask{40, 40};

    Shaped() {
        host.Place(probe, 50, 50, 40, 40);
        mask.SetBackColor(gdi::RGB(0, 0, 0));
        for (int x : {0, 30})
            for (int y : {0, 30})
                mask.Line(float(x), float(y), float(x + 9), float(y + 9), kMagenta,
                          LineForm::FilledBox);
        probe.Surface().SetBackStyle(0);
        probe.Surface().SetMaskColor(kMagenta);
        probe.Surface().SetMaskPicture(mask.Image().Handle);
    }
    HWND at(float x, float y) { return WindowFromPoint(host.At(probe, x, y)); }
};

TEST(ControlSurface, TheMaskIsTheClickableRegion) {
    Shaped s;
    const HWND self = s.probe.Surface().hWnd();
    EXPECT_EQ(s.at(20, 20), self);
    EXPECT_EQ(s.at(10, 0), self);
    EXPECT_EQ(s.at(9, 9), s.host.Form().hWnd());
    EXPECT_EQ(s.at(39, 39), s.host.Form().hWnd());

    // A click at a masked corner reaches the form, not the control.
    s.probe.log.clear();
    s.host.MoveTo(s.host.At(s.probe, 2, 2));
    s.host.Click();
    EXPECT_TRUE(s.probe.only({"MouseDown", "MouseUp", "Click"}).empty());
    ASSERT_EQ(s.host.Missed().size(), 2u);
    EXPECT_EQ(s.host.Missed()[0].what, "MouseDown");

    // Another mask colour takes the region afresh from the kept mask pixels; an opaque back
    // style ignores the mask.
    s.probe.Surface().SetMaskColor(gdi::RGB(0, 0, 0));
    EXPECT_EQ(s.at(2, 2), self);
    EXPECT_EQ(s.at(20, 20), s.host.Form().hWnd());
    s.probe.Surface().SetBackStyle(1);
    EXPECT_EQ(s.at(20, 20), self);
}

TEST(ControlSurface, AMaskOfASystemColourIsTranslated) {
    Shaped s;
    s.mask.Cls();
    s.mask.SetBackColor(0x8000000F);  // button face, as a picture box starts
    s.mask.Line(10, 10, 29, 29, gdi::RGB(0, 0, 0), LineForm::FilledBox);
    s.probe.Surface().SetMaskColor(0x8000000F);
    s.probe.Surface().SetMaskPicture(s.mask.Image().Handle);
    EXPECT_EQ(s.at(20, 20), s.probe.Surface().hWnd());
    EXPECT_EQ(s.at(5, 5), s.host.Form().hWnd());
}

TEST(ControlSurface, FramesShowOpaqueRgbWithTheVisibleLabelsOnTop) {
    ScriptedHost host;
    auto& probe = host.Add<ProbeControl>("probe");
    host.Place(probe, 0, 0, 60, 20);
    UserControl& surface = probe.Surface();
    surface.SetBackColor(gdi::RGB(0, 0, 128));  // drawing leaves alpha 0 behind
    Label caption(&surface);
    caption.SetCaption("Hi");
    caption.SetForeColor(gdi::RGB(255, 255, 255));
    caption.SetBackStyle(vbTransparent);
    caption.SetAutoSize(true);
    Label hidden(&surface);
    hidden.SetCaption("x");
    hidden.SetVisible(false);

    surface.Refresh();
    const ScriptedHost::Frame* frame = host.LastFrame(probe);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->width, 60);
    EXPECT_EQ(frame->Pixel(59, 19), 0x000080u);
    int lit = 0;
    for (std::uint32_t p : frame->pixels) {
        EXPECT_EQ(p >> 24, 0u);
        lit += p != 0x000080;
    }
    EXPECT_GT(lit, 10);  // the label's text
    EXPECT_EQ(host.Frames().size(), 1u);

    // The label drew on the frame only: the surface itself keeps its own pixels.
    EXPECT_EQ(surface.Point(1, 1), std::int32_t(gdi::RGB(0, 0, 128)));
}

TEST(ControlSurface, DrawingLeavesTheWindowToRepaintAtIdleWithTheNewPixels) {
    ScriptedHost host;
    auto& probe = host.Add<ProbeControl>("probe");
    host.Place(probe, 0, 0, 40, 20);
    UserControl& surface = probe.Surface();
    Label caption(&surface);
    Label hidden(&surface);
    hidden.SetVisible(false);
    gdi::BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const PicturePtr picture = picture::CreatePictureIndirect(
        picture::PICTYPE_BITMAP, gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0),
        true);
    ASSERT_NE(picture, nullptr);
    host.RepaintInvalidated();
    host.ClearFrames();

    struct Case {
        const char* what;
        std::function<void()> change;
        bool repaints;
    };
    const Case cases[] = {
        {"Cls", [&] { surface.Cls(); }, true},
        {"Line", [&] { surface.Line(0, 0, 5, 5); }, true},
        {"box", [&] { surface.Line(0, 0, 5, 5, 0xFF, LineForm::FilledBox); }, true},
        {"Circle", [&] { surface.Circle(10, 10, 4); }, true},
        {"PSet", [&] { surface.PSet(3, 3); }, true},
        {"PaintPicture", [&] { surface.PaintPicture(*picture, 0, 0, 8.0f, 8.0f); }, true},
        {"BackColor", [&] { surface.SetBackColor(0xFF00); }, true},
        {"Picture", [&] { surface.SetPicture(picture); }, true},
        {"size", [&] { host.Place(probe, 0, 0, 44, 20); }, true},
        {"label", [&] { caption.SetCaption("Hi"); }, true},
        {"label hidden", [&] { caption.SetVisible(false); }, true},
        {"label shown", [&] { caption.SetVisible(true); }, true},
        {"label moved", [&] { caption.Move(2, 2, 30, 14); }, true},
        {"label colour", [&] { caption.SetForeColor(0xFFFFFF); }, true},
        // Neither a label nobody sees, nor the drawing state alone, nor platform calls on the
        // DC that the surface does not see (those painters show their work with Refresh).
        {"hidden label", [&] { hidden.SetCaption("unseen"); }, false},
        {"ForeColor", [&] { surface.SetForeColor(0xFF); }, false},
        {"Font",
         [&] {
             surface.SetFont(StdFont{"Arial", 12});
         },
         false},
        {"DC", [&] { gdi::PatBlt(surface.hDC(), 0, 0, 4, 4, gdi::BLACKNESS); }, false},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(host.NeedsRepaint(probe), c.repaints) << c.what;
        EXPECT_TRUE(host.Frames().empty()) << c.what << ": nothing shows before the repaint";
        host.RepaintInvalidated();
        EXPECT_FALSE(host.NeedsRepaint(probe)) << c.what;
        if (!c.repaints) {
            EXPECT_TRUE(host.Frames().empty()) << c.what;
            continue;
        }
        // The repaint shows the surface as it is now, labels on top.
        ASSERT_EQ(host.Frames().size(), 1u) << c.what;
        EXPECT_EQ(host.Frames()[0].control, "probe");
        EXPECT_EQ(host.Frames()[0].pixels, surface.ComposeFrame()) << c.what;
        host.ClearFrames();
    }

    // Many drawings wait for one repaint; a Refresh shows them at once and leaves none to wait.
    surface.Cls();
    surface.Line(0, 0, 9, 9);
    surface.Refresh();
    EXPECT_FALSE(host.NeedsRepaint(probe));
    host.RepaintInvalidated();
    EXPECT_EQ(host.Frames().size(), 1u);
}

TEST(ControlSurface, TheContainersDrawingLiesUnderTheControlWithoutTheControl) {
    ScriptedHost host;
    host.Form().Surface().SetBackColor(gdi::RGB(200, 0, 0));
    host.Form().Surface().Line(30, 30, 39, 39, gdi::RGB(0, 200, 0), LineForm::FilledBox);
    auto& probe = host.Add<ProbeControl>("probe");
    host.Place(probe, 25, 25, 20, 20);
    probe.Surface().SetBackColor(gdi::RGB(0, 0, 255));

    // What the painters do: copy from the container's DC at the control's Left and Top.
    PictureBox under(20, 20);
    const ControlContainer& container = probe.Extender().Container();
    gdi::BitBlt(under.hDC(), 0, 0, 20, 20, container.ContainerDC(), int(probe.Extender().Left()),
                int(probe.Extender().Top()), gdi::SRCCOPY);
    EXPECT_EQ(under.Point(0, 0), std::int32_t(gdi::RGB(200, 0, 0)));
    EXPECT_EQ(under.Point(5, 5), std::int32_t(gdi::RGB(0, 200, 0)));
    EXPECT_EQ(under.Point(19, 19), std::int32_t(gdi::RGB(200, 0, 0)));
}

TEST(ControlSurface, TheCustomPointerShowsTheHandCursor) {
    const auto hand = LoadHandCursor();
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->Type(), picture::PICTYPE_ICON);
    gdi::ICONINFO info{};
    ASSERT_TRUE(gdi::GetIconInfo(hand->Handle(), &info));
    EXPECT_FALSE(info.fIcon);
    EXPECT_EQ(info.xHotspot, 6u);  // the fingertip
    EXPECT_EQ(info.yHotspot, 1u);
    gdi::DeleteObject(info.hbmColor);
    gdi::DeleteObject(info.hbmMask);

    ScriptedHost host;
    auto& probe = host.Add<ProbeControl>("probe");
    const HWND w = probe.Surface().hWnd();
    probe.Surface().SetMouseIcon(hand);
    EXPECT_EQ(GetWindowMousePointer(w), vbDefault);
    probe.Surface().SetMousePointer(vbCustom);
    EXPECT_EQ(GetWindowMousePointer(w), vbCustom);
    EXPECT_EQ(GetWindowCursorIcon(w), hand->Handle());
}

TEST(ControlSurface, PropertyChangesAndTheFormsViewOfTheControl) {
    ScriptedHost::Options options;
    options.unitsPerPixel = 15;  // a form that measures in twips
    ScriptedHost host(options);
    auto& probe = host.AddMember<ProbeControl>("cmdShape", 4);
    probe.Surface().PropertyChanged("Caption");
    probe.Surface().PropertyChanged("Font");
    EXPECT_EQ(host.Site(probe).ChangedProperties(), (std::vector<std::string>{"Caption", "Font"}));

    probe.Extender().Move(150, 45);
    RECT r;
    GetWindowRect(probe.Surface().hWnd(), &r);
    EXPECT_EQ(r.left - options.formBounds.left, 10);
    EXPECT_EQ(r.top - options.formBounds.top, 3);
    EXPECT_EQ(probe.Extender().Width(), 81.0f * 15);
    EXPECT_EQ(probe.Surface().Width(), 81.0f * 15);  // the surface always reports twips

    // Units that fall between pixels are kept as given.
    probe.Extender().SetLeft(152);
    EXPECT_EQ(probe.Extender().Left(), 152.0f);
    probe.Extender().SetVisible(false);
    EXPECT_FALSE(probe.Extender().Visible());
    EXPECT_EQ(WindowFromPoint(host.At(probe, 1, 1)), host.Form().hWnd());
}

}  // namespace
}  // namespace zx::host
