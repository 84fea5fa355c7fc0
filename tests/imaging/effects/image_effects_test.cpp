// The image effects: trimming, tiling, checkerboard, grey, inverse, transparent colour,
// mirroring, drop shadows, lighter or darker and the blend toward a colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/canvas.h"
#include "common/golden.h"
#include "imaging/effects/grayscale_weights.h"
#include "imaging/image/image.h"
#include "imaging/render_support.h"
#include "platform/gdiplus/gdiplus.h"

namespace zx::imaging {
namespace {

using test::Bgra;
using test::level;
using test::makePicture;
using test::pixelAt;
using test::pixelsOf;
using test::putPixel;
using zx::test::Canvas;

// Tests for the cImage32 effect members, each comparing the result of one effect with pixel values
// the test builds or works out itself. Helpers write pictures with known bytes (fill, numbered,
// drawn, samplePicture) and read them back (pixelAt, pixelsOf, letters, columnsOfRow), and every
// test starts from a fresh picture. The expected values treat pixels as premultiplied, so no
// colour byte exceeds its alpha. The TileImage tests read a Canvas, whose pixels are packed 32-bit
// ARGB, and the last two tests paste their results into a sheet that is compared with a golden
// image. GdiplusAvailable switches GDI+ availability for the whole process and always turns it
// back on.
constexpr Bgra kClear{0, 0, 0, 0};

// A picture of one colour; alpha kind 0 when opaque.
void fill(cImage32& image, int width, int height, Bgra p) {
    // An ASSERT inside a void helper returns only from fill, so the calling test keeps running
    // after a failure and then fails on its own checks.
    ASSERT_TRUE(image.InitializeDIB(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            putPixel(image, x, y, p);
    // The alpha kind must match the bytes because several effects read it back: a fully clear fill
    // is AlphaSimple, and any alpha from 1 to 254 is AlphaPartial.
    image.Alpha(p.a == 255 ? AlphaNone : p.a == 0 ? AlphaSimple : AlphaPartial);
}

// Columns told apart by their blue byte (x + 1), rows by green (y + 1).
void numbered(cImage32& image, int width, int height) {
    ASSERT_TRUE(image.InitializeDIB(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            putPixel(image, x, y, {std::uint8_t(x + 1), std::uint8_t(y + 1), 0, 255});
    image.Alpha(AlphaNone);
}

// Sets GDI+ availability for one scope.
class GdiplusAvailable {
  public:
    // The setting is global rather than per image, which is why the destructor resets it.
    explicit GdiplusAvailable(bool on) { gdiplus::SetAvailable(on); }
    // The destructor restores true rather than the earlier state, so the other tests can count on
    // GDI+ being available.
    ~GdiplusAvailable() { gdiplus::SetAvailable(true); }
};

// ---- without image -----------------------------------------------------------------------------

TEST(Effects, EveryMemberFailsWithoutImage) {
    // A default-constructed image has no bitmap, so every effect below must refuse to work.
    cImage32 none;
    const Canvas canvas(4, 4);
    int x = 7;
    EXPECT_FALSE(none.TrimImage(true, 0, &x));
    // A failed trim leaves its output unwritten.
    EXPECT_EQ(x, 7);
    EXPECT_FALSE(none.TileImage(canvas.dc(), 0, 0, 4, 4));
    EXPECT_FALSE(none.CreateCheckerBoard());
    EXPECT_FALSE(none.MakeGrayScale(0));
    EXPECT_FALSE(none.MakeImageInverse());
    EXPECT_FALSE(none.MakeTransparent(0));
    EXPECT_FALSE(none.MakeTransparentAround(0));
    EXPECT_FALSE(none.MirrorImage(true, true));
    EXPECT_EQ(none.CreateDropShadow(), nullptr);
    EXPECT_FALSE(none.RenderDropShadow_JIT(canvas.dc(), 0, 0));
    EXPECT_FALSE(none.MakeLighterDarker(20));
    EXPECT_FALSE(none.BlendToColor(0, 50));
    EXPECT_EQ(none.Handle(), 0u);
}

// ---- TrimImage -------------------------------------------------------------------------------

TEST(TrimImage, BoxOfTheVisiblePixels) {
    // The cases treat method as a set of side bits: 1 left, 2 top, 4 right, 8 bottom, with 0
    // meaning all four sides. The value 16 has no side bit, so the whole picture is reported even
    // when nothing is visible.
    struct Case {
        const char* what;
        std::vector<std::pair<int, int>> visible;  // pixels made visible in a 6 x 5 picture
        int method;
        bool result;
        int x, y, w, h;
    };
    // All 30 pixels of the 6 x 5 picture.
    const std::vector<std::pair<int, int>> all = [] {
        std::vector<std::pair<int, int>> v;
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 6; ++x)
                v.push_back({x, y});
        return v;
    }();
    // Pixels (1, 3) and (1, 4): nothing is visible in rows 0 to 2.
    const std::vector<std::pair<int, int>> below3 = [] {
        std::vector<std::pair<int, int>> v;
        for (int y = 3; y < 5; ++y)
            v.push_back({1, y});
        return v;
    }();
    const Case cases[] = {
        {"nothing visible", {}, 0, false, 0, 0, 0, 0},
        {"nothing visible, bottom only", {}, 8, false, 0, 0, 0, 0},
        {"top only, three clear rows", below3, 2, true, 0, 3, 6, 2},
        {"visible everywhere", all, 0, true, 0, 0, 6, 5},
        {"only the last column", {{5, 2}}, 0, true, 5, 2, 1, 1},
        {"two pixels, all sides", {{1, 1}, {4, 3}}, 15, true, 1, 1, 4, 3},
        {"two pixels, left and right", {{1, 1}, {4, 3}}, 5, true, 1, 0, 4, 5},
        {"two pixels, bottom only", {{1, 1}, {4, 3}}, 8, true, 0, 0, 6, 4},
        {"no side bits", {}, 16, true, 0, 0, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        // The table relies on a newly initialised picture being fully clear, because the "nothing
        // visible" cases set no pixels at all.
        ASSERT_TRUE(image.InitializeDIB(6, 5));
        for (auto [x, y] : c.visible)
            putPixel(image, x, y, level(90));
        // The -1 starting values show any output the call did not write.
        int x = -1, y = -1, w = -1, h = -1;
        EXPECT_EQ(image.TrimImage(false, c.method, &x, &y, &w, &h), c.result);
        EXPECT_EQ(x, c.x);
        EXPECT_EQ(y, c.y);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(image.Width(), 6) << "UpdateDIB false never crops";
    }
}

// A negative method is refused before any output is touched.
TEST(TrimImage, NegativeMethodLeavesOutputsAlone) {
    cImage32 image;
    fill(image, 3, 3, level(10));
    int x = 42;
    EXPECT_FALSE(image.TrimImage(true, -1, &x));
    EXPECT_EQ(x, 42);
}

TEST(TrimImage, CropKeepsThePictureProperties) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(8, 6));
    putPixel(image, 2, 1, {1, 2, 3, 255});
    putPixel(image, 5, 3, {4, 5, 6, 128});
    image.Alpha(AlphaPartial);
    image.SetImageType(itPNG);
    const std::vector<std::uint8_t> source{1, 2, 3};
    image.SetOriginalFormat(source);
    image.ManageOwnDC(true);

    // Visible pixels lie at (2, 1) and (5, 3), so the crop spans columns 2 to 5 and rows 1 to 3,
    // giving 4 x 3. With cropping on, the test expects x and y to come back as 0.
    int x = -1, y = -1, w = 0, h = 0;
    ASSERT_TRUE(image.TrimImage(true, 0, &x, &y, &w, &h));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 3);
    ASSERT_EQ(image.Width(), 4);
    ASSERT_EQ(image.Height(), 3);
    test::expectConsistent(image);
    EXPECT_EQ(pixelAt(image, 0, 0), (Bgra{1, 2, 3, 255}));
    EXPECT_EQ(pixelAt(image, 3, 2), (Bgra{4, 5, 6, 128}));
    // Cropped (1, 1) is original (3, 2), which was never drawn.
    EXPECT_EQ(pixelAt(image, 1, 1), kClear);
    EXPECT_EQ(image.Alpha(), AlphaPartial);
    EXPECT_EQ(image.ImageType(), itPNG);
    std::vector<std::uint8_t> kept;
    // The getter's spelling differs from the setter's; both names are used as the class declares
    // them.
    EXPECT_TRUE(image.GetOrginalFormat(kept));
    EXPECT_EQ(kept, source);
    // ManageOwnDC(true) keeps a DC with the image, so after the crop the new bitmap must be the
    // one selected into a DC.
    EXPECT_TRUE(test::isSelectedSomewhere(image.Handle())) << "the own DC holds the new bitmap";
}

// ---- TileImage -------------------------------------------------------------------------------

TEST(TileImage, ColumnGapsAndOneTileHigh) {
    cImage32 image;
    fill(image, 10, 10, {200, 100, 50, 255});
    Canvas canvas(35, 10, 0x00000000);
    // The seventh argument of -2 gives 2-pixel gaps between tile columns, so columns repeat every
    // 12 pixels. For example, x = 10 and 11 are gaps and x = 12 starts the second tile.
    ASSERT_TRUE(image.TileImage(canvas.dc(), 0, 0, 35, 10, 0, 0, -2));
    for (int x = 0; x < 35; ++x) {
        const bool gap = x % 12 >= 10;
        SCOPED_TRACE(x);
        // 0xFF3264C8 is alpha FF, red 0x32 (50), green 0x64 (100) and blue 0xC8 (200), the fill
        // colour repacked as ARGB.
        EXPECT_EQ(canvas.px(x, 0), gap ? 0u : 0xFF3264C8u);
        EXPECT_EQ(canvas.px(x, 9), gap ? 0u : 0xFF3264C8u);
    }
}

TEST(TileImage, ATileLargerThanTheDestinationScalesTheWholePicture) {
    cImage32 image;
    fill(image, 4, 4, level(60));
    Canvas canvas(10, 10, 0xFF000000);
    // The requested 8 x 8 tile is larger than the 5 x 6 destination, so the whole picture is
    // scaled into the destination and nothing is drawn outside it.
    ASSERT_TRUE(image.TileImage(canvas.dc(), 2, 3, 5, 6, 8, 8));
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const bool inside = x >= 2 && x < 7 && y >= 3 && y < 9;
            // Only the colour bytes are compared, and 0x3C is level 60.
            EXPECT_EQ(canvas.px(x, y) & 0xFFFFFF, inside ? 0x3C3C3Cu : 0u) << x << "," << y;
        }
}

// The blue byte of the canvas row: the tile column drawn there plus 1, 0 for a gap.
std::vector<int> columnsOfRow(const Canvas& canvas, int y) {
    std::vector<int> out;
    for (int x = 0; x < canvas.width(); ++x)
        out.push_back((canvas.px(x, y) >> 24) == 0 ? 0 : int(canvas.px(x, y) & 0xFF));
    return out;
}

TEST(TileImage, StaggeredRowsAndFlippedTilesOnBothPaths) {
    for (const bool gdiplusOn : {true, false}) {
        SCOPED_TRACE(gdiplusOn ? "GDI+" : "no GDI+");
        const GdiplusAvailable available(gdiplusOn);
        cImage32 image;
        numbered(image, 4, 2);
        // The image's own switch is set to match the global one, so both drawing paths are
        // exercised and must give identical rows.
        image.isGDIplusEnabled(gdiplusOn);
        Canvas canvas(16, 7, 0);
        // The arguments are a native-size tile, a 1-pixel column gap and row gap, staggered bands,
        // and every other tile mirrored left to right.
        ASSERT_TRUE(image.TileImage(canvas.dc(), 0, 0, 16, 7, 0, 0, 1, 1, true, true));
        // Bands of 2 rows and a gap row: period 3. Tiles every 5 columns, odd ones mirrored.
        const std::vector<int> even{1, 2, 3, 4, 0, 4, 3, 2, 1, 0, 1, 2, 3, 4, 0, 4};
        // A shifted band opens with columns 2, 3 of the mirrored tile, then the first band
        // from x = (4 + 2) / 2 = 3.
        const std::vector<int> odd{2, 1, 0, 1, 2, 3, 4, 0, 4, 3, 2, 1, 0, 1, 2, 3};
        const std::vector<int> gap(16, 0);
        EXPECT_EQ(columnsOfRow(canvas, 0), even);
        EXPECT_EQ(columnsOfRow(canvas, 1), even);
        EXPECT_EQ(columnsOfRow(canvas, 2), gap);
        EXPECT_EQ(columnsOfRow(canvas, 3), odd);
        EXPECT_EQ(columnsOfRow(canvas, 4), odd);
        EXPECT_EQ(columnsOfRow(canvas, 5), gap);
        EXPECT_EQ(columnsOfRow(canvas, 6), even);
        // The green byte holds the tile row plus 1. Row 1 shows 2, so a horizontal mirror leaves
        // rows unflipped.
        EXPECT_EQ((canvas.px(0, 1) >> 8) & 0xFF, 2u) << "rows keep their order";
    }
}

TEST(TileImage, FlippedVerticallyAndStaggeredNarrowDestination) {
    cImage32 image;
    numbered(image, 4, 2);
    Canvas canvas(10, 2, 0);
    // The eleventh argument flips every other tile vertically. With no gaps the tiles start at x =
    // 0, 4 and 8.
    ASSERT_TRUE(image.TileImage(canvas.dc(), 0, 0, 10, 2, 0, 0, 0, 0, false, false, true));
    EXPECT_EQ((canvas.px(0, 0) >> 8) & 0xFF, 1u);
    EXPECT_EQ((canvas.px(4, 0) >> 8) & 0xFF, 2u) << "the second tile is upside down";
    EXPECT_EQ((canvas.px(8, 0) >> 8) & 0xFF, 1u);

    // Narrower than a tile: the shifted band still opens with the tile's right half.
    Canvas narrow(3, 4, 0);
    // Here only staggering is on: 4 x 2 tiles with no gaps over a 3 x 4 destination, so the rows
    // from y = 2 form the second, shifted band.
    ASSERT_TRUE(image.TileImage(narrow.dc(), 0, 0, 3, 4, 0, 0, 0, 0, true));
    EXPECT_EQ(columnsOfRow(narrow, 0), (std::vector<int>{1, 2, 3}));
    // The values match a shift of 4 / 2 = 2. Columns 3 and 4 of the tile fill x = 0 and 1, and a
    // new tile starts at x = 2.
    EXPECT_EQ(columnsOfRow(narrow, 2), (std::vector<int>{3, 4, 1}));
}

TEST(TileImage, KeepsTheCallersInterpolationSetting) {
    for (const bool setting : {true, false}) {
        cImage32 image;
        fill(image, 4, 4, level(30));
        image.HighQualityInterpolation(setting);
        Canvas canvas(20, 20);
        // Scaling 4 x 4 tiles to 6 x 6 is the case that could change interpolation, and afterwards
        // the setting must be what the caller left.
        ASSERT_TRUE(image.TileImage(canvas.dc(), 0, 0, 20, 20, 6, 6));
        EXPECT_EQ(image.HighQualityInterpolation(), setting);
    }
}

TEST(TileImage, RefusesEmptyDestinations) {
    cImage32 image;
    fill(image, 4, 4, level(30));
    Canvas canvas(8, 8);
    // A null DC, a zero width and a zero height are each refused.
    EXPECT_FALSE(image.TileImage(0, 0, 0, 8, 8));
    EXPECT_FALSE(image.TileImage(canvas.dc(), 0, 0, 0, 8));
    EXPECT_FALSE(image.TileImage(canvas.dc(), 0, 0, 8, 0));
}

// ---- CreateCheckerBoard ----------------------------------------------------------------------

TEST(CreateCheckerBoard, CellsFromTheTopLeftClippedAtTheEdges) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(30, 30));
    // Colours are integers with red in the low byte, so 0x0000FF is red and 0x00FF00 is green.
    ASSERT_TRUE(image.CreateCheckerBoard(12, 0x0000FF, 0x00FF00));
    const Bgra red{0, 0, 255, 255}, green{0, 255, 0, 255};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            // Cells count from (0, 0). At 12 pixels the last cell in each direction is cut to 6,
            // and for example (13, 0) lies in cell 1 + 0, which is odd, so it is green.
            const bool first = (x / 12 + y / 12) % 2 == 0;
            ASSERT_EQ(pixelAt(image, x, y), first ? red : green) << x << "," << y;
        }
    EXPECT_EQ(image.Alpha(), AlphaNone);
    EXPECT_EQ(image.ImageType(), itCheckerBoard);
    EXPECT_FALSE(test::isSelectedSomewhere(image.Handle())) << "the DC was released";
    // A cell size of zero or less is refused.
    EXPECT_FALSE(image.CreateCheckerBoard(0));
    EXPECT_FALSE(image.CreateCheckerBoard(-3));
}

// ---- pixel effects ---------------------------------------------------------------------------

TEST(MakeGrayScale, WeightedGreyRoundedHalfToEvenOnVisiblePixels) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(64, 64));
    std::mt19937 random(7);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // About one pixel in nine is fully clear. Colour bytes are drawn no higher than alpha,
            // which keeps the picture premultiplied.
            const std::uint8_t a = (x + y) % 9 == 0 ? 0 : std::uint8_t(random() % 256);
            const auto below = [&] { return std::uint8_t(a ? random() % (a + 1) : 0); };
            putPixel(image, x, y, {below(), below(), below(), a});
        }
    const auto before = pixelsOf(image);
    for (const int formula : {0, 1, 2, 5}) {
        SCOPED_TRACE(formula);
        cImage32 grey;
        // Each formula works on a copy, so image keeps the original bytes for the comparison and
        // for the last check.
        image.CopyImageTo(grey);
        ASSERT_TRUE(grey.MakeGrayScale(formula));
        float r, g, b;
        GetGrayscaleWeights(formula, r, g, b);
        const auto after = pixelsOf(grey);
        for (std::size_t i = 0; i < after.size(); ++i) {
            const Bgra p = before[i];
            if (p.a == 0) {
                ASSERT_EQ(after[i], p);
                continue;
            }
            // Each weight from GetGrayscaleWeights multiplies its own channel.
            const double exact = double(p.b) * b + double(p.g) * g + double(p.r) * r;
            // std::nearbyint rounds in the default mode, to nearest with ties to even. The cap at
            // alpha keeps the grey a valid premultiplied value.
            const auto v = std::uint8_t(std::min(std::nearbyint(exact), double(p.a)));
            ASSERT_EQ(after[i], (Bgra{v, v, v, p.a})) << i;
        }
    }
    // An unknown formula is refused and changes nothing.
    EXPECT_FALSE(image.MakeGrayScale(-1));
    EXPECT_EQ(pixelsOf(image), before);
}

TEST(MakeImageInverse, PremultipliedInverse) {
    cImage32 image;
    makePicture(image, 3, {{10, 20, 30, 255}, {10, 20, 30, 100}, kClear});
    ASSERT_TRUE(image.MakeImageInverse());
    // Each colour becomes alpha minus colour: 255 - 10 = 245 when opaque, and 100 - 10 = 90 at
    // alpha 100. A clear pixel stays clear.
    EXPECT_EQ(pixelsOf(image),
              (std::vector<Bgra>{{245, 235, 225, 255}, {90, 80, 70, 100}, kClear}));
}

TEST(MakeTransparent, OneColourOutAndBackAgain) {
    cImage32 image;
    makePicture(image, 3, {{30, 20, 10, 255}, {1, 2, 3, 255}, {30, 20, 10, 255}});
    image.Alpha(AlphaNone);
    image.SetImageType(itBitmap);
    // The colour integers put red in the low byte, so this matches the Bgra {30, 20, 10}.
    const std::int32_t color = 0x1E140A;  // red 10, green 20, blue 30
    const auto before = pixelsOf(image);

    // When no pixel matches, neither the alpha kind nor the image type changes.
    ASSERT_TRUE(image.MakeTransparent(0x123456));
    EXPECT_EQ(image.Alpha(), AlphaNone) << "nothing matched";
    EXPECT_EQ(image.ImageType(), itBitmap);

    ASSERT_TRUE(image.MakeTransparent(color));
    // Matched pixels become fully zero, and the picture becomes AlphaSimple with a premultiplied
    // type.
    EXPECT_EQ(pixelsOf(image), (std::vector<Bgra>{kClear, {1, 2, 3, 255}, kClear}));
    EXPECT_EQ(image.Alpha(), AlphaSimple);
    EXPECT_EQ(image.ImageType(), itPremultipliedAlpha);

    // The second argument reverses the effect: the clear pixels get the colour back, opaque. The
    // original returns here because the only clear pixels are the ones cleared above.
    ASSERT_TRUE(image.MakeTransparent(color, true));
    EXPECT_EQ(pixelsOf(image), before);
    EXPECT_EQ(image.Alpha(), AlphaNone);
    EXPECT_EQ(image.ImageType(), itBitmap);
}

TEST(MakeTransparent, PartialAlphaStaysDescribed) {
    cImage32 image;
    makePicture(image, 2, {{30, 20, 10, 255}, {5, 5, 5, 128}});
    ASSERT_EQ(image.Alpha(), AlphaPartial);
    // A picture that already has partial alpha stays AlphaPartial after pixels are cleared.
    ASSERT_TRUE(image.MakeTransparent(0x1E140A));
    EXPECT_EQ(pixelAt(image, 0, 0), kClear);
    EXPECT_EQ(image.Alpha(), AlphaPartial);
    ASSERT_TRUE(image.MakeTransparent(0x1E140A, true));
    // After the reversal the alpha-128 pixel remains, so the picture is classified again as
    // AlphaPartial.
    EXPECT_EQ(image.Alpha(), AlphaPartial) << "classified again";
}

// Pictures drawn in letters: W the key colour, B another, w the key colour half transparent.
void drawn(cImage32& image, const std::vector<std::string>& rows) {
    std::vector<Bgra> pixels;
    for (const std::string& row : rows)
        for (const char c : row)
            pixels.push_back(c == 'W'   ? Bgra{255, 255, 255, 255}
                             : c == 'w' ? Bgra{128, 128, 128, 128}
                                        : Bgra{90, 40, 10, 255});
    makePicture(image, int(rows[0].size()), pixels);
    // The alpha kind is set to AlphaNone even when 'w' pixels are present.
    image.Alpha(AlphaNone);
    image.SetImageType(itBitmap);
}

// The picture in letters again: '.' for a transparent pixel.
std::vector<std::string> letters(const cImage32& image) {
    std::vector<std::string> rows;
    for (int y = 0; y < image.Height(); ++y) {
        std::string row;
        for (int x = 0; x < image.Width(); ++x) {
            const Bgra p = pixelAt(image, x, y);
            // The order of tests matters: clear first, then alpha 128, then a blue byte of 255 for
            // the opaque key colour.
            row += p == kClear ? '.' : p.a == 128 ? 'w' : p.b == 255 ? 'W' : 'B';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(MakeTransparentAround, TheKeyColourGoesWhereItIsJoinedToTheEdgeOrASeed) {
    struct Case {
        const char* what;
        std::vector<std::string> picture;
        // An empty list means no seed mask is passed.
        std::vector<std::pair<int, int>> seeds;  // x, y
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"enclosed by the figure, the colour stays",
         {"WWWWWW", "WBBBBW", "WBWWBW", "WBBBBW", "WWWWWW"},
         {},
         {"......", ".BBBB.", ".BWWB.", ".BBBB.", "......"}},
        {"a way out through a gap in the figure",
         {"BBBBB", "BWWWB", "BWBWB", "BWBBB", "BWBBB"},
         {},
         {"BBBBB", "B...B", "B.B.B", "B.BBB", "B.BBB"}},
        {"joined only corner to corner, it stays",
         {"WBB", "BWB", "BBB"},
         {},
         {".BB", "BWB", "BBB"}},
        {"a seed inside takes its own region and no other",
         {"BBBBBBB", "BWWBWWB", "BWBBBWB", "BBBBBBB"},
         {{1, 1}},
         {"BBBBBBB", "B..BWWB", "B.BBBWB", "BBBBBBB"}},
        {"a seed on another colour starts nothing",
         {"BBBB", "BBWB", "BBBB"},
         {{1, 1}},
         {"BBBB", "BBWB", "BBBB"}},
        {"the colour half transparent is no bridge",
         {"BBBBB", "WwWWB", "BBBBB"},
         {},
         {"BBBBB", ".wWWB", "BBBBB"}},
        {"a picture of the colour alone goes whole", {"WWW", "WWW"}, {}, {"...", "..."}},
        {"one pixel", {"W"}, {}, {"."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        drawn(image, c.picture);
        std::vector<std::uint8_t> seeds;
        // The mask has one byte per pixel in row order, y * width + x. It is built only when there
        // are seeds, so the other cases pass an empty vector.
        if (!c.seeds.empty()) {
            seeds.assign(std::size_t(image.Width() * image.Height()), 0);
            for (const auto& [x, y] : c.seeds)
                seeds[std::size_t(y * image.Width() + x)] = 1;
        }
        // 0xFFFFFF is white, the colour drawn as 'W'.
        ASSERT_TRUE(image.MakeTransparentAround(0xFFFFFF, seeds));
        EXPECT_EQ(letters(image), c.expected);
        // A picture that loses no pixel must keep its alpha kind and type.
        const bool cleared = letters(image) != c.picture;
        EXPECT_EQ(image.Alpha(), cleared ? AlphaSimple : AlphaNone);
        EXPECT_EQ(image.ImageType(), cleared ? itPremultipliedAlpha : itBitmap);
    }
}

TEST(MakeTransparentAround, SeedsOfAnotherCountLeaveThePictureAsItWas) {
    cImage32 image;
    drawn(image, {"WWW", "WBW"});
    const auto before = pixelsOf(image);
    // The 2 x 3 picture has 6 pixels, so a mask of 5 entries is refused before any pixel changes.
    const std::vector<std::uint8_t> seeds(5, 1);
    EXPECT_FALSE(image.MakeTransparentAround(0xFFFFFF, seeds));
    EXPECT_EQ(pixelsOf(image), before);
    EXPECT_EQ(image.Alpha(), AlphaNone);
}

TEST(MakeTransparentAround, RandomMazesAgreeWithAPlainSearch) {
    // Pictures of many small regions, with and without seeds, against a breadth-first search
    // of the 4-neighbours from the edge and the seeds.
    std::mt19937 random(11);
    int kept = 0, cleared = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        // Sizes range from 1 x 1 to 70 x 50, so single rows, single columns and single pixels also
        // occur.
        const int width = 1 + int(random() % 70), height = 1 + int(random() % 50);
        std::vector<std::string> rows(std::size_t(height), std::string(std::size_t(width), 'B'));
        for (std::string& row : rows)
            for (char& c : row)
                if (random() % 100 < 58) c = 'W';
        std::vector<std::uint8_t> seeds;
        // Odd rounds add seeds to about one pixel in 40.
        if (round % 2)
            for (int i = 0; i < width * height; ++i)
                seeds.push_back(random() % 40 == 0);

        std::vector<std::string> expected = rows;
        std::vector<std::pair<int, int>> queue;
        // A pixel is marked as soon as it is reached, so each pixel is queued at most once and the
        // search ends.
        const auto reach = [&](int x, int y) {
            if (x < 0 || y < 0 || x >= width || y >= height) return;
            if (expected[std::size_t(y)][std::size_t(x)] != 'W') return;
            expected[std::size_t(y)][std::size_t(x)] = '.';
            queue.emplace_back(x, y);
        };
        // Every edge pixel and every seeded pixel starts the search, as the member is expected to
        // do.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool edge = x == 0 || y == 0 || x == width - 1 || y == height - 1;
                if (edge || (!seeds.empty() && seeds[std::size_t(y * width + x)])) reach(x, y);
            }
        // The loop walks the queue by index rather than by iterator, because emplace_back may
        // reallocate while the loop runs.
        for (std::size_t i = 0; i < queue.size(); ++i) {
            const auto [x, y] = queue[i];
            // Only the four side neighbours count, never the diagonals, as in the corner-to-corner
            // case above.
            reach(x - 1, y);
            reach(x + 1, y);
            reach(x, y - 1);
            reach(x, y + 1);
        }

        cImage32 image;
        drawn(image, rows);
        ASSERT_TRUE(image.MakeTransparentAround(0xFFFFFF, seeds));
        EXPECT_EQ(letters(image), expected);
        for (const std::string& row : expected) {
            kept += int(std::count(row.begin(), row.end(), 'W'));
            cleared += int(std::count(row.begin(), row.end(), '.'));
        }
    }
    // Both outcomes are common enough for the search to be put to the test.
    EXPECT_GT(kept, 1000);
    EXPECT_GT(cleared, 1000);
}

TEST(MirrorImage, EachAxisAndBoth) {
    struct Case {
        bool x, y;
        std::vector<int> levels;
    };
    // The picture is 3 x 2 with levels 1 to 6 in row order. X reverses each row, Y swaps the two
    // rows, and both together reverse the whole order.
    const Case cases[] = {
        {true, false, {3, 2, 1, 6, 5, 4}},
        {false, true, {4, 5, 6, 1, 2, 3}},
        {true, true, {6, 5, 4, 3, 2, 1}},
    };
    for (const Case& c : cases) {
        cImage32 image;
        makePicture(image, 3, {level(1), level(2), level(3), level(4), level(5), level(6)});
        ASSERT_TRUE(image.MirrorImage(c.x, c.y));
        std::vector<Bgra> expected;
        for (int v : c.levels)
            expected.push_back(level(v));
        EXPECT_EQ(pixelsOf(image), expected) << c.x << c.y;
    }
    cImage32 image;
    fill(image, 2, 2, level(1));
    // Asking for no axis is refused.
    EXPECT_FALSE(image.MirrorImage(false, false));
}

TEST(MakeLighterDarker, AdjustsEveryPixelWithinRangeOnly) {
    cImage32 image;
    makePicture(image, 3, {level(100), {50, 50, 50, 128}, kClear});
    const auto before = pixelsOf(image);
    // 150, -101, zero and NaN are each refused, and the pixels stay as they were.
    for (const float bad : {150.0f, -101.0f, 0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        EXPECT_FALSE(image.MakeLighterDarker(bad)) << bad;
        EXPECT_EQ(pixelsOf(image), before);
    }
    ByteArray expected;
    int x = 0, y = 0;
    // The expected bytes come from the static AdjustLightness over the 3 x 1 region at (0, 0), so
    // the member must agree with that helper over the whole picture.
    cImage32::AdjustLightness(&image, 25, expected, x, y, 3, 1);
    ASSERT_TRUE(image.MakeLighterDarker(25));
    EXPECT_EQ(pixelsOf(image), pixelsOf(expected));
    // The change must be visible, so the two calls cannot both be doing nothing.
    EXPECT_NE(pixelsOf(image), before);
}

TEST(BlendToColor, ScalesByAlphaOnceMore) {
    cImage32 image;
    makePicture(image, 3, {{255, 255, 255, 255}, {128, 128, 128, 128}, kClear});
    const auto before = pixelsOf(image);
    // A blend of 0 percent succeeds and changes nothing.
    EXPECT_TRUE(image.BlendToColor(0xFF, 0));
    EXPECT_EQ(pixelsOf(image), before);
    ASSERT_TRUE(image.BlendToColor(0, 50));
    // White blended halfway to black gives 255 * 50 / 100 = 127. The alpha-128 grey gives 64, and
    // 64 scaled again by 128 / 255 is 32, as the test name says.
    EXPECT_EQ(pixelsOf(image),
              (std::vector<Bgra>{{127, 127, 127, 255}, {32, 32, 32, 128}, kClear}));

    cImage32 opaque;
    makePicture(opaque, 1, {{0, 0, 0, 255}});
    ASSERT_TRUE(opaque.BlendToColor(0x0000FF, 250));  // taken as 100: the colour itself
    EXPECT_EQ(pixelAt(opaque, 0, 0), (Bgra{0, 0, 255, 255}));
}

// ---- drop shadows ----------------------------------------------------------------------------

TEST(CreateDropShadow, DepthZeroAndClampedDepth) {
    cImage32 image;
    fill(image, 10, 10, level(0));
    // At depth 0 the shadow is the same size, and every pixel of this opaque source gives the
    // colour at alpha 255. The colour integer puts red in the low byte, so blue is 0x33.
    const auto flat = image.CreateDropShadow(0, 0x336699);
    ASSERT_NE(flat, nullptr);
    EXPECT_EQ(flat->Width(), 10);
    EXPECT_EQ(flat->Height(), 10);
    for (const Bgra& p : pixelsOf(*flat))
        ASSERT_EQ(p, (Bgra{0x33, 0x66, 0x99, 255}));
    // The shadow is described as AlphaPartial and premultiplied even when every pixel is opaque.
    EXPECT_EQ(flat->Alpha(), AlphaPartial);
    EXPECT_EQ(flat->ImageType(), itPremultipliedAlpha);

    const auto deep = image.CreateDropShadow(15);
    ASSERT_NE(deep, nullptr);
    // 30 = 10 + 2 * 10: depth 15 is treated as depth 10.
    EXPECT_EQ(deep->Width(), 30);
    EXPECT_EQ(deep->Height(), 30);
    const auto negative = image.CreateDropShadow(-2);
    ASSERT_NE(negative, nullptr);
    // A negative depth keeps the original size, as depth 0 does.
    EXPECT_EQ(negative->Width(), 10);
}

TEST(CreateDropShadow, BoxSumOfTheAlphaInOneColour) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(7, 5));
    std::mt19937 random(3);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) {
            const auto a = std::uint8_t(random() % 3 == 0 ? 0 : random() % 256);
            putPixel(image, x, y, {0, 0, 0, a});
        }
    // An opaque pixel in the far corner tests that windows reaching the last column and row
    // include it.
    putPixel(image, 6, 4, level(0));  // the last column and row count
    for (const int depth : {1, 3}) {
        SCOPED_TRACE(depth);
        // The shadow grows by k = 2 * depth in each direction, and each pixel averages an n x n
        // window.
        const int k = 2 * depth, n = k + 1;
        const auto shadow = image.CreateDropShadow(depth, 0x4080C0);
        ASSERT_NE(shadow, nullptr);
        ASSERT_EQ(shadow->Width(), 7 + k);
        ASSERT_EQ(shadow->Height(), 5 + k);
        for (int Y = 0; Y < 5 + k; ++Y)
            for (int X = 0; X < 7 + k; ++X) {
                int sum = 0;
                // Shadow pixel (X, Y) sums the source alpha over rows Y - k to Y and columns X - k
                // to X, clipped to the picture, so the shadow extends k pixels past the right and
                // bottom edges.
                for (int y = std::max(0, Y - k); y <= std::min(4, Y); ++y)
                    for (int x = std::max(0, X - k); x <= std::min(6, X); ++x)
                        sum += pixelAt(image, x, y).a;
                // The sum is divided by the whole n * n window even where the window is clipped,
                // using integer division.
                const int A = sum / (n * n);
                // 0x4080C0 is red C0, green 80, blue 40.
                const Bgra expected{std::uint8_t(A * 0x40 / 255), std::uint8_t(A * 0x80 / 255),
                                    std::uint8_t(A * 0xC0 / 255), std::uint8_t(A)};
                ASSERT_EQ(pixelAt(*shadow, X, Y), expected) << X << "," << Y;
            }
    }
}

TEST(RenderDropShadow_JIT, DrawsTheShadowAtItsOwnSize) {
    cImage32 image;
    fill(image, 4, 4, level(255));
    cImage32 host;
    fill(host, 12, 12, level(255));
    // A DC of 0 with a host image draws the 6 x 6 shadow into host at (2, 3), so it covers columns
    // 2 to 7 and rows 3 to 8.
    ASSERT_TRUE(image.RenderDropShadow_JIT(0, 2, 3, 1, 0x000000, 100, 0, &host));
    // Depth 1 spreads each pixel over 3 x 3: the full-alpha core is 2 x 2 at (4, 5).
    EXPECT_EQ(pixelAt(host, 4, 5), level(0));
    EXPECT_EQ(pixelAt(host, 5, 6), level(0));
    // (1, 3) and (8, 9) lie just outside the shadow and stay white.
    EXPECT_EQ(pixelAt(host, 1, 3), level(255));
    EXPECT_EQ(pixelAt(host, 8, 9), level(255));
    const Bgra corner = pixelAt(host, 2, 3);  // alpha 255 / 9 = 28 over white
    EXPECT_EQ(corner.r, 255 - 28);

    Canvas canvas(8, 8, 0xFFFFFFFF);
    ASSERT_TRUE(image.RenderDropShadow_JIT(canvas.dc(), 0, 0, 0, 0x000000, 50));
    // At 50 percent the black reaches alpha 127, and 255 - 127 = 128 remains of the white.
    EXPECT_EQ(canvas.px(1, 1) & 0xFF, 128u);  // black at 127 / 255 over white
    EXPECT_EQ(canvas.px(5, 5) & 0xFF, 255u);
}

// ---- how the effects look --------------------------------------------------------------------

// A round patch with a soft edge over a colour ramp, transparent around it.
void samplePicture(cImage32& image) {
    // A 40 x 40 picture keeps the patch clear of the 64-pixel cells it is pasted into.
    ASSERT_TRUE(image.InitializeDIB(40, 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) {
            const double d = std::hypot(x - 19.5, y - 19.5);
            // Coverage is 1 up to a distance of 14 from the centre, falls to 0 at 18, and the
            // corners stay fully clear.
            const double cover = std::clamp((18.0 - d) / 4.0, 0.0, 1.0);
            const int a = int(cover * 255 + 0.5);
            // Colours are premultiplied by alpha, as the effects expect.
            const auto pre = [&](int c) { return std::uint8_t(c * a / 255); };
            putPixel(image, x, y,
                     {pre(60 + 4 * y), pre(220 - 5 * x), pre(40 + 5 * x), std::uint8_t(a)});
        }
    image.Alpha(AlphaPartial);
}

// Copies the image's bytes into the sheet at (x, y).
void paste(const Canvas& sheet, const cImage32& image, int x0, int y0) {
    // The bytes are copied without blending, so the sheet holds the premultiplied values. The
    // loops stop at the sheet's edges.
    for (int y = 0; y < image.Height() && y0 + y < sheet.height(); ++y)
        for (int x = 0; x < image.Width() && x0 + x < sheet.width(); ++x) {
            const Bgra p = pixelAt(image, x, y);
            sheet.px(x0 + x, y0 + y) =
                std::uint32_t(p.a) << 24 | std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b;
        }
}

TEST(EffectsLook, EveryEffectOnOnePicture) {
    // The sheet has ten 64-pixel cells, five across and two down, and each picture is placed 4
    // pixels into its cell.
    Canvas sheet(5 * 64, 2 * 64, 0);
    const auto cell = [](int i) { return std::pair{(i % 5) * 64 + 4, (i / 5) * 64 + 4}; };
    int i = 0;
    const auto show = [&](auto&& effect) {
        cImage32 image;
        samplePicture(image);
        // The effects' return values are ignored, because only the golden image is checked.
        effect(image);
        const auto [x, y] = cell(i++);
        paste(sheet, image, x, y);
    };
    show([](cImage32&) {});
    show([](cImage32& im) { im.MakeGrayScale(0); });
    show([](cImage32& im) { im.MakeImageInverse(); });
    show([](cImage32& im) {
        // An opaque blue band across the patch, then blue made transparent.
        for (int y = 12; y < 17; ++y)
            for (int x = 0; x < 40; ++x)
                if (pixelAt(im, x, y).a == 255) putPixel(im, x, y, {255, 0, 0, 255});
        im.MakeTransparent(0xFF0000);
    });
    show([](cImage32& im) { im.MirrorImage(true, true); });
    show([](cImage32& im) { im.MakeLighterDarker(40); });
    show([](cImage32& im) { im.MakeLighterDarker(-40); });
    show([](cImage32& im) { im.BlendToColor(0xFF0000, 50); });
    // The checkerboard replaces the whole picture, soft edge included.
    show([](cImage32& im) { im.CreateCheckerBoard(7, 0xFFFFFF, 0x808080); });
    show([](cImage32& im) {
        // Depth 4 makes the shadow 48 x 48, which still fits in its cell.
        auto shadow = im.CreateDropShadow(4, 0x000000);
        // The picture is rendered with the shadow image as the last argument. SwapDIBs then moves
        // that result into im, so the cell shows it.
        im.Render(0, 0, 0, 0, 0, 0, 0, 0, 0, 100, true, true, shadow.get());
        im.SwapDIBs(shadow.get());
    });
    EXPECT_GOLDEN("effects_pixels", sheet, {0, zx::test::GoldenChannels::Rgba});
}

TEST(EffectsLook, TrimAndTile) {
    Canvas sheet(200, 120, 0xFFFFFFFF);
    cImage32 image;
    samplePicture(image);
    int x = 0, y = 0, w = 0, h = 0;
    // Cropping makes the picture as small as its visible patch, and the returned w must equal the
    // new width.
    ASSERT_TRUE(image.TrimImage(true, 0, &x, &y, &w, &h));
    EXPECT_EQ(image.Width(), w);
    image.Render(sheet.dc(), 4, 4);
    // The tiles are scaled to 24 x 24 with 4-pixel gaps, staggered and mirrored, filling a 148 x
    // 112 area to the right of the trimmed picture.
    ASSERT_TRUE(image.TileImage(sheet.dc(), 48, 4, 148, 112, 24, 24, 4, 4, true, true, false, 100));
    EXPECT_GOLDEN("effects_trim_tile", sheet);
}

}  // namespace
}  // namespace zx::imaging
