// LineTo and Arc: which pixels a pen sets, and where the current point goes; wide pens cut by the
// surface.
#include <gtest/gtest.h>

#include <climits>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "common/canvas.h"
#include "draw_helpers.h"
#include "platform/gdi/gdi.h"

namespace zx::gdi {
namespace {

using test::Canvas;
using test::kInk;
using test::kPaper;
using test::PenAndBrush;
using test::picture;
using test::pixelArt;

constexpr std::uint32_t kPaperArgb = 0x00FFFFFF;
using Pixels = std::set<std::pair<int, int>>;

Pixels inked(const Canvas& canvas) {
    Pixels out;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x)
            if (canvas.color(x, y) != kPaper) out.insert({x, y});
    return out;
}

// The pixels of one line on a 16 x 16 canvas.
Pixels line(POINT from, POINT to, int penWidth = 1) {
    Canvas canvas(16, 16, kPaperArgb);
    const PenAndBrush tools(canvas.dc(), penWidth, false);
    MoveToEx(canvas.dc(), from.x, from.y, nullptr);
    EXPECT_TRUE(LineTo(canvas.dc(), to.x, to.y));
    return inked(canvas);
}

TEST(LineTo, OneWideLinesLeaveOutTheirLastPixel) {
    struct Case {
        const char* name;
        POINT from, to;
        Pixels expected;
    };
    const std::vector<Case> cases = {
        {"right", {2, 3}, {6, 3}, {{2, 3}, {3, 3}, {4, 3}, {5, 3}}},
        {"left", {6, 3}, {2, 3}, {{6, 3}, {5, 3}, {4, 3}, {3, 3}}},
        {"down", {4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
        {"up", {4, 4}, {4, 1}, {{4, 4}, {4, 3}, {4, 2}}},
        {"diagonal", {1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        {"anti-diagonal", {5, 1}, {1, 5}, {{5, 1}, {4, 2}, {3, 3}, {2, 4}}},
        // Shallow: one pixel per column, rows rounded to nearest.
        {"shallow", {0, 0}, {6, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}}},
        // Steep: one pixel per row; x = 0.5 at row 2 is a tie, which goes left.
        {"steep", {0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
        {"steep reversed", {1, 4}, {0, 0}, {{1, 4}, {1, 3}, {0, 2}, {0, 1}}},
        {"one pixel long", {7, 7}, {8, 7}, {{7, 7}}},
        {"no length", {7, 7}, {7, 7}, {}},
        // Only the visible part of a line that starts and ends far off the canvas.
        {"far off",
         {-100000, 5},
         {100000, 5},
         [] {
             Pixels p;
             for (int x = 0; x < 16; ++x)
                 p.insert({x, 5});
             return p;
         }()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(line(c.from, c.to), c.expected) << c.name;
}

TEST(LineTo, CoversTheSamePixelsWhicheverWayItIsDrawn) {
    // Forward plus its end point equals backward plus its start point: ties round the same way
    // in both directions.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> coordinate(0, 15);
    for (int i = 0; i < 300; ++i) {
        const POINT a{coordinate(random), coordinate(random)};
        const POINT b{coordinate(random), coordinate(random)};
        if (a.x == b.x && a.y == b.y) continue;
        Pixels forward = line(a, b), backward = line(b, a);
        forward.insert({b.x, b.y});
        backward.insert({a.x, a.y});
        ASSERT_EQ(forward, backward) << a.x << "," << a.y << " - " << b.x << "," << b.y;
        // One pixel per step along the longer axis.
        ASSERT_EQ(int(forward.size()), std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)) + 1);
    }
}

TEST(LineTo, MovesTheCurrentPointAndJoinsConsecutiveLines) {
    Canvas canvas(8, 8, kPaperArgb);
    {
        const PenAndBrush tools(canvas.dc(), 1, false);
        MoveToEx(canvas.dc(), 1, 1, nullptr);
        ASSERT_TRUE(LineTo(canvas.dc(), 5, 1));
        ASSERT_TRUE(LineTo(canvas.dc(), 5, 5));
        ASSERT_TRUE(LineTo(canvas.dc(), 1, 5));
    }
    POINT at;
    ASSERT_TRUE(GetCurrentPositionEx(canvas.dc(), &at));
    EXPECT_EQ(at.x, 1);
    EXPECT_EQ(at.y, 5);
    // The corners are drawn once by the line that starts there; the last end stays empty.
    EXPECT_EQ(pixelArt(canvas), picture(R"(
        ........
        .PPPPP..
        .....P..
        .....P..
        .....P..
        ..PPPP..
        ........
        ........
        )"));

    // A null pen draws nothing but still moves the current point; a bad DC fails.
    {
        const PenAndBrush tools(canvas.dc(), 0, false);
        ASSERT_TRUE(LineTo(canvas.dc(), 7, 7));
    }
    ASSERT_TRUE(GetCurrentPositionEx(canvas.dc(), &at));
    EXPECT_EQ(at.x, 7);
    EXPECT_EQ(canvas.color(6, 6), kPaper);
    EXPECT_FALSE(LineTo(0, 1, 1));
}

TEST(LineTo, WidePensStampADiscOnEveryPixelButTheLast) {
    Canvas canvas(14, 9, kPaperArgb);
    {
        const PenAndBrush tools(canvas.dc(), 3, false);
        MoveToEx(canvas.dc(), 2, 2, nullptr);
        LineTo(canvas.dc(), 8, 2);  // a 3 x 3 square on x = 2..7
    }
    {
        const PenAndBrush tools(canvas.dc(), 4, false);
        MoveToEx(canvas.dc(), 3, 6, nullptr);
        LineTo(canvas.dc(), 9, 6);  // 4 wide: the disc's corners are cut; its middle is 3,6
    }
    EXPECT_EQ(pixelArt(canvas), picture(R"(
        ..............
        .PPPPPPPP.....
        .PPPPPPPP.....
        .PPPPPPPP.....
        ..PPPPPPP.....
        .PPPPPPPPP....
        .PPPPPPPPP....
        ..PPPPPPP.....
        ..............
        )"));
}

TEST(WidePens, DrawOnASurfaceWhatALargerSurfaceShowsThere) {
    // Lines and rounded outlines with pens up to 40 wide on a 16 x 12 canvas, mostly off it:
    // the canvas holds exactly its window onto the same drawing on a canvas large enough for all
    // of it, and a line what the pen's disc on each of its pixels covers.
    constexpr int kW = 16, kH = 12, kOff = 90;
    std::mt19937 random(11);
    std::uniform_int_distribution<int> coordinate(-60, 75), width(2, 40);
    for (int i = 0; i < 80; ++i) {
        const int pen = width(random);
        const POINT a{coordinate(random), coordinate(random)};
        POINT b{coordinate(random), coordinate(random)};
        const bool outline = i % 2 != 0;
        if (i % 4 == 0) b.x = a.x;  // straight down or up: one run of pixels
        const auto draw = [&](Canvas& canvas, int at) {
            const PenAndBrush tools(canvas.dc(), pen, false);
            if (outline) {
                RoundRect(canvas.dc(), a.x + at, a.y + at, b.x + at, b.y + at, 30, 20);
            } else {
                MoveToEx(canvas.dc(), a.x + at, a.y + at, nullptr);
                LineTo(canvas.dc(), b.x + at, b.y + at);
            }
        };
        Canvas small(kW, kH, kPaperArgb), large(kW + 2 * kOff, kH + 2 * kOff, kPaperArgb);
        draw(small, 0);
        draw(large, kOff);
        Pixels window;
        for (const auto& [x, y] : inked(large))
            if (x >= kOff && x < kOff + kW && y >= kOff && y < kOff + kH)
                window.insert({x - kOff, y - kOff});
        ASSERT_EQ(inked(small), window) << (outline ? "outline " : "line ") << a.x << "," << a.y
                                        << " - " << b.x << "," << b.y << ", pen " << pen;
        if (outline) continue;
        // And a wide line is the pen's disc stamped on each pixel of the thin one: each stamped
        // alone, by a line one pixel long.
        Canvas thin(kW + 2 * kOff, kH + 2 * kOff, kPaperArgb), stamped(kW, kH, kPaperArgb);
        {
            const PenAndBrush tools(thin.dc(), 1, false);
            MoveToEx(thin.dc(), a.x + kOff, a.y + kOff, nullptr);
            LineTo(thin.dc(), b.x + kOff, b.y + kOff);
        }
        {
            const PenAndBrush tools(stamped.dc(), pen, false);
            for (const auto& [x, y] : inked(thin)) {
                MoveToEx(stamped.dc(), x - kOff, y - kOff, nullptr);
                LineTo(stamped.dc(), x - kOff + 1, y - kOff);
            }
        }
        ASSERT_EQ(inked(small), inked(stamped))
            << "line " << a.x << "," << a.y << " - " << b.x << "," << b.y << ", pen " << pen;
    }
}

// ---- Arc ---------------------------------------------------------------------------------------

// The outline of a 21 x 21 circle at (1, 1), middle at (11, 11), drawn by Ellipse.
Pixels circleOutline(int penWidth) {
    Canvas canvas(23, 23, kPaperArgb);
    const PenAndBrush tools(canvas.dc(), penWidth, false);
    Ellipse(canvas.dc(), 1, 1, 22, 22);
    return inked(canvas);
}

TEST(Arc, DrawsTheOutlineCounterClockwiseBetweenTheRadials) {
    struct Case {
        const char* name;
        POINT start, end;
        bool (*keep)(int dx, int dy);  // offsets from the middle, y down
    };
    const std::vector<Case> cases = {
        {"right to top", {30, 11}, {11, -5}, [](int dx, int dy) { return dx >= 0 && dy <= 0; }},
        {"top to left", {11, 0}, {0, 11}, [](int dx, int dy) { return dx <= 0 && dy <= 0; }},
        {"left to bottom", {0, 11}, {11, 22}, [](int dx, int dy) { return dx <= 0 && dy >= 0; }},
        {"bottom to right", {11, 22}, {22, 11}, [](int dx, int dy) { return dx >= 0 && dy >= 0; }},
        {"top to right: three quarters",
         {11, 0},
         {22, 11},
         [](int dx, int dy) { return !(dx > 0 && dy < 0); }},
        {"right to upper left diagonal",
         {22, 11},
         {0, 0},
         [](int dx, int dy) { return dy < 0 ? dx >= dy : dy == 0 && dx > 0; }},
        {"equal radials: all of it", {15, 11}, {40, 11}, [](int, int) { return true; }},
    };
    for (const int pen : {1, 3}) {
        const Pixels outline = circleOutline(pen);
        for (const Case& c : cases) {
            Canvas canvas(23, 23, kPaperArgb);
            {
                const PenAndBrush tools(canvas.dc(), pen, false);
                ASSERT_TRUE(Arc(canvas.dc(), 1, 1, 22, 22, c.start.x, c.start.y, c.end.x, c.end.y));
            }
            Pixels expected;
            for (const auto& [x, y] : outline)
                if (c.keep(x - 11, y - 11)) expected.insert({x, y});
            EXPECT_EQ(inked(canvas), expected) << c.name << ", pen " << pen;
        }
    }
}

TEST(Arc, NullPenAndBadCalls) {
    Canvas canvas(12, 12, kPaperArgb);
    {
        const PenAndBrush tools(canvas.dc(), 0, true);
        EXPECT_TRUE(Arc(canvas.dc(), 1, 1, 11, 11, 11, 5, 5, 1));
    }
    EXPECT_TRUE(inked(canvas).empty());
    EXPECT_FALSE(Arc(0, 1, 1, 11, 11, 11, 5, 5, 1));
    // An ellipse too large to compute is refused, not drawn wrong.
    EXPECT_FALSE(Arc(canvas.dc(), INT_MIN, 0, INT_MAX, 10, 0, 0, 0, 0));
}

}  // namespace
}  // namespace zx::gdi
