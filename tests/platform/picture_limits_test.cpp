// One limit on pictures for every reader of the platform: a picture one pixel over it is
// refused as a damaged one is, before any memory is taken for its pixels, and bitmaps of every
// kind share it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "common/picture_claims.h"
#include "gdiplus_fixture.h"
#include "picture_support.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/picture/picture.h"
#include "platform/png_read.h"
#include "platform/shell/clipboard.h"

namespace zx {
namespace {

using test::ClaimBytes;
using test::kLimitSide;
using test::PeakResidentKb;

bool loaderRefuses(const ClaimBytes& bytes) {
    return picture::LoadPicture(bytes) == nullptr;
}

gdiplus::GpStatus gdiplusLoad(const ClaimBytes& bytes) {
    gdiplus::GpImage* image = nullptr;
    const gdiplus::GpStatus status = gdiplus::GdipLoadImageFromStream(bytes, &image);
    if (image) gdiplus::GdipDisposeImage(image);
    return status;
}

bool clipboardRefuses(const ClaimBytes& dib) {
    const auto clipboard = std::make_shared<shell::MemoryClipboard>();
    clipboard->Set(shell::CF_DIB, dib);
    const auto previous = shell::SetClipboardSource(clipboard);
    const bool refused = shell::Clipboard::GetData() == nullptr;
    shell::SetClipboardSource(previous);
    return refused;
}

// What readPngBgra says of a file, and whether it asked for memory.
struct PngAnswer {
    platform::detail::PngReadResult result;
    bool askedForRows;
};
PngAnswer readPng(const ClaimBytes& bytes) {
    bool asked = false;
    const auto result = platform::detail::readPngBgra(bytes, [&](std::uint32_t, std::uint32_t) {
        asked = true;
        return platform::detail::PngRows{};
    });
    return {result, asked};
}

using PictureLimits = gdiplus::test::GdiplusTest;

TEST_F(PictureLimits, EveryReaderRefusesOnePixelOverBeforeTakingMemory) {
    using namespace test;
    // Each file would make a whole picture from its few bytes: run-length data that ends at
    // once, a screen that shows its background, a header that comes before the data.
    const ClaimBytes rle4 =
        BmpClaiming(kLimitSide, kLimitSide + 1, 4, gdi::BI_RLE4, kRleEndOfBitmap);
    const ClaimBytes gifScreen = GifClaiming(kLimitSide, kLimitSide + 1, 1, 1);
    const ClaimBytes png = PngClaiming(kLimitSide, kLimitSide + 1);
    const ClaimBytes jpeg = JpegClaiming(kLimitSide, kLimitSide + 1);
    struct Case {
        const char* what;
        std::function<bool()> refused;
    };
    const Case cases[] = {
        {"BMP, RLE4", [&] { return loaderRefuses(rle4); }},
        {"BMP, RLE8 a side too wide",
         [] {
             return loaderRefuses(BmpClaiming(std::int32_t(gdi::kMaxPictureSide) + 1, 1, 8,
                                              gdi::BI_RLE8, kRleEndOfBitmap));
         }},
        {"GIF, the screen", [&] { return loaderRefuses(gifScreen); }},
        {"GIF, the image",
         [] { return loaderRefuses(GifClaiming(1, 1, kLimitSide, kLimitSide + 1)); }},
        {"JPEG", [&] { return loaderRefuses(jpeg); }},
        {"icon, bitmap entry",
         [] {
             return loaderRefuses(IconFileHolding(IconDibClaiming(kLimitSide, kLimitSide + 1)));
         }},
        {"icon, PNG entry", [&] { return loaderRefuses(IconFileHolding(png)); }},
        {"the clipboard's DIB",
         [] {
             return clipboardRefuses(
                 PackedDibClaiming(kLimitSide, kLimitSide + 1, 8, gdi::BI_RLE8, kRleEndOfBitmap));
         }},
        {"PNG rows",
         [&] { return readPng(png).result == platform::detail::PngReadResult::TooLarge; }},
        // GDI+ reports a picture it will not hold as out of memory, as the platform's does.
        {"GDI+, PNG", [&] { return gdiplusLoad(png) == gdiplus::OutOfMemory; }},
        {"GDI+, JPEG", [&] { return gdiplusLoad(jpeg) == gdiplus::OutOfMemory; }},
        // GIF and BMP go to the picture loader, whose refusal reads as an unknown format.
        {"GDI+, GIF", [&] { return gdiplusLoad(gifScreen) == gdiplus::UnknownImageFormat; }},
        {"GDI+, BMP", [&] { return gdiplusLoad(rle4) == gdiplus::UnknownImageFormat; }},
    };
    const long before = PeakResidentKb();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.refused());
    }
    // The smallest of these pictures would take 64 MB.
    EXPECT_LT(PeakResidentKb() - before, 16 * 1024);
    EXPECT_FALSE(readPng(png).askedForRows);
}

TEST_F(PictureLimits, TheLimitItselfIsAllowed) {
    using namespace test;
    // A screen of exactly the limit, 64 MB of 8-bit pixels, shows its background and the one
    // pixel of its image.
    const auto picture = picture::LoadPicture(GifClaiming(kLimitSide, kLimitSide, 1, 1));
    ASSERT_NE(picture, nullptr);
    const test::DibInfo dib = test::dibInfo(*picture);
    EXPECT_EQ(dib.width, kLimitSide);
    EXPECT_EQ(dib.height, kLimitSide);
    // A PNG of exactly the limit passes the size check and is then refused for its missing
    // data; one row more is refused for its size. Neither asks for memory.
    const PngAnswer atLimit = readPng(PngClaiming(kLimitSide, kLimitSide));
    EXPECT_EQ(atLimit.result, platform::detail::PngReadResult::Damaged);
    EXPECT_FALSE(atLimit.askedForRows);
    EXPECT_EQ(gdiplusLoad(PngClaiming(kLimitSide, kLimitSide)), gdiplus::GenericError);
    EXPECT_EQ(gdiplusLoad(PngClaiming(kLimitSide, kLimitSide + 1)), gdiplus::OutOfMemory);
}

TEST(PictureLimitsOfBitmaps, DrawingSurfacesTakeTheSameMemoryAndShareTheLimit) {
    const auto dibSection = [](std::int64_t width, std::int64_t height, int bits) {
        struct {
            gdi::BITMAPINFOHEADER header;
            gdi::RGBQUAD colors[2];  // for one bit a pixel
        } info{};
        info.header.biWidth = gdi::LONG(width);
        info.header.biHeight = gdi::LONG(height);
        info.header.biPlanes = 1;
        info.header.biBitCount = gdi::WORD(bits);
        void* memory = nullptr;
        const gdi::HBITMAP bitmap = gdi::CreateDIBSection(
            0, reinterpret_cast<const gdi::BITMAPINFO*>(&info), gdi::DIB_RGB_COLORS, &memory, 0, 0);
        if (bitmap) gdi::DeleteObject(bitmap);
        return bitmap != 0;
    };
    // One bit a pixel keeps the edges cheap: 8 MB at the limit, 2 MB at the widest side.
    EXPECT_TRUE(dibSection(kLimitSide, kLimitSide, 1));
    EXPECT_FALSE(dibSection(kLimitSide, kLimitSide + 1, 1));
    EXPECT_TRUE(dibSection(gdi::kMaxPictureSide, 1, 1));
    EXPECT_FALSE(dibSection(gdi::kMaxPictureSide + 1, 1, 1));

    const long before = PeakResidentKb();
    EXPECT_FALSE(dibSection(kLimitSide, kLimitSide + 1, 32));
    EXPECT_EQ(gdi::CreateCompatibleBitmap(0, kLimitSide, kLimitSide + 1), gdi::HBITMAP(0));
    gdi::BITMAPINFOHEADER header{};
    header.biWidth = kLimitSide;
    header.biHeight = -(kLimitSide + 1);
    header.biPlanes = 1;
    header.biBitCount = 32;
    EXPECT_EQ(gdi::CreateDIBitmap(0, &header, 0, nullptr, nullptr, gdi::DIB_RGB_COLORS),
              gdi::HBITMAP(0));
    EXPECT_LT(PeakResidentKb() - before, 16 * 1024);
}

}  // namespace
}  // namespace zx
