// Single pixels of the image object and the sizes ScaleImage answers.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "imaging/image/image.h"
#include "imaging/image_support.h"

namespace zx::imaging {
namespace {

using test::Bgra;
using test::pixelAt;

// Red lands in the low byte, green in the second and blue in the third: rgb(255, 0, 0) is 255.
constexpr std::int32_t rgb(int r, int g, int b) {
    return r + g * 256 + b * 65536;
}

// alphaKind is compared with Alpha() after one SetPixel into a fresh 1 x 2 picture; the opaque
// cases keep the fresh picture's kind.
TEST(ImagePixels, SetPixelStoresPremultipliedColour) {
    struct Case {
        const char* what;
        std::int32_t color, alpha;
        bool premultiplied;
        Bgra stored;
        std::int32_t alphaKind;  // after writing into a blank picture (kind 1)
    };
    // Worked values: 255 * 128 / 255 = 128 red; 200, 100, 50 at 51 give 40, 20, 10. For the
    // premultiplied colour, only red 200 is above alpha 100 and becomes 200 * 100 / 255 = 78; 60
    // and 70 are kept.
    const Case cases[] = {
        {"straight red at half alpha", rgb(255, 0, 0), 128, false, {0, 0, 128, 128}, 2},
        {"straight colour scaled", rgb(200, 100, 50), 51, false, {10, 20, 40, 51}, 2},
        {"premultiplied kept", rgb(50, 60, 70), 100, true, {70, 60, 50, 100}, 2},
        {"premultiplied above alpha scaled", rgb(200, 60, 70), 100, true, {70, 60, 78, 100}, 2},
        {"transparent clears", rgb(255, 255, 255), 0, false, {0, 0, 0, 0}, 2},
        {"opaque as given", rgb(10, 20, 30), 255, false, {30, 20, 10, 255}, 1},
        // Green and blue of a negative value come from truncating division, as everywhere.
        {"negative colour", -1, 255, false, {0, 0, 255, 255}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        ASSERT_TRUE(image.InitializeDIB(1, 2));
        std::uint8_t* at = image.SetPixel(0, 0, c.color, c.alpha, c.premultiplied);
        // Picture row 0 is the top row: the second row in memory.
        EXPECT_EQ(at, image.BitsPointer() + 4);
        EXPECT_EQ(pixelAt(image, 0, 0), c.stored);
        EXPECT_EQ(pixelAt(image, 0, 1), Bgra{}) << "the other row is untouched";
        EXPECT_EQ(image.Alpha(), c.alphaKind);
    }
}

TEST(ImagePixels, SetPixelRefusals) {
    cImage32 none;
    // With no bits there is nothing to write, and nullptr comes back.
    EXPECT_EQ(none.SetPixel(0, 0, 0), nullptr);

    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(3, 2));
    struct Case {
        int x, y, alpha;
    };
    // The cases cover alpha just outside 0..255 on each side and each coordinate just outside the
    // 3 x 2 picture on each side.
    const Case cases[] = {{0, 0, 256}, {0, 0, -1},   {-1, 0, 255},
                          {3, 0, 255}, {0, -1, 255}, {0, 2, 255}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " alpha " << c.alpha);
        EXPECT_EQ(image.SetPixel(c.x, c.y, rgb(1, 2, 3), c.alpha), nullptr);
    }
    EXPECT_EQ(test::memoryOf(image), std::vector<std::uint8_t>(24, 0));
    EXPECT_EQ(image.Alpha(), AlphaSimple) << "a refused write changes nothing";
}

TEST(ImagePixels, GetPixelStraightOrPremultiplied) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(4, 1));
    test::putPixel(image, 0, 0, {64, 32, 0, 128});
    test::putPixel(image, 1, 0, {30, 20, 10, 255});
    test::putPixel(image, 2, 0, {0, 0, 0, 0});
    test::putPixel(image, 3, 0, {0, 0, 200, 100});  // malformed: red above alpha

    struct Case {
        int x;
        bool premultiplied;
        std::int32_t color, alpha;
    };
    // Premultiplied reads return the stored bytes. Red 200 at alpha 100 would be 200 * 255 / 100 =
    // 510 and is clamped to 255, so green stays 0.
    const Case cases[] = {
        {0, false, rgb(0, 63, 127), 128},  // 64 * 255 / 128 truncates to 127
        {0, true, rgb(0, 32, 64), 128},   {1, false, rgb(10, 20, 30), 255}, {2, false, 0, 0},
        {3, false, rgb(255, 0, 0), 100},  // saturates rather than spilling into green
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << (c.premultiplied ? " premul" : ""));
        // alpha starts at a value no case expects, so each call can be seen to write it.
        std::int32_t alpha = -5;
        EXPECT_EQ(image.GetPixel(c.x, 0, &alpha, c.premultiplied), c.color);
        EXPECT_EQ(alpha, c.alpha);
    }

    // Round trip of the documented case: red at alpha 128.
    cImage32 tall;
    ASSERT_TRUE(tall.InitializeDIB(1, 2));
    tall.SetPixel(0, 0, rgb(255, 0, 0), 128);
    std::int32_t alpha = 0;
    EXPECT_EQ(tall.GetPixel(0, 0, &alpha), rgb(255, 0, 0));
    EXPECT_EQ(alpha, 128);
    // Stored red is 255 * 128 / 255 = 128, which reads back straight as 128 * 255 / 128 = 255
    // above.
    EXPECT_EQ(tall.GetPixel(0, 0, nullptr, true), rgb(128, 0, 0));

    // y 1 is outside because the picture is one row high. Out-of-range reads return -1 and set
    // alpha to 0.
    for (const auto& [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 1}}) {
        alpha = 77;
        EXPECT_EQ(image.GetPixel(x, y, &alpha), -1);
        EXPECT_EQ(alpha, 0);
    }
    cImage32 none;
    EXPECT_EQ(none.GetPixel(0, 0), -1);
}

TEST(ImagePixels, ScaleImageSizes) {
    struct Case {
        int width, height, destWidth, destHeight, mode, newWidth, newHeight;
    };
    // Modes as the cases show them: 0 fits the whole picture into the box with its shape kept, 1
    // does the same but never enlarges, 2 stretches to the box, 3 and -1 keep the picture's size.
    // For 10 x 10 into 7 x 100, the smaller ratio is 7 / 10.
    const Case cases[] = {
        // 7 / 10 held in single precision is just below 0.7: the floor gives 6, not 7.
        {10, 10, 7, 100, 0, 6, 6},
        {100, 100, 200, 300, 1, 100, 100},  // never enlarged
        {100, 100, 200, 300, 0, 200, 200},
        {100, 100, 50, 300, 1, 50, 50},  // one ratio below 1: fitted
        {10, 20, 5, 100, 0, 5, 10},
        {100, 100, 200, 300, 2, 200, 300},  // stretched
        {100, 50, 200, 300, 3, 100, 50},    // own size
        {100, 50, 200, 300, -1, 100, 50},
        {1, 1, INT_MAX, INT_MAX, 0, INT_MAX, INT_MAX},  // saturates instead of overflowing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " into " << c.destWidth
                                        << "x" << c.destHeight << " mode " << c.mode);
        cImage32 image;
        ASSERT_TRUE(image.InitializeDIB(c.width, c.height));
        int w = -1, h = -1;
        image.ScaleImage(c.destWidth, c.destHeight, w, h, c.mode);
        EXPECT_EQ(w, c.newWidth);
        EXPECT_EQ(h, c.newHeight);
    }

    // With no image the outputs are left as they were.
    cImage32 none;
    int w = 123, h = 456;
    none.ScaleImage(10, 10, w, h, 0);
    EXPECT_EQ(w, 123);
    EXPECT_EQ(h, 456);
}

}  // namespace
}  // namespace zx::imaging
