// The layer painters and the four-corner fill on plain picture boxes: what each copies where,
// and the styles past the skin sheets that draw nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "common/canvas.h"
#include "common/picture_box_pixels.h"
#include "controls/frame/frame_captions.h"
#include "controls/frame/frame_gradient.h"
#include "controls/frame/frame_layers.h"
#include "controls/frame/frame_paint_support.h"
#include "platform/gdi/gdi.h"
#include "platform/host/picture_box.h"
#include "platform/picture/picture.h"

namespace zx::controls {
namespace {

constexpr gdi::COLORREF kWhite = gdi::RGB(255, 255, 255);
constexpr gdi::COLORREF kRed = gdi::RGB(255, 0, 0);
constexpr gdi::COLORREF kBlue = gdi::RGB(0, 0, 255);

// A box of one colour.
void fill(host::PictureBox& box, gdi::COLORREF colour) {
    box.SetBackColor(colour);
    box.Cls();
}

// The pixels of `box` that are not `background`, as the smallest rectangle holding them.
gdi::RECT painted(const host::PictureBox& box, gdi::COLORREF background) {
    const zx::test::BoxPixels pixels(box);
    gdi::RECT r{pixels.width(), pixels.height(), 0, 0};
    for (int y = 0; y < pixels.height(); ++y)
        for (int x = 0; x < pixels.width(); ++x)
            if (pixels.color(x, y) != background) {
                r.left = std::min<gdi::LONG>(r.left, x);
                r.top = std::min<gdi::LONG>(r.top, y);
                r.right = std::max<gdi::LONG>(r.right, x + 1);
                r.bottom = std::max<gdi::LONG>(r.bottom, y + 1);
            }
    return r;
}
gdi::RECT nothingOn(const host::PictureBox& box) {
    return gdi::RECT{gdi::LONG(box.ScaleWidth()), gdi::LONG(box.ScaleHeight()), 0, 0};
}

TEST(FrameLayers, FourCornerFillEdgeCases) {
    zx::test::Canvas canvas(20, 6, 0xFF000000);
    const std::int32_t c = std::int32_t(gdi::RGB(10, 200, 30));
    FillCornerGradient(canvas.dc(), 0, 0, 20, 6, c, c, c, c, 3);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(canvas.color(x, y), gdi::COLORREF(c)) << x << ", " << y;

    // One row: the ramp from top-left toward top-right over 20 + 3 steps.
    canvas.fill(0xFF000000);
    FillCornerGradient(canvas.dc(), 0, 2, 20, 1, 0, std::int32_t(gdi::RGB(0, 0, 230)), 0, 0, 3);
    for (int x = 0; x < 20; ++x)
        EXPECT_EQ(canvas.color(x, 2), gdi::RGB(0, 0, x * 10)) << x;
    EXPECT_EQ(canvas.color(5, 1), gdi::RGB(0, 0, 0));

    // Nothing at all without height or width, and no trouble off the surface.
    canvas.fill(0xFF000000);
    FillCornerGradient(canvas.dc(), 0, 0, 20, 0, c, c, c, c, 3);
    FillCornerGradient(canvas.dc(), 0, 0, 0, 6, c, c, c, c, 3);
    FillCornerGradient(canvas.dc(), 0, 0, -5, -5, c, c, c, c, 3);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(canvas.color(x, y), gdi::RGB(0, 0, 0)) << x << ", " << y;
    FillCornerGradient(canvas.dc(), -1000000, -1000000, 2000000, 2000000, c, c, c, c, 3);
    EXPECT_EQ(canvas.color(10, 3), gdi::COLORREF(c));
}

// A bar sheet whose row 2 is red and every other row blue.
void barSheet(host::PictureBox& sheet) {
    sheet.Resize(121, 369);
    fill(sheet, kBlue);
    sheet.Line(0, 82, 120, 122, kRed, host::LineForm::FilledBox);
}

TEST(FrameLayers, BarThemeCopiesTheRowOfItsStyleAcrossTheCaption) {
    host::PictureBox sheet(1, 1), surface(200, 40);
    barSheet(sheet);
    fill(surface, kWhite);
    // b = 1, h = 14, SW = 200, style 2: the bar covers x 1..198 and y 1..18.
    DrawBarTheme(surface, sheet.hDC(), 2, 1, 14);
    EXPECT_EQ(painted(surface, kWhite), (gdi::RECT{1, 1, 199, 19}));
    const zx::test::BoxPixels pixels(surface);
    for (int x = 1; x < 199; x += 9)
        EXPECT_EQ(pixels.color(x, 10), kRed) << x;

    // Styles without a row on the sheet draw nothing.
    for (const std::int32_t style : {9, -1, std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min()}) {
        fill(surface, kWhite);
        DrawBarTheme(surface, sheet.hDC(), style, 1, 14);
        EXPECT_EQ(painted(surface, kWhite), nothingOn(surface)) << style;
    }
}

TEST(FrameLayers, DisabledOverlayGreysWithTheMiddleOfBarRowTwo) {
    host::PictureBox sheet(1, 1), surface(50, 30), pic(50, 30);
    barSheet(sheet);
    fill(surface, kWhite);
    DrawDisabledOverlay(surface, pic, sheet.hDC());
    // Red over white at 100 / 255.
    const zx::test::BoxPixels pixels(surface);
    EXPECT_EQ(pixels.color(25, 15), gdi::RGB(255, 155, 155));
    EXPECT_EQ(pixels.color(0, 0), gdi::RGB(255, 155, 155));
}

TEST(FrameLayers, TextureStylesWithoutATileDrawNothing) {
    host::PictureBox sheet(60, 600), surface(40, 30), pic(40, 30);
    fill(sheet, kRed);
    for (const std::int32_t style : {15, 16, -1, std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min()}) {
        fill(surface, kWhite);
        DrawTexture(surface, pic, sheet.hDC(), style, nullptr, 255);
        EXPECT_EQ(painted(surface, kWhite), nothingOn(surface)) << style;
    }
    // Tile 14, the last, at full opacity.
    fill(surface, kWhite);
    DrawTexture(surface, pic, sheet.hDC(), 14, nullptr, 255);
    EXPECT_EQ(painted(surface, kWhite), (gdi::RECT{0, 0, 40, 30}));
    EXPECT_EQ(zx::test::BoxPixels(surface).color(20, 15), kRed);
}

TEST(FrameLayers, PicturePlacesByPosition) {
    // 96 x 48 pixels at PictureSize 567 show at about their own size.
    const host::PicturePtr picture = test::PatternPicture(96, 48);
    const double pw = picture->Width() * 567.0 / 15000, ph = picture->Height() * 567.0 / 15000;
    // SW 300, SH 200, b 2, h 14: margin 12, top line 21.
    struct Case {
        std::int32_t position;
        double x, y;
    };
    const Case cases[] = {
        {0, (300 - pw) / 2, (200 - ph) / 2},
        {1, (300 - pw) / 2, 21},
        {2, (300 - pw) / 2, 200 - ph - 12},
        {3, 12, (200 - ph) / 2},
        {4, 12, 21},
        {5, 12, 200 - ph - 12},
        {6, 300 - pw - 12, (200 - ph) / 2},
        {7, 300 - pw - 12, 21},
        {8, 300 - pw - 12, 200 - ph - 12},
        {9, 0, 0},
        {-1, 0, 0},
    };
    for (const Case& c : cases) {
        const PicturePlacement at = PlacePicture(*picture, 567, c.position, 300, 200, 2, 14);
        EXPECT_DOUBLE_EQ(at.x, c.x) << c.position;
        EXPECT_DOUBLE_EQ(at.y, c.y) << c.position;
        EXPECT_DOUBLE_EQ(at.width, pw) << c.position;
        EXPECT_DOUBLE_EQ(at.height, ph) << c.position;
    }
    EXPECT_NEAR(pw, 96, 0.05);
}

TEST(FrameLayers, PictureEffectsBeyondFourOnlyFillTheScratchPicture) {
    const host::PicturePtr picture = test::PatternPicture(20, 20);
    host::PictureBox surface(60, 40), pic(60, 40);
    fill(surface, kWhite);
    fill(pic, kBlue);
    float size = 100;
    DrawPicture(surface, pic, *picture, size, 0, 5, 255, 1, 14);
    EXPECT_EQ(painted(surface, kWhite), nothingOn(surface));
    EXPECT_NE(zx::test::BoxPixels(pic).color(30, 20), kBlue);

    // Placed: only the picture's rectangle changes.
    fill(surface, kWhite);
    size = 567;
    DrawPicture(surface, pic, *picture, size, 9, 1, 255, 1, 14);
    EXPECT_EQ(painted(surface, kWhite), (gdi::RECT{0, 0, 20, 20}));
}

TEST(FrameLayers, ReflectionMirrorsTheBottomRowsAndFades) {
    const host::PicturePtr picture = test::PatternPicture(40, 40);
    host::PictureBox surface(100, 100), pic(100, 100);
    fill(surface, kWhite);
    float size = 567;  // 40 x 40 at (30, 30)
    DrawPicture(surface, pic, *picture, size, 0, 2, 255, 1, 14);
    // ph 40: below a gap of one row, 10 rows of the dark red bottom of `pic` over white at
    // 255 - 25 i, so green (0 in the source) shows 25 i.
    const zx::test::BoxPixels pixels(surface);
    EXPECT_EQ(pixels.color(50, 70), kWhite);
    for (int i = 1; i <= 10; ++i)
        EXPECT_EQ(int(gdi::GetGValue(pixels.color(50, 70 + i))), 25 * i) << i;
    EXPECT_EQ(pixels.color(50, 81), kWhite);
}

TEST(FrameLayers, GroupBoxMovesTheOutlineTopThroughTheCaption) {
    host::PictureBox surface(120, 60), pic(120, 60);
    CaptionLayout layout{120, 3, 14, 50, 54};
    FrameOutline outline{0, 0, 119, 59};
    DrawCaptionBand(surface, pic, 4, 0, layout, CaptionColors{}, 3, outline);
    EXPECT_EQ(outline, (FrameOutline{0, 14.0 / 2 + 3 + 2, 119, 59}));
    const auto gap = GroupBoxGap(2, layout);
    ASSERT_TRUE(gap);
    EXPECT_EQ(gap->left, (120 - 54) / 2 + 3);
    EXPECT_EQ(gap->right, (120 - 54) / 2 + 50);
    EXPECT_EQ(gap->bottom, 19);
    EXPECT_FALSE(GroupBoxGap(3, layout));
}

}  // namespace
}  // namespace zx::controls
