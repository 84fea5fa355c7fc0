// GIF and BMP reach the imaging library through the platform's picture service.
#include <gtest/gtest.h>

#include "gdiplus_fixture.h"

namespace zx::gdiplus {
namespace {

using test::GdiplusTest;
using test::ImagePtr;
using test::pixelOf;

// 2 x 2, 24-bit, bottom-up: bottom row blue, white; top row red, green.
const std::vector<BYTE> kBmp = {
    'B', 'M', 70,  0,   0,   0,   0, 0, 0, 0, 54, 0, 0, 0,                     // file header
    40,  0,   0,   0,   2,   0,   0, 0, 2, 0, 0,  0, 1, 0, 24, 0, 0, 0, 0, 0,  // info header
    16,  0,   0,   0,   0,   0,   0, 0, 0, 0, 0,  0, 0, 0, 0,  0, 0, 0, 0, 0,
    255, 0,   0,   255, 255, 255, 0, 0,   // bottom row + pad
    0,   0,   255, 0,   255, 0,   0, 0};  // top row + pad

// 2 x 1 GIF with a two-colour table (red, blue), indices 0 then 1.
const std::vector<BYTE> kGif = {'G',  'I', 'F',  '8',  '9', 'a', 2, 0, 1,   0,
                                0x80, 0,   0,    255,  0,   0,   0, 0, 255,     // colour table
                                0x2C, 0,   0,    0,    0,   2,   0, 1, 0,   0,  // image descriptor
                                2,    2,   0x44, 0x0A, 0,  // LZW: clear, 0, 1, end
                                0x3B};

TEST_F(GdiplusTest, BmpAndGifLoadThroughThePictureServiceAsOpaquePixels) {
    GpImage* raw = nullptr;
    ASSERT_EQ(GdipLoadImageFromStream(kBmp, &raw), Ok);
    ImagePtr bmp(raw);
    EXPECT_EQ(pixelOf(bmp.get(), 0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixelOf(bmp.get(), 1, 0), 0xFF00FF00u);
    EXPECT_EQ(pixelOf(bmp.get(), 0, 1), 0xFF0000FFu);
    EXPECT_EQ(pixelOf(bmp.get(), 1, 1), 0xFFFFFFFFu);

    ASSERT_EQ(GdipLoadImageFromStream(kGif, &raw), Ok);
    ImagePtr gif(raw);
    EXPECT_EQ(pixelOf(gif.get(), 0, 0), 0xFFFF0000u);
    EXPECT_EQ(pixelOf(gif.get(), 1, 0), 0xFF0000FFu);
}

}  // namespace
}  // namespace zx::gdiplus
