// Drawing through a DC's clip region and past the edges of its surface.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "common/canvas.h"
#include "draw_helpers.h"
#include "platform/gdi/gdi.h"

namespace zx::gdi {
namespace {

using test::Canvas;
using test::kFill;
using test::kInk;
using test::kPaper;
using test::PenAndBrush;
using test::picture;
using test::pixelArt;

// Background ARGB value; the checks read untouched pixels back through color() as kPaper.
constexpr std::uint32_t kPaperArgb = 0x00FFFFFF;

// A named drawing call made on a DC that already holds the case's pen and brush.
struct DrawCase {
    const char* name;
    std::function<void(HDC)> draw;
};

// Every drawing call, each covering most of a 40 x 30 canvas.
std::vector<DrawCase> drawingCalls() {
    // FillRect's rectangle reaches 5 pixels past the 40 x 30 surface on every side.
    return {
        {"FillRect",
         [](HDC dc) {
             const HBRUSH b = CreateSolidBrush(kFill);
             const RECT r{-5, -5, 45, 35};
             FillRect(dc, &r, b);
             DeleteObject(b);
         }},
        {"FillRgn",
         [](HDC dc) {
             const HBRUSH b = CreateSolidBrush(kFill);
             const HRGN r = CreateEllipticRgn(0, 0, 40, 30);
             FillRgn(dc, r, b);
             DeleteObject(r);
             DeleteObject(b);
         }},
        {"FrameRgn",
         [](HDC dc) {
             const HBRUSH b = CreateSolidBrush(kFill);
             const HRGN r = CreateRoundRectRgn(1, 1, 39, 29, 12, 12);
             // A frame 3 pixels wide and 2 high around a round-rectangle region.
             FrameRgn(dc, r, b, 3, 2);
             DeleteObject(r);
             DeleteObject(b);
         }},
        {"Rectangle", [](HDC dc) { Rectangle(dc, 2, 2, 38, 28); }},
        {"RoundRect", [](HDC dc) { RoundRect(dc, 1, 1, 39, 29, 16, 12); }},
        {"Ellipse", [](HDC dc) { Ellipse(dc, 0, 0, 40, 30); }},
        {"Polygon",
         [](HDC dc) {
             const POINT p[4] = {{20, 0}, {39, 15}, {20, 29}, {0, 15}};
             Polygon(dc, p, 4);
         }},
        {"LineTo",
         [](HDC dc) {
             MoveToEx(dc, 0, 0, nullptr);
             LineTo(dc, 39, 29);
             LineTo(dc, 0, 29);
             LineTo(dc, 39, 3);
         }},
        {"Arc", [](HDC dc) { Arc(dc, 1, 1, 39, 29, 39, 15, 1, 15); }},
    };
}

// A clip with a hole and a separate piece: a round rectangle minus a rectangle, plus a strip.
HRGN makeClip() {
    // Subtracting the hole and adding the separate strip leaves a region of several rectangles,
    // which SelectClipRgn reports as COMPLEXREGION below.
    const HRGN clip = CreateRoundRectRgn(4, 3, 30, 26, 14, 10);
    const HRGN hole = CreateRectRgn(12, 9, 20, 18);
    const HRGN strip = CreateRectRgn(33, 0, 36, 30);
    CombineRgn(clip, clip, hole, RGN_DIFF);
    CombineRgn(clip, clip, strip, RGN_OR);
    DeleteObject(hole);
    DeleteObject(strip);
    return clip;
}

// Drawn through the clip, a call changes exactly the pixels it changes without one that lie in
// the clip region.
TEST(Clip, DrawingChangesOnlyPixelsInsideTheClipRegion) {
    const HRGN clip = makeClip();
    for (const DrawCase& c : drawingCalls()) {
        // A 5-pixel pen spreads outlines across clip edges that a 1-pixel pen may not reach.
        for (const int pen : {1, 5}) {
            // free is drawn without a clip and serves as the reference for what clipped must hold
            // inside the clip.
            Canvas free(40, 30, kPaperArgb), clipped(40, 30, kPaperArgb);
            {
                const PenAndBrush a(free.dc(), pen, true, kInk, RGB(0, 0, 255));
                c.draw(free.dc());
            }
            // The clip is selected before the tools. Selecting copies the region, so the same HRGN
            // serves every case and is deleted once at the end.
            ASSERT_EQ(SelectClipRgn(clipped.dc(), clip), COMPLEXREGION);
            {
                const PenAndBrush b(clipped.dc(), pen, true, kInk, RGB(0, 0, 255));
                c.draw(clipped.dc());
            }
            // wrong counts mismatches both inside and outside the clip. inside counts pixels the
            // call changed within the clip, so a call that drew nothing there cannot pass.
            int wrong = 0, inside = 0;
            for (int y = 0; y < 30; ++y)
                for (int x = 0; x < 40; ++x) {
                    const bool in = PtInRegion(clip, x, y);
                    const COLORREF expected = in ? free.color(x, y) : kPaper;
                    if (clipped.color(x, y) != expected) ++wrong;
                    if (in && free.color(x, y) != kPaper) ++inside;
                }
            EXPECT_EQ(wrong, 0) << c.name << ", pen " << pen;
            EXPECT_GT(inside, 0) << c.name << " drew nothing inside the clip";
        }
    }
    DeleteObject(clip);
}

TEST(Clip, IsACopyAndCanBeRemoved) {
    Canvas canvas(6, 4, kPaperArgb);
    const HRGN region = CreateRectRgn(1, 1, 3, 3);
    ASSERT_EQ(SelectClipRgn(canvas.dc(), region), SIMPLEREGION);
    SetRectRgn(region, 0, 0, 6, 4);  // changing the region afterwards does not move the clip
    DeleteObject(region);
    const HBRUSH brush = CreateSolidBrush(kFill);
    const RECT all{0, 0, 6, 4};
    FillRect(canvas.dc(), &all, brush);
    EXPECT_EQ(pixelArt(canvas), picture(R"(
        ......
        .BB...
        .BB...
        ......
        )"));
    // Selecting a null region removes the clip, so the corner outside the old clip now fills.
    ASSERT_NE(SelectClipRgn(canvas.dc(), 0), ERROR);
    const RECT corner{4, 2, 6, 4};
    FillRect(canvas.dc(), &corner, brush);
    EXPECT_EQ(pixelArt(canvas), picture(R"(
        ......
        .BB...
        .BB.BB
        ....BB
        )"));
    // An empty clip lets nothing through.
    const HRGN empty = CreateRectRgn(0, 0, 0, 0);
    // An empty rectangle gives an empty region, reported as NULLREGION.
    ASSERT_EQ(SelectClipRgn(canvas.dc(), empty), NULLREGION);
    canvas.fill(kPaperArgb);
    FillRect(canvas.dc(), &all, brush);
    EXPECT_EQ(pixelArt(canvas).find('B'), std::string::npos);
    SelectClipRgn(canvas.dc(), 0);
    DeleteObject(empty);
    DeleteObject(brush);
}

TEST(Clip, ShapesReachingFarPastTheSurfaceDrawTheirVisiblePart) {
    Canvas canvas(6, 5, kPaperArgb);
    // A 1-pixel pen and a brush, held for the whole test.
    const PenAndBrush tools(canvas.dc(), 1, true);
    // The outline lies off the surface: only the brush shows.
    EXPECT_TRUE(Rectangle(canvas.dc(), -1, -1, 7, 6));
    EXPECT_EQ(pixelArt(canvas), picture(R"(
        BBBBBB
        BBBBBB
        BBBBBB
        BBBBBB
        BBBBBB
        )"));
    // The whole coordinate range costs no more than the surface.
    canvas.fill(kPaperArgb);
    // The rounded corners lie far beyond the surface, so every pixel on it is interior and
    // brush-filled.
    EXPECT_TRUE(RoundRect(canvas.dc(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, 20, 20));
    EXPECT_EQ(pixelArt(canvas), picture(R"(
        BBBBBB
        BBBBBB
        BBBBBB
        BBBBBB
        BBBBBB
        )"));
    canvas.fill(kPaperArgb);
    MoveToEx(canvas.dc(), INT_MIN, INT_MIN, nullptr);
    // A line from INT_MIN to INT_MAX on both axes keeps slope 1, so on the surface it covers
    // exactly (0, 0) to (4, 4).
    EXPECT_TRUE(LineTo(canvas.dc(), INT_MAX, INT_MAX));
    EXPECT_EQ(pixelArt(canvas), picture(R"(
        P.....
        .P....
        ..P...
        ...P..
        ....P.
        )"));
    const POINT far[3] = {{INT_MIN, INT_MIN}, {INT_MAX, 0}, {0, INT_MAX}};
    // A triangle with vertices at the far ends of the range must still fill (3, 3), which lies
    // inside it.
    EXPECT_TRUE(Polygon(canvas.dc(), far, 3));
    EXPECT_EQ(canvas.color(3, 3), kFill);
    // Nothing at all on the surface.
    canvas.fill(kPaperArgb);
    // Shapes wholly off the surface succeed and leave every pixel as background.
    EXPECT_TRUE(Ellipse(canvas.dc(), 100, 100, 200, 200));
    EXPECT_TRUE(Rectangle(canvas.dc(), -50, 2, -10, 4));
    EXPECT_EQ(pixelArt(canvas).find_first_not_of(".\n"), std::string::npos);
}

}  // namespace
}  // namespace zx::gdi
