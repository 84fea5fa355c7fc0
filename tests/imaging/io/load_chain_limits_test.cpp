// The load chain under the one limit on pictures: a picture one pixel over it is refused as a
// damaged file is (false, no picture, no message), whichever of the readers the bytes reach and
// whether GDI+ takes part, before memory is taken for its pixels; and the small files that once
// cost seconds and gigabytes are refused so too.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/corpus.h"
#include "common/picture_claims.h"
#include "imaging/image/image.h"
#include "platform/kernel/message_box.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test::kLimitSide;
using test::PeakResidentKb;

// A run-length Targa of 32-bit pixels whose first packet repeats one pixel 128 times.
Bytes targaClaiming(std::uint16_t width, std::uint16_t height) {
    Bytes out = {0, 0, 10, 0, 0, 0, 0, 0};
    test::appendLe16(out, 0);
    test::appendLe16(out, 0);
    test::appendLe16(out, width);
    test::appendLe16(out, height);
    out.insert(out.end(), {32, 8});
    for (int i = 0; i < 64; ++i)
        out.insert(out.end(), {0xFF, 1, 2, 3, 255});
    return out;
}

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

TEST(LoadChainLimits, EveryReaderRefusesOnePixelOverAsADamagedFile) {
    using namespace test;
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Case cases[] = {
        {"PNG", PngClaiming(kLimitSide, kLimitSide + 1)},
        {"PNG, a side too long", PngClaiming(std::uint32_t(gdi::kMaxPictureSide) + 1, 1)},
        {"GIF image", GifClaiming(1, 1, kLimitSide, kLimitSide + 1)},
        {"icon with a PNG entry", IconFileHolding(PngClaiming(kLimitSide, kLimitSide + 1))},
        {"32-bit BMP", BmpClaiming(kLimitSide, kLimitSide + 1, 32, gdi::BI_RGB, Bytes(4096, 0x80))},
        {"RLE4 BMP", BmpClaiming(kLimitSide, kLimitSide + 1, 4, gdi::BI_RLE4, kRleEndOfBitmap)},
        {"RLE8 BMP, upside down height",
         BmpClaiming(kLimitSide, -(kLimitSide + 1), 8, gdi::BI_RLE8, kRleEndOfBitmap)},
        {"JPEG", JpegClaiming(kLimitSide, kLimitSide + 1)},
        {"Targa", targaClaiming(kLimitSide, kLimitSide + 1)},
    };
    kernel::ScriptedMessageBoxes boxes;
    const long before = PeakResidentKb();
    for (const Case& c : cases)
        for (const bool gdiplus : {false, true}) {
            SCOPED_TRACE(testing::Message() << c.what << (gdiplus ? ", GDI+" : ""));
            cImage32 image;
            image.isGDIplusEnabled(gdiplus);
            ASSERT_TRUE(image.InitializeDIB(2, 2));
            EXPECT_FALSE(image.LoadPicture_Stream(c.bytes));
            EXPECT_EQ(image.Handle(), 0u);

            // A file of 56 bytes or less is refused before any reader sees it; bytes after
            // the picture's own are ignored by every format here.
            Bytes padded = c.bytes;
            padded.resize(padded.size() + 64, 0);
            const std::string path = writeFile("claim.bin", padded);
            ASSERT_TRUE(image.InitializeDIB(2, 2));
            EXPECT_FALSE(image.LoadPicture_File(path));
            EXPECT_EQ(image.Handle(), 0u);
            fs::remove(path);
        }
    EXPECT_TRUE(boxes.requests().empty());
    EXPECT_LT(PeakResidentKb() - before, 16 * 1024);
}

TEST(LoadChainLimits, TheSmallFilesThatCostSecondsAreRefused) {
    kernel::ScriptedMessageBoxes boxes;
    const long before = PeakResidentKb();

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
    EXPECT_LT(PeakResidentKb() - before, 16 * 1024);
}

}  // namespace
}  // namespace zx::imaging
