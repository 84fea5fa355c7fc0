#include "platform/qt/dib_conversion.h"

#include <gtest/gtest.h>

#include <QImage>
#include <cstring>

#include "platform/gdi/types.h"
#include "qt_pixels.h"

namespace zx::qt {
namespace {

gdi::BITMAPINFOHEADER headerOf(const std::vector<std::uint8_t>& dib) {
    gdi::BITMAPINFOHEADER header;
    std::memcpy(&header, dib.data(), sizeof header);
    return header;
}

// The DIB's pixels as 0xAARRGGBB, top row first (the DIB holds them bottom-up).
std::vector<std::uint32_t> dibPixels(const std::vector<std::uint8_t>& dib, int width, int height) {
    std::vector<std::uint32_t> pixels(std::size_t(width) * std::size_t(height));
    const std::uint8_t* rows = dib.data() + sizeof(gdi::BITMAPINFOHEADER);
    for (int y = 0; y < height; ++y)
        std::memcpy(&pixels[std::size_t(y) * width], rows + std::size_t(height - 1 - y) * width * 4,
                    std::size_t(width) * 4);
    return pixels;
}

TEST(PackedDibFromImage, BottomUpRowsOfStraightBgraAfterAPlainHeader) {
    const QImage image = test::straightAlphaImage();
    const auto dib = PackedDibFromImage(image);
    ASSERT_TRUE(dib);
    ASSERT_EQ(dib->size(), 40u + 3 * 2 * 4);
    const gdi::BITMAPINFOHEADER header = headerOf(*dib);
    EXPECT_EQ(header.biSize, 40u);
    EXPECT_EQ(header.biWidth, 3);
    EXPECT_EQ(header.biHeight, 2);  // positive: bottom-up
    EXPECT_EQ(header.biPlanes, 1);
    EXPECT_EQ(header.biBitCount, 32);
    EXPECT_EQ(header.biCompression, gdi::BI_RGB);
    EXPECT_EQ(header.biSizeImage, 24u);
    EXPECT_EQ(header.biClrUsed, 0u);
    // The first stored row is the image's bottom row, its first pixel's bytes B, G, R, A.
    const std::uint8_t firstStored[4] = {0xF0, 0xA0, 0x10, 0x40};
    EXPECT_EQ(std::memcmp(dib->data() + 40, firstStored, 4), 0);
    EXPECT_EQ(dibPixels(*dib, 3, 2), test::pixelsOf(image));
}

TEST(PackedDibFromImage, OtherFormatsArriveAsStraightAlpha) {
    struct Case {
        const char* name;
        QImage image;
        std::vector<std::uint32_t> expected;
        int tolerance;  // per channel
    };
    QImage opaque(2, 1, QImage::Format_RGB888);
    opaque.setPixel(0, 0, qRgb(1, 2, 3));
    opaque.setPixel(1, 0, qRgb(250, 128, 7));
    // Premultiplied colours come back divided by their alpha; with alpha from 128 up the
    // rounding of the two steps stays within one.
    const std::vector<std::uint32_t> straight = {0x80FF8040, 0xC0204080, 0xFF102030};
    QImage premultiplied(3, 1, QImage::Format_ARGB32_Premultiplied);
    for (int x = 0; x < 3; ++x)
        premultiplied.setPixel(x, 0, qPremultiply(straight[std::size_t(x)]));
    const Case cases[] = {
        {"premultiplied", premultiplied, straight, 1},
        {"no alpha", opaque, {0xFF010203, 0xFFFA8007}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto dib = PackedDibFromImage(c.image);
        ASSERT_TRUE(dib);
        const std::vector<std::uint32_t> got = dibPixels(*dib, c.image.width(), c.image.height());
        ASSERT_EQ(got.size(), c.expected.size());
        for (std::size_t i = 0; i < got.size(); ++i)
            for (int shift = 0; shift < 32; shift += 8)
                EXPECT_NEAR(int((got[i] >> shift) & 0xFF), int((c.expected[i] >> shift) & 0xFF),
                            c.tolerance)
                    << "pixel " << i << " bits " << shift;
    }
}

TEST(PackedDibFromImage, APictureOfAnotherFormatIsConvertedBandByBandAsWhole) {
    // Rows of 1024 pixels: a band of a megabyte holds 256 of them, so 600 rows make three bands,
    // the last one short. Premultiplied, as pictures on the clipboard often are.
    QImage image(1024, 600, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            row[x] = qPremultiply(qRgba(x & 255, y & 255, (x ^ y) & 255, (x + 3 * y) & 255));
    }
    const auto dib = PackedDibFromImage(image);
    ASSERT_TRUE(dib);
    EXPECT_TRUE(dibPixels(*dib, 1024, 600) ==
                test::pixelsOf(image.convertToFormat(QImage::Format_ARGB32)));
}

// The platform refuses pictures above 2^26 pixels or 2^24 on a side; the clipboard must not
// build a DIB of hundreds of megabytes that nothing will read. The large images here only claim
// their size over a small buffer: a conversion that read them would fail loudly.
TEST(PackedDibFromImage, RefusesNullAndOversizedImages) {
    alignas(4) static std::uint8_t pixels[64] = {};
    struct Case {
        const char* name;
        int width, height;
    };
    const Case oversized[] = {
        {"one row over 2^26 pixels", 8192, 8193},
        {"wider than 2^24", (1 << 24) + 1, 1},
    };
    EXPECT_FALSE(PackedDibFromImage(QImage()));
    for (const Case& c : oversized) {
        SCOPED_TRACE(c.name);
        const QImage image(pixels, c.width, c.height, qsizetype(c.width) * 4,
                           QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        EXPECT_FALSE(PackedDibFromImage(image));
    }
}

}  // namespace
}  // namespace zx::qt
