// The software blender, onto a DC (through a 24-bit copy of the area) and into a host image.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/canvas.h"
#include "imaging/image/image.h"
#include "imaging/render_support.h"

namespace zx::imaging {
namespace {

using test::Bgra;
using test::level;
using test::makePicture;
using test::pixelAt;
using test::preparedCopy;
using zx::test::Canvas;

constexpr Bgra kWhite{255, 255, 255, 255};

Bgra fromCanvas(const Canvas& canvas, int x, int y) {
    const std::uint32_t p = canvas.px(x, y);
    return {std::uint8_t(p), std::uint8_t(p >> 8), std::uint8_t(p >> 16), std::uint8_t(p >> 24)};
}

// One source pixel blended over one destination pixel, onto a DC and into a host.
TEST(BlendSoftware, OnePixel) {
    struct Case {
        const char* what;
        Bgra source;
        int opacity, grey;
        Bgra under;
        Bgra onDC, onHost;  // the DC keeps no alpha: compared on colour only
    };
    const Case cases[] = {
        {"opaque, full opacity: copied",
         {10, 20, 30, 255},
         255,
         -1,
         kWhite,
         {10, 20, 30},
         {10, 20, 30, 255}},
        {"opaque red at 128 over white",
         {0, 0, 255, 255},
         128,
         -1,
         kWhite,
         {127, 127, 255},
         {127, 127, 255, 255}},
        {"alpha 128 red over white",
         {0, 0, 128, 128},
         255,
         -1,
         kWhite,
         {127, 127, 255},
         {127, 127, 255, 255}},
        {"alpha 0 leaves the destination",
         {90, 90, 90, 0},
         255,
         -1,
         {1, 2, 3, 4},
         {1, 2, 3},
         {1, 2, 3, 4}},
        {"half-transparent over transparent",
         {30, 40, 50, 100},
         255,
         -1,
         {0, 0, 0, 0},
         {30, 40, 50},
         {30, 40, 50, 100}},
        {"grey 0 of opaque red", {0, 0, 255, 255}, 255, 0, kWhite, {76, 76, 76}, {76, 76, 76, 255}},
        // 76 x 127 \ 255 + ... : (255 x 128 + 76 x 127) \ 255 = 165.
        {"grey at 127", {0, 0, 255, 255}, 127, 0, kWhite, {165, 165, 165}, {165, 165, 165, 255}},
        // Grey of a soft pixel: the alpha over a transparent host is the source's.
        {"grey, alpha 128",
         {0, 0, 128, 128},
         255,
         0,
         {0, 0, 0, 0},
         {38, 38, 38},
         {38, 38, 38, 128}},
        // A malformed source (colour above alpha) saturates instead of wrapping.
        {"malformed saturates",
         {200, 10, 0, 100},
         255,
         -1,
         kWhite,
         {255, 165, 155},
         {255, 165, 155, 255}},
        {"malformed, grey",
         {250, 250, 250, 50},
         255,
         2,
         kWhite,
         {255, 255, 255},
         {255, 255, 255, 255}},
    };
    for (const Case& c : cases) {
        cImage32 image;
        makePicture(image, 1, {c.source});

        const std::uint32_t under = std::uint32_t(c.under.a) << 24 |
                                    std::uint32_t(c.under.r) << 16 | std::uint32_t(c.under.g) << 8 |
                                    c.under.b;
        Canvas canvas(1, 1, under);
        ByteArray none;
        ASSERT_TRUE(
            image.BlendSoftware(canvas.dc(), none, 0, 0, 0, 0, 1, 1, c.opacity, nullptr, c.grey, 0))
            << c.what;
        Bgra got = fromCanvas(canvas, 0, 0);
        got.a = 0;
        EXPECT_EQ(got, c.onDC) << c.what << " on a DC";

        cImage32 host;
        ASSERT_TRUE(host.InitializeDIB(1, 1));
        test::putPixel(host, 0, 0, c.under);
        ASSERT_TRUE(image.BlendSoftware(0, none, 0, 0, 0, 0, 1, 1, c.opacity, &host, c.grey, 0));
        EXPECT_EQ(pixelAt(host, 0, 0), c.onHost) << c.what << " into a host";
    }
}

// A destination starting at x = -5 draws the source from its sixth column on, whichever the
// source: a prepared copy, the lightened picture or the picture itself.
TEST(BlendSoftware, NegativeOffsetsSkipTheSource) {
    std::vector<Bgra> row;
    for (int x = 0; x < 8; ++x)
        row.push_back(level(x * 10 + 5));
    for (const int source : {0, 1, 2}) {
        cImage32 image;
        makePicture(image, 8, row);
        cImage32 host;
        ASSERT_TRUE(host.InitializeDIB(4, 1));
        ByteArray copy = source == 0 ? preparedCopy(8, row) : ByteArray();
        const float light = source == 1 ? -100 : 0;
        ASSERT_TRUE(image.BlendSoftware(0, copy, 0, 0, -5, 0, 8, 1, 255, &host, -1, light));
        EXPECT_TRUE(copy.empty());
        for (int x = 0; x < 3; ++x) {
            EXPECT_EQ(pixelAt(host, x, 0), source == 1 ? level(0) : level((x + 5) * 10 + 5))
                << "source " << source << " x " << x;
        }
        EXPECT_EQ(pixelAt(host, 3, 0), (Bgra{})) << "past the source's end";
    }
}

TEST(BlendSoftware, HostEdgesAndRefusals) {
    cImage32 image;
    makePicture(image, 3, std::vector<Bgra>(9, level(77)));
    cImage32 host;
    ASSERT_TRUE(host.InitializeDIB(4, 4));
    ByteArray none;
    ASSERT_TRUE(image.BlendSoftware(0, none, 0, 0, 2, 2, 3, 3, 255, &host, -1, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(host, x, y), x >= 2 && y >= 2 ? level(77) : Bgra{}) << x << "," << y;

    EXPECT_FALSE(image.BlendSoftware(0, none, 0, 0, 4, 0, 3, 3, 255, &host, -1, 0))
        << "right of it";
    EXPECT_FALSE(image.BlendSoftware(0, none, 0, 0, -3, 0, 3, 3, 255, &host, -1, 0))
        << "left of it";
    EXPECT_FALSE(image.BlendSoftware(0, none, 0, 0, 0, 0, 3, 3, 255, nullptr, -1, 0))
        << "no target";
    ByteArray copy = preparedCopy(1, {level(1)});
    EXPECT_FALSE(image.BlendSoftware(0, copy, 0, 0, 0, 0, 0, 3, 255, &host, -1, 0));
    EXPECT_TRUE(copy.empty()) << "the prepared copy is consumed";
}

// Onto a DC only the destination area is touched, and the DC keeps its clip.
TEST(BlendSoftware, OntoADcTouchesOnlyTheArea) {
    cImage32 image;
    makePicture(image, 2, std::vector<Bgra>(4, {0, 0, 64, 128}));
    Canvas canvas(5, 4, 0xFF204080);
    ByteArray none;
    ASSERT_TRUE(image.BlendSoftware(canvas.dc(), none, 0, 0, 2, 1, 2, 2, 255, nullptr, -1, 0));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 5; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 1 && y < 3;
            // red 0x20 x 127 \ 255 + 64 = 79, green 0x40 x 127 \ 255 = 31, blue 0x80 -> 63.
            EXPECT_EQ(canvas.px(x, y) & 0xFFFFFF, inside ? 0x4F1F3Fu : 0x204080u) << x << "," << y;
        }
    }
}

// Rows long enough for the blender's four-pixel steps give, byte for byte, what the one-pixel
// rule gives: every alpha, opacities at both ends, and malformed pixels among good ones.
TEST(BlendSoftware, LongRowsFollowThePixelRule) {
    std::vector<Bgra> source, under;
    for (int i = 0; i < 256 + 3; ++i) {
        const int a = i % 256;
        const bool malformed = i % 37 == 5;
        source.push_back({std::uint8_t(malformed ? 255 : a * (i * 7 % 256) / 255),
                          std::uint8_t(a / 3), std::uint8_t(a), std::uint8_t(a)});
        under.push_back({std::uint8_t(i * 13), std::uint8_t(i * 29), std::uint8_t(255 - i),
                         std::uint8_t(i * 3)});
    }
    const int width = int(source.size());
    for (const int op : {255, 127, 1}) {
        cImage32 image, host;
        makePicture(image, width, source);
        makePicture(host, width, under);
        ByteArray none;
        ASSERT_TRUE(image.BlendSoftware(0, none, 0, 0, 0, 0, width, 1, op, &host, -1, 0));
        for (int x = 0; x < width; ++x) {
            const Bgra s = source[std::size_t(x)], d = under[std::size_t(x)];
            Bgra expected = d;
            if (s.a != 0) {
                const int k = 255 - s.a * op / 255;
                const auto mix = [&](int dv, int sv) {
                    return std::uint8_t(std::min(255, (dv * k + sv * op) / 255));
                };
                expected = {mix(d.b, s.b), mix(d.g, s.g), mix(d.r, s.r), mix(d.a, s.a)};
            }
            ASSERT_EQ(pixelAt(host, x, 0), expected) << "x " << x << " opacity " << op;
        }
    }
}

}  // namespace
}  // namespace zx::imaging
