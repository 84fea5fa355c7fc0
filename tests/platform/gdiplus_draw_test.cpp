/*
 * Tests image drawing through the flat GDI+ draw call onto test canvases backed by GDI device
 * contexts. Helpers make seeded random premultiplied pixels, paint them onto a canvas as a
 * background, and compute a premultiplied source-over reference. expectComposite then checks each
 * canvas pixel: pixels inside a rectangle must match the reference, and pixels outside it must
 * match the background exactly. Most tests follow the same order: build a bitmap, paint the
 * canvas, create a graphics on the canvas's DC with a chosen interpolation mode, set any transform
 * or attributes, draw, then read pixels back. The cases cover mirrors, source rectangles, filters,
 * colour matrices, world transforms, clipping, a bitmap over the canvas's own memory, and calls
 * that must be refused.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "common/canvas.h"
#include "common/golden.h"
#include "gdiplus_fixture.h"
#include "platform/gdi/objects.h"

namespace zx::gdiplus {
namespace {

using test::bitmapOver;
using test::channel;
using test::GdiplusTest;
using test::GraphicsPtr;
using test::ImagePtr;
using zx::test::Canvas;

using GdiplusDraw = GdiplusTest;

// The six modes that tests loop over when every filter must give the same result; RefusesBadCalls
// shows that Default reads back as Bilinear.
constexpr InterpolationMode kAllModes[] = {
    InterpolationModeNearestNeighbor,
    InterpolationModeBilinear,
    InterpolationModeBicubic,
    InterpolationModeHighQualityBilinear,
    InterpolationModeHighQualityBicubic,
    InterpolationModeDefault,
};

GraphicsPtr graphicsOn(const Canvas& canvas, InterpolationMode mode = InterpolationModeDefault) {
    GpGraphics* g = nullptr;
    // EXPECT rather than ASSERT, because gtest's fatal assertions can only be used in functions
    // returning void; a failure is still recorded and the pointer is returned as it stands.
    EXPECT_EQ(GdipCreateFromHDC(canvas.dc(), &g), Ok);
    EXPECT_EQ(GdipSetInterpolationMode(g, mode), Ok);
    return GraphicsPtr(g);
}

GpStatus draw(GpGraphics* g, GpImage* image, int x, int y, int w, int h, int sx, int sy, int sw,
              int sh, const GpImageAttributes* attributes = nullptr) {
    // Destination (x, y, w, h) and source (sx, sy, sw, sh) are whole pixels in UnitPixel, with no
    // abort callback; negative w or h mirror the draw, as MirroredDrawsAreMirroredComposites
    // relies on.
    return GdipDrawImageRectRectI(g, image, x, y, w, h, sx, sy, sw, sh, UnitPixel, attributes,
                                  nullptr, nullptr);
}

// Premultiplied pixels with every alpha from clear to opaque, colour never above alpha.
std::vector<std::uint32_t> randomPremultiplied(std::size_t count, unsigned seed) {
    // Seeded, so each seed gives the same pixels on every run and tests can rebuild their
    // expectations from the same vector.
    std::mt19937 random(seed);
    std::vector<std::uint32_t> pixels(count);
    for (std::uint32_t& p : pixels) {
        // A draw of 0 from 0..4 makes about one pixel in five fully opaque; the others take any
        // alpha, including 0, which yields the clear pixel 0x00000000.
        const unsigned a = std::uniform_int_distribution<unsigned>(0, 4)(random) == 0
                               ? 255
                               : std::uniform_int_distribution<unsigned>(0, 255)(random);
        // Colour is drawn from 0..a, so each channel stays at or below alpha and the pixel is a
        // valid premultiplied value.
        std::uniform_int_distribution<unsigned> colour(0, a);
        p = (a << 24) | (colour(random) << 16) | (colour(random) << 8) | colour(random);
    }
    return pixels;
}

// Premultiplied source-over, the reference: d = s + d * (1 - sA), rounded, per channel.
std::uint32_t over(std::uint32_t s, std::uint32_t d) {
    // keep is the part of the destination that shows through. Example: s = d = 0x80402000 gives
    // keep = 1 - 128/255 ≈ 0.498, alpha 128 + 128 * 0.498 ≈ 191.75, which rounds to 192, and red
    // 64 + 64 * 0.498 ≈ 96.
    const double keep = 1 - channel(s, 24) / 255.0;
    std::uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const double v = channel(s, shift) + channel(d, shift) * keep;
        // The clamp matters only when source colour exceeds its alpha (as with 0x00FF4020), where
        // s + d * keep can pass 255.
        out |= std::uint32_t(std::min(255L, std::lround(v))) << shift;
    }
    return out;
}

// The largest difference of one channel between two pixels (colour only when !withAlpha).
int difference(std::uint32_t a, std::uint32_t b, bool withAlpha = true) {
    int worst = 0;
    // The shift stops at 24 when alpha is left out, so only blue, green and red (shifts 0, 8, 16)
    // are compared.
    for (int shift = 0; shift < (withAlpha ? 32 : 24); shift += 8)
        worst = std::max(worst, std::abs(channel(a, shift) - channel(b, shift)));
    return worst;
}

// A pixel of any canvas as 0xAARRGGBB (24-bit: alpha 255).
std::uint32_t pixelAt(const Canvas& c, int x, int y) {
    // 32-bit canvases are read raw. Other depths go through the COLORREF, and alpha is forced to
    // 255 so they compare against opaque references.
    if (c.bitsPixel() == 32) return c.px(x, y);
    const gdi::COLORREF v = c.color(x, y);
    return 0xFF000000u | (std::uint32_t(gdi::GetRValue(v)) << 16) |
           (std::uint32_t(gdi::GetGValue(v)) << 8) | gdi::GetBValue(v);
}

// Checks every canvas pixel: inside [x0, x0 + w) x [y0, y0 + h) it is `expected(x - x0, y - y0)`
// over the background (within `tolerance`), outside it is the background exactly.
void expectComposite(const Canvas& canvas, const std::vector<std::uint32_t>& background, int x0,
                     int y0, int w, int h, const std::function<std::uint32_t(int, int)>& expected,
                     int tolerance) {
    // Alpha is compared only on 32-bit canvases; a 24-bit canvas has no alpha to check.
    const bool alpha = canvas.bitsPixel() == 32;
    int worst = 0, changedOutside = 0;
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            // Background and canvas share row-major indexing by canvas width.
            const std::uint32_t bg = background[std::size_t(y * canvas.width() + x)];
            const std::uint32_t got = pixelAt(canvas, x, y);
            if (x >= x0 && x < x0 + w && y >= y0 && y < y0 + h) {
                // On a 24-bit canvas the background is opaque, so over() gives opaque results that
                // match what pixelAt reports.
                const std::uint32_t under = alpha ? bg : (bg | 0xFF000000u);
                worst =
                    std::max(worst, difference(got, over(expected(x - x0, y - y0), under), alpha));
            } else if (difference(got, bg, alpha) != 0) {
                // Stray writes outside the rectangle are counted rather than asserted one by one,
                // so any number of them shows up as a single failing count.
                ++changedOutside;
            }
        }
    EXPECT_LE(worst, tolerance);
    EXPECT_EQ(changedOutside, 0);
}

// Fills a canvas with `pixels` (0xAARRGGBB) and returns what it holds (24-bit: alpha dropped).
std::vector<std::uint32_t> paint(Canvas& canvas, const std::vector<std::uint32_t>& pixels) {
    // The returned vector is what the canvas actually holds. Callers use it as the background, so
    // a 24-bit canvas yields alpha 255, not the alpha that was requested.
    std::vector<std::uint32_t> held(pixels.size());
    for (int y = 0; y < canvas.height(); ++y)
        for (int x = 0; x < canvas.width(); ++x) {
            const std::uint32_t p = pixels[std::size_t(y * canvas.width() + x)];
            // bitsPixel / 8 bytes per pixel, stored blue, green, red and then alpha on 32-bit
            // canvases, the byte order of 0xAARRGGBB in memory.
            std::uint8_t* q = canvas.row(y) + x * (canvas.bitsPixel() / 8);
            q[0] = std::uint8_t(p), q[1] = std::uint8_t(p >> 8), q[2] = std::uint8_t(p >> 16);
            if (canvas.bitsPixel() == 32) q[3] = std::uint8_t(p >> 24);
            // Read back through pixelAt, so the result matches what expectComposite reads later.
            held[std::size_t(y * canvas.width() + x)] = pixelAt(canvas, x, y);
        }
    return held;
}

// The premultiplied value a pixel of the given format stands for.
std::uint32_t premultipliedOf(std::uint32_t p, PixelFormat format) {
    // PARGB is already premultiplied, and 24-bit pixels are opaque whatever their top byte holds.
    if (format == PixelFormat32bppPARGB) return p;
    if (format == PixelFormat24bppRGB) return p | 0xFF000000u;
    // Straight ARGB: each colour is scaled by alpha/255 and rounded. Example: 0x80FF0000 has a =
    // 128, red 255 * 128 / 255 = 128, giving 0x80800000.
    const int a = channel(p, 24);
    std::uint32_t out = std::uint32_t(a) << 24;
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::uint32_t(std::lround(channel(p, shift) * a / 255.0)) << shift;
    return out;
}

// ---- untransformed and mirrored draws are exact composites ------------------------------------

TEST_F(GdiplusDraw, UnscaledDrawIsAnExactCompositeInEveryMode) {
    // An unscaled draw maps each destination centre onto a source centre, so every mode must
    // reproduce the picture to within 1 of rounding.
    constexpr int w = 7, h = 5;
    // Canvas depth and row order: 32-bit top-down, 32-bit bottom-up and 24-bit bottom-up.
    struct Surface {
        int bits;
        bool bottomUp;
    } surfaces[] = {{32, false}, {32, true}, {24, true}};
    // 3 formats × 3 surfaces × 6 modes give 54 draws, each with a fresh bitmap and canvas.
    for (const PixelFormat format :
         {PixelFormat32bppPARGB, PixelFormat32bppARGB, PixelFormat24bppRGB})
        for (const Surface& s : surfaces)
            for (const InterpolationMode mode : kAllModes) {
                // The format is printed in hex so the trace shows the PixelFormat value as a bit
                // pattern.
                SCOPED_TRACE(testing::Message() << "format " << std::hex << format << std::dec
                                                << ", " << s.bits << " bits, mode " << mode);
                // A 24-bit source is packed: 7 pixels of 3 bytes in rows of 24.
                std::vector<std::uint32_t> pixels = randomPremultiplied(w * h, 1);
                // Colour above alpha adds to what lies under it, clipping at 255.
                pixels[0] = 0x00FF4020;
                // Red 0xFF above alpha 0x40 likewise adds to the background and clips.
                pixels[1] = 0x40FF8040;
                // For straight ARGB the colour bits are inverted while alpha is kept. A channel c
                // ≤ a becomes 255 - c, so colour is no longer bounded by alpha; premultipliedOf
                // later gives the reference.
                if (format == PixelFormat32bppARGB)
                    for (std::uint32_t& p : pixels)
                        p = (p & 0xFF000000u) | (~p & 0x00FFFFFFu);
                // Rows of 24 bytes: 7 × 3 = 21 bytes of pixels plus 3 of padding, keeping the
                // stride a multiple of four. The three low bytes of each uint32 are blue, green
                // and red.
                std::vector<BYTE> packed(24 * h);
                for (int i = 0; i < w * h; ++i)
                    std::memcpy(&packed[std::size_t((i / w) * 24 + (i % w) * 3)],
                                &pixels[std::size_t(i)], 3);
                GpBitmap* bitmap = nullptr;
                // The stride is 24 for the packed 24-bit buffer and w * 4 for the 32-bit formats,
                // which read pixels directly.
                ASSERT_EQ(
                    GdipCreateBitmapFromScan0(
                        w, h, format == PixelFormat24bppRGB ? 24 : w * 4, format,
                        format == PixelFormat24bppRGB ? packed.data()
                                                      : reinterpret_cast<BYTE*>(pixels.data()),
                        &bitmap),
                    Ok);
                // ImagePtr takes ownership of the bitmap for the rest of the iteration.
                ImagePtr image(bitmap);

                // 12 × 9 leaves background on every side of the 7 × 5 draw at (3, 2), so
                // expectComposite also checks that nothing outside changes.
                Canvas canvas(12, 9, 0, s.bits, s.bottomUp);
                // Painted before the graphics is created; for the 24-bit surface the held
                // background has alpha 255.
                const auto background = paint(canvas, randomPremultiplied(12 * 9, 2));
                GraphicsPtr g = graphicsOn(canvas, mode);
                ASSERT_EQ(draw(g.get(), image.get(), 3, 2, w, h, 0, 0, w, h), Ok);
                expectComposite(
                    canvas, background, 3, 2, w, h,
                    [&](int x, int y) {
                        // The reference comes from the same vector the bitmap was made from. For
                        // 24-bit sources premultipliedOf forces alpha to 255, matching the packed
                        // copy, which carried no alpha.
                        return premultipliedOf(pixels[std::size_t(y * w + x)], format);
                    },
                    1);
            }
}

// Mirroring by negative extents, by a flipped bitmap, or by both must move whole pixels, so the
// draw is still an exact composite.
TEST_F(GdiplusDraw, MirroredDrawsAreMirroredComposites) {
    constexpr int w = 5, h = 3;
    // Negative destination sizes, or a mirrored view of the bitmap with positive ones; the
    // destination covers columns 2..6 and rows 1..3 either way.
    struct Case {
        const char* what;
        RotateFlipType view;
        int x, y, width, height;
        bool mirrorX, mirrorY;
    } cases[] = {
        {"negative width", RotateNoneFlipNone, 7, 1, -w, h, true, false},
        {"negative height", RotateNoneFlipNone, 2, 4, w, -h, false, true},
        {"both negative", RotateNoneFlipNone, 7, 4, -w, -h, true, true},
        {"mirrored view", RotateNoneFlipX, 2, 1, w, h, true, false},
        {"flipped view", RotateNoneFlipY, 2, 1, w, h, false, true},
        {"half-turned view", Rotate180FlipNone, 2, 1, w, h, true, true},
        {"flipped view drawn flipped", RotateNoneFlipY, 2, 4, w, -h, false, false},
    };
    for (const Case& c : cases)
        for (const InterpolationMode mode :
             {InterpolationModeNearestNeighbor, InterpolationModeHighQualityBicubic}) {
            SCOPED_TRACE(testing::Message() << c.what << ", mode " << mode);
            std::vector<std::uint32_t> pixels = randomPremultiplied(w * h, 3);
            ImagePtr image = bitmapOver(pixels, w, h);
            // RotateFlip changes the bitmap in place; each iteration makes a fresh bitmap, so
            // flips never pile up.
            ASSERT_EQ(GdipImageRotateFlip(image.get(), c.view), Ok);
            Canvas canvas(9, 6);
            const auto background = paint(canvas, randomPremultiplied(9 * 6, 4));
            GraphicsPtr g = graphicsOn(canvas, mode);
            ASSERT_EQ(draw(g.get(), image.get(), c.x, c.y, c.width, c.height, 0, 0, w, h), Ok);
            expectComposite(
                canvas, background, 2, 1, w, h,
                [&](int x, int y) {
                    // The expected pixel at (x, y) is the source pixel mirrored across the centre
                    // on each flagged axis.
                    const int mx = c.mirrorX ? w - 1 - x : x;
                    const int my = c.mirrorY ? h - 1 - y : y;
                    return pixels[std::size_t(my * w + mx)];
                },
                1);
        }
}

// The source rectangle is drawn at its own size at (0, 0). Only the part that lies on the 5 × 4
// picture is drawn, unscaled, with tolerance 0, so bicubic must not pull in anything from off the
// picture.
TEST_F(GdiplusDraw, SourceRectanglesPickPartsAndOnlyWhatLiesOnThePicture) {
    constexpr int w = 5, h = 4;
    std::vector<std::uint32_t> pixels = randomPremultiplied(w * h, 5);
    ImagePtr image = bitmapOver(pixels, w, h);
    struct Case {
        const char* what;
        int sx, sy, sw, sh;
        // Example, "over the left and top edges": source columns -2..1 and rows -1..1 hold picture
        // columns 0..1 and rows 0..1. These land at destination x 2..3 and y 1..2, giving 2, 1, 2,
        // 2.
        int drawnX, drawnY, drawnW, drawnH;  // where the part on the picture lands
    } cases[] = {
        {"inside", 1, 1, 3, 2, 0, 0, 3, 2},
        {"over the right and bottom edges", 3, 2, 4, 4, 0, 0, 2, 2},
        {"over the left and top edges", -2, -1, 4, 3, 2, 1, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas(8, 6);
        GraphicsPtr g = graphicsOn(canvas, InterpolationModeHighQualityBicubic);
        ASSERT_EQ(draw(g.get(), image.get(), 0, 0, c.sw, c.sh, c.sx, c.sy, c.sw, c.sh), Ok);
        expectComposite(
            canvas, std::vector<std::uint32_t>(8 * 6, 0), c.drawnX, c.drawnY, c.drawnW, c.drawnH,
            [&](int x, int y) {
                // Maps a drawn pixel back to the picture: the part on the picture starts at max(s,
                // 0).
                const int px = std::max(c.sx, 0) + x, py = std::max(c.sy, 0) + y;
                return pixels[std::size_t(py * w + px)];
            },
            0);
    }
}

// ---- scaling ---------------------------------------------------------------------------------

TEST_F(GdiplusDraw, BilinearDoublingIsASmoothRampSymmetricAboutTheMiddle) {
    // Black beside white, opaque, stretched from 2 to 4 wide.
    std::vector<std::uint32_t> pixels = {0xFF000000, 0xFFFFFFFF};
    ImagePtr image = bitmapOver(pixels, 2, 1);
    Canvas canvas(4, 1);
    GraphicsPtr g = graphicsOn(canvas, InterpolationModeBilinear);
    ASSERT_EQ(draw(g.get(), image.get(), 0, 0, 4, 1, 0, 0, 2, 1), Ok);
    // Destination centres 0.5, 1.5, 2.5, 3.5 sample the source at 0.25, 0.75, 1.25, 1.75:
    // the edge pixels repeat, the two between mix a quarter and three quarters.
    const int expected[4] = {0, 64, 191, 255};
    for (int x = 0; x < 4; ++x) {
        // Both sources are opaque, so filtering must keep alpha at 255.
        EXPECT_EQ(channel(canvas.px(x, 0), 24), 255);
        EXPECT_NEAR(channel(canvas.px(x, 0), 8), expected[x], 1) << x;
        // Black and white mix to grey, so red equals blue.
        EXPECT_EQ(channel(canvas.px(x, 0), 0), channel(canvas.px(x, 0), 16));
    }
    // Symmetry about the middle: the two inner pixels must sum to white, here 64 + 191 = 255.
    EXPECT_NEAR(channel(canvas.px(1, 0), 8) + channel(canvas.px(2, 0), 8), 255, 1);
}

// Tripling 4 × 1 to 12 × 3: destination x = 3i + 1 has its centre at 3i + 1.5, which divided by 3
// gives i + 0.5, source pixel i's centre.
TEST_F(GdiplusDraw, EveryFilterSamplesPixelCentres) {
    // Tripled, destination pixel 3i + 1 has its centre on source pixel i's centre, so every
    // filter (all interpolate) gives that pixel back.
    std::vector<std::uint32_t> pixels = {0xFF102030, 0xFFF0A050, 0xFF000000, 0xFF80FF10};
    ImagePtr image = bitmapOver(pixels, 4, 1);
    for (const InterpolationMode mode : kAllModes) {
        SCOPED_TRACE(mode);
        Canvas canvas(12, 3);
        GraphicsPtr g = graphicsOn(canvas, mode);
        ASSERT_EQ(draw(g.get(), image.get(), 0, 0, 12, 3, 0, 0, 4, 1), Ok);
        // The source has one row, so all three destination rows sample it, and each must match
        // within 1.
        for (int i = 0; i < 4; ++i)
            for (int y = 0; y < 3; ++y)
                EXPECT_LE(difference(canvas.px(3 * i + 1, y), pixels[std::size_t(i)]), 1) << i;
        // Nearest neighbour must also give source pixel x / 3 exactly for every column, not just
        // the centred ones.
        if (mode == InterpolationModeNearestNeighbor) {
            for (int x = 0; x < 12; ++x)
                EXPECT_EQ(canvas.px(x, 1), pixels[std::size_t(x / 3)]);
        }
    }
}

// Left column opaque white, right column clear, stretched from 2 to 8 wide.
TEST_F(GdiplusDraw, FiltersDoNotDarkenTransparentEdges) {
    // Opaque white beside clear: filtered premultiplied, the edge fades in alpha only.
    std::vector<std::uint32_t> pixels = {0xFFFFFFFF, 0x00000000, 0xFFFFFFFF, 0x00000000};
    // Four pixels make two rows of two, so both rows hold white then clear.
    ImagePtr image = bitmapOver(pixels, 2, 2);
    for (const InterpolationMode mode :
         {InterpolationModeBilinear, InterpolationModeBicubic, InterpolationModeHighQualityBilinear,
          InterpolationModeHighQualityBicubic}) {
        SCOPED_TRACE(mode);
        Canvas canvas(8, 2);
        GraphicsPtr g = graphicsOn(canvas, mode);
        ASSERT_EQ(draw(g.get(), image.get(), 0, 0, 8, 2, 0, 0, 2, 2), Ok);
        int previousAlpha = 256, faded = 0;
        for (int x = 0; x < 8; ++x) {
            const std::uint32_t p = canvas.px(x, 0);
            const int a = channel(p, 24);
            // Premultiplied white has colour equal to alpha. Mixing straight colour with the clear
            // pixel's black would leave colour below alpha, a dark fringe.
            for (int shift = 0; shift < 24; shift += 8)
                EXPECT_NEAR(channel(p, shift), a, 1) << x;
            // Alpha may only stay level or fall from the white side towards the clear side.
            EXPECT_LE(a, previousAlpha) << "alpha falls towards the clear side";
            previousAlpha = a;
            if (a > 0 && a < 255) ++faded;
        }
        // At least two partly transparent pixels, so the edge is really a filtered ramp and not a
        // hard step.
        EXPECT_GE(faded, 2);
    }
}

// Each of the 4 × 4 destination pixels covers a 4 × 4 block with 8 white and 8 black pixels, which
// averages to 127.5.
TEST_F(GdiplusDraw, HighQualityShrinkingAveragesAwayDetail) {
    // A one-pixel checkerboard shrunk four times: the high-quality filters see every pixel and
    // give even grey; nearest picks single pixels and keeps black or white.
    std::vector<std::uint32_t> pixels(16 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            pixels[std::size_t(y * 16 + x)] = (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;
    ImagePtr image = bitmapOver(pixels, 16, 16);
    for (const InterpolationMode mode :
         {InterpolationModeHighQualityBilinear, InterpolationModeHighQualityBicubic,
          InterpolationModeNearestNeighbor}) {
        SCOPED_TRACE(mode);
        Canvas canvas(4, 4);
        GraphicsPtr g = graphicsOn(canvas, mode);
        ASSERT_EQ(draw(g.get(), image.get(), 0, 0, 4, 4, 0, 0, 16, 16), Ok);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                // The checkerboard is grey, so green alone stands for the colour.
                const int grey = channel(canvas.px(x, y), 8);
                if (mode == InterpolationModeNearestNeighbor) {
                    EXPECT_TRUE(grey == 0 || grey == 255) << grey;
                } else {
                    // 128 ± 4 allows for filters whose footprint reaches slightly past the 4 × 4
                    // block.
                    EXPECT_NEAR(grey, 128, 4) << x << "," << y;
                }
            }
    }
}

// ---- colour matrix ---------------------------------------------------------------------------

ColorMatrix identity() {
    ColorMatrix m;
    // Ones on the diagonal of the 5 × 5 matrix. Row 4 carries constant offsets, as `lighter` below
    // uses it.
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1;
    return m;
}

TEST_F(GdiplusDraw, ColourMatrixWorksOnStraightColour) {
    // Straight (r, g, b, a) in 0..1 as a row vector times the matrix.
    ColorMatrix grey{};
    const float weights[3] = {0.3f, 0.59f, 0.11f};
    // Row r and column c hold weights[r], so every output colour is 0.3 r + 0.59 g + 0.11 b of the
    // input row vector.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            grey.m[row][col] = weights[row];
    // Alpha passes through, and the constant term stays one.
    grey.m[3][3] = grey.m[4][4] = 1;
    ColorMatrix halfOpaque = identity();
    // Scales straight alpha by one half.
    halfOpaque.m[3][3] = 0.5f;
    ColorMatrix lighter = identity();
    // Row 4 adds 0.5 to red, green and blue; the expectation clamps the result to 1.
    lighter.m[4][0] = lighter.m[4][1] = lighter.m[4][2] = 0.5f;
    struct Case {
        const char* what;
        ColorMatrix matrix;
        std::function<void(const double in[4], double out[4])> expected;
    } cases[] = {
        {"identity", identity(),
         [](const double in[4], double out[4]) { std::copy(in, in + 4, out); }},
        {"grey", grey,
         [&](const double in[4], double out[4]) {
             const double v = weights[0] * in[0] + weights[1] * in[1] + weights[2] * in[2];
             out[0] = out[1] = out[2] = v;
             out[3] = in[3];
         }},
        {"half opaque", halfOpaque,
         [](const double in[4], double out[4]) {
             std::copy(in, in + 3, out);
             out[3] = in[3] / 2;
         }},
        {"lighter", lighter,
         [](const double in[4], double out[4]) {
             for (int i = 0; i < 3; ++i)
                 out[i] = std::min(1.0, in[i] + 0.5);
             out[3] = in[3];
         }},
    };
    // Premultiplied: opaque orange, half-transparent blue-green, nearly clear white.
    std::vector<std::uint32_t> pixels = {0xFFFF8000, 0x80002060, 0x10101010};
    ImagePtr image = bitmapOver(pixels, 3, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GpImageAttributes* attributes = nullptr;
        ASSERT_EQ(GdipCreateImageAttributes(&attributes), Ok);
        test::AttributesPtr owner(attributes);
        // The same matrix is also passed as the grey matrix, so the expected result holds
        // whichever of the two is applied.
        ASSERT_EQ(GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, 1, &c.matrix,
                                                    &c.matrix, ColorMatrixFlagsDefault),
                  Ok);
        Canvas canvas(3, 1);
        GraphicsPtr g = graphicsOn(canvas);
        ASSERT_EQ(draw(g.get(), image.get(), 0, 0, 3, 1, 0, 0, 3, 1, attributes), Ok);
        for (int x = 0; x < 3; ++x) {
            const std::uint32_t p = pixels[std::size_t(x)];
            const double a = channel(p, 24) / 255.0;
            // The premultiplied pixel is turned back into straight colour by dividing by alpha,
            // the form the matrix works on.
            const double in[4] = {channel(p, 16) / 255.0 / a, channel(p, 8) / 255.0 / a,
                                  channel(p, 0) / 255.0 / a, a};
            double out[4];
            c.expected(in, out);
            const std::uint32_t got = canvas.px(x, 0);
            // Results are re-premultiplied by the output alpha before comparing with the canvas,
            // which holds premultiplied pixels.
            EXPECT_NEAR(channel(got, 24), out[3] * 255, 1) << x;
            EXPECT_NEAR(channel(got, 16), out[0] * out[3] * 255, 1) << x;
            EXPECT_NEAR(channel(got, 8), out[1] * out[3] * 255, 1) << x;
            EXPECT_NEAR(channel(got, 0), out[2] * out[3] * 255, 1) << x;
            // The grey matrix gives all three colours the same weights, so the channels must come
            // out exactly equal, not just within 1.
            if (std::string(c.what) == "grey") {
                EXPECT_EQ(channel(got, 16), channel(got, 8));
                EXPECT_EQ(channel(got, 8), channel(got, 0));
            }
        }
    }
}

TEST_F(GdiplusDraw, ColourMatrixKindsAndFlags) {
    // Colour rows zeroed with alpha kept, so any pixel it touches becomes opaque black 0xFF000000.
    ColorMatrix black = identity();
    black.m[0][0] = black.m[1][1] = black.m[2][2] = 0;
    const ColorMatrix keep = identity();
    // A grey pixel and a coloured one, opaque.
    std::vector<std::uint32_t> pixels = {0xFF808080, 0xFF4080C0};
    ImagePtr image = bitmapOver(pixels, 2, 1);
    struct Setting {
        ColorAdjustType type;
        const ColorMatrix* matrix;
        const ColorMatrix* gray;
        ColorMatrixFlags flags;
    };
    struct Case {
        const char* what;
        std::vector<Setting> settings;
        // The expected canvas pixels for the grey pixel and for the coloured one.
        std::uint32_t greyPixel, colourPixel;
    } cases[] = {
        {"default kind",
         {{ColorAdjustTypeDefault, &black, nullptr, ColorMatrixFlagsDefault}},
         0xFF000000,
         0xFF000000},
        {"bitmap kind wins over default",
         {{ColorAdjustTypeDefault, &black, nullptr, ColorMatrixFlagsDefault},
          {ColorAdjustTypeBitmap, &keep, nullptr, ColorMatrixFlagsDefault}},
         0xFF808080,
         0xFF4080C0},
        {"other kinds leave images alone",
         {{ColorAdjustTypeBrush, &black, nullptr, ColorMatrixFlagsDefault}},
         0xFF808080,
         0xFF4080C0},
        {"greys skipped",
         {{ColorAdjustTypeBitmap, &black, nullptr, ColorMatrixFlagsSkipGrays}},
         0xFF808080,
         0xFF000000},
        {"greys through their own matrix",
         {{ColorAdjustTypeBitmap, &keep, &black, ColorMatrixFlagsAltGray}},
         0xFF000000,
         0xFF4080C0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GpImageAttributes* attributes = nullptr;
        ASSERT_EQ(GdipCreateImageAttributes(&attributes), Ok);
        test::AttributesPtr owner(attributes);
        // Settings are applied in order on one attributes object, so the second setting of a case
        // is added to the first.
        for (const Setting& s : c.settings)
            ASSERT_EQ(
                GdipSetImageAttributesColorMatrix(attributes, s.type, 1, s.matrix, s.gray, s.flags),
                Ok);
        Canvas canvas(2, 1);
        GraphicsPtr g = graphicsOn(canvas);
        ASSERT_EQ(draw(g.get(), image.get(), 0, 0, 2, 1, 0, 0, 2, 1, attributes), Ok);
        EXPECT_EQ(canvas.px(0, 0), c.greyPixel);
        EXPECT_EQ(canvas.px(1, 0), c.colourPixel);
    }

    GpImageAttributes* attributes = nullptr;
    ASSERT_EQ(GdipCreateImageAttributes(&attributes), Ok);
    test::AttributesPtr owner(attributes);
    ASSERT_EQ(GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, 1, &black,
                                                nullptr, ColorMatrixFlagsDefault),
              Ok);
    // Passing enable 0 clears the bitmap matrix set just above, so the draw must leave colours as
    // they are.
    ASSERT_EQ(GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, 0, nullptr,
                                                nullptr, ColorMatrixFlagsDefault),
              Ok);
    Canvas canvas(2, 1);
    GraphicsPtr g = graphicsOn(canvas);
    ASSERT_EQ(draw(g.get(), image.get(), 0, 0, 2, 1, 0, 0, 2, 1, attributes), Ok);
    EXPECT_EQ(canvas.px(1, 0), 0xFF4080C0u) << "a cleared matrix recolours nothing";

    // A kind out of range is refused.
    EXPECT_EQ(GdipSetImageAttributesColorMatrix(attributes, ColorAdjustType(5), 1, &black, nullptr,
                                                ColorMatrixFlagsDefault),
              InvalidParameter);
    // Enabling a matrix without giving one is refused.
    EXPECT_EQ(GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, 1, nullptr,
                                                nullptr, ColorMatrixFlagsDefault),
              InvalidParameter);
    // AltGray without a grey matrix is refused.
    EXPECT_EQ(GdipSetImageAttributesColorMatrix(attributes, ColorAdjustTypeBitmap, 1, &black,
                                                nullptr, ColorMatrixFlagsAltGray),
              InvalidParameter);
}

// ---- the world transform ---------------------------------------------------------------------

// Turns the draw by `angle` about the centre of the destination rectangle the way the program
// does: a half turn more, then moved to the centre, drawn with negative extents.
GpStatus drawTurned(GpGraphics* g, GpImage* image, float angle, int x, int y, int w, int h, int sw,
                    int sh) {
    // Prepended, the turn applies to the drawn coordinates before any transform already on g.
    // angle + 180 cancels the half turn from drawing with both extents negative.
    if (GpStatus s = GdipRotateWorldTransform(g, angle + 180, MatrixOrderPrepend); s != Ok)
        return s;
    // Appended, the move applies last and places the origin at the centre of the destination
    // rectangle. Example: angle 0, x = y = 2, w = h = 4 covers 2..6 each way.
    if (GpStatus s =
            GdipTranslateWorldTransform(g, float(x + w / 2), float(y + h / 2), MatrixOrderAppend);
        s != Ok)
        return s;
    // The rectangle runs from (w/2, h/2) back by w and h, so it is centred on the origin and
    // mirrored both ways, which is the half turn undone above.
    return draw(g, image, w / 2, h / 2, -w, -h, 0, 0, sw, sh);
}

TEST_F(GdiplusDraw, QuarterTurnsAboutTheCentreMoveWholePixels) {
    // from gives the source pixel shown at destination (x, y). A clockwise quarter turn in y-down
    // coordinates sends source (sx, sy) to (n - 1 - sy, sx), and from is its inverse.
    struct Turn {
        float angle;
        // The source pixel that lands on destination (x, y) of an n x n square.
        std::function<std::pair<int, int>(int, int, int)> from;
    } turns[] = {
        {90, [](int x, int y, int n) { return std::pair(y, n - 1 - x); }},  // clockwise
        {180, [](int x, int y, int n) { return std::pair(n - 1 - x, n - 1 - y); }},
        {270, [](int x, int y, int n) { return std::pair(n - 1 - y, x); }},
        {-90, [](int x, int y, int n) { return std::pair(n - 1 - y, x); }},
        {360, [](int x, int y, int) { return std::pair(x, y); }},
    };
    // Even sizes put the centre on a pixel corner, so every quarter turn lands whole pixels, which
    // is why tolerance 0 holds even for bicubic.
    for (const int n : {4, 6})
        for (const Turn& t : turns)
            for (const InterpolationMode mode :
                 {InterpolationModeNearestNeighbor, InterpolationModeHighQualityBicubic}) {
                SCOPED_TRACE(testing::Message()
                             << n << "x" << n << ", " << t.angle << " degrees, mode " << mode);
                std::vector<std::uint32_t> pixels = randomPremultiplied(std::size_t(n * n), 6);
                ImagePtr image = bitmapOver(pixels, n, n);
                // A 2-pixel margin on each side must stay clear.
                Canvas canvas(n + 4, n + 4);
                GraphicsPtr g = graphicsOn(canvas, mode);
                ASSERT_EQ(drawTurned(g.get(), image.get(), t.angle, 2, 2, n, n, n, n), Ok);
                expectComposite(
                    canvas, std::vector<std::uint32_t>(std::size_t((n + 4) * (n + 4)), 0), 2, 2, n,
                    n,
                    [&](int x, int y) {
                        const auto [sx, sy] = t.from(x, y, n);
                        return pixels[std::size_t(sy * n + sx)];
                    },
                    0);
            }
}

TEST_F(GdiplusDraw, StraightColourPicturesDrawBandByBandAsFromAWholeCopy) {
    // A straight-colour picture is converted to premultiplied colour a megabyte of rows at a
    // time where every drawn pixel shows one picture pixel; this one makes three bands (256,
    // 256 and 88 rows). The bands must draw exactly what the premultiplied picture drawn whole
    // does, in every such map.
    constexpr int w = 1024, h = 600, side = 1100;
    std::vector<std::uint32_t> straight(std::size_t(w) * h);
    std::mt19937 random(9);
    // Raw random words, so alpha and colour are unrelated, as straight colour allows.
    for (std::uint32_t& p : straight)
        p = random();
    std::vector<std::uint32_t> premultiplied(straight.size());
    for (std::size_t i = 0; i < straight.size(); ++i)
        premultiplied[i] = premultipliedOf(straight[i], PixelFormat32bppARGB);
    ImagePtr banded = bitmapOver(straight, w, h, PixelFormat32bppARGB);
    ImagePtr whole = bitmapOver(premultiplied, w, h);
    // The two canvases share one background, so any difference comes from the draw itself.
    const std::vector<std::uint32_t> background = randomPremultiplied(side * side, 10);

    struct Case {
        const char* what;
        float angle;  // a turn about the destination's centre, or none
        int x, y, width, height;
    } cases[] = {
        {"at its own size", 0, 30, 40, w, h},   {"mirrored both ways", 0, 30 + w, 40 + h, -w, -h},
        {"upside down", 0, 30, 40 + h, w, -h},  {"a quarter turn", 90, 38, 250, w, h},
        {"three quarters", 270, 38, 250, w, h},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Paints the background and then creates the graphics; the graphics is destroyed when the
        // lambda returns, before any pixel is read.
        const auto drawOn = [&](Canvas& canvas, GpImage* image) {
            paint(canvas, background);
            GraphicsPtr g = graphicsOn(canvas, InterpolationModeHighQualityBicubic);
            if (c.angle != 0)
                return drawTurned(g.get(), image, c.angle, c.x, c.y, c.width, c.height, w, h);
            return draw(g.get(), image, c.x, c.y, c.width, c.height, 0, 0, w, h);
        };
        Canvas fromBands(side, side), fromWhole(side, side);
        ASSERT_EQ(drawOn(fromBands, banded.get()), Ok);
        ASSERT_EQ(drawOn(fromWhole, whole.get()), Ok);
        int differing = 0, drawn = 0;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                differing += fromBands.px(x, y) != fromWhole.px(x, y);
                // Counts pixels changed from the background. A pixel may by chance equal the
                // background, so the test below asks only for more than half the picture's area.
                drawn += fromWhole.px(x, y) != background[std::size_t(y * side + x)];
            }
        EXPECT_EQ(differing, 0);
        // Makes sure a draw that did nothing on both canvases cannot pass as equal.
        EXPECT_GT(drawn, w * h / 2);
    }
}

TEST_F(GdiplusDraw, TurnedDrawsHaveSoftEdgesAndKeepTheirArea) {
    // An opaque red 20 × 20 square turned about the centre (20, 20) of a 40 × 40 canvas.
    std::vector<std::uint32_t> pixels(20 * 20, 0xFFFF0000);
    ImagePtr image = bitmapOver(pixels, 20, 20);
    for (const float angle : {30.0f, 45.0f, 100.0f}) {
        SCOPED_TRACE(angle);
        Canvas canvas(40, 40);
        GraphicsPtr g = graphicsOn(canvas, InterpolationModeHighQualityBicubic);
        ASSERT_EQ(drawTurned(g.get(), image.get(), angle, 10, 10, 20, 20, 20, 20), Ok);
        double area = 0;
        int soft = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const std::uint32_t p = canvas.px(x, y);
                const int a = channel(p, 24);
                // The summed coverage must stay the square's area, 400 pixels, within 4.
                area += a / 255.0;
                if (a > 0 && a < 255) ++soft;
                // Premultiplied red equals alpha, so edges fade in coverage and not in colour.
                EXPECT_EQ(channel(p, 16), a) << "red at its coverage";
                // Green and blue, the two low bytes, must stay zero.
                EXPECT_EQ(p & 0xFFFF, 0u);
            }
        EXPECT_NEAR(area, 400, 4);
        EXPECT_GT(soft, 40) << "the turned edges are anti-aliased";
        EXPECT_EQ(canvas.px(20, 20), 0xFFFF0000u);
        // The corner is about 28.3 pixels from the centre, beyond the square's half diagonal of
        // about 14.1, so it stays clear.
        EXPECT_EQ(canvas.px(0, 0), 0u);
    }
}

TEST_F(GdiplusDraw, TurnedPictureLooksRight) {
    // A 24 x 16 picture: a blue frame, a yellow diagonal band, a half-transparent green
    // corner and a clear hole, turned 30 degrees with high-quality bicubic and enlarged.
    std::vector<std::uint32_t> pixels(24 * 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 24; ++x) {
            std::uint32_t p = 0xFFFFFFFF;
            // The one-pixel border, tested first, takes precedence over the other regions.
            if (x == 0 || y == 0 || x == 23 || y == 15)
                p = 0xFF2040C0;
            else if (std::abs(x - y - 4) < 3)
                p = 0xFFF0D020;
            else if (x > 17 && y > 9)
                p = 0x80008000;
            else if (x > 3 && x < 8 && y > 9 && y < 13)
                p = 0;
            pixels[std::size_t(y * 24 + x)] = p;
        }
    ImagePtr image = bitmapOver(pixels, 24, 16);
    Canvas canvas(64, 64);
    GraphicsPtr g = graphicsOn(canvas, InterpolationModeHighQualityBicubic);
    // A 24 × 16 source doubled to 48 × 32 at (8, 16), centred at (32, 32). Turned, its half
    // diagonal √(24² + 16²) ≈ 28.8 stays inside the 64 × 64 canvas.
    ASSERT_EQ(drawTurned(g.get(), image.get(), 30, 8, 16, 48, 32, 24, 16), Ok);
    EXPECT_GOLDEN("gdiplus_turned_30", canvas,
                  zx::test::GoldenOptions{1, zx::test::GoldenChannels::Rgba});
}

TEST_F(GdiplusDraw, TransformOrderDecidesWhatHappensFirst) {
    std::vector<std::uint32_t> pixels = {0xFFFF0000};
    ImagePtr image = bitmapOver(pixels, 1, 1);
    // A quarter turn clockwise takes (x, y) to (-y, x). The pixel drawn at (6, 1) is moved by
    // (3, -3) and turned: turned first (prepended) it lands at (1, 3), moved first at (1, 9).
    struct Case {
        MatrixOrder turnOrder;
        int x, y;
    } cases[] = {{MatrixOrderPrepend, 1, 3}, {MatrixOrderAppend, 1, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turnOrder);
        Canvas canvas(12, 12);
        GraphicsPtr g = graphicsOn(canvas, InterpolationModeNearestNeighbor);
        // The move is set first, so the order flag on the turn alone decides which of the two
        // applies first.
        ASSERT_EQ(GdipTranslateWorldTransform(g.get(), 3, -3, MatrixOrderAppend), Ok);
        ASSERT_EQ(GdipRotateWorldTransform(g.get(), 90, c.turnOrder), Ok);
        ASSERT_EQ(draw(g.get(), image.get(), 6, 1, 1, 1, 0, 0, 1, 1), Ok);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 12; ++x)
                EXPECT_EQ(canvas.px(x, y), x == c.x && y == c.y ? 0xFFFF0000u : 0u)
                    << x << "," << y;
        // Also checks that resetting the transform succeeds.
        ASSERT_EQ(GdipResetWorldTransform(g.get()), Ok);
    }
}

// ---- the destination -------------------------------------------------------------------------

TEST_F(GdiplusDraw, KeepsToTheClipAndCompositesAlpha) {
    std::vector<std::uint32_t> pixels(10 * 10, 0x80402000);
    ImagePtr image = bitmapOver(pixels, 10, 10);
    Canvas canvas(10, 10);
    // The clip is set straight on the DC before the graphics is created. The rectangles exclude
    // their right and bottom edges, as inClip shows.
    gdi::detail::findDC(canvas.dc())->clip = std::vector<gdi::RECT>{{2, 2, 6, 5}, {7, 7, 9, 8}};
    GraphicsPtr g = graphicsOn(canvas, InterpolationModeHighQualityBicubic);
    ASSERT_EQ(draw(g.get(), image.get(), 0, 0, 10, 10, 0, 0, 10, 10), Ok);
    // The second draw composites over the first, so the result tests source-over and not plain
    // copying.
    ASSERT_EQ(draw(g.get(), image.get(), 0, 0, 10, 10, 0, 0, 10, 10), Ok);
    const auto inClip = [](int x, int y) {
        return (x >= 2 && x < 6 && y >= 2 && y < 5) || (x >= 7 && x < 9 && y == 7);
    };
    // Twice half over clear: alpha 128 + 128 * 127 / 255, colour likewise.
    const std::uint32_t twice = over(0x80402000, 0x80402000);
    // 128 + 128 × 127/255 ≈ 191.75 rounds to 192.
    EXPECT_EQ(twice >> 24, 192u);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            EXPECT_EQ(canvas.px(x, y), inClip(x, y) ? twice : 0u) << x << "," << y;
}

TEST_F(GdiplusDraw, ABitmapOverTheDestinationsOwnMemoryDrawsAsFromACopy) {
    Canvas canvas(6, 4);
    const auto before = paint(canvas, randomPremultiplied(6 * 4, 7));
    GpBitmap* bitmap = nullptr;
    // The bitmap's pixels are the canvas's own rows, so the draw reads memory that it also writes.
    ASSERT_EQ(GdipCreateBitmapFromScan0(6, 4, canvas.stride(), PixelFormat32bppPARGB, canvas.row(0),
                                        &bitmap),
              Ok);
    ImagePtr image(bitmap);
    GraphicsPtr g = graphicsOn(canvas, InterpolationModeNearestNeighbor);
    // Moved by (1, 1), each source pixel read after destination pixels are written would already
    // be changed. Example: destination (1, 1) is also source pixel (1, 1), which feeds destination
    // (2, 2).
    ASSERT_EQ(draw(g.get(), image.get(), 1, 1, 5, 3, 0, 0, 5, 3), Ok);
    expectComposite(
        canvas, before, 1, 1, 5, 3, [&](int x, int y) { return before[std::size_t(y * 6 + x)]; },
        1);
}

TEST_F(GdiplusDraw, RefusesBadCalls) {
    std::vector<std::uint32_t> pixels(4, 0xFFFFFFFF);
    ImagePtr image = bitmapOver(pixels, 2, 2);
    Canvas canvas(2, 2);
    GraphicsPtr g = graphicsOn(canvas);
    // Returning non-zero asks the draw to stop, which must give Aborted with nothing drawn.
    const auto aborting = [](void*) -> BOOL { return 1; };
    int seen = 0;
    // Counts its calls through the callback data pointer `seen` and lets the draw go on.
    const auto counting = [](void* data) -> BOOL {
        ++*static_cast<int*>(data);
        return 0;
    };
    struct Case {
        const char* what;
        int w, h, sw, sh;
        GpUnit unit;
        DrawImageAbort callback;
        GpStatus expected;
    } cases[] = {
        {"zero source width", 2, 2, 0, 2, UnitPixel, nullptr, InvalidParameter},
        {"zero source height", 2, 2, 2, 0, UnitPixel, nullptr, InvalidParameter},
        {"unit other than pixels", 2, 2, 2, 2, UnitInch, nullptr, NotImplemented},
        {"stopped by the callback", 2, 2, 2, 2, UnitPixel, aborting, Aborted},
        {"zero destination", 0, 2, 2, 2, UnitPixel, nullptr, Ok},
        {"callback that lets it run", 2, 2, 2, 2, UnitPixel, counting, Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared before each case, so only a case that really draws can leave white at (0, 0).
        canvas.fill(0);
        EXPECT_EQ(GdipDrawImageRectRectI(g.get(), image.get(), 0, 0, c.w, c.h, 0, 0, c.sw, c.sh,
                                         c.unit, nullptr, c.callback, &seen),
                  c.expected);
        // Of these cases only `counting` draws; the opaque white image then gives 0xFFFFFFFF.
        const bool drawn = c.callback == counting;
        EXPECT_EQ(canvas.px(0, 0), drawn ? 0xFFFFFFFFu : 0u);
    }
    // Proves the callback that lets the draw run was called at least once.
    EXPECT_GE(seen, 1);

    // Objects of the wrong kind passed as image or attributes are refused.
    EXPECT_EQ(draw(g.get(), reinterpret_cast<GpImage*>(g.get()), 0, 0, 2, 2, 0, 0, 2, 2),
              InvalidParameter);
    EXPECT_EQ(draw(g.get(), image.get(), 0, 0, 2, 2, 0, 0, 2, 2,
                   reinterpret_cast<GpImageAttributes*>(image.get())),
              InvalidParameter);
    // Values outside the interpolation enum and the Invalid mode are refused.
    EXPECT_EQ(GdipSetInterpolationMode(g.get(), InterpolationMode(8)), InvalidParameter);
    EXPECT_EQ(GdipSetInterpolationMode(g.get(), InterpolationModeInvalid), InvalidParameter);
    // The mode read back after setting: Default and LowQuality read back as Bilinear, HighQuality
    // as HighQualityBicubic, and a concrete mode as itself.
    const std::pair<InterpolationMode, InterpolationMode> resolved[] = {
        {InterpolationModeDefault, InterpolationModeBilinear},
        {InterpolationModeLowQuality, InterpolationModeBilinear},
        {InterpolationModeHighQuality, InterpolationModeHighQualityBicubic},
        {InterpolationModeBicubic, InterpolationModeBicubic},
    };
    for (const auto& [set, got] : resolved) {
        InterpolationMode mode = InterpolationModeInvalid;
        ASSERT_EQ(GdipSetInterpolationMode(g.get(), set), Ok);
        ASSERT_EQ(GdipGetInterpolationMode(g.get(), &mode), Ok);
        EXPECT_EQ(mode, got) << set;
    }
    // An unknown matrix order and a NaN angle are refused.
    EXPECT_EQ(GdipRotateWorldTransform(g.get(), 10, MatrixOrder(2)), InvalidParameter);
    EXPECT_EQ(GdipRotateWorldTransform(g.get(), NAN, MatrixOrderAppend), InvalidParameter);
    // A null out pointer is refused, and so is a handle that is not a DC.
    EXPECT_EQ(GdipCreateFromHDC(0x1234, nullptr), InvalidParameter);
    GpGraphics* none = nullptr;
    EXPECT_EQ(GdipCreateFromHDC(0x1234, &none), InvalidParameter);

    // A graphics object whose DC went away.
    GpGraphics* orphan = nullptr;
    const gdi::HDC dc = gdi::CreateCompatibleDC(0);
    ASSERT_EQ(GdipCreateFromHDC(dc, &orphan), Ok);
    GraphicsPtr orphanOwner(orphan);
    // The DC is deleted while the graphics still refers to it; orphanOwner still frees the
    // graphics at the end of the test.
    gdi::DeleteDC(dc);
    // A draw through a graphics whose DC is gone reports Win32Error.
    EXPECT_EQ(draw(orphan, image.get(), 0, 0, 2, 2, 0, 0, 2, 2), Win32Error);
}

}  // namespace
}  // namespace zx::gdiplus
