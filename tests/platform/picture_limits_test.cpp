// One limit on pictures for every reader of the platform: a picture at the limit loads, and the
// same file one row larger is refused as a damaged one is, before any memory is taken for its
// pixels; bitmaps of every kind share the limit.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "common/peak_memory_check.h"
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
using test::PeakMemory;
using test::PeakRoseLessThan;

// The memory a refusal may take: the smallest picture over the limit would take 64 MB.
constexpr long kRefusalKb = 16 * 1024;

std::string sizeOf(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + " x " + std::to_string(height);
}

// What each reader answers, in words: the size of what it made, or how it refused.
std::string loaderAnswer(const ClaimBytes& bytes) {
    const auto picture = picture::LoadPicture(bytes);
    if (!picture) return "refused";
    if (picture->Type() == picture::PICTYPE_ICON) {
        // Its size in pixels from the HIMETRIC size it reports, 2540 to 96 pixels.
        const auto pixels = [](std::int64_t himetric) { return (himetric * 96 + 1270) / 2540; };
        return "icon " + sizeOf(pixels(picture->Width()), pixels(picture->Height()));
    }
    const test::DibInfo dib = test::dibInfo(*picture);
    return sizeOf(dib.width, dib.height);
}

std::string gdiplusAnswer(const ClaimBytes& bytes) {
    gdiplus::GpImage* image = nullptr;
    const gdiplus::GpStatus status = gdiplus::GdipLoadImageFromStream(bytes, &image);
    gdiplus::UINT width = 0, height = 0;
    if (image) {
        gdiplus::GdipGetImageWidth(image, &width);
        gdiplus::GdipGetImageHeight(image, &height);
        gdiplus::GdipDisposeImage(image);
    }
    switch (status) {
        case gdiplus::Ok:
            return sizeOf(width, height);
        case gdiplus::OutOfMemory:
            return "out of memory";
        case gdiplus::UnknownImageFormat:
            return "unknown format";
        default:
            return "status " + std::to_string(int(status));
    }
}

std::string clipboardAnswer(const ClaimBytes& dib) {
    const auto clipboard = std::make_shared<shell::MemoryClipboard>();
    clipboard->Set(shell::CF_DIB, dib);
    const auto previous = shell::SetClipboardSource(clipboard);
    const auto picture = shell::Clipboard::GetData();
    shell::SetClipboardSource(previous);
    if (!picture) return "refused";
    const test::DibInfo info = test::dibInfo(*picture);
    return sizeOf(info.width, info.height);
}

// How far readPngBgra gets: it asks for rows of the picture's size once it has accepted the
// size, and is given none.
std::string pngRowsAnswer(const ClaimBytes& bytes) {
    std::string asked;
    const auto result = platform::detail::readPngBgra(bytes, [&](std::uint32_t w, std::uint32_t h) {
        asked = "asked for rows of " + sizeOf(w, h);
        return platform::detail::PngRows{};
    });
    if (!asked.empty()) return asked;
    return result == platform::detail::PngReadResult::TooLarge ? "too large" : "damaged";
}

ClaimBytes rle4(int width, int height) {
    return test::BmpClaiming(width, height, 4, gdi::BI_RLE4, test::kRleEndOfBitmap);
}
ClaimBytes gifScreen(int width, int height) {
    return test::GifClaiming(width, height, 1, 1);
}
ClaimBytes png(int width, int height) {
    return test::PngClaiming(width, height);
}
ClaimBytes jpeg(int width, int height) {
    return test::JpegClaiming(width, height);
}

// One file of a reader's, built for any size, and what the reader answers for it at the limit
// and one row over it. Each is a test of its own, as each load at the limit takes seconds under
// the sanitizers.
struct Claim {
    const char* name;
    int width, height;  // at the limit; one row more is over it
    std::function<ClaimBytes(int width, int height)> file;
    std::function<std::string(const ClaimBytes&)> answer;
    std::string loaded;   // the answer for the picture at the limit
    std::string refused;  // for the one over it
};

const int kLongestSide = int(gdi::kMaxPictureSide);
const std::string kSquare = sizeOf(kLimitSide, kLimitSide);

const Claim kClaims[] = {
    {"BmpRle4", kLimitSide, kLimitSide, rle4, loaderAnswer, kSquare, "refused"},
    // The longest side: a column of one pixel.
    {"BmpRle8OfTheLongestSide", 1, kLongestSide,
     [](int w, int h) { return test::BmpClaiming(w, h, 8, gdi::BI_RLE8, test::kRleEndOfBitmap); },
     loaderAnswer, sizeOf(1, kLongestSide), "refused"},
    {"GifScreen", kLimitSide, kLimitSide, gifScreen, loaderAnswer, kSquare, "refused"},
    // The screen is the picture; an image on it must still be decoded whole.
    {"GifImage", kLimitSide, kLimitSide, [](int w, int h) { return test::GifClaiming(1, 1, w, h); },
     loaderAnswer, sizeOf(1, 1), "refused"},
    {"Jpeg", kLimitSide, kLimitSide, jpeg, loaderAnswer, kSquare, "refused"},
    {"IconWithABitmapEntry", kLimitSide, kLimitSide,
     [](int w, int h) { return test::IconFileHolding(test::IconDibClaiming(w, h)); }, loaderAnswer,
     "icon " + kSquare, "refused"},
    {"IconWithAPngEntry", kLimitSide, kLimitSide,
     [](int w, int h) { return test::IconFileHolding(test::PngClaiming(w, h)); }, loaderAnswer,
     "icon " + kSquare, "refused"},
    {"ClipboardDib", kLimitSide, kLimitSide,
     [](int w, int h) {
         return test::PackedDibClaiming(w, h, 8, gdi::BI_RLE8, test::kRleEndOfBitmap);
     },
     clipboardAnswer, kSquare, "refused"},
    {"PngRows", kLimitSide, kLimitSide, png, pngRowsAnswer, "asked for rows of " + kSquare,
     "too large"},
    {"PngRowsOfTheLongestSide", 1, kLongestSide, png, pngRowsAnswer,
     "asked for rows of " + sizeOf(1, kLongestSide), "too large"},
    // GDI+ reports a picture it will not hold as out of memory, as the platform's does.
    {"GdiplusPng", kLimitSide, kLimitSide, png, gdiplusAnswer, kSquare, "out of memory"},
    {"GdiplusJpeg", kLimitSide, kLimitSide, jpeg, gdiplusAnswer, kSquare, "out of memory"},
    // GIF and BMP go to the picture loader, whose refusal reads as an unknown format.
    {"GdiplusGif", kLimitSide, kLimitSide, gifScreen, gdiplusAnswer, kSquare, "unknown format"},
    {"GdiplusBmp", kLimitSide, kLimitSide, rle4, gdiplusAnswer, kSquare, "unknown format"},
};

// Failures name the case, not its bytes.
void PrintTo(const Claim& claim, std::ostream* out) {
    *out << claim.name;
}

class PictureLimitOfEachReader : public gdiplus::test::GdiplusTest,
                                 public testing::WithParamInterface<Claim> {};

TEST_P(PictureLimitOfEachReader, ThePictureAtTheLimitIsTakenAndOneRowMoreRefused) {
    const Claim& c = GetParam();
    {
        const ClaimBytes over = c.file(c.width, c.height + 1);
        const PeakMemory peak;
        EXPECT_EQ(c.answer(over), c.refused);
        EXPECT_TRUE(PeakRoseLessThan(peak, kRefusalKb));
    }
    // The same file at the limit is taken, so the refusal was for the size alone.
    EXPECT_EQ(c.answer(c.file(c.width, c.height)), c.loaded);
}

INSTANTIATE_TEST_SUITE_P(EveryReader, PictureLimitOfEachReader, testing::ValuesIn(kClaims),
                         [](const testing::TestParamInfo<Claim>& info) { return info.param.name; });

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

    const PeakMemory peak;
    EXPECT_FALSE(dibSection(kLimitSide, kLimitSide + 1, 32));
    EXPECT_EQ(gdi::CreateCompatibleBitmap(0, kLimitSide, kLimitSide + 1), gdi::HBITMAP(0));
    gdi::BITMAPINFOHEADER header{};
    header.biWidth = kLimitSide;
    header.biHeight = -(kLimitSide + 1);
    header.biPlanes = 1;
    header.biBitCount = 32;
    EXPECT_EQ(gdi::CreateDIBitmap(0, &header, 0, nullptr, nullptr, gdi::DIB_RGB_COLORS),
              gdi::HBITMAP(0));
    EXPECT_TRUE(PeakRoseLessThan(peak, kRefusalKb));
}

}  // namespace
}  // namespace zx
