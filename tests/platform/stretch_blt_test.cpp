// StretchBlt: nearest sampling and mirroring, HALFTONE filtering per axis, the colour
// adjustment, one surface as source and destination, and what other formats write.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace zx::gdi {
namespace {

using test::Canvas;

std::vector<std::uint8_t> bytesOf(const Canvas& c) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < c.height(); ++y)
        out.insert(out.end(), c.row(y), c.row(y) + c.stride());
    return out;
}

// A grey pixel whose four bytes, alpha included, are all `v`.
std::uint32_t grey(int v) {
    return std::uint32_t(v) * 0x01010101u;
}

void setStretchMode(const Canvas& c, int mode) {
    ASSERT_NE(SetStretchBltMode(c.dc(), mode), 0);
}

void setAdjustment(const Canvas& c, int brightness, int tint, int colorfulness) {
    COLORADJUSTMENT ca;
    ca.caBrightness = std::int16_t(brightness);
    ca.caRedGreenTint = std::int16_t(tint);
    ca.caColorfulness = std::int16_t(colorfulness);
    ASSERT_TRUE(SetColorAdjustment(c.dc(), &ca));
}

// ---- nearest ----------------------------------------------------------------------------------

// Source pixels are the letters A-D; '.' is a destination pixel left as it was.
std::string nearestRow(int x, int w, int xs, int ws, int mode) {
    Canvas src(4, 1);
    for (int i = 0; i < 4; ++i)
        src.px(i, 0) = 0x80000000u | std::uint32_t('A' + i);
    Canvas dst(8, 1, '.');
    SetStretchBltMode(dst.dc(), mode);
    if (!StretchBlt(dst.dc(), x, 0, w, 1, src.dc(), xs, 0, ws, 1, SRCCOPY)) return "failed";
    std::string out;
    for (int i = 0; i < 8; ++i) {
        const std::uint32_t p = dst.px(i, 0);
        out += p == '.' ? '.' : (p >> 24) == 0x80 ? char(p & 0xFF) : '?';
    }
    return out;
}

TEST(StretchBlt, NearestRepeatsDropsAndMirrors) {
    struct Case {
        const char* what;
        int x, w, xs, ws;
        const char* expected;
    };
    const Case cases[] = {
        {"same size", 2, 4, 0, 4, "..ABCD.."},
        {"grow 4 to 8", 0, 8, 0, 4, "AABBCCDD"},
        {"shrink 4 to 2: centres 1 and 3", 0, 2, 0, 4, "BD......"},
        {"shrink 4 to 3", 0, 3, 0, 4, "ACD....."},
        {"negative width runs left from x", 3, -4, 0, 4, "DCBA...."},
        {"negative source width runs left", 0, 4, 3, -4, "DCBA...."},
        {"both negative do not mirror", 3, -4, 3, -4, "ABCD...."},
        {"mirrored grow", 0, 8, 3, -4, "DDCCBBAA"},
        {"source past the right edge", 0, 8, 2, 4, "CCDD...."},
        {"source past the left edge", 0, 4, -2, 4, "..AB...."},
        {"destination off the left edge", -2, 4, 0, 4, "CD......"},
        {"destination off the right edge", 6, 4, 0, 4, "......AB"},
    };
    for (const int mode : {COLORONCOLOR, BLACKONWHITE, WHITEONBLACK}) {
        for (const Case& c : cases)
            EXPECT_EQ(nearestRow(c.x, c.w, c.xs, c.ws, mode), c.expected)
                << c.what << ", mode " << mode;
    }
}

TEST(StretchBlt, NearestWorksOnBothAxes) {
    Canvas src(2, 2, 0, 32, true);
    const std::uint32_t a = 0xFF0000AA, b = 0xFF0000BB, c = 0xFF0000CC, d = 0xFF0000DD;
    src.px(0, 0) = a, src.px(1, 0) = b, src.px(0, 1) = c, src.px(1, 1) = d;
    Canvas dst(4, 4);
    setStretchMode(dst, COLORONCOLOR);
    // Twice the size, flipped upside down: the rows run up from y = 3.
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 3, 4, -4, src.dc(), 0, 0, 2, 2, SRCCOPY));
    const std::uint32_t expected[4][4] = {{c, c, d, d}, {c, c, d, d}, {a, a, b, b}, {a, a, b, b}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.px(x, y), expected[y][x]) << x << "," << y;
}

// ---- halftone ---------------------------------------------------------------------------------

TEST(StretchBlt, HalftoneAtEqualSizeIsAnExactCopy) {
    Canvas src(7, 5, 0, 32, true);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x)
            src.px(x, y) = 0x9E3779B9u * std::uint32_t(y * 7 + x + 1);
    Canvas dst(9, 6, 0x5A5A5A5A);
    setStretchMode(dst, HALFTONE);
    ASSERT_TRUE(StretchBlt(dst.dc(), 1, 1, 7, 5, src.dc(), 0, 0, 7, 5, SRCCOPY));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 9; ++x) {
            const bool inside = x >= 1 && x < 8 && y >= 1;
            EXPECT_EQ(dst.px(x, y), inside ? src.px(x - 1, y - 1) : 0x5A5A5A5Au) << x << "," << y;
        }
    }
    // Mirrored at equal size is still exact.
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 7, 5, src.dc(), 6, 0, -7, 5, SRCCOPY));
    for (int x = 0; x < 7; ++x)
        EXPECT_EQ(dst.px(x, 2), src.px(6 - x, 2));
}

// Greys along one axis, tried along x (one row) and along y (one column): both axes filter the
// same way. The source picture is wider than the rectangle read so that neighbours could bleed.
struct FilterCase {
    const char* what;
    std::vector<int> picture;
    int from, count;  // the source rectangle along the axis
    int size;         // destination extent (negative mirrors)
    std::vector<int> expected;
};

TEST(StretchBlt, HalftoneAveragesWhenShrinkingAndInterpolatesWhenGrowing) {
    const FilterCase cases[] = {
        {"4 -> 2 averages pairs; 227.5 rounds up", {0, 100, 200, 255}, 0, 4, 2, {50, 228}},
        {"3 -> 2 weighs the shared pixel by halves", {30, 60, 90}, 0, 3, 2, {40, 80}},
        {"5 -> 1 is the mean", {10, 20, 30, 40, 100}, 0, 5, 1, {40}},
        {"2 -> 4 between centres, clamped at the ends", {0, 200}, 0, 2, 4, {0, 50, 150, 200}},
        {"2 -> 3", {0, 200}, 0, 2, 3, {0, 100, 200}},
        {"neighbours outside the rectangle stay out",
         {255, 0, 200, 255},
         1,
         2,
         4,
         {0, 50, 150, 200}},
        {"mirrored shrink", {0, 100, 200, 255}, 0, 4, -2, {228, 50}},
    };
    for (const FilterCase& c : cases) {
        const int n = int(c.picture.size()), out = c.size < 0 ? -c.size : c.size;
        const int start = c.size < 0 ? out - 1 : 0;
        for (const bool vertical : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (vertical ? " (vertical)" : ""));
            Canvas src(vertical ? 1 : n, vertical ? n : 1);
            for (int i = 0; i < n; ++i)
                (vertical ? src.px(0, i) : src.px(i, 0)) = grey(c.picture[std::size_t(i)]);
            Canvas dst(vertical ? 1 : out, vertical ? out : 1, 0x12345678);
            setStretchMode(dst, HALFTONE);
            const bool ok = vertical ? StretchBlt(dst.dc(), 0, start, 1, c.size, src.dc(), 0,
                                                  c.from, 1, c.count, SRCCOPY)
                                     : StretchBlt(dst.dc(), start, 0, c.size, 1, src.dc(), c.from,
                                                  0, c.count, 1, SRCCOPY);
            ASSERT_TRUE(ok);
            for (int i = 0; i < out; ++i)
                EXPECT_EQ(vertical ? dst.px(0, i) : dst.px(i, 0), grey(c.expected[std::size_t(i)]))
                    << "pixel " << i;
        }
    }
}

TEST(StretchBlt, HalftoneDecidesEachAxisOnItsOwn) {
    // Shrunk across, copied down: the second row's values are not mixed into the first.
    Canvas src(4, 2);
    const int rows[2][4] = {{0, 100, 200, 255}, {10, 10, 90, 90}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            src.px(x, y) = grey(rows[y][x]);
    Canvas dst(2, 2);
    setStretchMode(dst, HALFTONE);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 2, 2, src.dc(), 0, 0, 4, 2, SRCCOPY));
    EXPECT_EQ(dst.px(0, 0), grey(50));
    EXPECT_EQ(dst.px(1, 0), grey(228));
    EXPECT_EQ(dst.px(0, 1), grey(10));
    EXPECT_EQ(dst.px(1, 1), grey(90));

    // Shrunk across, grown down: the row averages 50 | 227.5 and 10 | 90, then interpolated
    // at quarters between the two rows.
    Canvas tall(2, 4);
    setStretchMode(tall, HALFTONE);
    ASSERT_TRUE(StretchBlt(tall.dc(), 0, 0, 2, 4, src.dc(), 0, 0, 4, 2, SRCCOPY));
    const int columns[2][4] = {{50, 40, 20, 10}, {228, 193, 124, 90}};
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(tall.px(x, y), grey(columns[x][y])) << x << "," << y;

    // Both axes shrunk: a 2x2 block average with one rounding.
    Canvas one(1, 1);
    setStretchMode(one, HALFTONE);
    ASSERT_TRUE(StretchBlt(one.dc(), 0, 0, 1, 1, src.dc(), 2, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(one.px(0, 0), grey(159));  // (200 + 255 + 90 + 90) / 4 = 158.75
}

TEST(StretchBlt, HalftoneCountsSourceBeyondTheSurfaceAsItsEdge) {
    // One pixel averaging 2^25 source columns centred on column 2 of a four-pixel picture:
    // the 2^24 columns left of it count as the left edge, those from it on as the right.
    Canvas src(4, 1);
    src.px(0, 0) = src.px(1, 0) = grey(0);
    src.px(2, 0) = src.px(3, 0) = grey(200);
    Canvas dst(2, 1, 0x12345678);
    setStretchMode(dst, HALFTONE);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 2 - (1 << 24), 0, 1 << 25, 1, SRCCOPY));
    EXPECT_EQ(dst.px(0, 0), grey(100));
    EXPECT_EQ(dst.px(1, 0), 0x12345678u);
}

// ---- colour adjustment ------------------------------------------------------------------------

TEST(StretchBlt, ColorAdjustmentFormulas) {
    struct Case {
        int brightness, tint, colorfulness;
        COLORREF expected;  // from RGB(10, 100, 250), whose Y is 90
    };
    const Case cases[] = {
        {0, 0, 0, RGB(10, 100, 250)},       {100, 0, 0, RGB(138, 228, 255)},  // + 128, clamped
        {-50, 0, 0, RGB(0, 36, 186)},                                         // - 64 (63.75)
        {0, 100, 0, RGB(74, 36, 250)},       // towards red: red + 64, green - 64
        {0, -100, 0, RGB(0, 164, 250)},      // towards green
        {0, 0, 100, RGB(0, 110, 255)},       // twice as far from Y
        {0, 0, -50, RGB(50, 95, 170)},       // half as far
        {0, 0, -100, RGB(90, 90, 90)},       // grey
        {20, 10, -100, RGB(122, 110, 116)},  // grey, then + 26 (25.5), then tint 6 (6.375)
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "brightness " << c.brightness << ", tint " << c.tint
                                        << ", colorfulness " << c.colorfulness);
        Canvas src(3, 1, 0x7F0A64FA);  // alpha 127, R 10, G 100, B 250
        Canvas dst(3, 1);
        setStretchMode(dst, HALFTONE);
        setAdjustment(dst, c.brightness, c.tint, c.colorfulness);
        ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 3, 1, src.dc(), 0, 0, 3, 1, SRCCOPY));
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(dst.color(x, 0), c.expected);
            EXPECT_EQ(dst.px(x, 0) >> 24, 0x7Fu) << "alpha is not adjusted";
        }
    }
}

TEST(StretchBlt, ColorfulnessMinusHundredTurnsAPictureGrey) {
    struct Case {
        std::uint32_t pixel;
        int y;
    };
    // Y = (77 R + 150 G + 29 B + 128) >> 8.
    const Case cases[] = {{0xFFFF0000, 77},  {0x8000FF00, 149}, {0x000000FF, 29},
                          {0xFFFFFFFF, 255}, {0x40000000, 0},   {0xFF336699, 92}};
    Canvas pic(6, 3);
    for (int x = 0; x < 6; ++x)
        for (int y = 0; y < 3; ++y)
            pic.px(x, y) = cases[x].pixel;
    setStretchMode(pic, HALFTONE);
    setAdjustment(pic, 0, 0, -100);
    // The picture onto itself, as the program does to apply an adjustment in place.
    ASSERT_TRUE(StretchBlt(pic.dc(), 0, 0, 6, 3, pic.dc(), 0, 0, 6, 3, SRCCOPY));
    for (int x = 0; x < 6; ++x) {
        const std::uint32_t p = pic.px(x, 1);
        EXPECT_EQ(p & 0x00FFFFFF, grey(cases[x].y) & 0x00FFFFFF) << "pixel " << x;
        EXPECT_EQ(p >> 24, cases[x].pixel >> 24) << "pixel " << x;
    }
    // The adjustment stays on the DC and acts on the filtered paths too.
    Canvas colour(2, 1, 0x00FF0000);
    ASSERT_TRUE(StretchBlt(pic.dc(), 0, 0, 6, 3, colour.dc(), 0, 0, 2, 1, SRCCOPY));
    for (int x = 0; x < 6; ++x)
        EXPECT_EQ(pic.px(x, 2), 0x004D4D4Du) << "pixel " << x;
}

TEST(StretchBlt, OnlyHalftoneAppliesTheAdjustment) {
    Canvas src(2, 1, 0x00FF0000);
    Canvas dst(2, 1);
    setAdjustment(dst, 0, 0, -100);
    setStretchMode(dst, COLORONCOLOR);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 2, 1, src.dc(), 0, 0, 2, 1, SRCCOPY));
    EXPECT_EQ(dst.px(0, 0), 0x00FF0000u);
}

// ---- one surface, formats, failures ----------------------------------------------------------

TEST(StretchBlt, OneSurfaceReadsTheAreaAsItWasBefore) {
    struct Case {
        int mode;
        int x, w, xs, ws;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // 4 -> 2 onto its own second half: the second average must see 200 and 255.
        {HALFTONE, 2, 2, 0, 4, {0, 100, 50, 228, 9}},
        // 2 -> 4 onward: every repeat must come from the original first two pixels.
        {COLORONCOLOR, 1, 4, 0, 2, {0, 0, 0, 100, 100}},
        {HALFTONE, 1, 4, 0, 2, {0, 0, 25, 75, 100}},
        // Grown backwards out of the far end.
        {HALFTONE, 0, 4, 3, 2, {255, 194, 71, 9, 9}},
    };
    const int start[5] = {0, 100, 200, 255, 9};
    for (const Case& c : cases) {
        for (const bool vertical : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "mode " << c.mode << ", " << c.ws << " at " << c.xs << " -> " << c.w
                         << " at " << c.x << (vertical ? " (vertical)" : ""));
            Canvas pic(vertical ? 1 : 5, vertical ? 5 : 1);
            const auto at = [&](int i) -> std::uint32_t& {
                return vertical ? pic.px(0, i) : pic.px(i, 0);
            };
            for (int i = 0; i < 5; ++i)
                at(i) = grey(start[i]);
            setStretchMode(pic, c.mode);
            ASSERT_TRUE(
                vertical
                    ? StretchBlt(pic.dc(), 0, c.x, 1, c.w, pic.dc(), 0, c.xs, 1, c.ws, SRCCOPY)
                    : StretchBlt(pic.dc(), c.x, 0, c.w, 1, pic.dc(), c.xs, 0, c.ws, 1, SRCCOPY));
            for (int i = 0; i < 5; ++i)
                EXPECT_EQ(at(i), grey(c.expected[std::size_t(i)])) << "pixel " << i;
        }
    }
}

TEST(StretchBlt, SourcesWithoutAlphaWriteAlphaZero) {
    Canvas rgb(2, 2, 0x00C86432, 24, true);
    for (const int mode : {COLORONCOLOR, HALFTONE}) {
        Canvas dst(4, 4, 0xFFFFFFFF);
        setStretchMode(dst, mode);
        ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 2, 2, rgb.dc(), 0, 0, 2, 2, SRCCOPY));
        ASSERT_TRUE(StretchBlt(dst.dc(), 0, 2, 4, 2, rgb.dc(), 0, 0, 2, 2, SRCCOPY));
        EXPECT_EQ(dst.px(1, 1), 0x00C86432u) << "mode " << mode;
        EXPECT_EQ(dst.px(3, 3), 0x00C86432u) << "mode " << mode;
    }
    // And a 24-bit target takes the colour of a 32-bit source.
    Canvas argb(1, 1, 0x80102030);
    Canvas target(3, 1, 0, 24, true);
    setStretchMode(target, HALFTONE);
    ASSERT_TRUE(StretchBlt(target.dc(), 0, 0, 3, 1, argb.dc(), 0, 0, 1, 1, SRCCOPY));
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(target.color(x, 0), RGB(0x10, 0x20, 0x30));
}

TEST(StretchBlt, ClipsToTheClipRegion) {
    Canvas src(2, 2, 0xFF808080);
    Canvas dst(4, 4);
    auto clip = std::make_unique<detail::Region>();
    clip->rects = {RECT{0, 0, 4, 1}, RECT{3, 1, 4, 4}};
    const HRGN region = detail::add(std::move(clip));
    SelectClipRgn(dst.dc(), region);
    ASSERT_TRUE(DeleteObject(region));
    setStretchMode(dst, HALFTONE);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.px(x, y), (y == 0 || x == 3) ? 0xFF808080u : 0u) << x << "," << y;
}

TEST(StretchBlt, RefusesOtherOperationsAndEmptyRectangles) {
    Canvas src(2, 2, 0xFF808080);
    Canvas dst(4, 4, 0x01020304);
    const std::vector<std::uint8_t> before = bytesOf(dst);
    EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 2, SRCAND));
    EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, 0, 4, src.dc(), 0, 0, 2, 2, SRCCOPY));
    EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 0, 0, 2, 0, SRCCOPY));
    EXPECT_FALSE(StretchBlt(dst.dc(), 0, 0, 4, 4, 0, 0, 0, 2, 2, SRCCOPY));
    EXPECT_EQ(bytesOf(dst), before);
}

}  // namespace
}  // namespace zx::gdi
