// TransparentBlt: key pixels of the source are left out, compared before stretching; what is
// written carries alpha 0.
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"

namespace zx::gdi {
namespace {

using test::Canvas;

constexpr COLORREF kKey = RGB(0x2D, 0x4E, 0xBD);
// COLORREF holds 0x00BBGGRR while pixels read as 0xAARRGGBB, so the key is spelled out in pixel
// byte order.
constexpr std::uint32_t kKeyPixel = 0x002D4EBD;  // the key as a pixel, alpha 0
// Alpha 0x80 sets pixels that were left alone apart from written ones, which always carry alpha 0.
constexpr std::uint32_t kUnder = 0x80112233;     // what the destination held
// A and B have different alphas; both must come out with alpha 0, so the source alpha is never
// copied.
constexpr std::uint32_t A = 0xFFA0A0A0, B = 0x7FB0B0B0;

TEST(TransparentBlt, SkipsKeyPixelsAndWritesTheRestWithAlphaZero) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> source;  // one row
        int width;                          // destination width
        std::vector<std::uint32_t> expected;
    };
    // The expected written values are A and B with their alpha cleared.
    const std::uint32_t a0 = A & 0x00FFFFFF, b0 = B & 0x00FFFFFF;
    const Case cases[] = {
        {"same size", {kKeyPixel, A, kKeyPixel | 0xFF000000, B}, 4, {kUnder, a0, kUnder, b0}},
        {"the key ignores the source's alpha", {kKeyPixel | 0x80000000, A}, 2, {kUnder, a0}},
        {"a near miss is copied", {kKeyPixel + 1, A}, 2, {kKeyPixel + 1, a0}},
        {"grown, keyed pixels stay whole", {kKeyPixel, A}, 4, {kUnder, kUnder, a0, a0}},
        // 4 -> 2 samples pixels 1 and 3: the keyed pixel 1 wins over its copied neighbour.
        {"shrunk, compared before sampling", {A, kKeyPixel, B, B}, 2, {kUnder, b0}},
    };
    for (const Case& c : cases) {
        const int n = int(c.source.size());
        Canvas src(n, 1);
        for (int x = 0; x < n; ++x)
            src.px(x, 0) = c.source[std::size_t(x)];
        Canvas dst(c.width, 1, kUnder);
        SetStretchBltMode(dst.dc(), HALFTONE);  // sampling stays nearest
        ASSERT_TRUE(TransparentBlt(dst.dc(), 0, 0, c.width, 1, src.dc(), 0, 0, n, 1, kKey))
            << c.what;
        for (int x = 0; x < c.width; ++x)
            EXPECT_EQ(dst.px(x, 0), c.expected[std::size_t(x)]) << c.what << ", pixel " << x;
    }
}

TEST(TransparentBlt, StretchesBothAxesFromPartOfTheSource) {
    // A 3x2 picture of which the right 2x2 is drawn at twice its size, at (1, 1).
    Canvas src(3, 2, 0, 24, true);
    const COLORREF colours[2][3] = {{RGB(9, 9, 9), kKey, RGB(1, 2, 3)},
                                    {RGB(9, 9, 9), RGB(4, 5, 6), kKey}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            std::uint8_t* p = src.row(y) + x * 3;
            p[0] = GetBValue(colours[y][x]), p[1] = GetGValue(colours[y][x]);
            p[2] = GetRValue(colours[y][x]);
        }
    Canvas dst(6, 6, kUnder);
    // The right 2x2 of the source, at (1, 0), is stretched onto 4x4 at (1, 1), so each source
    // pixel becomes a 2x2 block. Source (2, 0) lands at x 3 to 4 and y 1 to 2, and source (1, 1)
    // at x 1 to 2 and y 3 to 4; both keyed pixels leave their blocks untouched.
    ASSERT_TRUE(TransparentBlt(dst.dc(), 1, 1, 4, 4, src.dc(), 1, 0, 2, 2, kKey));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            std::uint32_t expected = kUnder;
            if (x >= 3 && x < 5 && y >= 1 && y < 3) expected = 0x00010203;
            if (x >= 1 && x < 3 && y >= 3 && y < 5) expected = 0x00040506;
            EXPECT_EQ(dst.px(x, y), expected) << x << "," << y;
        }
    }
}

TEST(TransparentBlt, FailsOnEmptyOrNegativeExtents) {
    Canvas src(2, 2, 0xFF808080);
    Canvas dst(4, 4, kUnder);
    // Each row gives the destination width and height, then the source width and height; a zero or
    // negative value on either side fails.
    const int extents[][4] = {
        {0, 2, 2, 2}, {2, 0, 2, 2}, {-2, 2, 2, 2}, {2, 2, 0, 2}, {2, 2, 2, -2}};
    for (const auto& e : extents) {
        EXPECT_FALSE(TransparentBlt(dst.dc(), 2, 2, e[0], e[1], src.dc(), 0, 0, e[2], e[3], kKey));
    }
    // A failed call must leave every destination pixel untouched.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(dst.px(x, y), kUnder);
}

}  // namespace
}  // namespace zx::gdi
