// The load chain under the one limit on pictures: a picture at the limit loads, and the same
// file one row larger is refused as a damaged file is (false, no picture, no message), whichever
// of the readers the bytes reach and whether GDI+ takes part, before memory is taken for its
// pixels; and the small files that once cost seconds and gigabytes are refused so too.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "common/corpus.h"
#include "common/peak_memory_check.h"
#include "common/picture_claims.h"
#include "imaging/image/image.h"
#include "platform/kernel/message_box.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test::kLimitSide;
using test::PeakMemory;
using test::PeakRoseLessThan;

std::string writeFile(const std::string& name, const Bytes& bytes) {
    const fs::path path =
        fs::temp_directory_path() / ("zx_limits_" + std::to_string(::getpid()) + "_" + name);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path.string();
}

fs::path seed(const std::string& fuzzer, const std::string& name) {
    return test::sourceDir() / "fuzz" / "seeds" / fuzzer / name;
}

// The memory a refusal may take: the smallest picture over the limit would take 256 MB, while
// a file read into memory is no picture (the largest here is 8 MB, held twice when GDI+ reads
// the file again).
constexpr long kRefusalKb = 32 * 1024;

// One file of each reader's, built for any size: the picture at the limit loads, the same one a
// row larger is over it. Each is a test of its own, as each load at the limit takes seconds
// under the sanitizers.
struct Claim {
    const char* name;
    int width, height;  // at the limit; one row more is over it
    std::function<Bytes(int width, int height)> file;
};

const Claim kClaims[] = {
    {"Png", kLimitSide, kLimitSide, [](int w, int h) { return test::PngClaiming(w, h); }},
    // The longest side: a column of one pixel.
    {"PngOfTheLongestSide", 1, int(gdi::kMaxPictureSide),
     [](int w, int h) { return test::PngClaiming(w, h); }},
    {"Gif", kLimitSide, kLimitSide, [](int w, int h) { return test::GifClaiming(1, 1, w, h); }},
    {"IconWithAPngEntry", kLimitSide, kLimitSide,
     [](int w, int h) { return test::IconFileHolding(test::PngClaiming(w, h)); }},
    {"Rle4Bmp", kLimitSide, kLimitSide,
     [](int w, int h) { return test::BmpClaiming(w, h, 4, gdi::BI_RLE4, test::kRleEndOfBitmap); }},
    {"Rle8Bmp", kLimitSide, kLimitSide,
     [](int w, int h) { return test::BmpClaiming(w, h, 8, gdi::BI_RLE8, test::kRleEndOfBitmap); }},
    // A negative height: rows from the top.
    {"TopDownBmp", kLimitSide, kLimitSide,
     [](int w, int h) {
         return test::BmpClaiming(w, -h, 1, gdi::BI_RGB, test::MonochromeRows(w, h));
     }},
    {"Jpeg", kLimitSide, kLimitSide, [](int w, int h) { return test::JpegClaiming(w, h); }},
    {"Targa", kLimitSide, kLimitSide, [](int w, int h) { return test::TargaClaiming(w, h); }},
};

// Failures name the case, not its bytes.
void PrintTo(const Claim& claim, std::ostream* out) {
    *out << claim.name;
}

class LoadChainLimitOfEachReader : public testing::TestWithParam<Claim> {};

TEST_P(LoadChainLimitOfEachReader, ThePictureAtTheLimitLoadsAndOneRowMoreIsRefused) {
    const Claim& c = GetParam();
    kernel::ScriptedMessageBoxes boxes;
    {
        const Bytes over = c.file(c.width, c.height + 1);
        const std::string path = writeFile("over.bin", over);
        for (const bool gdiplus : {false, true}) {
            SCOPED_TRACE(gdiplus ? "GDI+" : "without GDI+");
            cImage32 image;
            image.isGDIplusEnabled(gdiplus);
            ASSERT_TRUE(image.InitializeDIB(2, 2));
            const PeakMemory peak;
            EXPECT_FALSE(image.LoadPicture_Stream(over));
            EXPECT_EQ(image.Handle(), 0u);
            ASSERT_TRUE(image.InitializeDIB(2, 2));
            EXPECT_FALSE(image.LoadPicture_File(path));
            EXPECT_EQ(image.Handle(), 0u);
            EXPECT_TRUE(PeakRoseLessThan(peak, kRefusalKb));
        }
        fs::remove(path);
    }
    // The same file at the limit is a picture the readers take, so the refusal above was for
    // the size alone.
    cImage32 image;
    EXPECT_TRUE(image.LoadPicture_Stream(c.file(c.width, c.height)));
    EXPECT_EQ(image.Width(), c.width);
    EXPECT_EQ(image.Height(), c.height);
    EXPECT_TRUE(boxes.requests().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryReader, LoadChainLimitOfEachReader, testing::ValuesIn(kClaims),
                         [](const testing::TestParamInfo<Claim>& info) { return info.param.name; });

TEST(LoadChainLimits, TheSmallFilesThatCostSecondsAreRefused) {
    kernel::ScriptedMessageBoxes boxes;
    const PeakMemory peak;

    // 31 bytes of GIF with an 18104 x 14648 screen and an image of no width, as the load
    // chain's fuzzer found it: its first byte is the fuzzer's mode (GDI+ on, source bytes kept,
    // the slice from byte 1, icon size 16).
    const Bytes gif = test::readFile(seed("load_chain", "gif_huge_screen.gif"));
    ASSERT_EQ(gif.size(), 32u);
    ASSERT_EQ(gif[0], 0x47);
    const Bytes gifBytes(gif.begin() + 1, gif.end());
    cImage32 fromGif;
    fromGif.isGDIplusEnabled(true);
    ASSERT_TRUE(fromGif.isGDIplusEnabled());
    EXPECT_FALSE(fromGif.LoadPicture_Stream(gifBytes, 16, 16, 1, 0, true, 40));
    EXPECT_FALSE(fromGif.LoadPicture_Stream(gifBytes, 16, 16, 0, 0, true, 40));
    EXPECT_EQ(fromGif.Handle(), 0u);

    // 555 bytes of RLE4 BMP declaring 3997823 x 64 pixels, as a file and as bytes.
    const fs::path bmp = seed("gdiplus_load", "rle4_huge_width.bmp");
    ASSERT_EQ(test::readFile(bmp).size(), 555u);
    for (const bool gdiplus : {false, true}) {
        cImage32 image;
        image.isGDIplusEnabled(gdiplus);
        EXPECT_FALSE(image.LoadPicture_File(bmp.string())) << gdiplus;
        EXPECT_FALSE(image.LoadPicture_Stream(test::readFile(bmp))) << gdiplus;
        EXPECT_EQ(image.Handle(), 0u);
    }
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_TRUE(PeakRoseLessThan(peak, kRefusalKb));
}

}  // namespace
}  // namespace zx::imaging
