// Rotation without GDI+: whole degrees, by inverse mapping of pixel centres into a square of
// the destination's diagonal. And the one thing both ways of turning must share: quarter and
// half turns of even sides, which put pixels onto pixels.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/canvas.h"
#include "common/golden.h"
#include "imaging/image/image.h"
#include "imaging/render_support.h"

namespace zx::imaging {
namespace {

using test::Bgra;
using test::level;
using test::makePicture;
using test::pixelAt;
using test::pixelsOf;
using zx::test::Canvas;

struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;  // inclusive
    int width() const { return right - left + 1; }
    int height() const { return bottom - top + 1; }
};

// The smallest rectangle holding every pixel the draw wrote.
Box drawnBox(const cImage32& host) {
    Box box;
    for (int y = 0; y < host.Height(); ++y) {
        for (int x = 0; x < host.Width(); ++x) {
            if (pixelAt(host, x, y).a == 0) continue;
            box.left = std::min(box.left, x);
            box.top = std::min(box.top, y);
            box.right = std::max(box.right, x);
            box.bottom = std::max(box.bottom, y);
        }
    }
    return box;
}

std::vector<Bgra> pixelsIn(const cImage32& host, const Box& box) {
    std::vector<Bgra> out;
    for (int y = box.top; y <= box.bottom; ++y)
        for (int x = box.left; x <= box.right; ++x)
            out.push_back(pixelAt(host, x, y));
    return out;
}

std::vector<Bgra> levels(std::initializer_list<int> values) {
    std::vector<Bgra> out;
    for (int v : values)
        out.push_back(level(v));
    return out;
}

// a b / c d / e f turned clockwise is e c a / f d b, whichever the interpolation: quarter
// turns map pixel centres onto pixel centres.
TEST(RenderRotated, QuarterTurnClockwise) {
    const test::GdiplusSwitchedOff softwareOnly;
    for (const bool bilinear : {false, true}) {
        cImage32 image;
        makePicture(image, 2, levels({1, 2, 3, 4, 5, 6}));
        image.HighQualityInterpolation(bilinear);
        cImage32 host;
        ASSERT_TRUE(host.InitializeDIB(8, 8));
        ASSERT_TRUE(image.Render(0, 2, 2, 0, 0, 0, 0, 0, 0, 100, true, true, &host, -1, 0, 90));
        EXPECT_EQ(image.LastRenderPath(), cImage32::RenderPath::Rotated);
        const Box box = drawnBox(host);
        EXPECT_EQ(box.left, 2);
        EXPECT_EQ(box.top, 3);
        EXPECT_EQ(pixelsIn(host, box), levels({5, 3, 1, 6, 4, 2})) << bilinear;

        // A negative destination width mirrors before turning: b a / d c / f e turned.
        ASSERT_TRUE(host.InitializeDIB(8, 8));
        ASSERT_TRUE(image.Render(0, 2, 2, -2, 0, 0, 0, 0, 0, 100, true, true, &host, -1, 0, 90));
        EXPECT_EQ(pixelsIn(host, drawnBox(host)), levels({6, 4, 2, 5, 3, 1})) << bilinear;

        // Half a turn is both mirrors.
        ASSERT_TRUE(host.InitializeDIB(8, 8));
        ASSERT_TRUE(image.Render(0, 2, 2, 0, 0, 0, 0, 0, 0, 100, true, true, &host, -1, 0, -180));
        EXPECT_EQ(pixelsIn(host, drawnBox(host)), levels({6, 5, 4, 3, 2, 1})) << bilinear;
    }
}

// A 30 x 40 destination turns within a square of side 50 centred on it; scaled from the source.
TEST(RenderRotated, ScaledIntoTheDiagonalSquare) {
    const test::GdiplusSwitchedOff softwareOnly;
    cImage32 image;
    makePicture(image, 15, std::vector<Bgra>(15 * 20, level(90)));
    cImage32 host;
    ASSERT_TRUE(host.InitializeDIB(100, 100));
    ASSERT_TRUE(image.Render(0, 20, 30, 30, 40, 0, 0, 0, 0, 100, true, true, &host, -1, 0, 90));
    const Box box = drawnBox(host);
    EXPECT_EQ(box.width(), 40);
    EXPECT_EQ(box.height(), 30);
    // The centre of the destination, (35, 50), stays the centre of the turned picture.
    EXPECT_EQ(box.left + box.right, 2 * 35 - 1);
    EXPECT_EQ(box.top + box.bottom, 2 * 50 - 1);

    // Onto a DC, pixels outside the turned picture are left alone.
    Canvas canvas(100, 100, 0xFF0000FF);
    ASSERT_TRUE(
        image.Render(canvas.dc(), 20, 30, 30, 40, 0, 0, 0, 0, 100, true, true, nullptr, -1, 0, 90));
    EXPECT_EQ(canvas.px(box.left - 1, 50) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(canvas.px(box.left, 50) & 0xFFFFFF, 0x5A5A5Au);
}

TEST(RenderRotated, TurnsByWholeDegrees) {
    const test::GdiplusSwitchedOff softwareOnly;
    std::vector<Bgra> px;
    for (int i = 0; i < 9 * 7; ++i)
        px.push_back(level(i * 4));
    cImage32 image;
    makePicture(image, 9, px);
    cImage32 a, b;
    ASSERT_TRUE(a.InitializeDIB(20, 20));
    ASSERT_TRUE(b.InitializeDIB(20, 20));
    ASSERT_TRUE(image.Render(0, 5, 5, 0, 0, 0, 0, 0, 0, 100, true, true, &a, -1, 0, 45.6f));
    ASSERT_TRUE(image.Render(0, 5, 5, 0, 0, 0, 0, 0, 0, 100, true, true, &b, -1, 0, 46));
    EXPECT_EQ(pixelsOf(a), pixelsOf(b));
    ASSERT_TRUE(b.InitializeDIB(20, 20));
    ASSERT_TRUE(image.Render(0, 5, 5, 0, 0, 0, 0, 0, 0, 100, true, true, &b, -1, 0, 45.4f));
    EXPECT_NE(pixelsOf(a), pixelsOf(b));
}

// A look: a framed gradient turned 30 degrees, bilinear, over white.
TEST(RenderRotated, ThirtyDegreesLook) {
    const test::GdiplusSwitchedOff softwareOnly;
    std::vector<Bgra> px;
    for (int y = 0; y < 24; ++y) {
        for (int x = 0; x < 40; ++x) {
            const bool frame = x < 2 || y < 2 || x >= 38 || y >= 22;
            px.push_back(frame ? Bgra{40, 40, 40, 255}
                               : Bgra{std::uint8_t(x * 6), std::uint8_t(y * 10), 200, 255});
        }
    }
    cImage32 image;
    makePicture(image, 40, px);
    image.HighQualityInterpolation(true);
    Canvas canvas(100, 90, 0xFFFFFFFF);
    ASSERT_TRUE(
        image.Render(canvas.dc(), 10, 21, 80, 48, 0, 0, 0, 0, 100, true, true, nullptr, -1, 0, 30));
    EXPECT_GOLDEN("render_rotated_30", canvas);
}

// Turns that put pixel centres onto pixel centres come out the same through GDI+ as through
// the software rotation (even sides, so both centre the picture on the same point).
TEST(RenderRotated, WholeTurnsAgreeWithGDIplus) {
    std::vector<Bgra> px;
    for (int i = 0; i < 4 * 6; ++i)
        px.push_back({std::uint8_t(i * 5), std::uint8_t(i * 3), std::uint8_t(i * 8), 200});
    for (const float angle : {90.0f, -90.0f, 180.0f, 270.0f}) {
        for (const bool mirrored : {false, true}) {
            std::vector<Bgra> drawn[2];
            for (const bool gdiplus : {true, false}) {
                cImage32 image;
                makePicture(image, 4, px);
                image.HighQualityInterpolation(false);
                if (!gdiplus) image.isGDIplusEnabled(false);
                ASSERT_EQ(image.isGDIplusEnabled(), gdiplus);
                cImage32 host;
                ASSERT_TRUE(host.InitializeDIB(16, 16));
                ASSERT_TRUE(image.Render(0, 4, 6, mirrored ? -4 : 4, 6, 0, 0, 0, 0, 100, true, true,
                                         &host, -1, 0, angle));
                drawn[gdiplus] = pixelsOf(host);
            }
            EXPECT_EQ(drawn[true], drawn[false]) << angle << (mirrored ? " mirrored" : "");
        }
    }
}

}  // namespace
}  // namespace zx::imaging
