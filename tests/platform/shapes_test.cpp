// Pens, brushes, FillRect/FrameRect and the closed shapes: which pixels they set.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/golden.h"
#include "draw_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace zx::gdi {
namespace {

using test::Canvas;
using test::kFill;
using test::kInk;
using test::kPaper;
using test::PenAndBrush;
using test::picture;
using test::pixelArt;

// Tests that check, pixel by pixel, what the drawing calls leave on a test canvas: which pen and
// brush styles can be created, how pen width is limited, how FillRect and FrameRect cover
// rectangles at depths from 1 to 32 bits, and how Rectangle, RoundRect, Ellipse and Polygon split
// pixels between pen and brush. Most shape cases go through expectPictures, which builds a fresh
// canvas for each case, selects a PenAndBrush only while drawing and compares the pixelArt text
// with an expected picture. Later tests check that drawing on a 32-bit surface writes alpha zero,
// and compare a composed scene with a stored golden image. kPaperArgb is the ARGB value most
// canvases here start from and are refilled with between cases.
constexpr std::uint32_t kPaperArgb = 0x00FFFFFF;

// ---- pens and brushes ------------------------------------------------------------------------

TEST(PensAndBrushes, OnlySolidAndNullStylesAreMade) {
    // Each case pairs a pen style with whether CreatePen should return a handle: PS_SOLID and
    // PS_NULL succeed, while the dash, inside-frame and negative styles must fail.
    struct Case {
        int style;
        bool made;
    };
    for (const Case& c : {Case{PS_SOLID, true}, Case{PS_NULL, true}, Case{1 /* dash */, false},
                          Case{6 /* inside frame */, false}, Case{-1, false}}) {
        // Width and colour stay fixed, so the style alone decides whether creation succeeds.
        const HPEN pen = CreatePen(c.style, 1, kInk);
        EXPECT_EQ(pen != 0, c.made) << "pen style " << c.style;
        if (pen) {
            EXPECT_EQ(GetObjectType(pen), OBJ_PEN);
        }
        // This also runs after a failed creation, with a zero handle.
        DeleteObject(pen);
    }

    // The style is a UINT to match LOGBRUSH's lbStyle field.
    struct BrushCase {
        UINT style;
        bool made;
    };
    for (const BrushCase& c : {BrushCase{BS_SOLID, true}, BrushCase{BS_NULL, true},
                               BrushCase{2 /* hatched */, false}, BrushCase{3, false}}) {
        // Every style gets the same colour and a zero hatch, but the colour is only compared back
        // for the solid brush.
        const LOGBRUSH description{c.style, RGB(10, 20, 30), 0};
        const HBRUSH brush = CreateBrushIndirect(&description);
        // ASSERT rather than EXPECT, so that a mismatch stops the test before a handle that should
        // not exist is used.
        ASSERT_EQ(brush != 0, c.made) << "brush style " << c.style;
        if (!brush) continue;
        LOGBRUSH back;
        // GetObject must fill a whole LOGBRUSH and report success, and the style read back must be
        // the one that was asked for.
        ASSERT_NE(GetObject(brush, sizeof back, &back), 0);
        EXPECT_EQ(back.lbStyle, c.style);
        if (c.style == BS_SOLID) {
            EXPECT_EQ(back.lbColor, RGB(10, 20, 30));
        }
        DeleteObject(brush);
    }
    // A null description must give a zero handle instead of a brush.
    EXPECT_EQ(CreateBrushIndirect(nullptr), 0u);
}

TEST(PensAndBrushes, PenWidthIsLimitedTo1Through32767) {
    // The thickness of a Rectangle's left side shows the width the pen was given.
    struct Case {
        // asked is the width passed to CreatePen; drawn is the count of ink pixels along row 1
        // from the left edge.
        int asked, drawn;
    };
    // The canvas is 2100 wide, so the 40000 case, limited to 32767, covers the whole row and is
    // counted as 2100.
    Canvas canvas(2100, 3, kPaperArgb);
    for (const Case& c : {Case{0, 1}, Case{-7, 1}, Case{1, 1}, Case{4, 4}, Case{255, 255},
                          Case{1000, 1000}, Case{40000, 2100}}) {
        // Each case starts from paper, because a wide pen from the previous case would otherwise
        // still show as ink.
        canvas.fill(kPaperArgb);
        const HPEN pen = CreatePen(PS_SOLID, c.asked, kInk);
        const HGDIOBJ old = SelectObject(canvas.dc(), pen);
        // The top and bottom sides lie off the canvas; the widest pen fills it all.
        Rectangle(canvas.dc(), 0, -40000, 2100, 40003);
        // The old pen is selected back before the new one is deleted, so the DC never holds a
        // deleted pen.
        SelectObject(canvas.dc(), old);
        DeleteObject(pen);
        int thickness = 0;
        // Row 1 lies between the off-canvas top and bottom sides, so only the side pens colour it.
        // With width 1000, the left side covers 0..999 and the right side 1100..2099, so the run
        // stops at 1000.
        while (thickness < canvas.width() && canvas.color(thickness, 1) == kInk)
            ++thickness;
        EXPECT_EQ(thickness, c.drawn) << "width asked " << c.asked;
    }
}

// ---- FillRect and FrameRect --------------------------------------------------------------------

TEST(FillRect, FillsTheHalfOpenRectangleWithTheGivenBrush) {
    Canvas canvas(8, 5, kPaperArgb);
    // The DC's own brush has a different colour, so the picture only matches if FillRect uses the
    // brush argument.
    const PenAndBrush tools(canvas.dc(), 1, true, kInk, RGB(0, 0, 255));  // the DC's brush: blue
    const HBRUSH red = CreateSolidBrush(kFill);
    // The corners are swapped in both directions. Normalised, the rectangle runs over columns 2..5
    // and rows 1..3, because right and bottom are excluded, as the picture shows.
    const RECT swapped{6, 4, 2, 1};
    EXPECT_NE(FillRect(canvas.dc(), &swapped, red), 0);
    EXPECT_EQ(pixelArt(canvas), picture(R"(
        ........
        ..BBBB..
        ..BBBB..
        ..BBBB..
        ........
        )"));

    canvas.fill(kPaperArgb);
    const RECT r{1, 1, 7, 4};
    // FrameRect draws a one-pixel border just inside r: columns 1 and 6 and rows 1 and 3, since 7
    // and 4 are excluded.
    EXPECT_NE(FrameRect(canvas.dc(), &r, red), 0);
    const RECT line{1, 0, 7, 1};  // one row high: just that row
    // The one-row frame on row 0 sits directly above the first frame's top side, which gives the
    // two full top rows.
    EXPECT_NE(FrameRect(canvas.dc(), &line, red), 0);
    EXPECT_EQ(pixelArt(canvas), picture(R"(
        .BBBBBB.
        .BBBBBB.
        .B....B.
        .BBBBBB.
        ........
        )"));

    // A null brush succeeds and draws nothing; a missing brush, rectangle or DC fails.
    canvas.fill(kPaperArgb);
    // The stock null brush must still report success, yet leave no fill pixel.
    EXPECT_NE(FillRect(canvas.dc(), &r, HBRUSH(GetStockObject(NULL_BRUSH))), 0);
    EXPECT_EQ(pixelArt(canvas).find('B'), std::string::npos);
    EXPECT_EQ(FillRect(canvas.dc(), &r, 0), 0);
    EXPECT_EQ(FillRect(canvas.dc(), nullptr, red), 0);
    EXPECT_EQ(FillRect(0, &r, red), 0);
    // A DC handle passed where a brush is expected must be rejected.
    EXPECT_EQ(FrameRect(canvas.dc(), &r, canvas.dc()), 0);
    DeleteObject(red);
}

// Every depth a DC's surface can have gets the span written at the right pixels, with the
// neighbours on both sides untouched.
TEST(FillRect, WritesEveryDepth) {
    // The depths cover palette formats (1, 4, 8 bits) and direct formats (16, 24, 32 bits).
    for (const WORD bits : {1, 4, 8, 16, 24, 32}) {
        // A positive biHeight makes the DIB store its rows bottom-up, so the same logical row
        // lands at a different place in memory.
        for (const bool bottomUp : {false, true}) {
            // A grey colour table whose entry 255 (or last) is exactly the fill colour.
            std::vector<std::uint8_t> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
            auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
            info->bmiHeader = BITMAPINFOHEADER{};
            info->bmiHeader.biWidth = 19;
            info->bmiHeader.biHeight = bottomUp ? 3 : -3;
            info->bmiHeader.biBitCount = bits;
            const COLORREF color = RGB(255, 8, 132);  // exact in 5-5-5 as well
            if (bits <= 8) {
                const int n = 1 << bits;
                for (int i = 0; i < n; ++i) {
                    // The grey ramp is halved, so no entry goes above 127. For 4 bits, for
                    // example, i = 15 gives 15 * 255 / 15 / 2 = 127, so no grey matches the fill
                    // colour by accident.
                    const BYTE g = BYTE(i * 255 / (n - 1) / 2);
                    info->bmiColors[i] = RGBQUAD{g, g, g, 0};
                }
                // RGBQUAD is ordered blue, green, red, so {132, 8, 255} is RGB(255, 8, 132),
                // placed in the last entry (index 1, 15 or 255).
                info->bmiColors[n - 1] = RGBQUAD{132, 8, 255, 0};
            }
            void* memory = nullptr;
            // No DC is needed with DIB_RGB_COLORS; memory receives the pixel pointer but the test
            // reads pixels through detail::readColor instead.
            const HBITMAP bitmap = CreateDIBSection(0, info, DIB_RGB_COLORS, &memory, 0, 0);
            ASSERT_NE(bitmap, 0u);
            // A memory DC draws on whatever bitmap is selected into it, so the DIB section becomes
            // the surface FillRect writes to.
            const HDC dc = CreateCompatibleDC(0);
            const HGDIOBJ old = SelectObject(dc, bitmap);
            const HBRUSH brush = CreateSolidBrush(color);
            // The rectangle is half-open: columns 3..13 of row 1 only, which leaves neighbours on
            // the left, on the right and in the rows above and below.
            const RECT r{3, 1, 14, 2};
            EXPECT_NE(FillRect(dc, &r, brush), 0);
            const detail::Bitmap* bm = detail::findBitmap(bitmap);
            // Pixel (0,0) lies outside r, so whatever the new section holds there is the expected
            // value for every untouched pixel.
            const COLORREF background = detail::readColor(*bm, 0, 0);
            // Every wrong coordinate is collected, so a failure lists them all at once.
            std::string wrong;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 19; ++x) {
                    const bool inside = y == 1 && x >= 3 && x < 14;
                    if (detail::readColor(*bm, x, y) != (inside ? color : background))
                        wrong += " " + std::to_string(x) + "," + std::to_string(y);
                }
            EXPECT_EQ(wrong, "") << bits << " bits, bottomUp " << bottomUp;
            // The bitmap is selected out before it is deleted, and the DC is deleted last.
            SelectObject(dc, old);
            DeleteObject(brush);
            DeleteObject(bitmap);
            DeleteDC(dc);
        }
    }
}

// ---- the closed shapes
// ---------------------------------------------------------------------------

struct ShapeCase {
    // The name is only used to label failure messages.
    const char* name;
    int penWidth;  // 0: null pen
    // Passed to PenAndBrush as its brush flag; the false cases show the outline alone.
    bool brush;
    // The draw call's return value must be true.
    std::function<BOOL(HDC)> draw;
    // The expected pixelArt text for the whole canvas.
    std::string picture;
};

void expectPictures(int width, int height, const std::vector<ShapeCase>& cases) {
    for (const ShapeCase& c : cases) {
        // Each case gets a new canvas, so no pixels carry over from the case before.
        Canvas canvas(width, height, kPaperArgb);
        {
            const PenAndBrush tools(canvas.dc(), c.penWidth, c.brush);
            EXPECT_TRUE(c.draw(canvas.dc())) << c.name;
        }
        EXPECT_EQ(pixelArt(canvas), c.picture) << c.name;
    }
}

TEST(Rectangle, PenCoversTheBorderInwardAndBrushTheRest) {
    // The box covers columns 1..10 and rows 1..8, because the right and bottom coordinates are
    // excluded.
    const auto box = [](HDC dc) { return Rectangle(dc, 1, 1, 11, 9); };
    // A pen of width w takes w pixels inward from each side. With width 3, the brush keeps only
    // columns 4..7 of rows 4..5; with width 6, it covers the 10 x 8 box entirely.
    expectPictures(12, 10,
                   {
                       {"1-wide pen", 1, true, box, picture(R"(
                           ............
                           .PPPPPPPPPP.
                           .PBBBBBBBBP.
                           .PBBBBBBBBP.
                           .PBBBBBBBBP.
                           .PBBBBBBBBP.
                           .PBBBBBBBBP.
                           .PBBBBBBBBP.
                           .PPPPPPPPPP.
                           ............
                           )")},
                       {"swapped corners", 1, true,
                        [](HDC dc) { return Rectangle(dc, 11, 9, 1, 1); }, picture(R"(
                            ............
                            .PPPPPPPPPP.
                            .PBBBBBBBBP.
                            .PBBBBBBBBP.
                            .PBBBBBBBBP.
                            .PBBBBBBBBP.
                            .PBBBBBBBBP.
                            .PBBBBBBBBP.
                            .PPPPPPPPPP.
                            ............
                            )")},
                       {"3-wide pen", 3, true, box, picture(R"(
                           ............
                           .PPPPPPPPPP.
                           .PPPPPPPPPP.
                           .PPPPPPPPPP.
                           .PPPBBBBPPP.
                           .PPPBBBBPPP.
                           .PPPPPPPPPP.
                           .PPPPPPPPPP.
                           .PPPPPPPPPP.
                           ............
                           )")},
                       {"null brush", 1, false, box, picture(R"(
                           ............
                           .PPPPPPPPPP.
                           .P........P.
                           .P........P.
                           .P........P.
                           .P........P.
                           .P........P.
                           .P........P.
                           .PPPPPPPPPP.
                           ............
                           )")},
                       // Without a pen the brush stops one pixel short at the right and bottom.
                       {"null pen", 0, true, box, picture(R"(
                           ............
                           .BBBBBBBBB..
                           .BBBBBBBBB..
                           .BBBBBBBBB..
                           .BBBBBBBBB..
                           .BBBBBBBBB..
                           .BBBBBBBBB..
                           .BBBBBBBBB..
                           ............
                           ............
                           )")},
                       {"pen wider than the box", 6, true, box, picture(R"(
                           ............
                           .PPPPPPPPPP.
                           .PPPPPPPPPP.
                           .PPPPPPPPPP.
                           .PPPPPPPPPP.
                           .PPPPPPPPPP.
                           .PPPPPPPPPP.
                           .PPPPPPPPPP.
                           .PPPPPPPPPP.
                           ............
                           )")},
                   });
}

TEST(RoundRect, CornersFollowTheCornerEllipse) {
    // The last two arguments give the size of the ellipse whose quarters form the corners, here 10
    // x 10.
    const auto box = [](HDC dc) { return RoundRect(dc, 1, 1, 19, 13, 10, 10); };
    expectPictures(20, 14,
                   {
                       {"1-wide pen", 1, true, box, picture(R"(
                           ....................
                           ....PPPPPPPPPPPP....
                           ..PPBBBBBBBBBBBBPP..
                           ..PBBBBBBBBBBBBBBP..
                           .PBBBBBBBBBBBBBBBBP.
                           .PBBBBBBBBBBBBBBBBP.
                           .PBBBBBBBBBBBBBBBBP.
                           .PBBBBBBBBBBBBBBBBP.
                           .PBBBBBBBBBBBBBBBBP.
                           .PBBBBBBBBBBBBBBBBP.
                           ..PBBBBBBBBBBBBBBP..
                           ..PPBBBBBBBBBBBBPP..
                           ....PPPPPPPPPPPP....
                           ....................
                           )")},
                       {"null brush", 1, false, box, picture(R"(
                           ....................
                           ....PPPPPPPPPPPP....
                           ..PP............PP..
                           ..P..............P..
                           .P................P.
                           .P................P.
                           .P................P.
                           .P................P.
                           .P................P.
                           .P................P.
                           ..P..............P..
                           ..PP............PP..
                           ....PPPPPPPPPPPP....
                           ....................
                           )")},
                       {"3-wide pen", 3, true, box, picture(R"(
                           ....................
                           ....PPPPPPPPPPPP....
                           ..PPPPPPPPPPPPPPPP..
                           ..PPPPPPPPPPPPPPPP..
                           .PPPBBBBBBBBBBBBPPP.
                           .PPPBBBBBBBBBBBBPPP.
                           .PPPBBBBBBBBBBBBPPP.
                           .PPPBBBBBBBBBBBBPPP.
                           .PPPBBBBBBBBBBBBPPP.
                           .PPPBBBBBBBBBBBBPPP.
                           ..PPPPPPPPPPPPPPPP..
                           ..PPPPPPPPPPPPPPPP..
                           ....PPPPPPPPPPPP....
                           ....................
                           )")},
                       // Without a pen: the same corners on a box one pixel narrower and lower.
                       {"null pen", 0, true, box, picture(R"(
                           ....................
                           ....BBBBBBBBBBB.....
                           ..BBBBBBBBBBBBBBB...
                           ..BBBBBBBBBBBBBBB...
                           .BBBBBBBBBBBBBBBBB..
                           .BBBBBBBBBBBBBBBBB..
                           .BBBBBBBBBBBBBBBBB..
                           .BBBBBBBBBBBBBBBBB..
                           .BBBBBBBBBBBBBBBBB..
                           ..BBBBBBBBBBBBBBB...
                           ..BBBBBBBBBBBBBBB...
                           ....BBBBBBBBBBB.....
                           ....................
                           ....................
                           )")},
                   });
}

// Each degenerate call is drawn next to the call it should match, with identical tools, and the
// two canvases must be identical.
TEST(RoundRect, DegenerateCornersGiveRectangleOrEllipse) {
    struct Case {
        const char* name;
        std::function<BOOL(HDC)> roundRect, same;
    };
    // A zero corner width or height gives square corners; corners larger than the box turn the
    // shape into its ellipse; negative sizes act like their absolute values.
    const std::vector<Case> cases = {
        {"no corner width", [](HDC dc) { return RoundRect(dc, 2, 2, 20, 15, 0, 8); },
         [](HDC dc) { return Rectangle(dc, 2, 2, 20, 15); }},
        {"no corner height", [](HDC dc) { return RoundRect(dc, 2, 2, 20, 15, 8, 0); },
         [](HDC dc) { return Rectangle(dc, 2, 2, 20, 15); }},
        {"corners larger than the box", [](HDC dc) { return RoundRect(dc, 2, 2, 20, 15, 100, 40); },
         [](HDC dc) { return Ellipse(dc, 2, 2, 20, 15); }},
        {"negative corner sizes", [](HDC dc) { return RoundRect(dc, 2, 2, 20, 15, -6, -4); },
         [](HDC dc) { return RoundRect(dc, 2, 2, 20, 15, 6, 4); }},
    };
    for (const Case& c : cases) {
        // Pen 0 is the null pen, so the brush-only path is compared as well.
        for (const int pen : {0, 1, 3}) {
            Canvas a(22, 17, kPaperArgb), b(22, 17, kPaperArgb);
            {
                // Both canvases get the same pen and brush, so only the drawing call differs.
                const PenAndBrush ta(a.dc(), pen, true), tb(b.dc(), pen, true);
                EXPECT_TRUE(c.roundRect(a.dc()));
                EXPECT_TRUE(c.same(b.dc()));
            }
            EXPECT_EQ(pixelArt(a), pixelArt(b)) << c.name << ", pen " << pen;
        }
    }
}

// One 10 x 10 case, checked against the full picture.
TEST(Ellipse, PixelRule) {
    // Pixel centres inside the ellipse that touches the box's sides; the pen takes the pixels
    // that touch the outside side by side.
    expectPictures(
        12, 12, {{"10 x 10", 1, true, [](HDC dc) { return Ellipse(dc, 1, 1, 11, 11); }, picture(R"(
            ............
            ....PPPP....
            ..PPBBBBPP..
            ..PBBBBBBP..
            .PBBBBBBBBP.
            .PBBBBBBBBP.
            .PBBBBBBBBP.
            .PBBBBBBBBP.
            ..PBBBBBBP..
            ..PPBBBBPP..
            ....PPPP....
            ............
            )")}});
}

TEST(Ellipse, IsSymmetricAndTouchesAllSidesOfItsBox) {
    struct Size {
        int width, height;
    };
    // The sizes include a single pixel, odd and even sides, and very flat or very tall boxes.
    for (const Size s : {Size{1, 1}, Size{2, 2}, Size{3, 7}, Size{10, 10}, Size{11, 11},
                         Size{2, 30}, Size{40, 2}, Size{40, 3}, Size{37, 22}, Size{64, 45}}) {
        for (const int pen : {1, 3}) {
            const int left = 2, top = 3;
            // The canvas leaves a margin of 2 on each side horizontally and 3 vertically, so any
            // pixel drawn outside the box can be seen.
            Canvas canvas(s.width + 4, s.height + 6, kPaperArgb);
            {
                const PenAndBrush tools(canvas.dc(), pen, true);
                ASSERT_TRUE(Ellipse(canvas.dc(), left, top, left + s.width, top + s.height));
            }
            const std::string where = std::to_string(s.width) + "x" + std::to_string(s.height) +
                                      ", pen " + std::to_string(pen);
            std::vector<int> perRow(std::size_t(s.height)), perColumn(std::size_t(s.width));
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x) {
                    const COLORREF c = canvas.color(x, y);
                    const bool inBox =
                        x >= left && x < left + s.width && y >= top && y < top + s.height;
                    if (!inBox) {
                        ASSERT_EQ(c, kPaper) << where << ": outside the box at " << x << "," << y;
                        continue;
                    }
                    // Mirror coordinates inside the box. With left 2 and width 10, x = 2 maps to 4
                    // + 10 - 1 - 2 = 11, the box's last column.
                    const int mx = 2 * left + s.width - 1 - x, my = 2 * top + s.height - 1 - y;
                    ASSERT_EQ(c, canvas.color(mx, y))
                        << where << ": left-right at " << x << "," << y;
                    ASSERT_EQ(c, canvas.color(x, my))
                        << where << ": top-bottom at " << x << "," << y;
                    // Every row and column of the box must hold at least one drawn pixel, which
                    // proves the ellipse reaches all four sides.
                    if (c != kPaper) {
                        ++perRow[std::size_t(y - top)];
                        ++perColumn[std::size_t(x - left)];
                    }
                }
            for (int n : perRow)
                EXPECT_GT(n, 0) << where << ": a row of the box is empty";
            for (int n : perColumn)
                EXPECT_GT(n, 0) << where << ": a column of the box is empty";
        }
    }
}

TEST(Polygon, AlternateFillInsideThePenOutline) {
    // A five-pointed star drawn in one stroke: the pentagon in the middle is crossed twice, so
    // the alternate rule leaves it empty.
    const POINT star[5] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
    Canvas canvas(21, 20, kPaperArgb);
    {
        const PenAndBrush tools(canvas.dc(), 1, true);
        // Polygon closes the outline from the last point back to the first on its own.
        ASSERT_TRUE(Polygon(canvas.dc(), star, 5));
    }
    EXPECT_EQ(pixelArt(canvas), picture(R"(
        ..........P..........
        ..........P..........
        .........PBP.........
        .........PBP.........
        .........PBP.........
        ........PBBBP........
        ........PBBBP........
        PPPPPPPPPPPPPPPPPPPPP
        .PPBBBBP.....PBBBBPP.
        ...PBBBP.....PBBBP...
        ....PBBP.....PBBP....
        .....PPP.....PPP.....
        ......PP.....PP......
        ......PBP...PBP......
        ......PBBPPPBBP......
        .....PBBBP.PBBBP.....
        .....PBBP...PBBP.....
        .....PPP.....PPP.....
        ....PP.........PP....
        ....P...........P....
        )"));

    // Without a pen, a square's fill takes its left and top edges but not its right and bottom.
    canvas.fill(kPaperArgb);
    {
        const PenAndBrush tools(canvas.dc(), 0, true);
        const POINT square[4] = {{2, 1}, {6, 1}, {6, 4}, {2, 4}};
        ASSERT_TRUE(Polygon(canvas.dc(), square, 4));
        // A count of one point fails, as does a null point array.
        EXPECT_FALSE(Polygon(canvas.dc(), square, 1));
        EXPECT_FALSE(Polygon(canvas.dc(), nullptr, 4));
    }
    // Only the first four rows are compared; 4 * 22 assumes each row is 21 characters plus a line
    // break.
    const std::string art = pixelArt(canvas);
    // The square's fill covers columns 2..5 and rows 1..3 and stops short of x = 6 and y = 4.
    EXPECT_EQ(art.substr(0, 4 * 22), picture(R"(
        .....................
        ..BBBB...............
        ..BBBB...............
        ..BBBB...............
        )"));
}

// ---- the alpha rule
// ------------------------------------------------------------------------------

TEST(Drawing, WritesAlphaZeroIntoA32BitSurface) {
    // Each case draws through a different call; all of them get the same brush, region and DC
    // tools.
    struct Case {
        const char* name;
        std::function<void(HDC, HBRUSH, HRGN)> draw;
    };
    const std::vector<Case> cases = {
        {"FillRect",
         [](HDC dc, HBRUSH b, HRGN) {
             RECT r{2, 2, 20, 12};
             FillRect(dc, &r, b);
         }},
        {"FrameRect",
         [](HDC dc, HBRUSH b, HRGN) {
             RECT r{2, 2, 20, 12};
             FrameRect(dc, &r, b);
         }},
        {"FillRgn", [](HDC dc, HBRUSH b, HRGN r) { FillRgn(dc, r, b); }},
        {"FrameRgn", [](HDC dc, HBRUSH b, HRGN r) { FrameRgn(dc, r, b, 2, 1); }},
        {"Rectangle", [](HDC dc, HBRUSH, HRGN) { Rectangle(dc, 1, 1, 30, 20); }},
        {"RoundRect", [](HDC dc, HBRUSH, HRGN) { RoundRect(dc, 1, 1, 30, 20, 9, 7); }},
        {"Ellipse", [](HDC dc, HBRUSH, HRGN) { Ellipse(dc, 1, 1, 30, 20); }},
        {"Polygon",
         [](HDC dc, HBRUSH, HRGN) {
             const POINT p[3] = {{1, 1}, {29, 5}, {8, 19}};
             Polygon(dc, p, 3);
         }},
        {"LineTo",
         [](HDC dc, HBRUSH, HRGN) {
             MoveToEx(dc, 0, 0, nullptr);
             LineTo(dc, 31, 17);
         }},
        {"Arc", [](HDC dc, HBRUSH, HRGN) { Arc(dc, 1, 1, 30, 20, 30, 10, 0, 10); }},
    };
    const HBRUSH brush = CreateSolidBrush(RGB(10, 200, 30));
    // One elliptic region serves both the FillRgn and FrameRgn cases.
    const HRGN region = CreateEllipticRgn(3, 3, 25, 18);
    for (const Case& c : cases) {
        // Pens 1 and 4 reach both the thin-pen path and the wide-pen path.
        for (const int pen : {1, 4}) {
            // The canvas starts fully opaque, so every pixel a call writes differs from the
            // background and has its top byte checked.
            Canvas canvas(32, 22, 0xFF404040);
            {
                const PenAndBrush tools(canvas.dc(), pen, true, RGB(200, 10, 10), RGB(10, 10, 200));
                c.draw(canvas.dc(), brush, region);
            }
            int changed = 0;
            for (int y = 0; y < canvas.height(); ++y)
                for (int x = 0; x < canvas.width(); ++x) {
                    // px gives the raw 32-bit value; the top byte of every pixel that changed must
                    // be zero.
                    const std::uint32_t p = canvas.px(x, y);
                    if (p == 0xFF404040) continue;
                    ++changed;
                    EXPECT_EQ(p >> 24, 0u) << c.name << " at " << x << "," << y;
                }
            // Without this check, a call that drew nothing would pass the alpha test without
            // testing anything.
            EXPECT_GT(changed, 0) << c.name << " drew nothing";
        }
    }
    DeleteObject(region);
    DeleteObject(brush);
}

// ---- how it looks
// ----------------------------------------------------------------------------------

TEST(Shapes, Golden) {
    // A larger canvas holds a composed scene: a rounded box, a thick ellipse, a star, arcs and
    // lines.
    Canvas canvas(160, 100, 0x00F4F0E8);
    const HDC dc = canvas.dc();
    {
        const PenAndBrush tools(dc, 1, true, RGB(30, 30, 90), RGB(120, 170, 230));
        RoundRect(dc, 6, 6, 74, 44, 20, 20);
    }
    {
        const PenAndBrush tools(dc, 4, true, RGB(150, 40, 40), RGB(250, 210, 120));
        Ellipse(dc, 84, 6, 154, 44);
    }
    {
        const PenAndBrush tools(dc, 1, true, RGB(20, 90, 20), RGB(150, 220, 140));
        const POINT star[5] = {{40, 50}, {62, 94}, {6, 66}, {74, 66}, {18, 94}};
        Polygon(dc, star, 5);
    }
    {
        // No brush here, so the arcs and the polyline show the pen alone.
        const PenAndBrush tools(dc, 3, false, RGB(60, 60, 60));
        Arc(dc, 84, 52, 124, 92, 124, 72, 104, 52);  // upper right quarter
        Arc(dc, 88, 56, 120, 88, 88, 72, 104, 88);   // lower left quarter
        MoveToEx(dc, 130, 54, nullptr);
        LineTo(dc, 154, 94);
        LineTo(dc, 130, 94);
    }
    {
        const PenAndBrush tools(dc, 1, false, RGB(200, 0, 120));
        MoveToEx(dc, 84, 96, nullptr);
        // A single line drawn diagonally across the right half of the scene.
        LineTo(dc, 154, 50);
    }
    // The canvas is compared with the stored golden image named "shapes".
    EXPECT_GOLDEN("shapes", canvas);
}

}  // namespace
}  // namespace zx::gdi
