// The alpha classifier that every reader passes its 32-bit pixels through.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imaging/image/alpha_channel.h"
#include "imaging/image/image.h"

namespace zx::imaging {
namespace {

// Pixels as B, G, R, A quadruples; `width` pixels per row, rows in memory order.
struct Pixels {
    // Pixels per row; view() divides the byte count by width * 4, so `bytes` must hold a whole
    // number of rows, e.g. 16 bytes at width 2 give 2 rows of 8 bytes.
    int width;
    std::vector<std::uint8_t> bytes;
    // Overlays the grid on the vector's own storage, so ValidateAlphaChannel reads and repairs
    // these bytes in place and the test can compare `bytes` afterwards.
    PixelByteGrid view() {
        const int rowBytes = width * 4;
        return OverlayByteArray(bytes.data(), std::ptrdiff_t(bytes.size()) / rowBytes, rowBytes);
    }
};

TEST(ValidateAlphaChannel, ClassifiesAndRepairs) {
    // One input picture with the results expected from both passes: kind and type without
    // fixAlpha, then the repaired bytes and kind with it.
    struct Case {
        const char* what;
        int width;  // pixels per row of `in`
        std::vector<std::uint8_t> in;
        std::int32_t typeIn;
        std::int32_t kind, type;
        std::vector<std::uint8_t> fixed;  // after fixAlpha
        std::int32_t fixedKind;
    };
    // Repaired straight values are colour * alpha / 255, truncated: 200 * 100 / 255 = 78.4 gives
    // 78, and 200, 100, 50 at alpha 128 give 100, 50, 25. Transparent pixels with colour become
    // all zero. In the coloured-transparent case the classifier reports AlphaSimple without
    // fixAlpha, although the next row holds alpha 128, but AlphaPartial after the repair.
    const std::vector<Case> cases = {
        {"alpha never used: all 0",
         2,
         {10, 20, 30, 0, 40, 50, 60, 0},
         itBlank,
         AlphaNone,
         itBitmap,
         {10, 20, 30, 255, 40, 50, 60, 255},
         AlphaNone},
        {"all opaque",
         2,
         {1, 2, 3, 255, 4, 5, 6, 255},
         itBlank,
         AlphaNone,
         itBitmap,
         {1, 2, 3, 255, 4, 5, 6, 255},
         AlphaNone},
        {"premultiplied, on and off",
         2,
         {0, 0, 0, 0, 1, 2, 3, 255},
         itBlank,
         AlphaSimple,
         itPremultipliedAlpha,
         {0, 0, 0, 0, 1, 2, 3, 255},
         AlphaSimple},
        {"premultiplied, partial",
         3,
         {0, 0, 0, 0, 50, 60, 70, 128, 255, 255, 255, 255},
         itBlank,
         AlphaPartial,
         itPremultipliedAlpha,
         {0, 0, 0, 0, 50, 60, 70, 128, 255, 255, 255, 255},
         AlphaPartial},
        // A transparent pixel with colour in the bottom row, an opaque one first in the next.
        {"straight: coloured transparent, then opaque",
         2,
         {9, 9, 9, 0, 0, 0, 0, 0, 1, 2, 3, 255, 200, 100, 50, 128},
         itBlank,
         AlphaSimple,
         itStraightAlpha,
         {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 255, 100, 50, 25, 128},
         AlphaPartial},
        {"straight: colour above alpha",
         2,
         {200, 10, 10, 100, 7, 7, 7, 255},
         itBlank,
         AlphaSimple,
         itStraightAlpha,
         {78, 3, 3, 100, 7, 7, 7, 255},
         AlphaPartial},
        {"straight, on and off only",
         2,
         {5, 5, 5, 0, 6, 6, 6, 255},
         itBlank,
         AlphaSimple,
         itStraightAlpha,
         {0, 0, 0, 0, 6, 6, 6, 255},
         AlphaSimple},
        {"partial seen before the proof of straight alpha",
         2,
         {10, 10, 10, 20, 200, 0, 0, 100},
         itBlank,
         AlphaPartial,
         itStraightAlpha,
         {0, 0, 0, 20, 78, 0, 0, 100},
         AlphaPartial},  // 10 * 20 / 255 truncates to 0
        {"no analysis asked",
         2,
         {10, 10, 10, 20, 0, 0, 0, 0},
         itNone,
         AlphaNone,
         itBitmap,
         {10, 10, 10, 255, 0, 0, 0, 255},
         AlphaNone},
    };
    // Each case runs twice on fresh copies of the input, so nothing the check-only pass does can
    // affect the repairing pass.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Pixels looked{c.width, c.in};
        // -9 is no valid kind, so the expectations also prove that the call always writes `kind`;
        // `type` starts from typeIn because itNone asks for no analysis.
        std::int32_t kind = -9, type = c.typeIn;
        ValidateAlphaChannel(looked.view(), false, kind, type);
        EXPECT_EQ(kind, c.kind);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(looked.bytes, c.in) << "only fixAlpha changes pixels";

        Pixels fixed{c.width, c.in};
        kind = -9;
        type = c.typeIn;
        ValidateAlphaChannel(fixed.view(), true, kind, type);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(kind, c.fixedKind);
        EXPECT_EQ(fixed.bytes, c.fixed);
    }
}

// Classifies and repairs only a rectangle of a wider picture, without touching pixels outside it.
TEST(ValidateAlphaChannel, StaysInsideARectangleOfALargerPicture) {
    // Rows of 3 pixels of which the view covers the middle one: the others are straight data
    // that a repair of the whole rows would change.
    std::vector<std::uint8_t> bytes = {
        200, 0, 0, 100, 9,  9, 9, 0,  200, 0, 0, 100,  //
        200, 0, 0, 100, 90, 0, 0, 90, 200, 0, 0, 100,
    };
    const std::vector<std::uint8_t> before = bytes;
    // Two rows of 12 bytes; the part covers the middle pixel of each row, bytes 4 to 7 and 16 to
    // 19, as the `inside` test below states.
    const PixelByteGrid all = OverlayByteArray(bytes.data(), 2, 12);
    std::int32_t kind = 0, type = 0;
    ValidateAlphaChannel(all.part(4, 0, 4, 2), true, kind, type);
    EXPECT_EQ(type, itStraightAlpha);
    EXPECT_EQ(kind, AlphaPartial);
    // The outer pixels (200, 0, 0, 100) are straight data: if they were repaired, 200 would become
    // 78, so any unchanged outside byte shows the repair stayed inside.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const bool inside = (i >= 4 && i < 8) || (i >= 16 && i < 20);
        if (!inside) {
            EXPECT_EQ(bytes[i], before[i]) << "byte " << i;
        }
    }
    // The 9, 9, 9, 0 pixel is transparent with colour, so the repair zeroes it.
    EXPECT_EQ(bytes[4], 0) << "transparent pixel cleared";
    // 90 * 90 / 255 = 31.76, truncated to 31, as in the whole-picture cases.
    EXPECT_EQ(bytes[16], 31) << "90 * 90 / 255";
}

}  // namespace
}  // namespace zx::imaging
