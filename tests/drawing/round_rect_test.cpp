// DrawRoundRect: where the outline goes on a picture of a given size, the fill, and the state
// it puts back.
#include <gtest/gtest.h>

#include "common/golden.h"
#include "common/picture_box_pixels.h"
#include "drawing/round_rect.h"
#include "drawing/round_rect_geometry.h"
#include "platform/gdi/gdi.h"
#include "platform/host/picture_box.h"

namespace zx::drawing {
namespace {

using gdi::RGB;
using test::BoxPixels;

constexpr gdi::COLORREF kWhite = RGB(255, 255, 255);
constexpr gdi::COLORREF kBlack = RGB(0, 0, 0);

// In these cases R and B are right and bottom held to the picture's last column and row. rx and ry
// are half the corner sizes, rounded half to even and held to half the box. Corners of 50 on a 20
// x 10 box give rx 10 (9.5) and ry 4 (4.5). bottomDrawn is true only while bottom does not pass
// the picture's height: 20 on 20 rows draws the bottom, while 21 does not.
TEST(DrawRoundRect, OutlineGeometry) {
    struct Case {
        const char* what;
        std::int32_t width, height, left, top, right, bottom, cornerW, cornerH;
        std::int64_t R, B;
        std::int32_t rx, ry;
        bool bottomDrawn;
    };
    const Case cases[] = {
        {"the whole picture", 100, 40, 0, 0, 100, 40, 10, 10, 99, 39, 5, 5, true},
        {"corners larger than the box", 20, 10, 0, 0, 20, 10, 50, 50, 19, 9, 10, 4, true},
        {"5 halves to even", 50, 50, 0, 0, 50, 50, 5, 7, 49, 49, 2, 4, true},
        {"inside the picture", 50, 50, 10, 5, 30, 25, 8, 8, 29, 24, 4, 4, true},
        {"bottom just at the edge", 40, 20, 0, 0, 40, 20, 6, 6, 39, 19, 3, 3, true},
        {"bottom one below", 40, 20, 0, 0, 40, 21, 6, 6, 39, 19, 3, 3, false},
        {"bottom far below", 40, 20, 0, 0, 40, 20 + 16, 6, 16, 39, 19, 3, 8, false},
        {"right beyond", 40, 20, 0, 0, 60, 20, 10, 10, 39, 19, 5, 5, true},
    };
    for (const Case& c : cases) {
        const detail::RoundRectOutline o = detail::MeasureRoundRect(
            c.width, c.height, c.left, c.top, c.right, c.bottom, c.cornerW, c.cornerH);
        EXPECT_EQ(o.R, c.R) << c.what;
        EXPECT_EQ(o.B, c.B) << c.what;
        EXPECT_EQ(o.rx, c.rx) << c.what;
        EXPECT_EQ(o.ry, c.ry) << c.what;
        EXPECT_EQ(o.bottomDrawn, c.bottomDrawn) << c.what;
    }
}

TEST(DrawRoundRect, EdgesMeetAntiAliasedCorners) {
    host::PictureBox box(100, 40);
    box.SetBackColor(kWhite);
    DrawRoundRect(box, 0, 0, 100, 40, 10, 10, ColorValue(kBlack), false);
    const BoxPixels pixels(box);
    // The top edge is the line from (5, 0) to (95, 0), which leaves out its end pixel; the
    // corner arcs around (5, 5), (94, 5), (94, 34) and (5, 34) take over from there.
    for (int x = 5; x <= 94; ++x) {
        EXPECT_EQ(pixels.color(x, 0), kBlack) << x;
        EXPECT_EQ(pixels.color(x, 39), kBlack) << x;
    }
    for (int y = 5; y <= 34; ++y) {
        EXPECT_EQ(pixels.color(0, y), kBlack) << y;
        EXPECT_EQ(pixels.color(99, y), kBlack) << y;
    }
    // The corners are soft: grey levels between the edges, and the very corner untouched.
    for (const auto& [x, y] : {std::pair{0, 0}, {99, 0}, {0, 39}, {99, 39}})
        EXPECT_EQ(pixels.color(x, y), kWhite) << x << "," << y;
    // Counts pixels of the top-left 6 x 6 that are neither black nor white. At least four means
    // the arc is drawn with in-between levels.
    int soft = 0;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            const int level = gdi::GetRValue(pixels.color(x, y));
            soft += level > 0 && level < 255;
        }
    EXPECT_GE(soft, 4);
    // The inside is checked both from the pixels and through Point, so an unfilled outline leaves
    // the background in each.
    EXPECT_EQ(pixels.color(50, 20), kWhite) << "no fill";
    EXPECT_EQ(box.Point(50, 20), std::int32_t(kWhite));
}

TEST(DrawRoundRect, ABottomBelowThePictureLeavesTheLowerPartOpen) {
    host::PictureBox box(40, 20);
    box.SetBackColor(kWhite);
    // Bottom 21 on a 20-row picture makes bottomDrawn false (see OutlineGeometry). The bottom edge
    // and its corners are left out, and the sides continue to row 19.
    DrawRoundRect(box, 0, 0, 40, 21, 6, 6, ColorValue(kBlack), false);
    const BoxPixels pixels(box);
    EXPECT_EQ(pixels.color(0, 19), kBlack) << "the sides run to the last row";
    EXPECT_EQ(pixels.color(39, 19), kBlack);
    EXPECT_EQ(pixels.color(0, 18), kBlack);
    for (int x = 4; x < 36; ++x)
        EXPECT_EQ(pixels.color(x, 19), kWhite) << x;
    EXPECT_EQ(pixels.color(20, 0), kBlack) << "the top is there";
}

TEST(DrawRoundRect, FillingUsesTheUnclippedRectangleAndPutsTheStateBack) {
    host::PictureBox box(40, 20);
    box.SetBackColor(kWhite);
    // Fore colour, fill colour and a transparent fill style are set beforehand, so that the checks
    // after the call show them put back.
    box.SetForeColor(RGB(1, 2, 3));
    box.SetFillColor(RGB(4, 5, 6));
    box.SetFillStyle(host::vbFSTransparent);
    constexpr gdi::COLORREF kRed = RGB(200, 0, 0);
    // Right 60 lies beyond the 40 columns, and filling is on. The fill uses the full 60-wide
    // rectangle, while the outline is measured with R held to 39.
    DrawRoundRect(box, 0, 0, 60, 20, 10, 10, ColorValue(kRed), true);
    const BoxPixels pixels(box);
    // The fill's right corners lie beyond the picture, so its last column is straight there;
    // the outline's corners are drawn at the picture's edge instead.
    EXPECT_EQ(pixels.color(39, 10), kRed);
    EXPECT_EQ(pixels.color(38, 10), kRed);
    EXPECT_EQ(pixels.color(20, 10), kRed);
    // The top-left corner of the rounded fill stays background.
    EXPECT_EQ(pixels.color(0, 0), kWhite);
    EXPECT_EQ(box.ForeColor(), RGB(1, 2, 3));
    EXPECT_EQ(box.FillColor(), RGB(4, 5, 6));
    EXPECT_EQ(box.FillStyle(), host::vbFSTransparent);
    gdi::LOGBRUSH brush;
    // Under a transparent fill style the brush selected afterwards must be the null brush again.
    gdi::GetObject(gdi::GetCurrentObject(box.hDC(), gdi::OBJ_BRUSH), sizeof brush, &brush);
    EXPECT_EQ(brush.lbStyle, gdi::BS_NULL);
}

TEST(DrawRoundRect, Golden) {
    host::PictureBox box(140, 60);
    box.SetBackColor(RGB(235, 240, 250));
    DrawRoundRect(box, 0, 0, 100, 40, 10, 10, ColorValue(RGB(30, 60, 160)), false);
    DrawRoundRect(box, 104, 4, 136, 30, 20, 20, ColorValue(RGB(40, 150, 60)), true);
    // A 50 x 12 box with corners of 50: the corners are held to half the box.
    DrawRoundRect(box, 10, 44, 60, 56, 50, 50, ColorValue(RGB(180, 40, 40)), false);
    // Drawn with a width of 2 and a bottom 12 rows below the picture, so its lower part stays
    // open.
    box.SetDrawWidth(2);
    DrawRoundRect(box, 70, 36, 130, 60 + 12, 12, 12, ColorValue(RGB(120, 40, 140)), false);
    EXPECT_GOLDEN("round_rect", BoxPixels(box).rgba());
}

}  // namespace
}  // namespace zx::drawing
