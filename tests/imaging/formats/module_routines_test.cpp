// The small routines the codecs share: grey weights, row widths, the sorted colour search and
// insert, flattening over a colour and the views over pixel memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "imaging/effects/grayscale_weights.h"
#include "imaging/formats/color_search.h"
#include "imaging/formats/flatten.h"
#include "imaging/image/image.h"
#include "imaging/image/scanline.h"
#include "imaging/image_support.h"

namespace zx::imaging {
namespace {

// Each case gives a formula number and the three weights it must produce. Formula -1 gives equal
// weights of 1, and the two numbers outside the list, 8 and -2, get formula 0's weights. The
// weights are compared exactly, so they must be these very float literals.
TEST(ModuleRoutines, GrayscaleWeights) {
    struct Case {
        int formula;
        float r, g, b;
    };
    const Case cases[] = {
        {-1, 1, 1, 1},
        {0, 0.299f, 0.587f, 0.114f},
        {1, 0.213f, 0.715f, 0.072f},
        {2, 0.333f, 0.334f, 0.333f},
        {3, 0.8f, 0.1f, 0.1f},
        {4, 0.1f, 0.8f, 0.1f},
        {5, 0.1f, 0.1f, 0.8f},
        {6, 0.45f, 0.45f, 0.1f},
        {7, 0.1f, 0.45f, 0.45f},
        {8, 0.299f, 0.587f, 0.114f},
        {-2, 0.299f, 0.587f, 0.114f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.formula);
        // The outputs start at 0, and every expected weight is nonzero, so a formula that left an
        // output unwritten fails its check.
        float r = 0, g = 0, b = 0;
        GetGrayscaleWeights(c.formula, r, g, b);
        EXPECT_EQ(r, c.r);
        EXPECT_EQ(g, c.g);
        EXPECT_EQ(b, c.b);
    }
}

// The result is the bytes per row, padded up to a multiple of 4. For example, 24 bits times 5
// pixels is 120 bits or 15 bytes, which pads to 16. 1 bit times 33 pixels is 33 bits or 5 bytes,
// which pads to 8.
TEST(ModuleRoutines, ScanlineWidth) {
    EXPECT_EQ(ScanlineWidth(1, 33), 8);
    EXPECT_EQ(ScanlineWidth(32, 3), 12);
    EXPECT_EQ(ScanlineWidth(24, 5), 16);
    EXPECT_EQ(ScanlineWidth(24, 4), 12);
    EXPECT_EQ(ScanlineWidth(4, 9), 8);
    // 2^30 pixels of 32 bits is 2^32 bytes, which is past the 32-bit range, so the product has to
    // be formed in 64 bits.
    EXPECT_EQ(ScanlineWidth(32, std::int64_t(1) << 30), std::int64_t(1) << 32)
        << "an untrusted width cannot overflow";
    // A negative width only has to give no positive length; the exact value is left open.
    EXPECT_LE(ScanlineWidth(24, -5), 0);
}

// FindColorIndex returns a 1-based position: where the value is, or else where it would go to keep
// the first count entries sorted. notFound tells the two apart. In {3, 7, 9}, 8 falls between 7
// and 9, so it gets position 3 as not found. With a count of 2 only 3 and 7 are searched, so 9
// also lands at 3.
TEST(ModuleRoutines, FindColorIndexFindsOrPlaces) {
    const std::vector<std::int32_t> list = {3, 7, 9};
    const std::vector<std::int32_t> signedList = {-5, 0, 7, 100};
    struct Case {
        const std::vector<std::int32_t>* list;
        int count;
        std::int32_t value;
        int position;
        bool notFound;
    };
    const Case cases[] = {
        {&list, 3, 7, 2, false},        {&list, 3, 3, 1, false},
        {&list, 3, 9, 3, false},        {&list, 3, 8, 3, true},
        {&list, 3, 10, 4, true},        {&list, 3, 2, 1, true},
        {&list, 0, 7, 1, true},         {&list, 2, 9, 3, true},  // only the first two count
        {&list, 50, 10, 4, true},                                // a count past the end is cut
        {&signedList, 4, -1, 2, true},  {&signedList, 4, -5, 1, false},
        {&signedList, 4, 101, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value " << c.value << " count " << c.count);
        // notFound starts as the opposite of the expected answer, so the check below proves the
        // call wrote it.
        bool notFound = !c.notFound;
        EXPECT_EQ(FindColorIndex(*c.list, c.value, c.count, notFound), c.position);
        EXPECT_EQ(notFound, c.notFound);
    }
    bool notFound = false;
    // An empty list with count 0 places any value at position 1.
    EXPECT_EQ(FindColorIndex({}, 42, 0, notFound), 1);
    EXPECT_TRUE(notFound);
}

// InsertDistinctColor keeps a signed, sorted list without repeats in a vector of fixed size, with
// count holding how many slots are used. It answers false only when a new value finds no free
// slot.
TEST(ModuleRoutines, InsertDistinctColorKeepsTheListSortedAndStopsWhenFull) {
    std::vector<std::int32_t> list(4, 0);
    int count = 0;
    // The six values hold four distinct ones. The repeats of 7 and -3 are accepted without raising
    // count, and -3 sorts below 0 as a signed number.
    for (const std::int32_t value : {7, -3, 7, 100, 0, -3})
        ASSERT_TRUE(InsertDistinctColor(list, value, count));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(list, (std::vector<std::int32_t>{-3, 0, 7, 100}));
    // Full: a value already there is still accepted, a new one is refused and changes nothing.
    EXPECT_TRUE(InsertDistinctColor(list, 0, count));
    // 5 would go between 0 and 7, but all four slots are taken.
    EXPECT_FALSE(InsertDistinctColor(list, 5, count));
    EXPECT_EQ(count, 4);
    EXPECT_EQ(list, (std::vector<std::int32_t>{-3, 0, 7, 100}));
}

// FlattenOnColor lays each pixel over a solid colour and writes the result to a byte array whose
// rows are padded to 4 bytes. With true it writes 3 bytes per pixel; with false it adds a fourth
// byte of 255.
TEST(ModuleRoutines, FlattenOnColor) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(3, 2));
    test::putPixel(image, 0, 0, {100, 50, 0, 128});  // half transparent
    test::putPixel(image, 1, 0, {1, 2, 3, 255});     // opaque
    test::putPixel(image, 2, 0, {0, 0, 0, 0});       // transparent
    test::putPixel(image, 0, 1, {255, 0, 0, 100});   // malformed: blue above alpha
    const std::vector<std::uint8_t> before = test::memoryOf(image);
    // The expected bytes below follow colour + fill × (255 − alpha) / 255 in integer steps. For
    // the half-transparent pixel, with 127 left for the fill: 100 + 255×127/255 = 227, 50 +
    // 1270/255 = 54, 0 + 2540/255 = 9.
    const std::int32_t fill = 255 * 65536 + 10 * 256 + 20;  // blue 255, green 10, red 20

    ByteArray flat;
    ASSERT_TRUE(FlattenOnColor(image, fill, flat, true));
    EXPECT_EQ(flat.dimensions, 2);
    EXPECT_EQ(flat.columns, 12u) << "9 bytes padded to 12";
    EXPECT_EQ(flat.rows, 2u);
    // Rows in the image's own order: the top picture row is the second.
    const std::vector<std::uint8_t> top(flat.bytes.begin() + 12, flat.bytes.end());
    EXPECT_EQ(top, (std::vector<std::uint8_t>{227, 54, 9, 1, 2, 3, 255, 10, 20, 0, 0, 0}));
    // (0, 0) is the blue byte of the malformed pixel in the bottom row: 255 + 255×155/255 = 410,
    // which is held at 255.
    EXPECT_EQ(flat(0, 0), 255) << "saturated, not wrapped";
    EXPECT_EQ(test::memoryOf(image), before) << "the image is not changed";

    // Four bytes per pixel make 12 bytes per row with no padding, and the transparent pixel still
    // takes the fill colour.
    ASSERT_TRUE(FlattenOnColor(image, fill, flat, false));
    EXPECT_EQ(flat.columns, 12u);
    EXPECT_EQ(std::vector<std::uint8_t>(flat.bytes.begin() + 12, flat.bytes.end()),
              (std::vector<std::uint8_t>{227, 54, 9, 255, 1, 2, 3, 255, 255, 10, 20, 255}));

    // A negative fill colour: green and blue by truncating division.
    ASSERT_TRUE(FlattenOnColor(image, -1, flat, false));
    // -1 / 256 and -1 / 65536 both truncate to 0, so green and blue are 0, while red, the low
    // byte, is 255.
    EXPECT_EQ(flat(8, 1), 0);
    EXPECT_EQ(flat(9, 1), 0);
    EXPECT_EQ(flat(10, 1), 255);

    cImage32 none;
    ByteArray untouched;
    untouched.Redim(1, 1, false);
    // An image with no pixels is refused, and the output array keeps its earlier size.
    EXPECT_FALSE(FlattenOnColor(none, 0, untouched, true));
    EXPECT_EQ(untouched.size(), 1u);
}

// The view maps (x, y) onto the memory row by row without copying. With three elements per row,
// (2, 1) is memory[1×3 + 2], which is memory[5], and a write through the view changes the memory
// itself.
TEST(ModuleRoutines, ViewsAddressTheMemoryUnderThem) {
    std::uint32_t memory[6] = {0, 1, 2, 3, 4, 5};
    const LongView view = OverlayLongArray(memory, 2, 3);
    EXPECT_EQ(view(2, 1), 5u);
    view(1, 0) = 42;
    EXPECT_EQ(memory[1], 42u);
    // Index offsets: the same memory addressed from (10, 20).
    const LongView shifted = OverlayLongArray(memory, 2, 3, 10, 20);
    // The offsets move the first index to start at 10 and the second at 20, so (12, 21) is the
    // same element as (2, 1).
    EXPECT_EQ(shifted(12, 21), 5u);
    // Null memory gives an empty view.
    EXPECT_EQ(OverlayLongArray(nullptr, 2, 3).empty(), true);
    // A byte view of 24 covers the six 32-bit words.
    EXPECT_EQ(OverlayByteArray(memory, 24).size(), 24u);

    cImage32 image;
    // An image with no pixels gives an empty grid.
    EXPECT_TRUE(OverlayDIBBits(image).empty());
    ASSERT_TRUE(image.InitializeDIB(2, 3));
    image.SetPixel(1, 2, 0x0000FF);  // bottom-right of the picture
    const PixelByteGrid pixels = OverlayDIBBits(image);
    // Two pixels of 4 bytes make 8 byte columns. Pixels are stored blue, green, red, alpha, so red
    // of pixel 1 is byte 6, and 0x0000FF puts 255 there.
    EXPECT_EQ(pixels.columns(), 8);
    EXPECT_EQ(pixels.rows(), 3);
    EXPECT_EQ(pixels(6, 0), 255) << "row 0 is the bottom row; red of pixel 1";
    // part takes columns 4 to 7 of all three rows. The sub-grid keeps the parent's stride of 8,
    // and its (2, 0) is the parent's (6, 0).
    const PixelByteGrid right = pixels.part(4, 0, 4, 3);
    EXPECT_EQ(right(2, 0), 255);
    EXPECT_EQ(right.stride(), 8);
}

}  // namespace
}  // namespace zx::imaging
