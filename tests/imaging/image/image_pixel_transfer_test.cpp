// Bulk pixel import and export: every byte layout, rectangles cut at the edges, refusals, and
// the repair of alpha in what was written.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "imaging/image/image.h"
#include "imaging/image_support.h"

namespace zx::imaging {
namespace {

using test::Bgra;
using test::pixelAt;
using test::putPixel;

// Opaque, partly transparent and transparent pixels, all different. The partial ones have
// alpha 51, at which straight and premultiplied values convert both ways without loss, and
// straight colours above their alpha, so that imported straight bytes are recognised.
void fillPattern(cImage32& image, bool opaque) {
    // Kind cycles 0, 1, 2 along each diagonal when not opaque; kind 2 leaves p as a default Bgra,
    // the same value the tests use for untouched pixels. Kind 0 stays within a byte because x * 10
    // + y is at most 43 on a 5 x 4 picture.
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const int kind = opaque ? 0 : (x + y) % 3;
            Bgra p;
            if (kind == 0)
                p = {std::uint8_t(x * 10 + y), std::uint8_t(100 + x), std::uint8_t(200 - y), 255};
            if (kind == 1)
                p = {std::uint8_t(11 + x), std::uint8_t(20 + y), std::uint8_t(51 - x), 51};
            putPixel(image, x, y, p);
        }
    }
}

// The six flags are passed in this order as the layout arguments of GetDIBbits and SetDIBbits;
// name() only labels the SCOPED_TRACE output.
struct Layout {
    bool twoD, bgr, is32, aligned, bottomUp, premultiplied;
    std::string name() const {
        return std::string(twoD ? "2d " : "1d ") + (bgr ? "BGR " : "RGB ") +
               (is32 ? "32 " : "24 ") + (aligned ? "aligned " : "packed ") +
               (bottomUp ? "bottom-up " : "top-down ") + (premultiplied ? "premul" : "straight");
    }
};

// Each of the six low bits of 0..63 drives one flag, so the 64 entries cover every combination
// exactly once: bit 1 is twoD, up to bit 32 for premultiplied.
std::vector<Layout> everyLayout() {
    std::vector<Layout> layouts;
    for (int bits = 0; bits < 64; ++bits) {
        layouts.push_back({bool(bits & 1), bool(bits & 2), bool(bits & 4), bool(bits & 8),
                           bool(bits & 16), bool(bits & 32)});
    }
    return layouts;
}

TEST(PixelTransfer, EveryLayoutRoundTrips) {
    // The first rectangle asks for width and height 0 and is expected to cover the whole 5 x 4
    // picture. The second, 10 x 10 at 1,2, is cut by the right and bottom edges to 4 x 2. The
    // third fits as asked.
    struct Rect {
        int x, y, w, h;  // as asked
        int cutW, cutH;  // as cut
    };
    const Rect rects[] = {{0, 0, 0, 0, 5, 4}, {1, 2, 10, 10, 4, 2}, {2, 1, 1, 2, 1, 2}};
    for (const Layout& l : everyLayout()) {
        for (const Rect& r : rects) {
            SCOPED_TRACE(l.name() + " rect " + std::to_string(r.x) + "," + std::to_string(r.y));
            // 24-bit rows carry no alpha: they round-trip opaque pictures.
            cImage32 source;
            ASSERT_TRUE(source.InitializeDIB(5, 4));
            // Partly transparent pixels are used only for 32-bit layouts.
            fillPattern(source, !l.is32);

            ByteArray bytes;
            ASSERT_TRUE(source.GetDIBbits(bytes, l.twoD, l.bgr, l.is32, l.aligned, l.bottomUp, r.x,
                                          r.y, r.w, r.h, l.premultiplied));
            // Aligned 24-bit rows are rounded up to a multiple of 4: a cut width of 5 gives 15
            // bytes padded to 16, 4 gives 12, and 1 gives 3 padded to 4. 32-bit rows are already
            // multiples of 4, so aligned makes no difference to them.
            const std::size_t rowBytes = l.is32      ? r.cutW * 4u
                                         : l.aligned ? (r.cutW * 3u + 3) / 4 * 4
                                                     : r.cutW * 3u;
            EXPECT_EQ(bytes.size(), rowBytes * r.cutH);
            EXPECT_EQ(bytes.dimensions, l.twoD ? 2 : 1);
            // A one-dimensional array holds every row in a single row, so its column count is the
            // whole size.
            EXPECT_EQ(bytes.columns, l.twoD ? rowBytes : rowBytes * r.cutH);

            cImage32 target;
            ASSERT_TRUE(target.InitializeDIB(5, 4));
            // SetDIBbits takes no premultiplied argument, yet both straight and premultiplied
            // exports must come back equal to the source.
            ASSERT_TRUE(target.SetDIBbits(bytes.bytes, l.bgr, l.is32, l.aligned, l.bottomUp, r.x,
                                          r.y, r.w, r.h));
            for (int y = 0; y < 4; ++y) {
                for (int x = 0; x < 5; ++x) {
                    // The expected area uses the cut size, so pixels that the request reached past
                    // the edges are not expected to change.
                    const bool inside =
                        x >= r.x && x < r.x + r.cutW && y >= r.y && y < r.y + r.cutH;
                    EXPECT_EQ(pixelAt(target, x, y), inside ? pixelAt(source, x, y) : Bgra{})
                        << "pixel " << x << "," << y;
                }
            }
        }
    }
}

// A 4 x 3 picture whose corners are told apart by their bytes.
class KnownCorners : public testing::Test {
  protected:
    void SetUp() override {
        // The corners get values fillPattern never gives, so their position in each export shows
        // the channel and row order.
        ASSERT_TRUE(image_.InitializeDIB(4, 3));
        fillPattern(image_, true);
        putPixel(image_, 0, 0, {1, 2, 3, 255});  // top left
        putPixel(image_, 0, 2, {4, 5, 6, 255});  // bottom left
        putPixel(image_, 3, 0, {7, 8, 9, 255});  // top right
    }
    cImage32 image_;
};

// The defaults are expected to reproduce image memory byte for byte: 2D, 16 columns (4 pixels of 4
// bytes) and 3 rows.
TEST_F(KnownCorners, DefaultsGiveTheImagesOwnBytes) {
    ByteArray bytes;
    ASSERT_TRUE(image_.GetDIBbits(bytes));
    EXPECT_EQ(bytes.dimensions, 2);
    EXPECT_EQ(bytes.columns, 16u);
    EXPECT_EQ(bytes.rows, 3u);
    EXPECT_EQ(bytes.bytes, test::memoryOf(image_));
}

TEST_F(KnownCorners, ChannelAndRowOrder) {
    ByteArray bytes;
    // Red-green-blue, top row first.
    ASSERT_TRUE(image_.GetDIBbits(bytes, true, false, true, true, false));
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes.begin(), bytes.bytes.begin() + 4),
              (std::vector<std::uint8_t>{3, 2, 1, 255}));
    // bytes(column, row) indexing: column 12 is the first byte of pixel 3, and the top-right
    // corner stored as {7, 8, 9} has red 9.
    EXPECT_EQ(bytes(12, 0), 9) << "top right, red first";
    EXPECT_EQ(bytes(0, 2), 6) << "bottom row last";
    // Blue-green-red 24-bit, bottom row first, one dimension.
    ASSERT_TRUE(image_.GetDIBbits(bytes, false, true, false, false, true));
    EXPECT_EQ(bytes.dimensions, 1);
    EXPECT_EQ(bytes.columns, 36u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes.begin(), bytes.bytes.begin() + 3),
              (std::vector<std::uint8_t>{4, 5, 6}));
    // Rows come out in the order 2, 1, 0, so the top row starts at byte 24, and its first byte is
    // the top-left blue, 1.
    EXPECT_EQ(bytes.bytes[24], 1) << "top row last";

    // Import: red-green-blue 32-bit, top row first, into the top-left 1 x 2 pixels.
    const std::vector<std::uint8_t> in = {30, 20, 10, 255, 60, 50, 40, 255};
    // The arguments are red-green-blue, 32-bit, aligned and top-down, into the rectangle at 0,0 of
    // size 1 x 2.
    ASSERT_TRUE(image_.SetDIBbits(in, false, true, true, false, 0, 0, 1, 2));
    EXPECT_EQ(pixelAt(image_, 0, 0), (Bgra{10, 20, 30, 255}));
    EXPECT_EQ(pixelAt(image_, 0, 1), (Bgra{40, 50, 60, 255}));
    // Bottom-up: the first row given is the rectangle's bottom one.
    ASSERT_TRUE(image_.SetDIBbits(in, false, true, true, true, 0, 0, 1, 2));
    EXPECT_EQ(pixelAt(image_, 0, 1), (Bgra{10, 20, 30, 255}));
    EXPECT_EQ(pixelAt(image_, 0, 0), (Bgra{40, 50, 60, 255}));
}

TEST_F(KnownCorners, PaddedRowsAndCutRectangles) {
    ByteArray bytes;
    // Three 24-bit pixels fill 9 bytes, padded to 12; the last three bytes are the padding.
    ASSERT_TRUE(image_.GetDIBbits(bytes, true, true, false, true, false, 0, 0, 3, 1));
    EXPECT_EQ(bytes.columns, 12u);
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.bytes.begin() + 9, bytes.bytes.end()),
              (std::vector<std::uint8_t>{0, 0, 0}))
        << "padding stays 0";
    // Past the right and bottom edges: cut there.
    ASSERT_TRUE(image_.GetDIBbits(bytes, true, true, true, true, false, 3, 2, 100, 100));
    EXPECT_EQ(bytes.columns, 4u);
    EXPECT_EQ(bytes.rows, 1u);
}

// Worked values: blue 64 * 255 / 128 = 127.5 and green 32 * 255 / 128 = 63.75, both truncated. At
// alpha 0 the colour is zeroed. Blue 200 at alpha 100 gives 510, which is clamped to 255.
TEST(PixelTransfer, StraightExportDividesOutAlpha) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(3, 1));
    putPixel(image, 0, 0, {64, 32, 0, 128});
    putPixel(image, 1, 0, {9, 9, 9, 0});      // malformed transparent pixel: colour dropped
    putPixel(image, 2, 0, {200, 0, 0, 100});  // malformed: blue above alpha
    ByteArray bytes;
    // The last argument false asks for straight bytes; width and height 0 mean the whole picture.
    ASSERT_TRUE(image.GetDIBbits(bytes, true, true, true, true, true, 0, 0, 0, 0, false));
    EXPECT_EQ(bytes.bytes,
              (std::vector<std::uint8_t>{127, 63, 0, 128, 0, 0, 0, 0, 255, 0, 0, 100}));
}

TEST(PixelTransfer, RefusedRectanglesLeaveTheArrayAlone) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(4, 3));
    struct Case {
        int x, y, w, h;
    };
    // The cases cover a negative origin, an origin at the width or height, an origin far outside,
    // and negative sizes. The last case has a valid origin but width -1.
    const Case cases[] = {
        {-1, 0, 0, 0}, {0, -1, 0, 0}, {4, 0, 0, 0},  {0, 3, 0, 0},
        {9, 9, 1, 1},  {0, 0, -1, 0}, {0, 0, 0, -2}, {3, 0, -1, 1},
    };
    const std::vector<std::uint8_t> in(4 * 3 * 4, 7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h);
        ByteArray out;
        // The array is filled in advance so that a refused call can be seen to leave both its
        // shape and its bytes as they were.
        out.Redim(2, 1, true);
        out.bytes = {1, 2};
        EXPECT_FALSE(image.GetDIBbits(out, true, true, true, true, true, c.x, c.y, c.w, c.h));
        EXPECT_FALSE(image.GetAlphaMask(out, true, true, true, c.x, c.y, c.w, c.h));
        EXPECT_EQ(out.bytes, (std::vector<std::uint8_t>{1, 2}));
        EXPECT_FALSE(image.SetDIBbits(in, true, true, true, true, c.x, c.y, c.w, c.h));
    }
    // 4 x 3 pixels of 4 bytes, still all zero, so no refused SetDIBbits wrote anything.
    EXPECT_EQ(test::memoryOf(image), std::vector<std::uint8_t>(48, 0));

    // An image with no InitializeDIB refuses all three calls with their default arguments, and out
    // stays empty.
    cImage32 none;
    ByteArray out;
    EXPECT_FALSE(none.GetDIBbits(out));
    EXPECT_FALSE(none.GetAlphaMask(out));
    EXPECT_FALSE(none.SetDIBbits(in));
    EXPECT_TRUE(out.empty());
}

TEST(PixelTransfer, ImportNeedsEnoughBytes) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(3, 2));
    // 24-bit aligned rows of 3 pixels are 12 bytes: two need 24.
    EXPECT_FALSE(image.SetDIBbits(std::vector<std::uint8_t>(23, 9), true, false, true));
    EXPECT_FALSE(image.SetDIBbits({}, true, false, true));
    EXPECT_EQ(test::memoryOf(image), std::vector<std::uint8_t>(24, 0));
    EXPECT_EQ(image.Alpha(), AlphaSimple);
    // Packed rows of 9 bytes: 18 are enough.
    EXPECT_TRUE(image.SetDIBbits(std::vector<std::uint8_t>(18, 9), true, false, false));
    EXPECT_EQ(pixelAt(image, 2, 1), (Bgra{9, 9, 9, 255}));
}

TEST(PixelTransfer, ImportRepairsAlphaOfTheRectangleOnly) {
    // 24-bit rows into a blank picture make it opaque.
    cImage32 whole;
    ASSERT_TRUE(whole.InitializeDIB(2, 2));
    // Two 24-bit pixels are 6 bytes per row, padded to 8, so 16 bytes cover both rows.
    ASSERT_TRUE(whole.SetDIBbits(std::vector<std::uint8_t>(16, 5), true, false, true));
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(pixelAt(whole, x, y), (Bgra{5, 5, 5, 255}));
    }
    EXPECT_EQ(whole.Alpha(), AlphaNone);
    EXPECT_EQ(whole.ImageType(), itBlank) << "ImageType is the caller's business";

    // Into part of a blank picture: only that part becomes opaque.
    cImage32 part;
    ASSERT_TRUE(part.InitializeDIB(4, 4));
    // A 2 x 2 rectangle at 1,1 of a 4 x 4 picture: the pixels around it stay zero, so the picture
    // as a whole keeps AlphaSimple.
    ASSERT_TRUE(
        part.SetDIBbits(std::vector<std::uint8_t>(16, 5), true, false, true, true, 1, 1, 2, 2));
    EXPECT_EQ(pixelAt(part, 1, 1), (Bgra{5, 5, 5, 255}));
    EXPECT_EQ(pixelAt(part, 0, 0), Bgra{});
    EXPECT_EQ(pixelAt(part, 3, 3), Bgra{});
    EXPECT_EQ(part.Alpha(), AlphaSimple);

    // Straight bytes into the middle of a premultiplied picture: the middle is premultiplied,
    // the premultiplied pixels around it are not multiplied a second time.
    cImage32 framed;
    ASSERT_TRUE(framed.InitializeDIB(4, 4));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x)
            putPixel(framed, x, y, {10, 10, 10, 128});
    }
    std::vector<std::uint8_t> straight;
    for (int i = 0; i < 4; ++i)
        straight.insert(straight.end(), {200, 100, 50, 128});
    // Worked values for the middle: 200 * 128 / 255 = 100.4, 100 * 128 / 255 = 50.2 and 50 * 128 /
    // 255 = 25.1, all truncated.
    ASSERT_TRUE(framed.SetDIBbits(straight, true, true, true, true, 1, 1, 2, 2));
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            const bool inside = x >= 1 && x <= 2 && y >= 1 && y <= 2;
            EXPECT_EQ(pixelAt(framed, x, y),
                      inside ? (Bgra{100, 50, 25, 128}) : (Bgra{10, 10, 10, 128}))
                << x << "," << y;
        }
    }
    EXPECT_EQ(framed.Alpha(), AlphaPartial);
}

TEST(PixelTransfer, AlphaMaskLayouts) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(6, 2));
    for (int x = 0; x < 6; ++x) {
        putPixel(image, x, 0, {0, 0, 0, std::uint8_t(10 + x)});
        putPixel(image, x, 1, {0, 0, 0, std::uint8_t(20 + x)});
    }
    ByteArray mask;
    // Flags as set here: 2D, padded, top-down; height 0 runs to the bottom. Five mask bytes per
    // row are padded to 8 with zeros.
    ASSERT_TRUE(image.GetAlphaMask(mask, true, true, false, 1, 0, 5, 0));
    EXPECT_EQ(mask.columns, 8u);
    EXPECT_EQ(mask.bytes, (std::vector<std::uint8_t>{11, 12, 13, 14, 15, 0, 0, 0,  //
                                                     21, 22, 23, 24, 25, 0, 0, 0}));
    // One dimension, packed and bottom-up, so row 1's alphas come before row 0's.
    ASSERT_TRUE(image.GetAlphaMask(mask, false, false, true, 1, 0, 5, 0));
    EXPECT_EQ(mask.dimensions, 1);
    EXPECT_EQ(mask.bytes, (std::vector<std::uint8_t>{21, 22, 23, 24, 25, 11, 12, 13, 14, 15}));
}

}  // namespace
}  // namespace zx::imaging
