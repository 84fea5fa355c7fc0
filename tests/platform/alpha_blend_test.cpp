// AlphaBlend: the blending arithmetic, overlapping strips of one surface, the failures that
// must leave the destination alone, clipping and nearest stretching.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/objects.h"

namespace zx::gdi {
namespace {

using test::Canvas;

// Builds a source-over blend whose constant alpha is `opacity` and whose per-pixel flag selects
// premultiplied source alpha; the cast to BYTE means only 0..255 are meaningful, which is all the
// tests pass.
BLENDFUNCTION blendOf(int opacity, bool perPixel) {
    return BLENDFUNCTION{AC_SRC_OVER, 0, BYTE(opacity), perPixel ? AC_SRC_ALPHA : BYTE(0)};
}

// Concatenates every row including its padding up to the stride, so a byte comparison catches any
// write anywhere on the surface.
std::vector<std::uint8_t> bytesOf(const Canvas& c) {
    std::vector<std::uint8_t> out;
    for (int y = 0; y < c.height(); ++y)
        out.insert(out.end(), c.row(y), c.row(y) + c.stride());
    return out;
}

// Pixels are 0xAARRGGBB. Expected values are the exact quotients rounded to nearest.
struct PixelCase {
    bool perPixel;
    int opacity;
    std::uint32_t source, destination, expected;
};

// Worked example for the first case: alpha (128·127 + 32·128)/255 = 79.8 → 0x50, red (200·127 +
// 64·128)/255 = 131.7 → 0x84.
TEST(AlphaBlend, ArithmeticPerChannel) {
    const PixelCase cases[] = {
        // Without per-pixel alpha: d = (s a + d (255 - a)) / 255, alpha included.
        {false, 127, 0x80C86432, 0x20406080, 0x50846259},
        {false, 255, 0x80C86432, 0x20406080, 0x80C86432},
        {false, 1, 0x80C86432, 0x20406080, 0x20416080},
        {false, 0, 0x80604020, 0xFFC8C8C8, 0xFFC8C8C8},
        // Premultiplied: s' = s a / 255, d = s' + d (255 - s'A) / 255.
        {true, 255, 0xFF102030, 0x80808080, 0xFF102030},
        {true, 255, 0x80604020, 0xFFC8C8C8, 0xFFC4A484},
        {true, 127, 0x80604020, 0xFFC8C8C8, 0xFFC6B6A6},
        {true, 0, 0x80604020, 0xFFC8C8C8, 0xFFC8C8C8},
        {true, 127, 0x00000000, 0xFFC8C8C8, 0xFFC8C8C8},
        // A source of alpha 0 adds its colour, saturating at 255 (red: 200 + 100).
        {true, 255, 0x00C86432, 0x00646464, 0x00FFC896},
        {true, 100, 0x00C86432, 0x00646464, 0x00B28B78},
    };
    for (const PixelCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << std::hex << "source " << c.source << " over " << c.destination << std::dec
                     << " at " << c.opacity << (c.perPixel ? " per pixel" : ""));
        // A row of nine runs through the four-pixel body and the tail; a single pixel through
        // the tail alone. Both must agree.
        Canvas src(9, 1, c.source);
        // The second row takes the single-pixel blend; its second pixel must keep the destination
        // colour, showing that a 1×1 blend writes exactly one pixel.
        Canvas dst(9, 2, c.destination);
        const BLENDFUNCTION blend = blendOf(c.opacity, c.perPixel);
        ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 9, 1, src.dc(), 0, 0, 9, 1, blend));
        ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 1, 1, 1, src.dc(), 0, 0, 1, 1, blend));
        for (int x = 0; x < 9; ++x)
            EXPECT_EQ(dst.px(x, 0), c.expected) << "x " << x;
        EXPECT_EQ(dst.px(0, 1), c.expected);
        EXPECT_EQ(dst.px(1, 1), c.destination);
    }
}

TEST(AlphaBlend, OpacityHundredMixesPictureAndBackground) {
    // The button's opacity layer lays the background over the picture at 100:
    // picture * 155/255 + background * 100/255 per channel.
    Canvas background(3, 1, 0x0000FF32);
    Canvas picture(3, 1, 0x00FF00C8);
    // The background is the source and the picture the destination here, so opacity 100 weights
    // the background.
    ASSERT_TRUE(
        AlphaBlend(picture.dc(), 0, 0, 3, 1, background.dc(), 0, 0, 3, 1, blendOf(100, false)));
    const std::uint32_t p = picture.px(1, 0);
    EXPECT_EQ((p >> 16) & 0xFF, 155u);  // 255 * 155/255 + 0
    EXPECT_EQ((p >> 8) & 0xFF, 100u);   // 0 + 255 * 100/255
    EXPECT_EQ(p & 0xFF, 141u);          // 200 * 155/255 + 50 * 100/255 = 141.18
}

// Four pixels of a row (or column) are blended onto a strip that overlaps them, on one surface,
// and the result must equal blending from an untouched copy of the source.
TEST(AlphaBlend, OverlappingStripsOfOneSurfaceReadTheOriginal) {
    constexpr std::uint32_t S = 0x80C86432, D = 0x40302010;
    struct Case {
        bool perPixel;
        int opacity;
        int from, to;  // four pixels from column `from` onto column `to`
        std::uint32_t expected[6];
    };
    // For 0 → 2 the source strip is S,S,D,D and lands on D,D,D,D, so pixels 4 and 5 must be D over
    // D (per pixel at 255: alpha 64 + 64·191/255 = 112 = 0x70); a blend that read back its own
    // output would give S over D there instead.
    const Case cases[] = {
        {false, 255, 0, 2, {S, S, S, S, D, D}},
        {false, 127, 0, 2, {S, S, 0x607C4221, 0x607C4221, D, D}},
        {true, 255, 0, 2, {S, S, 0xA0E0743A, 0xA0E0743A, 0x7054381C, 0x7054381C}},
        {true, 127, 0, 2, {S, S, 0x70884A25, 0x70884A25, 0x58422C16, 0x58422C16}},
        {true, 127, 2, 0, {0x90C76734, 0x90C76734, 0x58422C16, 0x58422C16, D, D}},
    };
    for (const Case& c : cases) {
        // Along a row and down a column: rows are blended one after the other, so a column
        // shows a source row overwritten before it is read.
        for (const bool vertical : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << c.from << " -> " << c.to << " at " << c.opacity
                         << (c.perPixel ? " per pixel" : "") << (vertical ? " (vertical)" : ""));
            // Row (or column) 1 carries the strip; row (or column) 0 is left filled with D and
            // checked to show nothing outside the strip is written.
            Canvas pic(vertical ? 2 : 6, vertical ? 6 : 2, D, 32, vertical);
            // Index along the strip, in whichever orientation is under test, returned by reference
            // so it can both seed and read pixels.
            const auto at = [&](int i) -> std::uint32_t& {
                return vertical ? pic.px(1, i) : pic.px(i, 1);
            };
            at(0) = at(1) = S;
            const BLENDFUNCTION blend = blendOf(c.opacity, c.perPixel);
            ASSERT_TRUE(
                vertical ? AlphaBlend(pic.dc(), 1, c.to, 1, 4, pic.dc(), 1, c.from, 1, 4, blend)
                         : AlphaBlend(pic.dc(), c.to, 1, 4, 1, pic.dc(), c.from, 1, 4, 1, blend));
            for (int i = 0; i < 6; ++i) {
                EXPECT_EQ(at(i), c.expected[i]) << "pixel " << i;
                EXPECT_EQ(vertical ? pic.px(0, i) : pic.px(i, 0), D) << "beside, pixel " << i;
            }
        }
    }
}

// Every channel value against the exact quotient rounded to nearest, blended as one row (four
// pixels at a time) and pixel by pixel (the tail).
TEST(AlphaBlend, RoundsEveryChannelValueToNearest) {
    // Rounds n/255 to nearest with halves up: (2n + 255)/510 = floor(n/255 + 1/2); for example,
    // 382 gives 1 (1.498) and 383 gives 2 (1.502).
    const auto div255 = [](int n) { return (2 * n + 255) / 510; };
    Canvas src(256, 1);
    Canvas dst(256, 2);
    for (const int opacity : {1, 64, 127, 128, 200, 254, 255}) {
        for (const bool perPixel : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "opacity " << opacity << (perPixel ? " per pixel" : ""));
            for (int i = 0; i < 256; ++i) {
                // Premultiplied sources keep colour <= alpha; constant ones need not.
                const int a = perPixel ? i : (i * 37) % 256;
                // Each colour channel is scaled by a/255, so with per-pixel alpha no channel
                // exceeds its alpha.
                src.px(i, 0) = std::uint32_t(a) << 24 | std::uint32_t(i * a / 255) << 16 |
                               std::uint32_t((255 - i) * a / 255) << 8 |
                               std::uint32_t((i * 7 % 256) * a / 255);
                // Destination alpha runs 255 down to 0 while red, green and blue are k, 2k and 3k
                // for k = i % 80; 3·79 = 237 keeps every byte from carrying into the next.
                dst.px(i, 0) = dst.px(i, 1) =
                    0x01000000u * std::uint32_t(255 - i) + 0x00010203u * std::uint32_t(i % 80);
            }
            std::vector<std::uint32_t> expected(256);
            for (int i = 0; i < 256; ++i) {
                const std::uint32_t s = src.px(i, 0), d = dst.px(i, 0);
                const auto ch = [](std::uint32_t p, int c) { return int(p >> (8 * c)) & 0xFF; };
                // Source alpha after the constant opacity, which scales how much of the
                // destination survives in the premultiplied formula.
                const int sa = div255(ch(s, 3) * opacity);
                std::uint32_t e = 0;
                for (int c = 0; c < 4; ++c) {
                    // Premultiplied rounds the source and destination terms separately and caps
                    // their sum at 255; constant opacity rounds the combined sum once.
                    const int v = perPixel
                                      ? std::min(255, div255(ch(s, c) * opacity) +
                                                          div255(ch(d, c) * (255 - sa)))
                                      : div255(ch(s, c) * opacity + ch(d, c) * (255 - opacity));
                    e |= std::uint32_t(v) << (8 * c);
                }
                expected[std::size_t(i)] = e;
            }
            const BLENDFUNCTION blend = blendOf(opacity, perPixel);
            // The same expected values cover both passes because both destination rows start out
            // identical.
            ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 256, 1, src.dc(), 0, 0, 256, 1, blend));
            for (int i = 0; i < 256; ++i)
                ASSERT_TRUE(AlphaBlend(dst.dc(), i, 1, 1, 1, src.dc(), i, 0, 1, 1, blend));
            for (int y = 0; y < 2; ++y)
                for (int i = 0; i < 256; ++i)
                    ASSERT_EQ(dst.px(i, y), expected[std::size_t(i)])
                        << std::hex << "pixel " << i << (y ? " alone" : " in the row");
        }
    }
}

// Each case breaks one argument, and the destination bytes must be identical afterwards.
TEST(AlphaBlend, RefusesBadRectanglesAndLeavesTheDestinationAlone) {
    struct Case {
        const char* what;
        int x, y, w, h, xs, ys, ws, hs;
        BLENDFUNCTION blend;
    };
    const BLENDFUNCTION ok = blendOf(200, true);
    const Case cases[] = {
        {"zero width", 0, 0, 0, 2, 0, 0, 2, 2, ok},
        {"zero height", 0, 0, 2, 0, 0, 0, 2, 2, ok},
        {"negative width", 4, 0, -2, 2, 0, 0, 2, 2, ok},
        {"negative source height", 0, 0, 2, 2, 0, 3, 2, -2, ok},
        {"zero source width", 0, 0, 2, 2, 0, 0, 0, 2, ok},
        {"source left of the surface", 0, 0, 2, 2, -1, 0, 2, 2, ok},
        {"source above the surface", 0, 0, 2, 2, 0, -1, 2, 2, ok},
        {"source past the right edge", 0, 0, 2, 2, 3, 0, 2, 2, ok},
        {"source past the bottom edge", 0, 0, 4, 4, 0, 1, 4, 4, ok},
        {"unknown blend operation", 0, 0, 2, 2, 0, 0, 2, 2, BLENDFUNCTION{1, 0, 200, 1}},
        {"unknown alpha format", 0, 0, 2, 2, 0, 0, 2, 2, BLENDFUNCTION{0, 0, 200, 2}},
    };
    Canvas src(4, 4, 0x80808080);
    Canvas dst(6, 6, 0x11223344);
    // One distinct pixel makes a stray full-surface overwrite with the fill colour detectable too.
    dst.px(2, 3) = 0xFF00FF00;
    const std::vector<std::uint8_t> before = bytesOf(dst);
    for (const Case& c : cases) {
        EXPECT_FALSE(
            AlphaBlend(dst.dc(), c.x, c.y, c.w, c.h, src.dc(), c.xs, c.ys, c.ws, c.hs, c.blend))
            << c.what;
        EXPECT_EQ(bytesOf(dst), before) << c.what;
    }
    // A null destination DC, then a bitmap handle passed where a source DC belongs; both must fail
    // without drawing.
    EXPECT_FALSE(AlphaBlend(0, 0, 0, 2, 2, src.dc(), 0, 0, 2, 2, ok));
    EXPECT_FALSE(AlphaBlend(dst.dc(), 0, 0, 2, 2, dst.bitmap(), 0, 0, 2, 2, ok));
    EXPECT_EQ(bytesOf(dst), before);
}

// Destination columns off the surface are clipped rather than refused, unlike a source rectangle
// reaching past its surface.
TEST(AlphaBlend, DrawsOnlyInsideTheSurfaceAndTheClip) {
    Canvas src(4, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            src.px(x, y) = 0xFF000000u | std::uint32_t(y * 16 + x);
    Canvas dst(6, 6, 0x12345678);
    auto clip = std::make_unique<detail::Region>();
    // The rectangle's right and bottom are exclusive, giving columns 1–2 and rows 1–5.
    clip->rects = {RECT{1, 1, 3, 6}};
    const HRGN region = detail::add(std::move(clip));
    ASSERT_EQ(SelectClipRgn(dst.dc(), region), SIMPLEREGION);
    // Clipping is still expected after the region is deleted, so selecting it must leave the DC
    // with its own clip.
    ASSERT_TRUE(DeleteObject(region));

    // One column hangs off the left edge; the clip keeps columns 1-2 and rows 1-5.
    ASSERT_TRUE(AlphaBlend(dst.dc(), -1, 0, 4, 4, src.dc(), 0, 0, 4, 4, blendOf(255, false)));
    for (int y = 0; y < 6; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Drawing at x = −1 maps destination column x to source column x + 1, hence the +1
            // below; the 4-row source stops drawing at row 3.
            const bool drawn = x >= 1 && x < 3 && y >= 1 && y < 4;
            EXPECT_EQ(dst.px(x, y),
                      drawn ? 0xFF000000u | std::uint32_t(y * 16 + x + 1) : 0x12345678u)
                << x << "," << y;
        }
    }
}

// Each destination pixel takes the source pixel under its centre, (x + 0.5)·source/destination,
// truncated; HALFTONE must not switch this to filtering.
TEST(AlphaBlend, StretchesByTheNearestPixelEvenInHalftoneMode) {
    constexpr std::uint32_t P = 0xFF102030, Q = 0xFFA0B0C0;
    Canvas src(4, 1, P);
    src.px(1, 0) = Q;
    src.px(3, 0) = Q;
    for (const int mode : {COLORONCOLOR, HALFTONE}) {
        Canvas dst(5, 2);
        SetStretchBltMode(dst.dc(), mode);
        // 2 -> 5 repeats: centres at 0.2, 0.6, 1.0, 1.4, 1.8 source pixels.
        ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 5, 1, src.dc(), 0, 0, 2, 1, blendOf(255, true)));
        // 4 -> 2 drops: centres at 1 and 3.
        ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 1, 2, 1, src.dc(), 0, 0, 4, 1, blendOf(255, true)));
        // Centres 0.2 and 0.6 truncate to pixel 0 (P); 1.0, 1.4 and 1.8 truncate to pixel 1 (Q),
        // so a centre exactly on a boundary takes the right-hand pixel.
        const std::uint32_t grown[5] = {P, P, Q, Q, Q};
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(dst.px(x, 0), grown[x]) << "mode " << mode;
        EXPECT_EQ(dst.px(0, 1), Q);
        EXPECT_EQ(dst.px(1, 1), Q);
        // The second row's blend is two pixels wide, so column 2 must keep its initial value.
        EXPECT_EQ(dst.px(2, 1), 0u);
    }
}

// A 24-bit source is treated as alpha 255 even with per-pixel alpha requested, so only the
// constant opacity scales it.
TEST(AlphaBlend, SurfacesWithoutAlphaCountAsOpaque) {
    // 24-bit source over a 32-bit destination: only the constant opacity acts.
    Canvas rgb(2, 1, 0x00C86432, 24);
    Canvas dst(2, 1, 0x00646464);
    ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 2, 1, rgb.dc(), 0, 0, 2, 1, blendOf(255, true)));
    EXPECT_EQ(dst.px(0, 0), 0xFFC86432u);
    dst.fill(0x00646464);
    ASSERT_TRUE(AlphaBlend(dst.dc(), 0, 0, 2, 1, rgb.dc(), 0, 0, 2, 1, blendOf(127, true)));
    // Red: 200·127/255 = 99.6 → 100, plus 100·128/255 = 50.2 → 50, gives 150 = 0x96; alpha 127 + 0
    // = 127.
    EXPECT_EQ(dst.px(1, 0), 0x7F96644Bu);  // s * 127/255 + d * 128/255, alpha 127

    // 32-bit source of alpha 0 onto a 24-bit destination still adds.
    Canvas glow(2, 1, 0x00C86432);
    Canvas target(2, 1, 0x00646464, 24, true);
    ASSERT_TRUE(AlphaBlend(target.dc(), 0, 0, 2, 1, glow.dc(), 0, 0, 2, 1, blendOf(100, true)));
    // Red 200·100/255 = 78.4 → 78, plus the untouched 100, is 178; the source's alpha 0 leaves the
    // destination at full weight.
    EXPECT_EQ(target.color(0, 0), RGB(178, 139, 120));
    EXPECT_EQ(target.color(1, 0), RGB(178, 139, 120));
}

}  // namespace
}  // namespace zx::gdi
