// Render: which path draws each kind of draw, how the arguments are prepared, and that the
// AlphaBlend, GDI+ and software paths agree.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "imaging/image/image.h"
#include "imaging/render_support.h"

namespace zx::imaging {
namespace {

using Path = cImage32::RenderPath;
using test::Bgra;
using test::GdiplusSwitchedOff;
using test::level;
using test::makePicture;
using test::pixelAt;
using zx::test::Canvas;

int byteOf(const Bgra& p, int k) {
    return k == 0 ? p.b : k == 1 ? p.g : k == 2 ? p.r : p.a;
}

constexpr std::uint32_t kNT5 = capUseAlphaBlend | capNT5 | capNTFamily;  // what this platform gives

TEST(RenderPathChoice, DecisionTable) {
    struct Case {
        const char* what;
        std::uint32_t flags;
        bool keepActive;
        std::uintptr_t token;
        bool highQuality;
        bool rotate, mirror, scale;
        int grey;
        float light;
        Path expected;
    };
    constexpr std::uint32_t withGdiplus = kNT5 | capGDIplus;
    constexpr std::uint32_t noAlphaBlend = capNT5 | capNTFamily;
    const Case cases[] = {
        {"plain", kNT5, false, 0, true, false, false, false, -1, 0, Path::AlphaBlend},
        {"plain, GDI+ there", withGdiplus, false, 0, true, false, false, false, -1, 0,
         Path::AlphaBlend},
        {"scaled, nearest", kNT5, false, 0, false, false, false, true, -1, 0, Path::AlphaBlend},
        {"scaled, high quality", kNT5, false, 0, true, false, false, true, -1, 0, Path::Software},
        {"scaled, high quality, GDI+", withGdiplus, false, 0, true, false, false, true, -1, 0,
         Path::GDIplus},
        {"mirrored", kNT5, false, 0, false, false, true, false, -1, 0, Path::Software},
        {"mirrored, GDI+", withGdiplus, false, 0, false, false, true, false, -1, 0, Path::GDIplus},
        {"grey", kNT5, false, 0, false, false, false, false, 0, 0, Path::Software},
        {"grey, GDI+", withGdiplus, false, 0, false, false, false, false, 3, 0, Path::GDIplus},
        {"lightened", kNT5, false, 0, false, false, false, false, -1, 20, Path::Software},
        {"darkened, GDI+", withGdiplus, false, 0, false, false, false, false, -1, -5,
         Path::GDIplus},
        {"GDI+ kept active", withGdiplus, true, 0, false, false, false, false, -1, 0,
         Path::GDIplus},
        {"caller's token, GDI+", withGdiplus, false, 7, false, false, false, false, -1, 0,
         Path::GDIplus},
        {"caller's token, no GDI+", kNT5, false, 7, false, false, false, false, -1, 0,
         Path::AlphaBlend},
        {"AlphaBlend switched off", noAlphaBlend, false, 0, false, false, false, false, -1, 0,
         Path::Software},
        {"AlphaBlend off, GDI+", noAlphaBlend | capGDIplus, false, 0, false, false, false, false,
         -1, 0, Path::GDIplus},
        {"turned", withGdiplus, false, 0, false, true, false, false, -1, 0, Path::Rotated},
    };
    for (const Case& c : cases) {
        cImage32 image;
        cImage32TestAccess::setFlags(image, c.flags);
        cImage32TestAccess::keepGDIplusActive(image, c.keepActive);
        image.gdiToken(c.token);
        image.HighQualityInterpolation(c.highQuality);
        EXPECT_EQ(image.ChooseRenderPath(c.rotate, c.mirror, c.scale, c.grey, c.light), c.expected)
            << c.what;
    }
}

// Render's own preparation of the arguments decides what the choice sees; what AlphaBlend does
// not draw goes to GDI+ where it is there, else to the software path.
TEST(RenderPathChoice, RenderTakesTheChosenPath) {
    struct Case {
        const char* what;
        int destWidth, srcWidth, grey;
        float light, angle;
        Path expected;
    };
    const Case cases[] = {
        {"plain", 0, 0, -1, 0, 0, Path::AlphaBlend},
        {"negative source width mirrors", 0, -4, -1, 0, 0, Path::Software},
        {"negative destination width mirrors", -4, 0, -1, 0, 0, Path::Software},
        {"grey", 0, 0, 1, 0, 0, Path::Software},
        {"lightness out of range is none", 0, 0, -1, 150, 0, Path::AlphaBlend},
        {"lightness", 0, 0, -1, -30, 0, Path::Software},
        {"full turn", 0, 0, -1, 0, 360, Path::AlphaBlend},
        {"two turns back", 0, 0, -1, 0, -720, Path::AlphaBlend},
        {"half a degree", 0, 0, -1, 0, 0.5f, Path::Rotated},
        {"scaled by nearest", 8, 0, -1, 0, 0, Path::AlphaBlend},
    };
    Canvas canvas(16, 8, 0xFFFFFFFF);
    for (const bool gdiplus : {false, true}) {
        std::optional<GdiplusSwitchedOff> off;
        if (!gdiplus) off.emplace();
        for (const Case& c : cases) {
            cImage32 image;
            ASSERT_EQ(image.Capabilities() & kNT5, kNT5);
            ASSERT_EQ(image.isGDIplusEnabled(), gdiplus);
            image.HighQualityInterpolation(false);
            makePicture(image, 4, std::vector<Bgra>(8, level(9)));
            EXPECT_TRUE(image.Render(canvas.dc(), 0, 0, c.destWidth, 0, 0, 0, c.srcWidth, 0, 100,
                                     true, true, nullptr, c.grey, c.light, c.angle))
                << c.what;
            const Path expected =
                gdiplus && c.expected == Path::Software ? Path::GDIplus : c.expected;
            EXPECT_EQ(image.LastRenderPath(), expected)
                << c.what << (gdiplus ? ", GDI+ there" : ", no GDI+");
        }
    }

    // With GDI+'s flag set the GDI+ path runs, and its answer is Render's.
    cImage32 image;
    makePicture(image, 4, std::vector<Bgra>(8, level(9)));
    cImage32TestAccess::setFlags(image, kNT5 | capGDIplus);
    image.HighQualityInterpolation(true);
    image.Render(canvas.dc(), 0, 0, 8, 4);
    EXPECT_EQ(image.LastRenderPath(), Path::GDIplus);
}

TEST(Render, RefusalsAndNothingToDraw) {
    Canvas canvas(8, 8, 0xFF102030);
    cImage32 empty;
    EXPECT_FALSE(empty.Render(canvas.dc()));
    EXPECT_FALSE(empty.Render(canvas.dc(), 0, 0, 0, 0, 0, 0, 0, 0, 0)) << "opacity 0, no image";

    cImage32 image;
    makePicture(image, 2, std::vector<Bgra>(4, level(200)));
    EXPECT_FALSE(image.Render(0)) << "no DC and no host";
    cImage32 blankHost;
    EXPECT_FALSE(image.Render(0, 0, 0, 0, 0, 0, 0, 0, 0, 100, true, true, &blankHost));
    // A source rectangle that starts beyond the picture reads nothing.
    EXPECT_FALSE(image.Render(canvas.dc(), 0, 0, 0, 0, 2, 0));
    EXPECT_FALSE(image.Render(canvas.dc(), 0, 0, 0, 0, 0, 5, 1, 1));
    for (int opacity : {0, -40}) {
        EXPECT_TRUE(image.Render(canvas.dc(), 0, 0, 0, 0, 0, 0, 0, 0, opacity)) << opacity;
        EXPECT_EQ(image.LastRenderPath(), Path::None);
    }
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            ASSERT_EQ(canvas.px(x, y), 0xFF102030u);
}

// Opacity is |Opacity| mod 100 with 0 meaning 100: an opaque red over white, through AlphaBlend
// and the software blender (GDI+ keeps the opacity in floats; it is compared further down).
TEST(Render, OpacityOnBothPaths) {
    const GdiplusSwitchedOff withoutGdiplus;
    struct Case {
        int opacity;
        std::uint8_t blueAndGreen;
    };
    const Case cases[] = {{100, 0}, {50, 128}, {150, 128}, {200, 0}, {1, 253}, {199, 3}};
    for (const bool alphaBlend : {true, false}) {
        for (const Case& c : cases) {
            cImage32 image;
            makePicture(image, 1, {{0, 0, 255, 255}});
            image.isAlphaBlendFriendly(alphaBlend);
            Canvas canvas(1, 1, 0xFFFFFFFF);
            ASSERT_TRUE(image.Render(canvas.dc(), 0, 0, 0, 0, 0, 0, 0, 0, c.opacity));
            const std::uint32_t px = canvas.px(0, 0) & 0xFFFFFF;
            EXPECT_EQ(px, 0xFF0000u | c.blueAndGreen * 0x0101u)
                << "opacity " << c.opacity << (alphaBlend ? " AlphaBlend" : " software");
        }
    }
}

// Plain draws give the same pixels on both paths: exactly for opaque and transparent source
// pixels; soft edges may differ by one level, as AlphaBlend rounds where the blender truncates.
TEST(Render, AlphaBlendAndSoftwareAgree) {
    const GdiplusSwitchedOff withoutGdiplus;
    std::vector<Bgra> pixels;
    for (int i = 0; i < 24; ++i) {
        const int a = i % 4 == 0 ? 0 : i % 4 == 1 ? 255 : 40 + i * 8;
        pixels.push_back({std::uint8_t(a * (i * 37 % 256) / 255), std::uint8_t(a / 2),
                          std::uint8_t(a * (i * 91 % 256) / 255), std::uint8_t(a)});
    }
    for (const int opacity : {100, 60}) {
        for (const bool toHost : {false, true}) {
            cImage32 image;
            makePicture(image, 6, pixels);
            Canvas onAlphaBlend(8, 6, 0xFF3366CC), onSoftware(8, 6, 0xFF3366CC);
            cImage32 hostAB, hostSW;
            for (cImage32* host : {&hostAB, &hostSW}) {
                ASSERT_TRUE(host->InitializeDIB(8, 6));
                for (int y = 0; y < 6; ++y)
                    for (int x = 0; x < 8; ++x)
                        test::putPixel(*host, x, y, {30, 60, 90, 120});
            }
            const auto draw = [&](Canvas& canvas, cImage32& host) {
                return toHost ? image.Render(0, 1, 1, 0, 0, 0, 0, 0, 0, opacity, true, true, &host)
                              : image.Render(canvas.dc(), 1, 1, 0, 0, 0, 0, 0, 0, opacity);
            };
            ASSERT_TRUE(draw(onAlphaBlend, hostAB));
            ASSERT_EQ(image.LastRenderPath(), Path::AlphaBlend);
            image.isAlphaBlendFriendly(false);
            ASSERT_TRUE(draw(onSoftware, hostSW));
            ASSERT_EQ(image.LastRenderPath(), Path::Software);
            for (int y = 0; y < 6; ++y) {
                for (int x = 0; x < 8; ++x) {
                    const bool inside = x >= 1 && x < 7 && y >= 1;
                    const int a = inside ? pixels[std::size_t((y - 1) * 6 + x - 1)].a : 0;
                    const int tolerance = (a == 0 || (a == 255 && opacity == 100)) ? 0 : 1;
                    for (int k = 0; k < (toHost ? 4 : 3); ++k) {
                        const int expected = toHost ? byteOf(pixelAt(hostAB, x, y), k)
                                                    : int(onAlphaBlend.px(x, y) >> (8 * k) & 255);
                        const int actual = toHost ? byteOf(pixelAt(hostSW, x, y), k)
                                                  : int(onSoftware.px(x, y) >> (8 * k) & 255);
                        EXPECT_LE(std::abs(expected - actual), tolerance)
                            << "at " << x << "," << y << " byte " << k << " opacity " << opacity
                            << (toHost ? " host" : " DC");
                    }
                }
            }
        }
    }
}

// Source and destination rectangles as Render prepares them (software path, nearest: GDI+
// samples pixel centres and picks other columns when it stretches).
TEST(Render, RectanglesMirroringAndCentring) {
    const GdiplusSwitchedOff withoutGdiplus;
    const auto row = [](const Canvas& c, int y, int from, int count) {
        std::vector<int> out;
        for (int x = from; x < from + count; ++x)
            out.push_back(int(c.px(x, y) & 255));
        return out;
    };
    std::vector<Bgra> columns;
    for (int x = 0; x < 30; ++x)
        columns.push_back(level(x + 1));
    cImage32 image;
    makePicture(image, 30, columns);
    image.isAlphaBlendFriendly(false);
    image.HighQualityInterpolation(false);

    {  // SrcX 10 with srcWidth 0 reads columns 10..29 and stretches them to 30.
        Canvas canvas(30, 1, 0);
        ASSERT_TRUE(image.Render(canvas.dc(), 0, 0, 0, 0, 10, 0));
        std::vector<int> expected;
        for (int x = 0; x < 30; ++x)
            expected.push_back(10 + x * 20 / 30 + 1);
        EXPECT_EQ(row(canvas, 0, 0, 30), expected);
    }
    {  // A negative source or destination width mirrors into the positive width.
        Canvas bySource(30, 1, 0), byDestination(30, 1, 0);
        ASSERT_TRUE(image.Render(bySource.dc(), 0, 0, 0, 0, 0, 0, -30));
        ASSERT_TRUE(image.Render(byDestination.dc(), 0, 0, -30));
        std::vector<int> expected;
        for (int x = 0; x < 30; ++x)
            expected.push_back(30 - x);
        EXPECT_EQ(row(bySource, 0, 0, 30), expected);
        EXPECT_EQ(row(byDestination, 0, 0, 30), expected);
    }
    {  // Centred on (50, 0): a 21-pixel width starts at 40.
        cImage32 red;
        makePicture(red, 21, std::vector<Bgra>(21, level(200)));
        Canvas canvas(80, 1, 0);
        ASSERT_TRUE(red.Render(canvas.dc(), 50, 0, 21, 0, 0, 0, 0, 0, 100, true, true, nullptr, -1,
                               0, 0, true));
        EXPECT_EQ(row(canvas, 0, 39, 23),
                  (std::vector<int>{0,   200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 200,
                                    200, 200, 200, 200, 200, 200, 200, 200, 200, 200, 0}));
    }
    {  // A 10-wide picture scaled to 20 at destX -5: scaled columns 5..19 land at 0..14.
        cImage32 ten;
        std::vector<Bgra> px;
        for (int x = 0; x < 10; ++x)
            px.push_back(level(x + 1));
        makePicture(ten, 10, px);
        ten.isAlphaBlendFriendly(false);
        ten.HighQualityInterpolation(false);
        Canvas canvas(20, 1, 0);
        ASSERT_TRUE(ten.Render(canvas.dc(), -5, 0, 20, 1));
        std::vector<int> expected;
        for (int x = 0; x < 15; ++x)
            expected.push_back((x + 5) / 2 + 1);
        for (int x = 15; x < 20; ++x)
            expected.push_back(0);
        EXPECT_EQ(row(canvas, 0, 0, 20), expected);
    }
}

// Grey scale through Render: the grey value of the (premultiplied) colour, to nearest.
TEST(Render, GreyScaleFormulas) {
    const GdiplusSwitchedOff withoutGdiplus;
    struct Case {
        int formula;
        int grey;
    };
    // An opaque pure red: 255 x the red weight.
    const Case cases[] = {{0, 76}, {1, 54}, {2, 85}, {3, 204}, {6, 115}, {99, 76}};
    for (const Case& c : cases) {
        cImage32 image;
        makePicture(image, 1, {{0, 0, 255, 255}});
        cImage32 host;
        ASSERT_TRUE(host.InitializeDIB(1, 1));
        ASSERT_TRUE(image.Render(0, 0, 0, 0, 0, 0, 0, 0, 0, 100, true, true, &host, c.formula));
        EXPECT_EQ(pixelAt(host, 0, 0),
                  (Bgra{std::uint8_t(c.grey), std::uint8_t(c.grey), std::uint8_t(c.grey), 255}))
            << "formula " << c.formula;
    }
}

// The lightness change gives the same pixels whichever software stage applies it: the blender
// (plain draw), the resampler (scaled draw) or the mirrored copy (mirrored draw).
TEST(Render, LightnessOnEveryStage) {
    const GdiplusSwitchedOff withoutGdiplus;
    struct Case {
        float percent;
        Bgra source, expected;
    };
    const Case cases[] = {
        // f = 127.5; 255 x f = 32512.5 goes to the even 32512, \ 255 = 127.
        {50, {100, 100, 100, 255}, {227, 227, 227, 255}},
        // alpha 128: 128 x 127.5 = 16320, \ 255 = 64; the colour is held at most at its alpha.
        {50, {50, 100, 0, 128}, {114, 128, 64, 128}},
        {100, {10, 20, 30, 200}, {200, 200, 200, 200}},
        {-100, {10, 20, 30, 200}, {0, 0, 0, 200}},
        {-20, {100, 100, 100, 255}, {49, 49, 49, 255}},
    };
    for (const Case& c : cases) {
        for (const int stage : {0, 1, 2}) {
            cImage32 image;
            makePicture(image, 2, std::vector<Bgra>(4, c.source));
            cImage32 host;
            ASSERT_TRUE(host.InitializeDIB(4, 4));
            const int destWidth = stage == 1 ? 4 : stage == 2 ? -2 : 2;
            ASSERT_TRUE(image.Render(0, 0, 0, destWidth, 2, 0, 0, 0, 0, 100, true, true, &host, -1,
                                     c.percent));
            EXPECT_EQ(pixelAt(host, 1, 1), c.expected)
                << "percent " << c.percent << " stage " << stage;
        }
    }
}

// Render leaves the image's and the host's DCs as it found them, on every path.
TEST(Render, RestoresSelections) {
    cImage32 image, host;
    makePicture(image, 2, std::vector<Bgra>(4, level(5)));
    ASSERT_TRUE(host.InitializeDIB(4, 4));
    Canvas canvas(4, 4, 0);
    for (const Path path : {Path::AlphaBlend, Path::GDIplus, Path::Software}) {
        image.isAlphaBlendFriendly(path == Path::AlphaBlend);
        image.isGDIplusEnabled(path == Path::GDIplus);
        ASSERT_TRUE(image.Render(canvas.dc(), 0, 0, 0, 0, 0, 0, 0, 0, 100, true, true, &host));
        ASSERT_EQ(image.LastRenderPath(), path);
        EXPECT_FALSE(test::isSelectedSomewhere(image.Handle()));
        EXPECT_FALSE(test::isSelectedSomewhere(host.Handle()));

        const gdi::HDC held = host.LoadDIBinDC(true);
        ASSERT_TRUE(image.Render(canvas.dc(), 0, 0, 0, 0, 0, 0, 0, 0, 100, true, true, &host));
        EXPECT_EQ(host.LoadDIBinDC(true), held) << "the host's selection survives";
        host.LoadDIBinDC(false);
    }
}

// With HighQualityInterpolation set alike, GDI+ draws what AlphaBlend and the software path
// draw. Plain and mirrored draws move whole pixels on both, so only rounding may differ: at
// most 2 levels in any channel. Scaled, grey and lightened draws filter or recolour in other
// arithmetic (bicubic against bilinear, straight colour against premultiplied): at most 2
// levels on average over the drawn area. Onto a DC the colour is compared (the software path
// writes through a 24-bit copy and leaves alpha 0); into a host all four bytes.
TEST(Render, GDIplusAgreesWithTheOtherPaths) {
    constexpr int kWidth = 16, kHeight = 12, kDestX = 3, kDestY = 2;
    std::vector<Bgra> picture;  // smooth colours under an alpha that runs from 90 to 224
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int a = 90 + x * 6 + y * 4;
            const int r = 40 + x * 12, g = 30 + y * 16, b = 200 - x * 6 - y * 4;
            picture.push_back({std::uint8_t(b * a / 255), std::uint8_t(g * a / 255),
                               std::uint8_t(r * a / 255), std::uint8_t(a)});
        }
    }
    struct Case {
        const char* what;
        bool averaged;
        int destWidth, destHeight, SrcX, SrcY, srcWidth, srcHeight, opacity, grey;
        float light;
        // The software path stretches by nearest neighbour from the left and bottom edges and
        // GDI+ from pixel centres: half a source pixel apart, which on this steep picture is
        // more than 2 levels on average. Where a draw needs the software resampler (grey or
        // lightness with scaling), nearest is left to each path's own tests.
        bool highQualityOnly = false;
    };
    const Case cases[] = {
        {"plain", false, 0, 0, 0, 0, 0, 0, 100, -1, 0},
        {"part at 60 %", false, 0, 0, 3, 2, 9, 7, 60, -1, 0},
        {"mirrored left-right", false, -kWidth, 0, 0, 0, 0, 0, 100, -1, 0},
        {"flipped", false, 0, -kHeight, 0, 0, 0, 0, 100, -1, 0},
        {"mirrored both ways at 70 %", false, -kWidth, -kHeight, 0, 0, 0, 0, 70, -1, 0},
        {"part, mirrored left-right", false, -9, 7, 3, 1, 9, 7, 100, -1, 0},
        {"part, flipped", false, 9, -7, 3, 1, 9, 7, 100, -1, 0},
        {"part, mirrored both ways", false, -9, -7, 3, 1, 9, 7, 100, -1, 0},
        {"scaled up", true, 27, 19, 0, 0, 0, 0, 100, -1, 0},
        {"scaled down", true, 9, 7, 0, 0, 0, 0, 100, -1, 0},
        {"part scaled and mirrored", true, -17, 9, 2, 3, 10, 6, 100, -1, 0},
        {"grey", true, 0, 0, 0, 0, 0, 0, 100, 0, 0},
        {"grey, another formula, 50 %", true, 0, 0, 0, 0, 0, 0, 50, 3, 0},
        {"lighter", true, 0, 0, 0, 0, 0, 0, 100, -1, 40},
        {"darker", true, 0, 0, 0, 0, 0, 0, 100, -1, -30},
        {"scaled, grey, lighter", true, 22, 15, 0, 0, 0, 0, 100, 1, 25, true},
    };
    const auto drawnSize = [](int dest, int src, int whole) {
        return dest != 0 ? std::abs(dest) : src != 0 ? src : whole;
    };
    for (const Case& c : cases) {
        const int w = drawnSize(c.destWidth, c.srcWidth, kWidth);
        const int h = drawnSize(c.destHeight, c.srcHeight, kHeight);
        for (const bool highQuality : {false, true}) {
            if (c.highQualityOnly && !highQuality) continue;
            for (const bool toHost : {false, true}) {
                std::vector<int> drawn[2];  // [GDI+ on]: the bytes of the destination rectangle
                for (const bool gdiplus : {true, false}) {
                    cImage32 image;
                    makePicture(image, kWidth, picture);
                    image.HighQualityInterpolation(highQuality);
                    // With GDI+ on, AlphaBlend is kept out so that GDI+ draws the plain cases too.
                    if (gdiplus) image.isAlphaBlendFriendly(false);
                    image.isGDIplusEnabled(gdiplus);
                    ASSERT_EQ(image.isGDIplusEnabled(), gdiplus);
                    Canvas canvas(40, 32, 0xFF336699);
                    cImage32 host;
                    ASSERT_TRUE(host.InitializeDIB(40, 32));
                    for (int y = 0; y < 32; ++y) {
                        for (int x = 0; x < 40; ++x) {
                            const int a = 60 + x * 4;
                            test::putPixel(host, x, y,
                                           {std::uint8_t(a / 4), std::uint8_t(a / 2),
                                            std::uint8_t(a * 3 / 4), std::uint8_t(a)});
                        }
                    }
                    ASSERT_TRUE(image.Render(toHost ? 0 : canvas.dc(), kDestX, kDestY, c.destWidth,
                                             c.destHeight, c.SrcX, c.SrcY, c.srcWidth, c.srcHeight,
                                             c.opacity, true, true, toHost ? &host : nullptr,
                                             c.grey, c.light))
                        << c.what;
                    if (gdiplus)
                        ASSERT_EQ(image.LastRenderPath(), Path::GDIplus) << c.what;
                    else
                        ASSERT_NE(image.LastRenderPath(), Path::GDIplus) << c.what;
                    for (int y = kDestY; y < kDestY + h; ++y) {
                        for (int x = kDestX; x < kDestX + w; ++x) {
                            for (int k = 0; k < (toHost ? 4 : 3); ++k) {
                                drawn[gdiplus].push_back(
                                    toHost ? byteOf(pixelAt(host, x, y), k)
                                           : int(canvas.px(x, y) >> (8 * k) & 255));
                            }
                        }
                    }
                }
                int worst = 0;
                double total = 0;
                for (std::size_t i = 0; i < drawn[0].size(); ++i) {
                    const int d = std::abs(drawn[0][i] - drawn[1][i]);
                    worst = std::max(worst, d);
                    total += d;
                }
                const double mean = total / double(drawn[0].size());
                const std::string where = std::string(c.what) +
                                          (highQuality ? ", high quality" : ", nearest") +
                                          (toHost ? ", into a host" : ", onto a DC");
                if (c.averaged) {
                    EXPECT_LE(mean, 2.0) << where << " (worst " << worst << ")";
                } else {
                    EXPECT_LE(worst, 2) << where;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zx::imaging
