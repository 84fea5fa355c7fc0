// The picture box: its drawing methods, the state that carries over between them, and what its
// image keeps across clearing and resizing.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "common/picture_box_pixels.h"
#include "draw_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/host/picture_box.h"
#include "platform/picture/picture.h"

namespace zx::host {
namespace {

using gdi::RGB;
using test::BoxPixels;
using test::picture;

constexpr gdi::COLORREF kWhite = RGB(255, 255, 255);
constexpr gdi::COLORREF kBlack = RGB(0, 0, 0);
constexpr gdi::COLORREF kRed = RGB(255, 0, 0);
constexpr gdi::COLORREF kGreen = RGB(0, 255, 0);
constexpr gdi::COLORREF kBlue = RGB(0, 0, 255);

std::string art(const PictureBox& box) {
    return BoxPixels(box).art(
        {{kWhite, '.'}, {kBlack, 'K'}, {kRed, 'R'}, {kGreen, 'G'}, {kBlue, 'B'}});
}

// A white box with a black pen, as most tests want it.
void paper(PictureBox& box) {
    box.SetBackColor(kWhite);
    box.SetForeColor(kBlack);
}

// A bitmap picture of the given colours, one string of letters per row (R, G, B, K, '.').
std::shared_ptr<picture::Picture> makePicture(std::initializer_list<const char*> rows) {
    const int height = int(rows.size()), width = int(std::strlen(*rows.begin()));
    gdi::BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const gdi::HBITMAP bitmap = gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    int y = 0;
    for (const char* row : rows) {
        for (int x = 0; x < width; ++x) {
            const char c = row[x];
            pixels[y * width + x] = c == 'R'   ? 0xFF0000
                                    : c == 'G' ? 0x00FF00
                                    : c == 'B' ? 0x0000FF
                                    : c == 'K' ? 0x000000
                                               : 0xFFFFFF;
        }
        ++y;
    }
    return picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, bitmap, true);
}

TEST(PictureBox, StartsClearedWithTheToolkitsDefaults) {
    PictureBox box(6, 4);
    EXPECT_EQ(box.ScaleWidth(), 6);
    EXPECT_EQ(box.ScaleHeight(), 4);
    EXPECT_EQ(box.Width(), 90);
    EXPECT_EQ(box.Height(), 60);
    EXPECT_EQ(box.DrawWidth(), 1);
    EXPECT_EQ(box.FillStyle(), vbFSTransparent);
    // The back colour is the button face's system colour, translated on the way to the pixels.
    EXPECT_EQ(box.Point(0, 0), std::int32_t(gdi::GetSysColor(gdi::COLOR_BTNFACE)));
    EXPECT_EQ(box.Point(5, 3), box.Point(0, 0));
    // The image is an ordinary bitmap handle that the platform's calls accept.
    gdi::BITMAP bm;
    ASSERT_NE(gdi::GetObject(box.Image().Handle, sizeof bm, &bm), 0);
    EXPECT_EQ(bm.bmWidth, 6);
    EXPECT_EQ(bm.bmBitsPixel, 32);
}

TEST(PictureBox, LinesLeaveOutTheirEndAndContinueFromTheCurrentPoint) {
    PictureBox box(8, 4);
    paper(box);
    box.Line(1, 1, 5, 1);
    EXPECT_EQ(box.CurrentX(), 5);
    EXPECT_EQ(box.CurrentY(), 1);
    box.Line(5, 3, kRed);  // from (5, 1)
    // Fractions go to the nearest pixel, halves to even: 6.5 -> 6, 2.5 -> 2.
    box.Line(6.5f, 0, 6.5f, 2.5f, kBlue);
    EXPECT_EQ(art(box), picture(R"(
        ......B.
        .KKKKRB.
        .....R..
        ........
    )"));
    EXPECT_EQ(box.CurrentY(), 2.5f);
}

TEST(PictureBox, BoxFormsTakeInBothCornersAndFillAsAsked) {
    PictureBox box(12, 5);
    paper(box);
    // "B" with a transparent fill: an outline only, whichever corner comes first.
    box.Line(3, 3, 0, 0, kRed, LineForm::Box);
    // "B" with a solid fill: the outline in the line's colour, the inside in FillColor.
    box.SetFillStyle(vbFSSolid);
    box.SetFillColor(kBlue);
    box.Line(4, 0, 7, 4, kBlack, LineForm::Box);
    // "BF": all of it in the line's colour, whatever the fill.
    box.Line(9, 1, 11, 3, kGreen, LineForm::FilledBox);
    EXPECT_EQ(art(box), picture(R"(
        RRRRKKKK....
        R..RKBBK.GGG
        R..RKBBK.GGG
        RRRRKBBK.GGG
        ....KKKK....
    )"));
    EXPECT_EQ(box.CurrentX(), 11);
    EXPECT_EQ(box.CurrentY(), 3);
}

TEST(PictureBox, DrawWidthPenAndBrushCarryOverToTheDC) {
    PictureBox box(9, 9);
    paper(box);
    box.SetDrawWidth(3);
    box.SetForeColor(kRed);
    box.Line(1, 4, 8, 4);
    const std::string byMethod = art(box);
    // A platform call on hDC draws with the same pen: the state lives on the DC.
    box.Cls();
    gdi::MoveToEx(box.hDC(), 1, 4, nullptr);
    gdi::LineTo(box.hDC(), 8, 4);
    EXPECT_EQ(art(box), byMethod);
    EXPECT_EQ(art(box), picture(R"(
        .........
        .........
        .........
        RRRRRRRRR
        RRRRRRRRR
        RRRRRRRRR
        .........
        .........
        .........
    )"));

    // A line in another colour borrows a pen and leaves the DC's as it was.
    box.Line(0, 0, 3, 0, kBlue);
    gdi::LOGPEN pen;
    gdi::GetObject(gdi::GetCurrentObject(box.hDC(), gdi::OBJ_PEN), sizeof pen, &pen);
    EXPECT_EQ(pen.lopnWidth.x, 3);
    EXPECT_EQ(pen.lopnColor, kRed);

    // Fill colour and style select the DC's brush.
    box.SetFillStyle(vbFSSolid);
    box.SetFillColor(kGreen);
    gdi::LOGBRUSH brush;
    gdi::GetObject(gdi::GetCurrentObject(box.hDC(), gdi::OBJ_BRUSH), sizeof brush, &brush);
    EXPECT_EQ(brush.lbStyle, gdi::BS_SOLID);
    EXPECT_EQ(brush.lbColor, kGreen);
    box.SetFillStyle(vbFSTransparent);
    gdi::GetObject(gdi::GetCurrentObject(box.hDC(), gdi::OBJ_BRUSH), sizeof brush, &brush);
    EXPECT_EQ(brush.lbStyle, gdi::BS_NULL);

    // Widths are the toolkit's lines: 1..32767.
    box.SetDrawWidth(0);
    EXPECT_EQ(box.DrawWidth(), 1);
    box.SetDrawWidth(1000);
    EXPECT_EQ(box.DrawWidth(), 1000);
    box.SetDrawWidth(40000);
    EXPECT_EQ(box.DrawWidth(), 32767);
}

TEST(PictureBox, CirclesWholeFilledAndInParts) {
    PictureBox box(11, 11);
    paper(box);
    box.SetFillStyle(vbFSSolid);
    box.SetFillColor(kBlue);
    box.Circle(5, 5, 3);
    EXPECT_EQ(box.CurrentX(), 5);
    EXPECT_EQ(art(box), picture(R"(
        ...........
        ...........
        ....KKK....
        ...KBBBK...
        ..KBBBBBK..
        ..KBBBBBK..
        ..KBBBBBK..
        ...KBBBK...
        ....KKK....
        ...........
        ...........
    )"));

    // Half as high as wide: the radius runs along x.
    box.Cls();
    box.SetFillStyle(vbFSTransparent);
    box.Circle(5, 5, 4, kRed, {}, {}, 0.5f);
    BoxPixels flat(box);
    int top = 11, bottom = -1, left = 11, right = -1;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            if (flat.color(x, y) == kRed) {
                top = std::min(top, y), bottom = std::max(bottom, y);
                left = std::min(left, x), right = std::max(right, x);
            }
    EXPECT_EQ(left, 1);
    EXPECT_EQ(right, 9);
    EXPECT_EQ(top, 3);
    EXPECT_EQ(bottom, 7);

    // A quarter from three o'clock to twelve, counter-clockwise; a negative angle adds its
    // radius.
    box.Cls();
    box.Circle(5, 5, 4, kRed, 0.0f, float(std::numbers::pi / 2));
    BoxPixels quarter(box);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x) {
            const bool inQuadrant = x >= 5 && y <= 5;
            EXPECT_TRUE(inQuadrant || quarter.color(x, y) != kRed) << x << "," << y;
        }
    EXPECT_EQ(quarter.color(9, 5), kRed);
    EXPECT_EQ(quarter.color(5, 1), kRed);
    box.Cls();
    box.Circle(5, 5, 4, kRed, -0.0001f, float(-std::numbers::pi / 2));
    EXPECT_EQ(BoxPixels(box).color(5, 3), kRed) << "the radius to twelve o'clock";
    EXPECT_EQ(BoxPixels(box).color(7, 5), kRed) << "the radius to three o'clock";
}

TEST(PictureBox, PointsAndDiscs) {
    PictureBox box(7, 7);
    paper(box);
    box.PSet(1, 1, kRed);
    EXPECT_EQ(box.Point(1, 1), std::int32_t(kRed));
    EXPECT_EQ(box.CurrentX(), 1);
    for (const auto& [x, y] : {std::pair{-1.0f, 0.0f}, {0.0f, -1.0f}, {7.0f, 0.0f}, {0.0f, 7.0f}})
        EXPECT_EQ(box.Point(x, y), -1) << x << "," << y;
    EXPECT_EQ(box.Point(6.4f, 6.4f), std::int32_t(kWhite));

    box.SetDrawWidth(3);
    box.PSet(4, 4, kBlue);
    EXPECT_EQ(art(box), picture(R"(
        .......
        .R.....
        .......
        ...BBB.
        ...BBB.
        ...BBB.
        .......
    )"));
}

TEST(PictureBox, DrawingWritesAlphaZero) {
    PictureBox box(4, 4);
    paper(box);
    box.Line(0, 0, 3, 0);
    box.Circle(2, 2, 1);
    box.PSet(3, 3);
    const BoxPixels pixels(box);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixels.at(x, y) >> 24, 0u) << x << "," << y;
}

TEST(PictureBox, ResizingKeepsTheTopLeftAndShowsTheBackColourInWhatIsNew) {
    PictureBox box(4, 3);
    paper(box);
    box.Line(0, 0, 3, 2, kRed, LineForm::FilledBox);
    box.Resize(6, 4);
    EXPECT_EQ(art(box), picture(R"(
        RRRR..
        RRRR..
        RRRR..
        ......
    )"));
    box.SetWidth(30);  // twips: two pixels
    EXPECT_EQ(box.ScaleWidth(), 2);
    EXPECT_EQ(box.ScaleHeight(), 4);
    box.SetHeight(0);  // never below one pixel
    EXPECT_EQ(art(box), "RR\n");
    gdi::BITMAP bm;
    gdi::GetObject(box.Image().Handle, sizeof bm, &bm);
    EXPECT_EQ(bm.bmWidth, 2);
    EXPECT_EQ(bm.bmHeight, 1);
}

TEST(PictureBox, ClsShowsTheBackgroundPictureAndResetsTheCurrentPoint) {
    PictureBox box(5, 3);
    paper(box);
    box.SetPicture(makePicture({"RGB", "KBR"}));  // shown at once
    EXPECT_EQ(art(box), picture(R"(
        RGB..
        KBR..
        .....
    )"));
    box.Line(0, 2, 4, 0, kBlue, LineForm::FilledBox);
    box.Cls();
    EXPECT_EQ(art(box), picture(R"(
        RGB..
        KBR..
        .....
    )"));
    EXPECT_EQ(box.CurrentX(), 0);
    EXPECT_EQ(box.CurrentY(), 0);
    // A new back colour clears too; removing the picture leaves the back colour alone.
    box.SetBackColor(kGreen);
    EXPECT_EQ(BoxPixels(box).color(4, 2), kGreen);
    EXPECT_EQ(BoxPixels(box).color(0, 0), kRed);
    box.SetPicture(nullptr);
    EXPECT_EQ(BoxPixels(box).color(0, 0), kGreen);
}

TEST(PictureBox, PaintPictureStretchesAndCropsInPixels) {
    PictureBox box(6, 4);
    paper(box);
    const auto pic = makePicture({"RG", "BK"});
    box.PaintPicture(*pic, 0, 0, 4.0f, 4.0f);
    box.PaintPicture(*pic, 5, 0);                                      // own size, cut at the edge
    box.PaintPicture(*pic, 4, 3, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f);  // only the bottom right
    EXPECT_EQ(art(box), picture(R"(
        RRGG.R
        RRGG.B
        BBKK..
        BBKKK.
    )"));
}

TEST(PictureBox, TextIsMeasuredInItsOwnFontLineByLine) {
    PictureBox box(10, 10);
    const float one = box.TextHeight("A");
    EXPECT_GT(one, 0);
    EXPECT_EQ(box.TextHeight(""), one);
    EXPECT_EQ(box.TextHeight("A\r\nB\nC\rD"), 4 * one);
    EXPECT_EQ(box.TextWidth(""), 0);
    EXPECT_EQ(box.TextWidth("ab\r\nabcd"), box.TextWidth("abcd"));
    EXPECT_GT(box.TextWidth("abcd"), box.TextWidth("ab"));

    // A font selected into hDC by someone else does not change the box's measurements.
    gdi::LOGFONT big;
    big.lfHeight = -40;
    const gdi::HFONT font = gdi::CreateFontIndirect(&big);
    const gdi::HGDIOBJ previous = gdi::SelectObject(box.hDC(), font);
    EXPECT_EQ(box.TextHeight("A"), one);
    gdi::SelectObject(box.hDC(), previous);
    gdi::DeleteObject(font);

    StdFont larger = box.Font();
    larger.Size = 24;
    larger.Bold = true;
    box.SetFont(larger);
    EXPECT_GT(box.TextHeight("A"), one);
}

TEST(PictureBox, RefreshPresentsThroughTheHostsCallback) {
    PictureBox box(2, 2);
    EXPECT_EQ(box.RefreshCount(), 0);
    box.Refresh();  // nobody to present to yet
    int presented = 0;
    box.SetPresenter([&](const PictureBox& shown) {
        EXPECT_EQ(&shown, &box);
        ++presented;
    });
    box.Refresh();
    EXPECT_EQ(box.RefreshCount(), 2);
    EXPECT_EQ(presented, 1);
}

}  // namespace
}  // namespace zx::host

namespace zx::host {
namespace {

TEST(PictureBox, DottedLinesAndBoxesDrawThreePixelsAndLeaveThree) {
    PictureBox box(14, 7);
    box.SetBackColor(RGB(255, 255, 255));
    box.SetDrawStyle(vbDot);
    box.SetDrawStyle(7);  // not a style of ours: ignored
    EXPECT_EQ(box.DrawStyle(), vbDot);
    // A line: the pattern starts at its first pixel.
    box.Line(0, 0, 14, 0, RGB(0, 0, 0));
    // A box outline: clockwise from its top-left corner, the pattern running on round the
    // corners; the inside keeps the fill (transparent here).
    box.Line(1, 2, 8, 6, RGB(255, 0, 0), LineForm::Box);
    EXPECT_EQ(BoxPixels(box).art({{RGB(255, 255, 255), '.'}, {RGB(0, 0, 0), 'K'},
                                  {RGB(255, 0, 0), 'R'}}),
              test::picture(R"(
        KKK...KKK...KK
        ..............
        .RRR...RR.....
        ........R.....
        .R............
        .R............
        .R...RRR......
    )"));
    // Back to solid lines.
    box.SetDrawStyle(vbSolid);
    box.Line(0, 1, 14, 1, RGB(0, 0, 0));
    EXPECT_EQ(box.Point(4, 1), RGB(0, 0, 0));
}

}  // namespace
}  // namespace zx::host
