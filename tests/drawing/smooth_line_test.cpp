// cSmoothLine: the numbers of its blends, the two forms agreeing, its array bound to a bitmap,
// and how it answers being used without one.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <ostream>
#include <random>
#include <string>

#include "common/canvas.h"
#include "common/golden.h"
#include "drawing/smooth_line.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/message_box.h"

namespace zx::drawing {
namespace {

using gdi::RGB;
using test::Canvas;

constexpr std::uint32_t kWhite = 0x00FFFFFF;
constexpr ColorValue kBlack = 0;

// The grey level of a pixel drawn in black on white (all three channels equal).
int grey(const Canvas& c, int x, int y) {
    const gdi::COLORREF color = c.color(x, y);
    EXPECT_EQ(gdi::GetRValue(color), gdi::GetGValue(color)) << x << "," << y;
    EXPECT_EQ(gdi::GetRValue(color), gdi::GetBValue(color)) << x << "," << y;
    return gdi::GetRValue(color);
}

// Draws with one of the two forms on a white canvas of the given size.
enum class Form { DC, Array };
void PrintTo(Form form, std::ostream* out) {
    *out << (form == Form::DC ? "on a DC" : "on an array");
}
using Figure = std::function<void(cSmoothLine&, gdi::HDC, Form)>;

void draw(Canvas& canvas, Form form, const Figure& figure) {
    cSmoothLine s;
    if (form == Form::Array) s.DIB(canvas.dc(), canvas.bitmap(), canvas.width(), canvas.height());
    figure(s, canvas.dc(), form);
    if (form == Form::Array) s.Array2Pic();
}

void line(cSmoothLine& s, gdi::HDC dc, Form form, int x1, int y1, int x2, int y2, ColorValue c) {
    if (form == Form::DC)
        s.LineGP(dc, std::int16_t(x1), std::int16_t(y1), std::int16_t(x2), std::int16_t(y2), c);
    else
        s.LineDIB(std::int16_t(x1), std::int16_t(y1), std::int16_t(x2), std::int16_t(y2), c);
}

class BothForms : public testing::TestWithParam<Form> {};

INSTANTIATE_TEST_SUITE_P(SmoothLine, BothForms, testing::Values(Form::DC, Form::Array),
                         [](const auto& info) {
                             return info.param == Form::DC ? std::string("OnADC")
                                                           : std::string("OnAnArray");
                         });

TEST_P(BothForms, AHorizontalLineHasSoftCapsAndEdges) {
    Canvas canvas(14, 9, kWhite);
    // The line of (0, 5)-(10, 5), moved one pixel right so its caps land on the canvas.
    draw(canvas, GetParam(),
         [](cSmoothLine& s, gdi::HDC dc, Form form) { line(s, dc, form, 1, 5, 11, 5, kBlack); });
    // Caps: intensity 0 above the start and below the end, which leaves the white exactly as
    // it was, and 127 beside both ends. Along the line: full colour, the row above at 128, the
    // row below at 127.
    EXPECT_EQ(grey(canvas, 0, 4), 255);
    EXPECT_EQ(grey(canvas, 0, 5), 127);
    EXPECT_EQ(grey(canvas, 12, 6), 255);
    EXPECT_EQ(grey(canvas, 12, 5), 127);
    EXPECT_EQ(grey(canvas, 0, 6), 255);
    EXPECT_EQ(grey(canvas, 12, 4), 255);
    for (int x = 1; x <= 11; ++x) {
        EXPECT_EQ(grey(canvas, x, 5), 0) << x;
        EXPECT_EQ(grey(canvas, x, 4), 126) << x;  // (128 * 0 + 127 * 255) / 256
        EXPECT_EQ(grey(canvas, x, 6), 127) << x;  // (127 * 0 + 128 * 255) / 256
    }
    EXPECT_EQ(grey(canvas, 13, 5), 255);
    for (int x = 0; x < 14; ++x)
        EXPECT_EQ(grey(canvas, x, 3), 255) << x;
}

TEST_P(BothForms, ADiagonalGoesRowByRowAndAPointDrawsNothing) {
    Canvas canvas(9, 9, kWhite);
    draw(canvas, GetParam(), [](cSmoothLine& s, gdi::HDC dc, Form form) {
        line(s, dc, form, 2, 2, 6, 6, kBlack);
        line(s, dc, form, 7, 1, 7, 1, kBlack);
    });
    // Row by row: the cap beside the start lies above it (x-major would put it to the left),
    // and the neighbours of each pixel are to its left and right.
    EXPECT_EQ(grey(canvas, 2, 1), 127);
    EXPECT_EQ(grey(canvas, 1, 2), 126);
    EXPECT_EQ(grey(canvas, 3, 2), 127);
    EXPECT_EQ(grey(canvas, 1, 1), 169) << "the corner cap at 85";
    for (int i = 2; i <= 6; ++i)
        EXPECT_EQ(grey(canvas, i, i), 0) << i;
    EXPECT_EQ(grey(canvas, 7, 1), 255);
    EXPECT_EQ(grey(canvas, 8, 1), 255);
}

TEST(SmoothLine, BothFormsDrawTheSameFiguresOnTheSurface) {
    const std::vector<std::pair<const char*, Figure>> figures = {
        {"steep line", [](cSmoothLine& s, gdi::HDC dc,
                          Form f) { line(s, dc, f, 20, 3, 13, 36, RGB(200, 40, 10)); }},
        {"shallow line", [](cSmoothLine& s, gdi::HDC dc,
                            Form f) { line(s, dc, f, 36, 30, 2, 21, RGB(10, 90, 200)); }},
        {"ellipse",
         [](cSmoothLine& s, gdi::HDC dc, Form f) {
             if (f == Form::DC)
                 s.CircleGP(dc, 20, 20, 15, 9, RGB(0, 128, 0));
             else
                 s.CircleDIB(20, 20, 15, 9, RGB(0, 128, 0));
         }},
    };
    for (const auto& [name, figure] : figures) {
        Canvas onDc(40, 40, kWhite), onArray(40, 40, kWhite);
        draw(onDc, Form::DC, figure);
        draw(onArray, Form::Array, figure);
        int differences = 0, inked = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                differences += onDc.color(x, y) != onArray.color(x, y);
                inked += onDc.color(x, y) != RGB(255, 255, 255);
            }
        EXPECT_EQ(differences, 0) << name;
        EXPECT_GT(inked, 20) << name;
    }
}

TEST(SmoothLine, ThicknessOnlyCoarsensTheAngularStep) {
    const auto circle = [](int thickness) {
        Canvas c(50, 50, kWhite);
        draw(c, Form::Array, [&](cSmoothLine& s, gdi::HDC, Form) {
            s.CircleDIB(25, 25, 20, 20, kBlack, thickness);
        });
        std::vector<gdi::COLORREF> pixels;
        for (int y = 0; y < 50; ++y)
            for (int x = 0; x < 50; ++x)
                pixels.push_back(c.color(x, y));
        return pixels;
    };
    const auto fine = circle(1), coarse = circle(2);
    EXPECT_NE(fine, coarse);
    EXPECT_EQ(circle(0), coarse);
    EXPECT_EQ(circle(9), coarse);
}

TEST(SmoothLine, AnEllipseWithoutRadiusStaysOnItsCentre) {
    Canvas canvas(9, 9, kWhite);
    draw(canvas, Form::Array,
         [](cSmoothLine& s, gdi::HDC, Form) { s.CircleDIB(4, 4, 0, 0, kBlack); });
    // Its samples all lie within a pixel of (3.5, 3.5): the 3 x 3 pixels from (3, 3).
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x) {
            const bool near = x >= 3 && x <= 5 && y >= 3 && y <= 5;
            EXPECT_TRUE(near || grey(canvas, x, y) == 255) << x << "," << y;
        }
    EXPECT_LT(grey(canvas, 4, 4), 64);
}

TEST(SmoothLine, ArcsRunClockwiseFromTheirZero) {
    // Which sides of a circle of radius 10 around (15, 15) an arc reaches.
    struct Sides {
        bool top, right, bottom, left;
        bool operator==(const Sides&) const = default;
    };
    const auto sides = [](Form form, float from, float to) {
        Canvas c(31, 31, kWhite);
        draw(c, form, [&](cSmoothLine& s, gdi::HDC dc, Form f) {
            if (f == Form::DC)
                s.ArcGP(dc, 15, 15, 10, 10, from, to, kBlack);
            else
                s.ArcDIB(15, 15, 10, 10, from, to, kBlack);
        });
        // Inked pixels near where each side of the circle crosses its axis.
        Sides found{};
        for (int y = 0; y < 31; ++y)
            for (int x = 0; x < 31; ++x) {
                if (c.color(x, y) == RGB(255, 255, 255)) continue;
                const bool midX = std::abs(x - 14.5) < 3, midY = std::abs(y - 14.5) < 3;
                found.top |= midX && y < 10;
                found.bottom |= midX && y > 20;
                found.left |= midY && x < 10;
                found.right |= midY && x > 20;
            }
        return found;
    };
    // On a DC 0 is the top; in the array 0 is the bottom; 90 is the right in both.
    EXPECT_EQ(sides(Form::DC, 0, 90), (Sides{true, true, false, false}));
    EXPECT_EQ(sides(Form::Array, 0, 90), (Sides{false, true, true, false}));
    EXPECT_EQ(sides(Form::Array, 180, 270), (Sides{true, false, false, true}));
    // A stop before the start goes on past 360: 270 to 450.
    EXPECT_EQ(sides(Form::Array, 270, 90), (Sides{false, true, true, true}));
}

TEST(SmoothLine, TheArrayCopiesOnlyWhatItSharesWithTheBitmap) {
    // The rounded rectangle binds an array ten pixels larger than the picture each way.
    Canvas canvas(6, 4, 0x80204060);
    canvas.px(5, 3) = 0x80A0B0C0;
    cSmoothLine s;
    s.DIB(canvas.dc(), canvas.bitmap(), 16, 14);
    ASSERT_TRUE(s.loaded());
    ASSERT_EQ(s.pixels().size(), 16u * 14u);
    EXPECT_EQ(s.pixels()[0], 0x80204060u);
    EXPECT_EQ(s.pixels()[3 * 16 + 5], 0x80A0B0C0u);
    EXPECT_EQ(s.pixels()[3 * 16 + 6], 0u) << "right of the bitmap";
    EXPECT_EQ(s.pixels()[4 * 16 + 0], 0u) << "below the bitmap";

    // A line across all of it: drawn in the array everywhere, written back only where the
    // bitmap is; the alpha byte is never drawn.
    s.LineDIB(0, 2, 15, 2, RGB(255, 0, 0));
    EXPECT_EQ(s.pixels()[2 * 16 + 12] & 0xFFFFFF, 0xFF0000u);
    s.Array2Pic();
    EXPECT_FALSE(s.loaded());
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(canvas.px(x, 2), 0x80FF0000u) << x;
    EXPECT_EQ(canvas.px(5, 3) >> 24, 0x80u);
}

TEST(SmoothLine, ArrayFormsWithoutAnArraySayWhyAndDrawNothing) {
    const kernel::ScriptedMessageBoxes boxes;
    Canvas canvas(8, 8, kWhite);
    cSmoothLine s;
    s.LineDIB(1, 1, 6, 6, kBlack);
    s.CircleDIB(4, 4, 2, 2, kBlack);
    s.ArcDIB(4, 4, 2, 2, 0, 90, kBlack);  // silently
    // Bound and written back: unbound again.
    s.DIB(canvas.dc(), canvas.bitmap(), 8, 8);
    s.Array2Pic();
    s.LineDIB(1, 1, 6, 6, kBlack);

    const auto requests = boxes.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].text, "You must create a DIB array\r\nbefore calling LineDIB.");
    EXPECT_EQ(requests[1].text, "You must create a DIB array\r\nbefore calling CircleDIB.");
    EXPECT_EQ(requests[0].caption, "Zentrix");
    EXPECT_EQ(requests[0].type, kernel::MB_OK);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(canvas.px(x, y), kWhite);
}

TEST(SmoothLine, FiguresAcrossTheEdgeKeepOnlyWhatIsInside) {
    for (const Form form : {Form::DC, Form::Array}) {
        Canvas canvas(10, 10, kWhite);
        draw(canvas, form, [](cSmoothLine& s, gdi::HDC dc, Form f) {
            line(s, dc, f, -5, 9, 14, 9, kBlack);  // its lower edge and caps lie below
            if (f == Form::DC)
                s.CircleGP(dc, 0, 0, 4, 4, kBlack);
            else
                s.CircleDIB(0, 0, 4, 4, kBlack);
        });
        EXPECT_EQ(grey(canvas, 0, 9), 0);
        EXPECT_EQ(grey(canvas, 9, 9), 0);
        EXPECT_LT(grey(canvas, 4, 0), 255);
    }
}

TEST(SmoothLine, AnArcOnASmallArrayIsWhatALargeArrayHoldsThere) {
    // Arcs whose ellipses lie mostly off a 24 x 16 array, some far outside it (the corners a
    // rounded rectangle bends outwards): the array must hold exactly what the same arc leaves
    // in the same place of an array large enough to take all of it.
    constexpr int kW = 24, kH = 16, kAt = 420;  // the farthest sample lies 416 off
    constexpr std::uint32_t kGrey = 0x00808080;
    Canvas small(kW, kH, kGrey), large(kW + 2 * kAt, kH + 2 * kAt, kGrey);
    std::mt19937 random(5);
    const int radii[] = {-200, -120, -17, -1, 0, 3, 40, 200};
    std::uniform_int_distribution<int> pick(0, 7), angle(0, 359), quarter(0, 3), thick(0, 1);
    for (int i = 0; i < 150; ++i) {
        const int rx = radii[pick(random)], ry = radii[pick(random)];
        const int reachX = std::abs(rx) + 8, reachY = std::abs(ry) + 8;
        const int x = std::uniform_int_distribution<int>(-reachX, kW + reachX)(random);
        const int y = std::uniform_int_distribution<int>(-reachY, kH + reachY)(random);
        // The rounded rectangle's quarters, and other sweeps.
        float from = float(90 * quarter(random)), to = from + 90;
        if (i % 3 == 0) from = float(angle(random)), to = float(angle(random));
        const int thickness = thick(random);
        SCOPED_TRACE(testing::Message() << "arc at " << x << "," << y << ", radii " << rx << " x "
                                        << ry << ", " << from << " to " << to);
        cSmoothLine onSmall, onLarge;
        onSmall.DIB(small.dc(), small.bitmap(), kW, kH);
        onSmall.ArcDIB(x, y, rx, ry, from, to, RGB(10, 200, 30), thickness);
        onLarge.DIB(large.dc(), large.bitmap(), large.width(), large.height());
        onLarge.ArcDIB(x + kAt, y + kAt, rx, ry, from, to, RGB(10, 200, 30), thickness);
        int differ = 0;
        for (int py = 0; py < kH; ++py)
            for (int px = 0; px < kW; ++px)
                differ += onSmall.pixels()[std::size_t(py * kW + px)] !=
                          onLarge.pixels()[std::size_t((py + kAt) * large.width() + px + kAt)];
        ASSERT_EQ(differ, 0);
    }
}

TEST(SmoothLine, SystemColoursAreTranslatedAndUnknownOnesAreBlack) {
    cSmoothLine s;
    Canvas canvas(6, 3, kWhite);
    s.LineGP(canvas.dc(), 1, 1, 4, 1, ColorValue(0x80000000 | gdi::COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.color(2, 1), gdi::GetSysColor(gdi::COLOR_HIGHLIGHT));
    s.LineGP(canvas.dc(), 1, 1, 4, 1, ColorValue(0x800000FF));
    EXPECT_EQ(canvas.color(2, 1), RGB(0, 0, 0));
}

TEST(SmoothLine, Golden) {
    Canvas canvas(160, 100, kWhite);
    draw(canvas, Form::Array, [](cSmoothLine& s, gdi::HDC, Form) {
        // A fan of lines in every octant.
        for (int i = 0; i < 16; ++i) {
            const double a = i * 3.14159265 / 8;
            s.LineDIB(40, 50, std::int16_t(40 + 35 * std::cos(a)),
                      std::int16_t(50 + 35 * std::sin(a)), RGB(20 + 14 * i, 40, 200 - 10 * i));
        }
        s.CircleDIB(110, 30, 20, 20, RGB(200, 0, 0));
        s.CircleDIB(110, 30, 12, 6, RGB(0, 120, 0), 2);
        // The four corner arcs of a rounded box, as the rounded rectangle draws them.
        s.ArcDIB(95, 65, 8, 8, 180, 270, RGB(0, 0, 160), 0);
        s.ArcDIB(140, 65, 8, 8, 90, 180, RGB(0, 0, 160), 0);
        s.ArcDIB(140, 85, 8, 8, 0, 90, RGB(0, 0, 160), 0);
        s.ArcDIB(95, 85, 8, 8, 270, 360, RGB(0, 0, 160), 0);
    });
    cSmoothLine direct;
    direct.ArcGP(canvas.dc(), 118, 75, 30, 18, 300, 60, RGB(160, 0, 160));
    EXPECT_GOLDEN("smooth_line", canvas);
}

}  // namespace
}  // namespace zx::drawing
