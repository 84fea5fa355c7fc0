/*
 * Tests bitmaps that the GDI+ layer builds over caller memory with GdipCreateBitmapFromScan0,
 * either directly or through the fixture's bitmapOver. Pixels are read back one at a time with
 * pixelOf, and the bitmap's size with GdipGetImageBounds, Width and Height. The checks cover
 * several rules: a bitmap reads the caller's bytes live, premultiplied formats read back as
 * straight colour, and padded and negative strides are honoured. GdipImageRotateFlip must change
 * only the view and be undoable. Unusable layouts must be refused with the expected status and a
 * null result.
 */
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "gdiplus_fixture.h"

namespace zx::gdiplus {
namespace {

using test::bitmapOver;
using test::GdiplusTest;
using test::ImagePtr;
using test::pixelOf;

using GdiplusBitmap = GdiplusTest;

// A 3 x 2 picture whose every pixel names its memory position: 0xFF0000yx (opaque).
std::vector<std::uint32_t> numbered() {
    // Six pixels in row-major order with a row of 3, so the pixel at (x, y) sits at index y * 3 +
    // x.
    std::vector<std::uint32_t> p(6);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            p[std::size_t(y * 3 + x)] = 0xFF000000u | (y << 4) | x;
    return p;
}

TEST_F(GdiplusBitmap, ShowsTheCallersMemoryWithoutCopying) {
    std::vector<std::uint32_t> pixels = {0x80402010, 0xFF0000FF, 0x00000000, 0x40404040};
    // The bitmap is laid over the vector's storage as 2 x 2 premultiplied pixels, so later writes
    // to the vector must show through it.
    ImagePtr image = bitmapOver(pixels, 2, 2, PixelFormat32bppPARGB);
    // Read back as straight colour: premultiplied 0x40, 0x20, 0x10 at alpha 0x80 doubles.
    EXPECT_EQ(pixelOf(image.get(), 0, 0), 0x80804020u);
    // An opaque pixel un-premultiplies to itself.
    EXPECT_EQ(pixelOf(image.get(), 1, 0), 0xFF0000FFu);
    // A fully transparent pixel reads back as all zero.
    EXPECT_EQ(pixelOf(image.get(), 0, 1), 0x00000000u);
    // Each premultiplied channel 0x40 at alpha 0x40 scales by 255 / 64 to 0xFF, giving straight
    // white at alpha 0x40.
    EXPECT_EQ(pixelOf(image.get(), 1, 1), 0x40FFFFFFu);
    // This writes to the caller's memory after the bitmap exists; the next read proves the bitmap
    // holds no copy of it.
    pixels[1] = 0xFF00FF00;
    EXPECT_EQ(pixelOf(image.get(), 1, 0), 0xFF00FF00u) << "a change of the memory shows";

    // The same bytes read as straight ARGB are returned unchanged, with no division by alpha.
    ImagePtr straight = bitmapOver(pixels, 2, 2, PixelFormat32bppARGB);
    EXPECT_EQ(pixelOf(straight.get(), 0, 0), 0x80402010u);

    RectF bounds;
    // Unit starts as UnitWorld, so the check below shows that the call sets it to UnitPixel.
    GpUnit unit = UnitWorld;
    ASSERT_EQ(GdipGetImageBounds(image.get(), &bounds, &unit), Ok);
    EXPECT_EQ(unit, UnitPixel);
    EXPECT_EQ(bounds.X, 0);
    EXPECT_EQ(bounds.Y, 0);
    EXPECT_EQ(bounds.Width, 2);
    EXPECT_EQ(bounds.Height, 2);
}

TEST_F(GdiplusBitmap, ReadsPaddedTwentyFourBitRowsAndNegativeStrides) {
    // Two rows of 1 pixel, each padded to 4 bytes: B, G, R, pad.
    BYTE rgb[8] = {0x01, 0x02, 0x03, 0xEE, 0x04, 0x05, 0x06, 0xEE};
    GpBitmap* bitmap = nullptr;
    // The bitmap is 1 wide and 2 high with a 4-byte stride, so each row has 3 colour bytes and one
    // pad byte that must be skipped. Bytes are stored B, G, R, so 01 02 03 reads as red 03, blue
    // 01.
    ASSERT_EQ(GdipCreateBitmapFromScan0(1, 2, 4, PixelFormat24bppRGB, rgb, &bitmap), Ok);
    ImagePtr image(bitmap);
    EXPECT_EQ(pixelOf(image.get(), 0, 0), 0xFF030201u);
    EXPECT_EQ(pixelOf(image.get(), 0, 1), 0xFF060504u);

    // Bottom-up memory: the first row seen is the last in memory.
    std::vector<std::uint32_t> rows = {0xFF111111, 0xFF222222, 0xFF333333};
    // Scan0 points at the last element and the stride of -4 steps back one pixel per row, so seen
    // rows 0, 1, 2 are rows[2], rows[1], rows[0].
    ASSERT_EQ(GdipCreateBitmapFromScan0(1, 3, -4, PixelFormat32bppARGB,
                                        reinterpret_cast<BYTE*>(&rows[2]), &bitmap),
              Ok);
    ImagePtr upward(bitmap);
    EXPECT_EQ(pixelOf(upward.get(), 0, 0), 0xFF333333u);
    EXPECT_EQ(pixelOf(upward.get(), 0, 2), 0xFF111111u);
}

TEST_F(GdiplusBitmap, RotateFlipChangesOnlyTheView) {
    // For each type: the size seen and which memory pixel (x, y) shows at seen (sx, sy).
    struct Case {
        // Each case gives the seen size after the transform, a mapping from seen (x, y) to the
        // memory pixel expected there, and the type that restores the plain 3 x 2 view.
        RotateFlipType type;
        int width, height;
        std::function<std::pair<int, int>(int, int)> memory;
        // Rotate90 and Rotate270 undo each other; every other listed type undoes itself.
        RotateFlipType undo;
    } cases[] = {
        {RotateNoneFlipNone, 3, 2, [](int x, int y) { return std::pair(x, y); },
         RotateNoneFlipNone},
        {Rotate180FlipNone, 3, 2, [](int x, int y) { return std::pair(2 - x, 1 - y); },
         Rotate180FlipNone},
        {RotateNoneFlipX, 3, 2, [](int x, int y) { return std::pair(2 - x, y); }, RotateNoneFlipX},
        {RotateNoneFlipY, 3, 2, [](int x, int y) { return std::pair(x, 1 - y); }, RotateNoneFlipY},
        // Clockwise: the top-left corner goes to the top right.
        {Rotate90FlipNone, 2, 3, [](int x, int y) { return std::pair(y, 1 - x); },
         Rotate270FlipNone},
        {Rotate270FlipNone, 2, 3, [](int x, int y) { return std::pair(2 - y, x); },
         Rotate90FlipNone},
        {Rotate90FlipX, 2, 3, [](int x, int y) { return std::pair(y, x); }, Rotate90FlipX},
        {Rotate270FlipX, 2, 3, [](int x, int y) { return std::pair(2 - y, 1 - x); },
         Rotate270FlipX},
    };
    // Each case starts from fresh numbered memory and a fresh bitmap, so one transform cannot leak
    // into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.type));
        std::vector<std::uint32_t> pixels = numbered();
        // This copy is kept to prove afterwards that the caller's bytes are never rewritten.
        const std::vector<std::uint32_t> original = pixels;
        ImagePtr image = bitmapOver(pixels, 3, 2);
        ASSERT_EQ(GdipImageRotateFlip(image.get(), c.type), Ok);
        UINT w = 0, h = 0;
        GdipGetImageWidth(image.get(), &w);
        GdipGetImageHeight(image.get(), &h);
        // The 90 and 270 degree types swap the sides, making the 3 x 2 picture appear 2 x 3.
        ASSERT_EQ(int(w), c.width);
        ASSERT_EQ(int(h), c.height);
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x) {
                // For Rotate90FlipNone, seen (1, 0) maps to memory (0, 0): the top-left corner
                // shows at the top right, as a clockwise turn should.
                const auto [mx, my] = c.memory(x, y);
                // This rebuilds the numbered value of the expected memory pixel and compares it
                // with what the view shows there.
                EXPECT_EQ(pixelOf(image.get(), x, y), 0xFF000000u | (my << 4) | mx)
                    << "seen " << x << "," << y;
            }
        // Applying the undo type must bring back the original view pixel for pixel, so transforms
        // are applied on top of the current view.
        ASSERT_EQ(GdipImageRotateFlip(image.get(), c.undo), Ok);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(pixelOf(image.get(), x, y), original[std::size_t(y * 3 + x)]);
        // Both transforms went through the view only, so the vector still equals its copy.
        EXPECT_EQ(pixels, original) << "the caller's bytes never change";
    }
    std::vector<std::uint32_t> pixels = numbered();
    ImagePtr image = bitmapOver(pixels, 3, 2);
    // A value that names none of the rotate-flip types is refused.
    EXPECT_EQ(GdipImageRotateFlip(image.get(), RotateFlipType(8)), InvalidParameter);
}

TEST_F(GdiplusBitmap, RefusesUnusableLayouts) {
    // 64 words give 256 bytes, enough for the 4 x 4 layouts; the refused large layouts claim far
    // more than that.
    std::vector<std::uint32_t> memory(64);
    BYTE* bits = reinterpret_cast<BYTE*>(memory.data());
    struct Case {
        const char* what;
        // Stride is in bytes, and the valid cases need it to be a multiple of 4 and at least one
        // row long. Width 3 at 24 bits needs 9 bytes, so 10 is long enough but still refused;
        // width 4 at 32 bits needs 16, so 12 is too short.
        INT width, height, stride;
        PixelFormat format;
        // A null scan0 makes the bitmap use its own memory, and then the stride is ignored: stride
        // 3 still succeeds.
        BYTE* scan0;
        // 8192 x 8193 is 2^26 + 8192 pixels, one row past 2^26, and must fail with OutOfMemory, as
        // must a width of 2^24 + 1.
        GpStatus expected;
    } cases[] = {
        {"fits", 4, 4, 16, PixelFormat32bppPARGB, bits, Ok},
        {"own memory, stride ignored", 4, 4, 3, PixelFormat32bppARGB, nullptr, Ok},
        {"zero width", 0, 4, 16, PixelFormat32bppPARGB, bits, InvalidParameter},
        {"negative height", 4, -4, 16, PixelFormat32bppPARGB, bits, InvalidParameter},
        {"stride not a multiple of 4", 3, 4, 10, PixelFormat24bppRGB, bits, InvalidParameter},
        {"stride shorter than a row", 4, 4, 12, PixelFormat32bppPARGB, bits, InvalidParameter},
        {"unknown format", 4, 4, 16, 0x00030803, bits, InvalidParameter},
        {"one row over 2^26 pixels", 8192, 8193, 8192 * 4, PixelFormat32bppPARGB, bits,
         OutOfMemory},
        {"wider than 2^24", (1 << 24) + 1, 1, 0, PixelFormat32bppPARGB, nullptr, OutOfMemory},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The out pointer starts as a non-null junk value, so a failed call must actively reset it
        // to nullptr.
        GpBitmap* bitmap = reinterpret_cast<GpBitmap*>(&memory);
        EXPECT_EQ(
            GdipCreateBitmapFromScan0(c.width, c.height, c.stride, c.format, c.scan0, &bitmap),
            c.expected);
        if (c.expected == Ok) {
            ASSERT_NE(bitmap, nullptr);
            // Pixel (3, 3) is the last of a 4 x 4 bitmap; it reads 0 both over the zeroed vector
            // and in the bitmap's own memory.
            EXPECT_EQ(pixelOf(bitmap, 3, 3), 0u);
            EXPECT_EQ(GdipDisposeImage(bitmap), Ok);
        } else {
            EXPECT_EQ(bitmap, nullptr);
        }
    }
    // A null out pointer is refused even when the layout itself is valid.
    EXPECT_EQ(GdipCreateBitmapFromScan0(1, 1, 4, PixelFormat32bppPARGB, bits, nullptr),
              InvalidParameter);
    std::vector<std::uint32_t> one(1);
    ImagePtr image = bitmapOver(one, 1, 1);
    ARGB c = 0;
    // x = 1 is one past a width of 1, and y = -1 is negative; both are refused rather than read.
    EXPECT_EQ(GdipBitmapGetPixel(static_cast<GpBitmap*>(image.get()), 1, 0, &c), InvalidParameter);
    EXPECT_EQ(GdipBitmapGetPixel(static_cast<GpBitmap*>(image.get()), 0, -1, &c), InvalidParameter);
}

}  // namespace
}  // namespace zx::gdiplus
