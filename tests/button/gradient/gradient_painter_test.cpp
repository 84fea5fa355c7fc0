// The two-colour gradient painter: the numbers of its linear, band and wave modes, the radial
// mode's circles, how it fails, and that a huge rectangle costs no more than the picture.
#include <gtest/gtest.h>

#include <cmath>

#include "button/gradient/gradient_painter.h"
#include "common/golden.h"
#include "common/picture_box_pixels.h"
#include "platform/host/picture_box.h"

namespace zx::button {
namespace {

using gdi::COLORREF;
using gdi::RGB;
using host::PictureBox;
using test::BoxPixels;

// A background colour distinct from black and purple, so a pixel the painter never touched can be
// recognised.
constexpr COLORREF kBack = RGB(7, 7, 7);

// Wraps a picture box filled with kBack. `at` reads one pixel through BoxPixels on each call.
struct Box {
    explicit Box(int w, int h) : pic(w, h) { pic.SetBackColor(kBack); }
    COLORREF at(int x, int y) const { return BoxPixels(pic).color(x, y); }
    PictureBox pic;
};

constexpr std::int32_t kBlack = 0;
constexpr std::int32_t kPurple = std::int32_t(RGB(100, 0, 200));

// Mode 1 steps colour row by row from y1 to y2. With blend size K, b is reached at row 10/K. For
// example, K = 2 reaches b at row 5 and doubles it by row 10: (200, 0, 400), with blue capped at
// 255.
TEST(GradientPainter, LinearAlongYReachesBAtTheBlendSizesFraction) {
    struct Case {
        const char* what;
        std::int32_t a, b, blendSize;
        bool succeeds;
        // Used to check that the row after it still shows the background.
        int lastRow;  // the last row painted
        COLORREF row5, row10;
    };
    const Case cases[] = {
        {"K = 1: row 10 is b", kBlack, kPurple, 1, true, 10, RGB(50, 0, 100), RGB(100, 0, 200)},
        {"K = 2: b at row 5, then beyond, capped", kBlack, kPurple, 2, true, 10, RGB(100, 0, 200),
         RGB(200, 0, 255)},
        {"K = 2 downwards: below 0 at row 6", kPurple, kBlack, 2, false, 5, RGB(0, 0, 0), kBack},
        {"K = 0: plain a", kPurple, kBlack, 0, true, 10, COLORREF(kPurple), COLORREF(kPurple)},
    };
    for (const Case& c : cases) {
        Box box(12, 12);
        EXPECT_EQ(PaintButtonGradient(box.pic, 0, 0, 10, 10, c.a, c.b, 1, c.blendSize), c.succeeds)
            << c.what;
        EXPECT_EQ(box.at(3, 5), c.row5) << c.what;
        EXPECT_EQ(box.at(3, 10), c.row10) << c.what;
        // Only K = 1 is checked on every row: row y gets (10y, 0, 20y).
        if (c.blendSize == 1) {
            for (int y = 0; y <= 10; ++y)
                EXPECT_EQ(box.at(4, y), RGB(10 * y, 0, 20 * y)) << y;
        }
        // The lines leave out their end pixel, and nothing lies past the last row.
        EXPECT_EQ(box.at(10, 4), kBack) << c.what;
        EXPECT_EQ(box.at(3, c.lastRow + 1), kBack) << c.what;
    }
}

// Modes 3 and 4 draw bands and mode 5 draws waves. Their k comes from the absolute row or column,
// not from a count of lines drawn.
TEST(GradientPainter, BandsAndWavesCountFromTheAbsolutePosition) {
    const std::int32_t b = std::int32_t(RGB(205, 0, 0));
    // A line with value k is k parts in 41 of the way to b's red of 205, which is 5 per part. For
    // example, k = 20 gives red 100 and k = 40 gives red 200.
    const auto towardB = [](int k) { return RGB(int(std::nearbyint(k * 205.0 / 41.0)), 0, 0); };
    {
        Box box(4, 42);  // bands, K = 1: every k is 0
        ASSERT_TRUE(PaintButtonGradient(box.pic, 0, 0, 3, 40, kBlack, b, 3, 1));
        for (int y = 0; y <= 40; ++y)
            EXPECT_EQ(box.at(1, y), RGB(0, 0, 0)) << y;
    }
    {
        // With K = 2, odd rows get k = 20 (red 100) and even rows get k = 0 (black).
        Box box(4, 42);  // bands, K = 2: k alternates 0 and 20
        ASSERT_TRUE(PaintButtonGradient(box.pic, 0, 0, 3, 40, kBlack, b, 3, 2));
        for (int y = 0; y <= 40; ++y)
            EXPECT_EQ(box.at(1, y), towardB(y % 2 ? 20 : 0)) << y;
    }
    {
        Box box(42, 4);  // bands along x
        ASSERT_TRUE(PaintButtonGradient(box.pic, 0, 0, 40, 3, kBlack, b, 4, 2));
        // Along x the parity follows the column: column 7 gets k = 20 and column 8 gets k = 0.
        EXPECT_EQ(box.at(7, 1), towardB(20));
        EXPECT_EQ(box.at(8, 1), towardB(0));
    }
    {
        // Row y has k = |cos(40 - y) × 40| rounded. At row 40, cos 0 = 1 gives k = 40, the last
        // check below.
        Box box(4, 42);  // waves, K = 1: k = |cos(40 - y) * 40|
        ASSERT_TRUE(PaintButtonGradient(box.pic, 0, 0, 3, 40, kBlack, b, 5, 1));
        for (int y = 0; y <= 40; ++y)
            EXPECT_EQ(box.at(1, y),
                      towardB(int(std::nearbyint(std::fabs(std::cos(40.0 - y) * 40.0)))))
                << y;
        EXPECT_EQ(box.at(1, 40), towardB(40));
    }
}

// Mode 2 with an all-zero rectangle draws circles around the picture's corner, out to its larger
// side of 100 pixels.
TEST(GradientPainter, RadialFillsTheDiscOfTheLargerSideWithAWidePen) {
    Box box(100, 40);
    ASSERT_TRUE(PaintButtonGradient(box.pic, 0, 0, 0, 0, kBlack, kPurple, 2, 1));
    // The painter sets the pen to 2 pixels wide and leaves it that way after returning.
    EXPECT_EQ(box.pic.DrawWidth(), 2);
    // The wide pen closes the gaps between neighbouring circles.
    const BoxPixels pixels(box.pic);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x * x + y * y < 99 * 99; ++x)
            ASSERT_NE(pixels.color(x, y), kBack) << x << "," << y;
    // Radius r is r/100 of the way to b; the pen of the next circle reaches back one pixel.
    EXPECT_EQ(box.at(60, 0), RGB(61, 0, 122));
    EXPECT_EQ(box.at(0, 30), RGB(31, 0, 62));
}

// Each failing case returns false before drawing anything. Mode 5 with no extent succeeds and
// draws with k = 0, and unknown modes succeed without drawing.
TEST(GradientPainter, FailingCasesEndTheGradientWithoutDrawing) {
    struct Case {
        const char* what;
        std::int32_t x1, y1, x2, y2, mode, blendSize;
        bool succeeds;
        // False by default, so only the row that sets it expects a painted pixel.
        bool draws = false;
    };
    const Case cases[] = {
        {"mode 0 without extent", 5, 0, 5, 10, 0, 1, false},
        {"mode 1 without extent", 0, 5, 10, 5, 1, 1, false},
        {"mode 1 without extent, K = 0", 0, 5, 10, 5, 1, 0, false},
        {"mode 3 without extent", 0, 5, 10, 5, 3, 1, false},
        {"mode 4 without extent", 5, 0, 5, 10, 4, 1, false},
        {"mode 3, K = 0", 0, 0, 10, 10, 3, 0, false},
        {"mode 5, K = 0", 0, 0, 10, 10, 5, 0, false},
        {"mode 6, K = 0", 0, 0, 10, 10, 6, 0, false},
        {"mode 3, L = -1: no steps", 0, 5, 10, 4, 3, 1, false},
        {"mode 0, extent past 32 bits", INT32_MIN, 0, INT32_MAX, 10, 0, 1, false},
        {"mode 5 without extent: k is 0", 0, 5, 10, 5, 5, 1, true, true},
        {"mode 3 backwards: no line", 0, 8, 10, 2, 3, 1, true},
        {"mode 7: nothing", 0, 0, 10, 10, 7, 1, true},
        {"mode -1: nothing", 0, 0, 10, 10, -1, 1, true},
    };
    for (const Case& c : cases) {
        Box box(12, 12);
        // Black to purple in every case, so only the extent, mode and K decide the result.
        EXPECT_EQ(PaintButtonGradient(box.pic, c.x1, c.y1, c.x2, c.y2, kBlack, kPurple, c.mode,
                                      c.blendSize),
                  c.succeeds)
            << c.what;
        EXPECT_EQ(box.at(5, 5) != kBack, c.draws) << c.what;
    }
}

TEST(GradientPainter, AHugeRectangleDrawsOnlyThePicturesLines) {
    // With a rectangle two billion pixels across, modes 0, 1, 5 and 6 still succeed and paint the
    // picture's centre.
    for (const std::int32_t mode : {0, 1, 5, 6}) {
        Box box(30, 20);
        EXPECT_TRUE(PaintButtonGradient(box.pic, -1'000'000'000, -1'000'000'000, 1'000'000'000,
                                        1'000'000'000, kBlack, kPurple, mode, 1))
            << mode;
        EXPECT_NE(box.at(15, 10), kBack) << mode;
    }
    // The bands' position times their length leaves the 32-bit range at the first line.
    for (const std::int32_t mode : {3, 4}) {
        Box box(30, 20);
        EXPECT_FALSE(PaintButtonGradient(box.pic, -1'000'000'000, -1'000'000'000, 1'000'000'000,
                                         1'000'000'000, kBlack, kPurple, mode, 1))
            << mode;
        EXPECT_EQ(box.at(15, 10), kBack) << mode;
    }
    // A ramp that falls below 0 only far past the picture still fails, after drawing what shows.
    Box box(30, 20);
    // Purple falls below 0 with K = 2 only far past the picture's 30 columns. The call returns
    // false, but column 29 already holds a.
    EXPECT_FALSE(PaintButtonGradient(box.pic, 0, 0, 1'000'000'000, 10, kPurple, kBlack, 0, 2));
    EXPECT_EQ(box.at(29, 5), COLORREF(kPurple));
}

// Each mode 0 to 6 is painted into a 60 by 44 panel and copied into its own 64-pixel slot on one
// sheet. The sheet is then compared with the stored image "button_gradient_modes".
TEST(GradientPainter, EveryModeLooksAsReviewed) {
    const std::int32_t a = std::int32_t(RGB(20, 60, 160)), b = std::int32_t(RGB(250, 220, 90));
    PictureBox sheet(7 * 64, 48);
    sheet.SetBackColor(RGB(255, 255, 255));
    for (std::int32_t mode = 0; mode <= 6; ++mode) {
        Box panel(60, 44);
        // Modes 3, 5 and 6 fail with K = 0, and modes 3 and up are drawn with K = 3 so their bands
        // and waves show.
        const std::int32_t blendSize = mode >= 3 ? 3 : 1;
        ASSERT_TRUE(PaintButtonGradient(panel.pic, 2, 2, 57, 41, a, b, mode, blendSize)) << mode;
        gdi::BitBlt(sheet.hDC(), mode * 64 + 2, 2, 60, 44, panel.pic.hDC(), 0, 0, gdi::SRCCOPY);
    }
    EXPECT_GOLDEN("button_gradient_modes", BoxPixels(sheet).rgba());
}

}  // namespace
}  // namespace zx::button
