// The resampler, the mirrored copy, the lightness change, CopyImageTo and Resize.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "imaging/image/image.h"
#include "imaging/render_support.h"
#include "platform/gdi/gdi.h"

namespace zx::imaging {
namespace {

using test::Bgra;
using test::level;
using test::makePicture;
using test::pixelAt;
using test::pixelsOf;
using test::preparedCopy;

// Builds grey pixels, one level(v) per value, in the order given.
std::vector<Bgra> levels(std::initializer_list<int> values) {
    std::vector<Bgra> out;
    for (int v : values)
        out.push_back(level(v));
    return out;
}

// Resamples the whole picture (or the rectangle) into a new prepared copy.
std::vector<Bgra> resample(cImage32& image, int destWidth, int destHeight, int srcX = 0,
                           int srcY = 0, int srcWidth = 0, int srcHeight = 0, int destX = 0,
                           int destY = 0) {
    // The output and input copies start empty and the lightness at 0; a failed call is recorded by
    // EXPECT_TRUE but the pixels of out are still returned.
    ByteArray out, in;
    float light = 0;
    EXPECT_TRUE(image.ResampleImage(out, in, nullptr, srcX, srcY, srcWidth, srcHeight, destX, destY,
                                    destWidth, destHeight, light));
    return pixelsOf(out);
}

// Nearest sampling takes the pixel at the start of each step: 4 columns to 2 reads columns 0 and 2
// (10, 12), and 2 to 4 repeats each column twice.
TEST(ResampleImage, NearestReadsFromTheLeftAndBottomEdges) {
    cImage32 image;
    image.HighQualityInterpolation(false);
    makePicture(image, 4, levels({10, 11, 12, 13}));
    EXPECT_EQ(resample(image, 2, 1), levels({10, 12}));
    makePicture(image, 2, levels({10, 11}));
    EXPECT_EQ(resample(image, 4, 1), levels({10, 10, 11, 11}));
    // Rows count from the bottom: 4 to 2 rows reads memory rows 0 and 2 (picture rows 3, 1).
    makePicture(image, 1, levels({10, 11, 12, 13}));
    EXPECT_EQ(resample(image, 1, 2), levels({11, 13}));
}

// Between pixel centres, clamped to the rectangle: at scale 1 a copy, and a rectangle of a
// sprite sheet never mixes in its neighbour's pixels.
TEST(ResampleImage, BilinearIsCentredAndKeepsToTheRectangle) {
    // The 3 x 8 sheet holds an upper sprite of rows 0 to 3, all 200, and a lower sprite of rows 4
    // to 7 whose level changes with every pixel; lower starts at element 12, the first pixel of
    // row 4.
    cImage32 image;
    image.HighQualityInterpolation(true);
    std::vector<Bgra> sheet;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 3; ++x)
            sheet.push_back(level(y < 4 ? 200 : 40 + y * 3 + x));
    makePicture(image, 3, sheet);

    EXPECT_EQ(resample(image, 3, 8), sheet) << "scale 1 copies every row in place";
    const std::vector<Bgra> lower(sheet.begin() + 12, sheet.end());
    EXPECT_EQ(resample(image, 3, 4, 0, 4, 3, 4), lower) << "a rectangle below row 0, scale 1";
    for (const Bgra& p : resample(image, 5, 9, 0, 0, 3, 4)) {
        EXPECT_EQ(p, level(200)) << "the upper sprite, enlarged, stays itself";
    }

    // Two columns 0 and 100 to four: samples at -0.25, 0.25, 0.75, 1.25 (clamped).
    makePicture(image, 2, levels({0, 100}));
    // Each sample sits at (i + 0.5) x 2 / 4 - 0.5; for i = 1 that is 0.25, so 0 x 0.75 + 100 x
    // 0.25 = 25.
    EXPECT_EQ(resample(image, 4, 1), levels({0, 25, 75, 100}));
    // Halving averages pairs.
    makePicture(image, 4, levels({0, 100, 200, 40}));
    // Samples sit at 0.5 and 2.5, each midway between two columns: (0 + 100) / 2 = 50 and (200 +
    // 40) / 2 = 120.
    EXPECT_EQ(resample(image, 2, 1), levels({50, 120}));
}

// For both samplers, an 8 x 6 destination placed at (-3, -2) is cropped, not rescaled: w and h
// shrink to 5 and 4, and the result must equal the matching block, starting at column 3, row 2, of
// the uncut 8 x 6 result.
TEST(ResampleImage, CutAtTheLeftAndTopEdges) {
    for (const bool bilinear : {false, true}) {
        cImage32 image;
        image.HighQualityInterpolation(bilinear);
        std::vector<Bgra> px;
        for (int i = 0; i < 12; ++i)
            px.push_back(level(i * 20));
        makePicture(image, 4, px);
        const std::vector<Bgra> whole = resample(image, 8, 6);
        ByteArray out, in;
        float light = 0;
        int w = 8, h = 6;
        ASSERT_TRUE(image.ResampleImage(out, in, nullptr, 0, 0, 0, 0, -3, -2, w, h, light));
        EXPECT_EQ(w, 5);
        EXPECT_EQ(h, 4);
        const std::vector<Bgra> cut = pixelsOf(out);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 5; ++x)
                EXPECT_EQ(cut[std::size_t(y * 5 + x)], whole[std::size_t((y + 2) * 8 + x + 3)])
                    << x << "," << y << (bilinear ? " bilinear" : " nearest");
    }
}

// A zero height is refused and still empties in; a destination cut off entirely at the left and a
// source rectangle reaching past the 2-pixel width are refused too, with out left empty.
TEST(ResampleImage, Refusals) {
    cImage32 image;
    makePicture(image, 2, levels({1, 2}));
    ByteArray out, in = preparedCopy(1, levels({9}));
    float light = 0;
    int w = 3, h = 0;
    EXPECT_FALSE(image.ResampleImage(out, in, nullptr, 0, 0, 1, 1, 0, 0, w, h, light));
    EXPECT_TRUE(in.empty()) << "the input copy is consumed even on failure";
    w = 3, h = 1;
    EXPECT_FALSE(image.ResampleImage(out, in, nullptr, 0, 0, 0, 0, -3, 0, w, h, light))
        << "cut away entirely";
    EXPECT_FALSE(image.ResampleImage(out, in, nullptr, 1, 0, 2, 1, 0, 0, w, h, light))
        << "rectangle beyond the picture";
    EXPECT_TRUE(out.empty());
}

// On the 4 x 2 picture a negative destination width mirrors left to right and a negative height
// flips; each success leaves sx and sy at 0 and the sizes positive. For part, both, mirroring both
// ways gives 8 7 6 5 over 4 3 2 1, whose first two pixels are 8 7; for part, flip, the flipped top
// row 5 6 7 8 taken from column 1 gives 6 7.
TEST(CreateMirroredCopy, EachAxis) {
    cImage32 image;
    makePicture(image, 4, levels({1, 2, 3, 4, 5, 6, 7, 8}));  // 4 x 2
    struct Case {
        const char* what;
        int srcX, srcY, srcWidth, srcHeight, destWidth, destHeight;
        std::vector<Bgra> expected;
    };
    const Case cases[] = {
        {"left to right", 0, 0, 4, 2, -4, 2, levels({4, 3, 2, 1, 8, 7, 6, 5})},
        {"flip", 0, 0, 4, 2, 4, -2, levels({5, 6, 7, 8, 1, 2, 3, 4})},
        {"both", 0, 0, 4, 2, -4, -2, levels({8, 7, 6, 5, 4, 3, 2, 1})},
        // A part: left to right takes it from the picture as it is, both ways from the
        // mirrored picture (counted from the right and bottom edges).
        {"part, left to right", 0, 0, 2, 1, -2, 1, levels({2, 1})},
        {"part, both", 0, 0, 2, 1, -2, -1, levels({8, 7})},
        {"part, flip", 1, 0, 2, 1, 2, -1, levels({6, 7})},
    };
    for (const Case& c : cases) {
        int sx = c.srcX, sy = c.srcY, dw = c.destWidth, dh = c.destHeight;
        float light = 0;
        ByteArray out;
        ASSERT_TRUE(
            image.CreateMirroredCopy(sx, sy, c.srcWidth, c.srcHeight, dw, dh, out, nullptr, light))
            << c.what;
        EXPECT_EQ(pixelsOf(out), c.expected) << c.what;
        EXPECT_EQ(sx, 0);
        EXPECT_EQ(sy, 0);
        EXPECT_EQ(dw, std::abs(c.destWidth));
        EXPECT_EQ(dh, std::abs(c.destHeight));
    }
    // A source rectangle of 4 x 2 at (1, 1) does not fit the 4 x 2 picture, so the call fails and
    // leaves sx, the lightness and out as they were.
    int sx = 1, sy = 1, dw = 4, dh = 2;
    float light = 30;
    ByteArray out;
    EXPECT_FALSE(image.CreateMirroredCopy(sx, sy, 4, 2, dw, dh, out, nullptr, light));
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(light, 30);
    EXPECT_TRUE(out.empty());
}

TEST(AdjustLightness, InPlaceAndFromAnImage) {
    // 100 % turns visible pixels white at their alpha, -100 % black; alpha 0 is never written.
    ByteArray pixels = preparedCopy(3, {{10, 20, 30, 200}, {1, 2, 3, 0}, {100, 100, 100, 255}});
    // At 100 % the first pixel, alpha 200, becomes 200 in every colour channel, white
    // premultiplied by its alpha.
    int x = 0, y = 0;
    cImage32::AdjustLightness(nullptr, 100, pixels, x, y, 3, 1);
    EXPECT_EQ(pixelsOf(pixels),
              (std::vector<Bgra>{{200, 200, 200, 200}, {1, 2, 3, 0}, {255, 255, 255, 255}}));

    cImage32 image;
    makePicture(image, 3, {level(1), level(2), level(3), level(100), level(110), level(120)});
    x = 1, y = 1;
    ByteArray copy;
    // From the image, the rectangle of 2 x 1 at (1, 1) is copied into copy and lightened there, so
    // x and y come back as 0, the position inside the copy.
    cImage32::AdjustLightness(&image, -20, copy, x, y, 2, 1);
    // -51 x 255 = -13005 \ 255 = -51.
    EXPECT_EQ(pixelsOf(copy), levels({59, 69}));
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(pixelAt(image, 1, 1), level(110)) << "the source is not touched";

    x = 4;
    cImage32::AdjustLightness(&image, 0, copy, x, y, 2, 1);
    EXPECT_EQ(x, 4) << "0 % does nothing at all";
}

// The first copy, same size into a new object, must keep pixels, image type, alpha kind and the
// original-format bytes.
TEST(CopyImageTo, SameSizeNewObjectAndMirror) {
    cImage32 image;
    makePicture(image, 3, {{1, 2, 3, 4}, level(5), level(6), level(7), level(8), level(9)});
    image.SetImageType(itPNG);
    const std::vector<std::uint8_t> source{1, 2, 3};
    image.SetOriginalFormat(source);

    std::unique_ptr<cImage32> made;
    image.CopyImageTo(made, 0, 0, true);
    ASSERT_TRUE(made);
    EXPECT_EQ(pixelsOf(*made), pixelsOf(image));
    EXPECT_EQ(made->ImageType(), itPNG);
    EXPECT_EQ(made->Alpha(), image.Alpha());
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(made->GetOrginalFormat(bytes));
    EXPECT_EQ(bytes, source);

    // A mirrored copy is exact through GDI+ as through the mirrored copy of the software path.
    for (const bool gdiplus : {true, false}) {
        image.isGDIplusEnabled(gdiplus);
        ASSERT_EQ(image.isGDIplusEnabled(), gdiplus);
        cImage32 target;
        // Width -3 mirrors each row, and the mirrored target keeps no original-format bytes.
        image.CopyImageTo(target, -3, 0);
        EXPECT_EQ(
            pixelsOf(target),
            (std::vector<Bgra>{level(6), level(5), {1, 2, 3, 4}, level(9), level(8), level(7)}))
            << (gdiplus ? "GDI+" : "software");
        EXPECT_FALSE(target.GetOrginalFormat(bytes));
    }

    // Without GDI+ (switched off above) the interpolation setting holds.
    cImage32 target;
    image.HighQualityInterpolation(false);
    // Doubling the width from 3 to 6 repeats every column twice.
    image.CopyImageTo(target, 6, 1);
    // Nearest: two rows to one reads the bottom row.
    EXPECT_EQ(pixelsOf(target), levels({7, 7, 8, 8, 9, 9}));
}

TEST(Resize, KeepsWhatItShould) {
    // An image without a bitmap cannot be resized; on a 2 x 2 picture both 0 x 0 and the same size
    // succeed and keep the same bitmap handle.
    cImage32 none;
    EXPECT_FALSE(none.Resize(4, 4));

    cImage32 image;
    makePicture(image, 2, levels({10, 20, 30, 40}));
    const gdi::HBITMAP before = image.Handle();
    EXPECT_TRUE(image.Resize(0, 0));
    EXPECT_TRUE(image.Resize(2, 2));
    EXPECT_EQ(image.Handle(), before) << "same size: nothing changes";

    // A bitmap that cannot be made (2^29 pixels) leaves the picture as it was.
    EXPECT_FALSE(image.Resize(1 << 15, 1 << 14));
    EXPECT_EQ(image.Handle(), before);
    EXPECT_EQ(pixelsOf(image), levels({10, 20, 30, 40}));

    image.SetImageType(itGIF);
    image.Tag(std::any(5));
    image.ManageOwnDC(true);
    const std::vector<std::uint8_t> source{7, 7};
    image.SetOriginalFormat(source);
    // Width -2 mirrors and height 0 keeps the 2 rows; type, tag, original-format bytes and the
    // own-DC setting all survive, and the image's DC can still be loaded and released afterwards.
    ASSERT_TRUE(image.Resize(-2, 0));
    EXPECT_EQ(pixelsOf(image), levels({20, 10, 40, 30}));
    EXPECT_EQ(image.ImageType(), itGIF);
    EXPECT_EQ(image.Alpha(), AlphaPartial);
    EXPECT_EQ(std::any_cast<int>(image.Tag()), 5);
    std::vector<std::uint8_t> bytes;
    EXPECT_TRUE(image.GetOrginalFormat(bytes));
    EXPECT_EQ(bytes, source);
    EXPECT_NE(image.LoadDIBinDC(true), gdi::HDC(0));
    image.LoadDIBinDC(false);
    test::expectConsistent(image);
}

// Without GDI+, every way Resize scales gives the resampler's pixels: nearest through Render
// (AlphaBlend friendly) or directly, bilinear directly, and mirror-then-scale for a negative new
// size.
TEST(Resize, ScalingWays) {
    // GDI+ stays switched off for the whole test. Case by case, 2 columns to 4 repeat each column
    // under nearest sampling and give 0 25 75 100 under bilinear; a width of -4 reverses the
    // result, and the alpha-blend-friendly flag must come through Resize unchanged.
    const test::GdiplusSwitchedOff resamplerOnly;
    struct Case {
        const char* what;
        bool alphaBlendFriendly, highQuality;
        int newWidth;
        std::vector<Bgra> expected;
    };
    const Case cases[] = {
        {"nearest through Render", true, false, 4, levels({0, 0, 100, 100})},
        {"nearest", false, false, 4, levels({0, 0, 100, 100})},
        {"bilinear", false, true, 4, levels({0, 25, 75, 100})},
        {"mirrored and scaled", false, false, -4, levels({100, 100, 0, 0})},
        {"mirrored and scaled, bilinear", true, true, -4, levels({100, 75, 25, 0})},
    };
    for (const Case& c : cases) {
        cImage32 image;
        makePicture(image, 2, levels({0, 100}));
        image.isAlphaBlendFriendly(c.alphaBlendFriendly);
        image.HighQualityInterpolation(c.highQuality);
        ASSERT_TRUE(image.Resize(c.newWidth, 1)) << c.what;
        EXPECT_EQ(pixelsOf(image), c.expected) << c.what;
        EXPECT_EQ(image.isAlphaBlendFriendly(), c.alphaBlendFriendly) << c.what;
    }
}

// Resize and CopyImageTo through GDI+ (bicubic, always high quality) agree with the software
// resampler's bilinear pixels within 2 levels on average, and mirror exactly.
TEST(Resize, GDIplusAgreesWithTheResampler) {
    // Every channel is premultiplied by alpha, which runs from 90 to 90 + 15 x 6 + 11 x 4 = 224,
    // so no colour value exceeds its alpha.
    constexpr int kWidth = 16, kHeight = 12;
    std::vector<Bgra> picture;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int a = 90 + x * 6 + y * 4;
            picture.push_back({std::uint8_t((200 - x * 6 - y * 4) * a / 255),
                               std::uint8_t((30 + y * 16) * a / 255),
                               std::uint8_t((40 + x * 12) * a / 255), std::uint8_t(a)});
        }
    }
    struct Case {
        const char* what;
        bool copy;  // CopyImageTo into a new object, else Resize
        int newWidth, newHeight;
        bool mirrorOnly;
    };
    const Case cases[] = {
        {"Resize larger", false, 27, 19, false},
        {"Resize smaller", false, 9, 7, false},
        {"Resize mirrored", false, -kWidth, -kHeight, true},
        {"copy larger", true, 23, 12, false},
        {"copy smaller", true, 11, 5, false},
        {"copy flipped", true, kWidth, -kHeight, true},
    };
    for (const Case& c : cases) {
        // drawn[true] holds the GDI+ result and drawn[false] the resampler's; both are made from
        // the same 16 x 12 picture with high quality on.
        std::vector<Bgra> drawn[2];
        for (const bool gdiplus : {true, false}) {
            cImage32 image;
            makePicture(image, kWidth, picture);
            image.HighQualityInterpolation(true);
            image.isGDIplusEnabled(gdiplus);
            ASSERT_EQ(image.isGDIplusEnabled(), gdiplus);
            if (c.copy) {
                std::unique_ptr<cImage32> made;
                image.CopyImageTo(made, c.newWidth, c.newHeight);
                ASSERT_TRUE(made) << c.what;
                drawn[gdiplus] = pixelsOf(*made);
            } else {
                ASSERT_TRUE(image.Resize(c.newWidth, c.newHeight)) << c.what;
                drawn[gdiplus] = pixelsOf(image);
            }
        }
        ASSERT_EQ(drawn[true].size(), drawn[false].size()) << c.what;
        int worst = 0;
        double total = 0;
        for (std::size_t i = 0; i < drawn[0].size(); ++i) {
            const Bgra p = drawn[true][i], q = drawn[false][i];
            for (const int d : {p.b - q.b, p.g - q.g, p.r - q.r, p.a - q.a}) {
                worst = std::max(worst, std::abs(d));
                total += std::abs(d);
            }
        }
        // Pure mirror cases must match exactly; scaled ones may differ, but the mean absolute
        // difference over all channels must be at most 2 levels.
        if (c.mirrorOnly) {
            EXPECT_EQ(worst, 0) << c.what;
        } else {
            EXPECT_LE(total / double(drawn[0].size() * 4), 2.0)
                << c.what << " (worst " << worst << ")";
        }
    }
}

}  // namespace
}  // namespace zx::imaging
