// The frame's border and caption by the numbers: the sides BorderSides keeps, the group box's
// lowered top and its gap, the colour the painter leaves as ForeColor, and the pen width.
#include <gtest/gtest.h>

#include <string>

#include "open_picker_frame.h"
#include "platform/gdi/color.h"
#include "platform/gdi/types.h"
#include "platform/host/rounding.h"

namespace zx::controls {
namespace {

using gdi::RGB;
using host::ScriptedHost;
using test::NewFrame;
using test::OpenPickerFrame;

constexpr gdi::COLORREF kBack = RGB(255, 255, 255);
constexpr gdi::COLORREF kFace = RGB(0, 0, 200);

// A white frame with a border in one custom colour and nothing else.
OpenPickerFrame& BorderFrame(ScriptedHost& host, int width, int height) {
    OpenPickerFrame& frame = NewFrame(host, width, height);
    frame.SetBackColor(ColorValue(kBack));
    PickerFrameFields& f = frame.fields();
    f.CaptionShow = false;
    f.UseCustomColor = true;
    f.BorderColor = ColorValue(kFace);
    f.BorderStyle = 4;
    return frame;
}

std::string Art(const OpenPickerFrame& frame) {
    return frame.pixels().art({{kBack, '.'}, {kFace, '#'}});
}

TEST(PickerFramePaint, BorderSidesKeepTheOutlineOnTheirSides) {
    struct Case {
        std::int32_t sides;
        const char* art;
    } cases[] = {
        {0, "########\n#......#\n#......#\n#......#\n########\n"},
        {1, "########\n........\n........\n........\n........\n"},
        {2, "........\n........\n........\n........\n########\n"},
        {3, "#.......\n#.......\n#.......\n#.......\n#.......\n"},
        {4, ".......#\n.......#\n.......#\n.......#\n.......#\n"},
        {5, "########\n........\n........\n........\n########\n"},
        {6, "#......#\n#......#\n#......#\n#......#\n#......#\n"},
        {7, "########\n#.......\n#.......\n#.......\n#.......\n"},
        {8, "########\n.......#\n.......#\n.......#\n.......#\n"},
        {9, "#.......\n#.......\n#.......\n#.......\n########\n"},
        {10, ".......#\n.......#\n.......#\n.......#\n########\n"},
        {11, "########\n#......#\n#......#\n#......#\n########\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sides);
        ScriptedHost host;
        auto& frame = BorderFrame(host, 8, 5);
        frame.fields().BorderSides = c.sides;
        frame.PaintFrame();
        EXPECT_EQ(Art(frame), c.art);
    }
}

TEST(PickerFramePaint, RoundCornersFollowTheSurfaceAndSizeZeroIsSquare) {
    ScriptedHost host;
    auto& frame = BorderFrame(host, 40, 20);
    frame.PaintFrame();
    const std::string square = Art(frame);
    frame.fields().RoundBorder = true;
    frame.fields().RoundSize = 0;
    frame.PaintFrame();
    EXPECT_EQ(Art(frame), square);
    frame.fields().RoundSize = 100;  // an 8 x 4 corner ellipse
    frame.PaintFrame();
    const auto p = frame.pixels();
    EXPECT_EQ(p.color(0, 0), kBack);
    EXPECT_EQ(p.color(20, 0), kFace);
    EXPECT_EQ(p.color(0, 10), kFace);
}

// A border size below 1 would ask for a pen of no width; it draws one pixel wide.
TEST(PickerFramePaint, ABorderSizeBelowOneDrawsOnePixelWide) {
    ScriptedHost host;
    auto& frame = BorderFrame(host, 8, 5);
    frame.fields().BorderSize = 1;
    frame.PaintFrame();
    const std::string one = Art(frame);
    for (const std::int16_t size : {0, -4}) {
        SCOPED_TRACE(size);
        frame.fields().BorderSize = size;
        frame.PaintFrame();
        EXPECT_EQ(Art(frame), one);
        EXPECT_EQ(frame.Surface().DrawWidth(), 1);
    }
}

TEST(PickerFramePaint, TheRingDarkensOutwardFromTheLineColour) {
    ScriptedHost host;
    auto& frame = BorderFrame(host, 30, 20);
    PickerFrameFields& f = frame.fields();
    f.BorderStyle = 5;
    f.BorderSize = 3;
    f.BorderColor = RGB(100, 150, 200);
    frame.PaintFrame();
    const auto p = frame.pixels();
    // The rings go from the innermost (the line colour itself) out, each three pixels wide
    // and growing inward, so each outer one covers part of the one inside it.
    EXPECT_EQ(p.color(0, 10), RGB(70, 120, 170));
    EXPECT_EQ(p.color(2, 10), RGB(70, 120, 170));
    EXPECT_EQ(p.color(3, 10), RGB(80, 130, 180));
    EXPECT_EQ(p.color(4, 10), RGB(90, 140, 190));
    EXPECT_EQ(p.color(5, 10), RGB(100, 150, 200));
    EXPECT_EQ(p.color(6, 10), kBack);
    EXPECT_EQ(frame.Surface().DrawWidth(), 3);
    EXPECT_EQ(frame.ForeColor(), ColorValue(RGB(70, 120, 170)));
    // Without custom colours the line colour is the button shadow.
    f.UseCustomColor = false;
    frame.PaintFrame();
    EXPECT_EQ(frame.pixels().color(5, 10), gdi::GetSysColor(gdi::COLOR_BTNSHADOW));
}

TEST(PickerFramePaint, TheGroupBoxLowersTheTopAndOpensAGapBehindTheCaption) {
    ScriptedHost host;
    auto& frame = BorderFrame(host, 120, 40);
    PickerFrameFields& f = frame.fields();
    f.CaptionShow = true;
    f.CaptionStyle = 4;
    f.Caption = "";
    f.Alignment = 1;
    frame.PaintFrame();
    const int h = int(frame.Surface().TextHeight(""));
    const int spaces = int(frame.Surface().TextWidth("   "));
    const int top = int(host::RoundHalfEven(h / 2.0 + 1 + 2));
    const auto p = frame.pixels();
    for (int x = 0; x < 120; ++x)
        ASSERT_EQ(p.color(x, 0), kBack) << x;
    EXPECT_EQ(p.color(10, top), kFace);
    EXPECT_EQ(p.color(0, top + 5), kFace);
    ASSERT_GE(spaces, 7);
    EXPECT_EQ(p.color(120 - spaces + 1, top), kBack);  // the gap, W - T3 .. W - 6
    EXPECT_EQ(p.color(117, top), kFace);               // past it, the top line again
    EXPECT_EQ(p.color(10, 39), kFace);

    // Without the caption the border stays at the top edge.
    f.CaptionShow = false;
    frame.PaintFrame();
    EXPECT_EQ(frame.pixels().color(10, 0), kFace);
}

TEST(PickerFramePaint, AnEmptyCaptionStillGetsItsDecoration) {
    ScriptedHost host;
    auto& frame = BorderFrame(host, 60, 40);
    PickerFrameFields& f = frame.fields();
    f.CaptionShow = true;
    f.CaptionStyle = 2;
    f.Caption = "";
    f.ShowBorder = false;
    frame.PaintFrame();
    const auto p = frame.pixels();
    const int h = int(frame.Surface().TextHeight(""));
    EXPECT_EQ(p.color(30, 0), kFace);                     // the band in the line colour
    EXPECT_EQ(p.color(30, h + 1 + 2), kFace);             // down to h + b + 2
    EXPECT_EQ(p.color(30, h + 1 + 3), RGB(55, 55, 255));  // the light rule under it
    EXPECT_EQ(p.color(30, h + 1 + 5), kBack);
}

TEST(PickerFramePaint, ATabNeedsAnAlignmentOfZeroToTwo) {
    ScriptedHost host;
    auto& frame = BorderFrame(host, 80, 30);
    PickerFrameFields& f = frame.fields();
    f.CaptionShow = true;
    f.CaptionStyle = 3;
    f.ShowBorder = false;
    f.Caption = "";
    for (const std::int32_t alignment : {0, 1, 2}) {
        f.Alignment = alignment;
        frame.PaintFrame();
        EXPECT_EQ(frame.pixels().color(1, 1), kFace) << alignment;  // the strip along the top
    }
    f.Alignment = 3;
    frame.PaintFrame();
    EXPECT_EQ(Art(frame).find('#'), std::string::npos);
}

// ForeColor is the surface's drawing colour: a repaint leaves the last colour it drew an
// outline or the caption with.
TEST(PickerFramePaint, ForeColorReadsTheLastColourTheRepaintUsed) {
    ScriptedHost host;
    auto& frame = NewFrame(host, 80, 40);
    frame.SetCaptionColor(0x0000FF);
    // Style 0 caption, style 0 border: the border comes last, its dark outline last of all.
    EXPECT_EQ(frame.ForeColor(), ColorValue(gdi::GetSysColor(gdi::COLOR_BTNSHADOW)));
    frame.SetCaptionStyle(4);  // the caption comes last
    EXPECT_EQ(frame.ForeColor(), 0x0000FF);
    frame.SetCaptionStyle(0);
    frame.SetShowBorder(false);
    EXPECT_EQ(frame.ForeColor(), 0x0000FF);
    // Setting ForeColor itself repaints, which overwrites it.
    frame.SetForeColor(0x00FF00);
    EXPECT_EQ(frame.ForeColor(), 0x0000FF);
}

// The pen width is the surface's: the border sets it, and the next repaint's gradient and
// caption lines are drawn with what the last one left.
TEST(PickerFramePaint, ThePenWidthCarriesFromOneRepaintToTheNext) {
    ScriptedHost host;
    auto& frame = BorderFrame(host, 60, 40);
    PickerFrameFields& f = frame.fields();
    f.BorderSize = 4;
    f.BorderStyle = 99;  // the width is set even where no style draws
    frame.PaintFrame();
    EXPECT_EQ(frame.Surface().DrawWidth(), 4);
    f.ShowBorder = false;
    f.CaptionShow = true;
    f.CaptionStyle = 1;
    f.Caption = "";
    frame.PaintFrame();
    // The etched pair, a dark and a light line one row apart, is five rows deep with a pen
    // four pixels wide (two with the first repaint's pen of one).
    const auto p = frame.pixels();
    int rows = 0;
    for (int y = 0; y < p.height(); ++y)
        if (p.color(30, y) != kBack) ++rows;
    EXPECT_EQ(rows, 5);
}

}  // namespace
}  // namespace zx::controls
