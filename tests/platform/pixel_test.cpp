/*
 * Tests GetPixel and SetPixel against test canvases and sections. GetPixel answers the stored
 * colour without its alpha, and CLR_INVALID outside the surface, outside the DC's clip, or for a
 * deleted DC. SetPixel stores with alpha zero and answers the colour the surface actually kept,
 * rounded to 5-5-5 or to the nearest palette entry. Outside the surface or clip it changes
 * nothing.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"
#include "transfer_support.h"

namespace zx::gdi {
namespace {

using test::Canvas;

TEST(GetPixel, ColourInsideAndInvalidOutsideTheSurfaceOrClip) {
    // Every pixel starts as 0x7F102030, so the expected colour is 0x102030 with the 0x7F alpha
    // dropped.
    Canvas canvas(4, 3, 0x7F102030);
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 2), RGB(0x10, 0x20, 0x30)) << "alpha is not part of it";
    // Off-surface points include INT_MIN and INT_MAX, so the bounds check must not overflow.
    for (const POINT p : {POINT{-1, 0}, POINT{0, -1}, POINT{4, 0}, POINT{0, 3}, POINT{INT_MIN, 0},
                          POINT{0, INT_MAX}})
        EXPECT_EQ(GetPixel(canvas.dc(), p.x, p.y), CLR_INVALID) << p.x << "," << p.y;

    // The clip {1,1,3,2} admits only (1,1) and (2,1); (3,1) lies on its exclusive right edge.
    test::ScopedClip clip(canvas.dc(), {{1, 1, 3, 2}});
    EXPECT_EQ(GetPixel(canvas.dc(), 2, 1), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(GetPixel(canvas.dc(), 0, 0), CLR_INVALID);
    EXPECT_EQ(GetPixel(canvas.dc(), 3, 1), CLR_INVALID);

    const HDC gone = CreateCompatibleDC(0);
    DeleteDC(gone);
    EXPECT_EQ(GetPixel(gone, 0, 0), CLR_INVALID);
}

// Setting a pixel is not alpha-aware, answers what was stored, and stays inside the surface
// and the clip.
TEST(SetPixel, StoresTheColourTheSurfaceHoldsWithAlphaZero) {
    Canvas canvas(3, 2, 0xFFFFFFFF);
    EXPECT_EQ(SetPixel(canvas.dc(), 1, 1, RGB(1, 2, 3)), RGB(1, 2, 3));
    EXPECT_EQ(canvas.px(1, 1), 0x00010203u);
    EXPECT_TRUE(SetPixelV(canvas.dc(), 2, 0, RGB(4, 5, 6)));
    EXPECT_EQ(canvas.px(2, 0), 0x00040506u);

    // Surfaces of fewer bits answer the colour they could keep.
    test::Section rgb555(2, 1, 16);
    // Each 8-bit channel keeps its top five bits, and reading back repeats those bits into the low
    // three. 9 gives 1, then 8 | 0 = 8; 200 gives 25, then 200 | 6 = 206; 255 gives 31, then 248 |
    // 7 = 255.
    EXPECT_EQ(SetPixel(rgb555.dc(), 0, 0, RGB(9, 200, 255)), RGB(8, 206, 255));
    // RGBQUAD is blue, green, red, reserved, so entry 1 is pure red 250. The nearest entry to
    // RGB(255, 10, 0) is therefore 1, whose colour is answered and whose index is stored.
    test::Section indexed(2, 1, 8, {{0, 0, 0, 0}, {0, 0, 250, 0}});
    EXPECT_EQ(SetPixel(indexed.dc(), 1, 0, RGB(255, 10, 0)), RGB(250, 0, 0));
    EXPECT_EQ(indexed.row(0)[1], 1);
}

TEST(SetPixel, OutsideTheSurfaceOrClipChangesNothing) {
    Canvas canvas(3, 2, 0xFFFFFFFF);
    test::ScopedClip clip(canvas.dc(), {{0, 0, 1, 2}});
    // (1,0) and (2,1) are on the surface but outside the one-column clip, and must be refused just
    // like the off-surface points.
    for (const POINT p : {POINT{-1, 0}, POINT{3, 0}, POINT{0, 2}, POINT{1, 0}, POINT{2, 1}}) {
        EXPECT_EQ(SetPixel(canvas.dc(), p.x, p.y, 0), CLR_INVALID) << p.x << "," << p.y;
        EXPECT_FALSE(SetPixelV(canvas.dc(), p.x, p.y, 0)) << p.x << "," << p.y;
    }
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            EXPECT_EQ(canvas.px(x, y), 0xFFFFFFFFu);
    // A null DC is refused by both calls.
    EXPECT_EQ(SetPixel(0, 0, 0, 0), CLR_INVALID);
    EXPECT_FALSE(SetPixelV(0, 0, 0, 0));
}

}  // namespace
}  // namespace zx::gdi
