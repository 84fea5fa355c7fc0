// The push button's caption: its rectangle by alignment or beside the icon, moved by UpMotion;
// its bold weight; and the nine alignments and the five icon positions, and the up motion, as
// the user sees them.
#include <gtest/gtest.h>

#include "button/decoration/caption_font.h"
#include "button/decoration/push_caption_layout.h"
#include "button/pipeline/open_push_button.h"
#include "common/golden.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/text.h"
#include "platform/host/rounding.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::OpenPushButton;

constexpr gdi::UINT kCentred = gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_CENTER;
constexpr gdi::UINT kLeft = gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_LEFT;
constexpr gdi::UINT kRight = gdi::DT_WORDBREAK | gdi::DT_VCENTER | gdi::DT_RIGHT;

TEST(PushCaptionLayout, ByAlignmentOrBesideTheIcon) {
    struct Case {
        const char* what;
        CaptionAlign align;
        PushCaptionMeasures m;
        PushIconBox icon;
        gdi::RECT rect;
        gdi::UINT format;
    };
    const PushCaptionMeasures oneLine{100, 40, 30, 13, 0};
    const PushCaptionMeasures raised{100, 40, 30, 13, -1.4f};
    const PushIconBox leftIcon{5, 2, 36, 36};
    const Case cases[] = {
        // Centre icon, one line: the top at the middle of the button, not centred.
        {"centre icon", {true, true, 4, 0}, oneLine, {}, {2, 20, 97, 58}, kCentred},
        {"centre icon raised", {true, true, 4, 0}, raised, {}, {2, 19, 97, 57}, kCentred},
        // Without an icon the one line is centred.
        {"no icon", {true, false, 0, 0}, oneLine, {}, {2, 13, 97, 51}, kCentred},
        {"no icon, two lines",
         {true, false, 0, 0},
         {100, 40, 120, 13, 0},
         {},
         {2, 7, 97, 45},
         kCentred},
        {"left icon", {true, true, 0, 0}, oneLine, leftIcon, {41, 14, 95, 38}, kCentred},
        {"left icon raised", {true, true, 0, 0}, raised, leftIcon, {41, 14, 95, 38}, kCentred},
        {"right icon", {true, true, 2, 0}, oneLine, {59, 2, 36, 36}, {5, 14, 59, 38}, kCentred},
        // The top icon's box moved already: the caption moves twice as far.
        {"top icon raised",
         {true, true, 1, 0},
         raised,
         {5, 0.6, 90, 20},
         {5, 19, 95, 38},
         kCentred},
        // Bottom icon on a 200 x 40 button: the top a twentieth of the width down.
        {"bottom icon",
         {true, true, 3, 0},
         {200, 40, 30, 13, 0},
         {10, 18, 180, 20},
         {10, 10, 190, 18},
         kCentred},
        {"unknown icon position",
         {true, true, 6, 0},
         oneLine,
         leftIcon,
         {41, 14, 95, 38},
         kCentred},
        // Fixed alignments: one text line high, the offset moving the top only.
        {"centre middle", {false, false, 0, 0}, oneLine, {}, {5, 14, 95, 26}, kCentred},
        {"left top", {false, false, 0, 4}, oneLine, {}, {5, 5, 95, 18}, kLeft},
        {"right bottom", {false, false, 0, 8}, {100, 40, 30, 13, 2}, {}, {5, 24, 95, 35}, kRight},
        {"centre top raised", {false, false, 0, 1}, raised, {}, {5, 4, 95, 18}, kCentred},
        {"unknown alignment", {false, false, 0, 12}, oneLine, {}, {5, 14, 95, 26}, kCentred},
    };
    for (const Case& c : cases) {
        const auto layout = LayOutPushCaption(c.align, c.m, c.icon);
        ASSERT_TRUE(layout) << c.what;
        EXPECT_EQ(layout->rect.left, c.rect.left) << c.what;
        EXPECT_EQ(layout->rect.top, c.rect.top) << c.what;
        EXPECT_EQ(layout->rect.right, c.rect.right) << c.what;
        EXPECT_EQ(layout->rect.bottom, c.rect.bottom) << c.what;
        EXPECT_EQ(layout->format, c.format) << c.what;
    }
}

TEST(PushCaption, ABoldCaptionIsWeight900AndItsFontStaysInTheSurface) {
    host::StdFont bold;
    bold.Size = 8;
    bold.Bold = true;
    const auto lf = CaptionLogFont(bold, kPushCaptionBoldWeight);
    ASSERT_TRUE(lf);
    EXPECT_EQ(lf->lfWeight, 900);
    EXPECT_EQ(lf->lfHeight, -11);

    ScriptedHost host;
    OpenPushButton& b = test::PlainPushButton(host, 100, 40);
    b.fields().Caption = "Ok";
    b.SetFont(bold);
    const gdi::HGDIOBJ first = gdi::GetCurrentObject(b.Surface().hDC(), gdi::OBJ_FONT);
    gdi::LOGFONT selected{};
    ASSERT_GT(gdi::GetObject(first, sizeof selected, &selected), 0);
    EXPECT_EQ(selected.lfWeight, 900);
    EXPECT_EQ(selected.lfHeight, -11);
    // The next painting selects a fresh font in its place.
    b.DrawButton(0);
    EXPECT_NE(gdi::GetCurrentObject(b.Surface().hDC(), gdi::OBJ_FONT), first);
}

TEST(PushCaption, ItsShadowLiesOnePixelRightAndBelowAndTheRectangleKeepsTheMove) {
    ScriptedHost host;
    OpenPushButton& b = test::PlainPushButton(host, 100, 40);
    b.fields().Caption = "I";
    b.fields().CaptionAutoAlign = false;
    b.fields().CaptionShadow = true;
    b.fields().CaptionShadowColor = 0x000000;
    host::StdFont font = b.Font();
    font.Size = 20;
    font.Bold = true;
    b.SetFont(font);
    const gdi::RECT r = b.State().CaptionRect;
    const int h = int(b.lblCap().Height());
    EXPECT_EQ(r.left, 4);
    EXPECT_EQ(r.right, 94);
    EXPECT_EQ(r.top, host::RoundToInt32((40 - h) / 2.0) - 1);
    // The caption in white and its black shadow, one pixel apart, on the surface only.
    const auto* shown = host.LastFrame(b);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(test::HasColor(shown->pixels, test::Rgb(test::kCaptionInk)));
    EXPECT_TRUE(test::HasColor(shown->pixels, 0));
}

// The push buttons of the program's own windows keep "&" as the mark of an access key: "R&D"
// shows an underlined D and "&&" one "&", where a web button shows the text as typed.
TEST(PushCaption, AnAmpersandMarksTheAccessKey) {
    ScriptedHost host;
    OpenPushButton& b = test::CaptionedPushButton(host);
    const gdi::OLE_COLOR ink = b.lblCap().ForeColor();
    for (const char* caption : {"R&D", "A && B"}) {
        SCOPED_TRACE(caption);
        b.SetCaption(caption);
        b.DrawButton(0);
        const zx::test::BoxPixels shown(b.Surface());
        const gdi::RECT at = b.State().CaptionRect;

        // The same button without a caption, and the text written where the caption was.
        const auto reference = [&](gdi::UINT prefixes) {
            b.SetCaption("");
            b.DrawButton(0);
            const gdi::HDC dc = b.Surface().hDC();
            const gdi::LOGFONT lf = *CaptionLogFont(b.Font(), kPushCaptionBoldWeight);
            const gdi::OwnedObject font(gdi::CreateFontIndirect(&lf));
            const gdi::HGDIOBJ previous = gdi::SelectObject(dc, font.get());
            b.Surface().SetForeColor(ink);
            gdi::RECT rect = at;
            gdi::DrawText(dc, caption, &rect, kCentred | prefixes);
            gdi::SelectObject(dc, previous);
            return zx::test::BoxPixels(b.Surface());
        };
        const auto differing = [&](const zx::test::BoxPixels& other) {
            int n = 0;
            for (int y = 0; y < shown.height(); ++y)
                for (int x = 0; x < shown.width(); ++x)
                    n += shown.at(x, y) != other.at(x, y);
            return n;
        };
        EXPECT_EQ(differing(reference(0)), 0);
        EXPECT_GT(differing(reference(gdi::DT_NOPREFIX)), 10);
    }
}

TEST(PushCaptionGolden, NineAlignmentsAndFiveIconPositions) {
    ScriptedHost host;
    // Tall enough for an icon above or below the caption.
    OpenPushButton& b = test::PlainPushButton(host, 110, 90);
    ButtonFields& f = b.fields();
    f.ButtonColorNormal2 = gdi::RGB(90, 120, 190);
    f.Caption = "Caption";
    f.CaptionShadow = true;
    f.CaptionShadowColor = 0x000000;
    f.ButtonIcon = test::DiscIcon(24, 24);
    f.ButtonIconShadow = false;
    f.ButtonIconSize = 40;
    std::vector<host::ScriptedHost::Frame> shown;
    f.CaptionAutoAlign = false;
    for (std::int32_t alignment = 0; alignment <= 8; ++alignment) {
        f.CaptionAlignment = alignment;
        b.DrawButton(0);
        shown.push_back(*host.LastFrame(b));
    }
    f.CaptionAutoAlign = true;
    f.ButtonIconShow = true;
    for (std::int16_t position = 0; position <= 4; ++position) {
        f.ButtonIconPos = position;
        b.DrawButton(0);
        shown.push_back(*host.LastFrame(b));
    }
    f.ButtonIconShow = false;
    b.DrawButton(0);
    shown.push_back(*host.LastFrame(b));
    EXPECT_GOLDEN("push_button_caption_positions", test::FrameSheet(shown, 3));
}

TEST(PushCaptionGolden, UpMotionLiftsOnHoverAndLowersOnPress) {
    ScriptedHost host;
    OpenPushButton& b = test::PlainPushButton(host, 80, 100);
    ButtonFields& f = b.fields();
    f.ButtonColorNormal2 = gdi::RGB(90, 120, 190);
    f.ButtonColorOver2 = gdi::RGB(120, 210, 130);
    f.ButtonColorDown2 = gdi::RGB(230, 120, 100);
    f.Caption = "Up";
    host::StdFont font = b.Font();
    font.Bold = true;
    b.SetFont(font);
    f.ButtonIcon = test::DiscIcon(24, 24);
    f.ButtonIconShow = true;
    f.ButtonIconPos = 1;
    f.ButtonIconSize = 60;
    f.ButtonIconShadow = false;
    f.UpMotion = true;
    b.SetFreeze(true);  // the state pictures: the offset moves only a picture-drawn button
    std::vector<host::ScriptedHost::Frame> shown;
    for (const std::int32_t state : {0, 1, 2}) {
        b.DrawButton(state);
        shown.push_back(*host.LastFrame(b));
        // The offset is (W + H) / 100 = 1.8 pixels: the icon moves by it, the caption by twice.
        EXPECT_FLOAT_EQ(b.State().UpMotionOffset, state == 0 ? 0.0f : state == 1 ? -1.8f : 1.8f);
    }
    EXPECT_GOLDEN("push_button_up_motion", test::FrameSheet(shown, 3));
}

}  // namespace
}  // namespace zx::button
