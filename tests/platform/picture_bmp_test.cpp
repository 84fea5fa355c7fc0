/*
 * Tests the BMP decoder reached through loadBytes and LoadPicture. Files from an external BMP test
 * suite must match their PNG references or be refused, and files built here by makeBmp cover
 * run-length data, bit-field masks, impossible headers and truncation. Decoded pictures are
 * checked through helpers for the size in HIMETRIC, the DIB layout behind the picture and its RGBA
 * pixels. Tests that read the suite first name their folder to ZX_REQUIRE_CORPUS. Tests that check
 * leaks compare gdi::LiveObjectCount before and after each decode.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <random>
#include <sstream>
#include <string>

#include "common/corpus.h"
#include "picture_support.h"
#include "platform/gdi/dc.h"

namespace zx::picture {
namespace {

using test::corpusRoot;
using test::loadBytes;
using test::pictureRgba;
using test::readFile;
using test::RgbaImage;

// The first RGB difference between two pictures, or success.
testing::AssertionResult sameRgb(const RgbaImage& actual, const RgbaImage& expected) {
    // Only the first three channels are compared, so alpha differences pass. The first mismatch is
    // reported with its position and channel.
    if (actual.width != expected.width || actual.height != expected.height)
        return testing::AssertionFailure()
               << "size " << actual.width << "x" << actual.height << ", expected " << expected.width
               << "x" << expected.height;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            for (int c = 0; c < 3; ++c)
                if (actual.at(x, y)[c] != expected.at(x, y)[c])
                    return testing::AssertionFailure()
                           << "pixel (" << x << ", " << y << ") channel " << c << " is "
                           << int(actual.at(x, y)[c]) << ", expected " << int(expected.at(x, y)[c]);
    return testing::AssertionSuccess();
}

// (file, reference picture) pairs of the good files, from the suite's own index.
std::vector<std::pair<std::string, std::string>> goodFiles() {
    std::vector<std::pair<std::string, std::string>> files;
    std::ifstream index(corpusRoot() / "bmp" / "references.tsv");
    std::string line;
    while (std::getline(index, line)) {
        std::istringstream fields(line);
        std::string file, reference;
        // Each line needs a file and a reference field separated by a tab; shorter lines are
        // skipped.
        if (!std::getline(fields, file, '\t') || !std::getline(fields, reference, '\t')) continue;
        // rfind at position 0 is a prefix test, so only files in the g/ folder are kept.
        if (file.rfind("g/", 0) == 0) files.emplace_back(file, reference);
    }
    return files;
}

TEST(PictureBmp, EveryGoodFileDecodesToItsReference) {
    ZX_REQUIRE_CORPUS("bmp/g");
    // The suite's reference for non-square pixels is the picture stretched to square pixels,
    // as a viewer would show it; a loader hands back the stored pixels, which the suite keeps
    // as the "-e" (editor) reference.
    const std::map<std::string, std::string> exceptions = {
        {"g/pal8nonsquare.bmp", "pal8nonsquare-e.png"}};
    const auto files = goodFiles();
    // Pinning the count at 27 makes a lost or extra index line fail instead of quietly changing
    // what is covered.
    ASSERT_EQ(files.size(), 27u);
    for (auto [file, reference] : files) {
        SCOPED_TRACE(file);
        if (auto it = exceptions.find(file); it != exceptions.end()) reference = it->second;
        RgbaImage expected;
        ASSERT_TRUE(test::readPng(corpusRoot() / "bmp" / "ref" / reference, &expected));
        const auto picture = loadBytes(readFile(corpusRoot() / "bmp" / file));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Type(), PICTYPE_BITMAP);
        // Picture sizes are in HIMETRIC, so the reference's pixel size is converted before the
        // comparison.
        EXPECT_EQ(picture->Width(), PixelsToHimetric(expected.width));
        EXPECT_EQ(picture->Height(), PixelsToHimetric(expected.height));
        const auto info = test::dibInfo(*picture);
        EXPECT_TRUE(info.bottomUp);
        // Every good file comes back as a bottom-up DIB of 24 bits, or of 32 bits for the rgb32
        // files, whatever its stored depth.
        EXPECT_EQ(info.bitsPixel, file.find("rgb32") != std::string::npos ? 32 : 24);
        EXPECT_TRUE(sameRgb(pictureRgba(*picture), expected));
    }
}

TEST(PictureBmp, BadFilesAreRefusedOrDecodeHarmlessly) {
    ZX_REQUIRE_CORPUS("bmp/b");
    struct Case {
        bool decodes;
        std::string reference;  // in ref/, for files that decode and have one
    };
    // Files the suite calls bad whose damage lies in fields a reader does not need are valid
    // pictures after all: the pal1 variants are pal1.bmp with a wrong image size, resolution
    // or file size field.
    const std::map<std::string, Case> cases = {
        {"badbitcount.bmp", {false, ""}},
        {"badbitssize.bmp", {true, "pal1.png"}},
        {"baddens1.bmp", {true, "pal1.png"}},
        {"baddens2.bmp", {true, "pal1.png"}},
        {"badfilesize.bmp", {true, "pal1.png"}},
        {"badheadersize.bmp", {false, ""}},
        {"badpalettesize.bmp", {false, ""}},
        {"badplanes.bmp", {false, ""}},
        {"badrle.bmp", {false, ""}},
        {"badrle4.bmp", {false, ""}},
        {"badrle4bis.bmp", {false, ""}},
        {"badrle4ter.bmp", {false, ""}},
        {"badrlebis.bmp", {false, ""}},
        {"badrleter.bmp", {false, ""}},
        {"badwidth.bmp", {false, ""}},
        {"pal8badindex.bmp", {true, ""}},  // indices beyond the table show black
        {"reallybig.bmp", {false, ""}},
        {"rgb16-880.bmp", {true, "rgb16-880.png"}},  // legal bit fields: 8 red, 8 green, 0 blue
        {"rletopdown.bmp", {false, ""}},
        {"shortfile.bmp", {false, ""}},
    };
    // Every file in b/ must appear in the table, so a new suite file fails until it is classified.
    for (const auto& entry : std::filesystem::directory_iterator(corpusRoot() / "bmp" / "b"))
        EXPECT_TRUE(cases.count(entry.path().filename().string())) << entry.path();
    for (const auto& [file, expected] : cases) {
        SCOPED_TRACE(file);
        // The count is taken before the picture exists and checked after its scope ends, so
        // neither a refusal nor a decode may leave a GDI object behind.
        const std::size_t live = gdi::LiveObjectCount();
        {
            const auto picture = loadBytes(readFile(corpusRoot() / "bmp" / "b" / file));
            ASSERT_EQ(picture != nullptr, expected.decodes);
            // Files that decode but have no reference, such as pal8badindex.bmp, only need to
            // decode.
            if (picture && !expected.reference.empty()) {
                RgbaImage reference;
                ASSERT_TRUE(
                    test::readPng(corpusRoot() / "bmp" / "ref" / expected.reference, &reference));
                EXPECT_TRUE(sameRgb(pictureRgba(*picture), reference));
            }
        }
        EXPECT_EQ(gdi::LiveObjectCount(), live);
    }
}

// ---- files made here, for what the suite does not show -----------------------------------

struct BmpFields {
    // The defaults describe a valid 1x1, 24-bit uncompressed file with a 40-byte header.
    gdi::DWORD headerSize = 40;
    gdi::LONG width = 1;
    gdi::LONG height = 1;
    gdi::WORD planes = 1;
    gdi::WORD bits = 24;
    gdi::DWORD compression = gdi::BI_RGB;
    gdi::DWORD colorsUsed = 0;
    std::vector<gdi::DWORD> masks{};  // inside a longer header, or after a 40-byte one
    std::vector<gdi::RGBQUAD> palette{};
    // These bytes are appended exactly as given, with no row padding added.
    std::vector<std::uint8_t> pixels{};
};

template <typename T>
void put(std::vector<std::uint8_t>& out, std::size_t at, T value) {
    // The buffer grows when the value would end past it, so fields and palette entries can be
    // written at or beyond the current end.
    if (out.size() < at + sizeof(T)) out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &value, sizeof(T));
}

std::vector<std::uint8_t> makeBmp(const BmpFields& s) {
    // The 14-byte file header comes first, then the info header at offset 14 with width at 18,
    // height at 22, planes at 26, bit count at 28, compression at 30 and colours used at 46.
    std::vector<std::uint8_t> out(14 + s.headerSize);
    out[0] = 'B', out[1] = 'M';
    put(out, 14, s.headerSize);
    put(out, 18, s.width);
    put(out, 22, s.height);
    put(out, 26, s.planes);
    put(out, 28, s.bits);
    put(out, 30, s.compression);
    put(out, 46, s.colorsUsed);
    // Masks start at 54, just past a 40-byte header. They therefore land inside a longer header,
    // or extend the buffer right after a short one.
    for (std::size_t i = 0; i < s.masks.size(); ++i)
        put(out, 54 + 4 * i, s.masks[i]);
    for (const gdi::RGBQUAD& q : s.palette)
        put(out, out.size(), q);
    // The pixel-data offset at 10 is the size so far, so pixels start right after the palette. The
    // file size at 2 is written last, once the pixels are in.
    put(out, 10, gdi::DWORD(out.size()));
    out.insert(out.end(), s.pixels.begin(), s.pixels.end());
    put(out, 2, gdi::DWORD(out.size()));
    return out;
}

std::uint32_t rgba(const RgbaImage& image, int x, int y) {
    const std::uint8_t* p = image.at(x, y);
    // Packs the image's R, G, B and A bytes as 0xRRGGBBAA.
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

TEST(PictureBmp, RunLengthDataFillsWhatItSkipsWithColourZero) {
    const std::vector<gdi::RGBQUAD> palette = {
        {30, 20, 10, 0}, {0, 0, 255, 0}, {0, 255, 0, 0}, {255, 0, 0, 0}};
    // RGBQUAD stores blue, green, red, so entry 0 {30, 20, 10} becomes k0 = 0x0A141E with alpha
    // FF. Index 1 is red, 2 is green and 3 is blue.
    const std::uint32_t k0 = 0x0A141EFF, red = 0xFF0000FF, green = 0x00FF00FF, blue = 0x0000FFFF;
    struct Case {
        const char* what;
        gdi::DWORD compression;
        gdi::LONG width;
        std::vector<std::uint8_t> data;
        std::vector<std::uint32_t> expected;  // rows from the top
    };
    // Expected values list the top row first while RLE data starts at the bottom. The first case's
    // bottom row, two reds then colour 0, is its last four values.
    const Case cases[] = {
        {"runs, end of line, delta and a padded literal",
         gdi::BI_RLE8,
         4,
         {2, 1, 0, 0,               // bottom row: two of 1, the rest skipped
          0, 2, 1, 0, 1, 2, 0, 0,   // middle row: skip one, one of 2
          0, 3, 1, 2, 3, 0, 0, 1},  // top row: literal 1 2 3 (padded), end of bitmap
         {red, green, blue, k0, k0, green, k0, k0, red, red, k0, k0}},
        {"early end of bitmap",
         gdi::BI_RLE8,
         4,
         {4, 2, 0, 1},
         {k0, k0, k0, k0, k0, k0, k0, k0, green, green, green, green}},
        {"4-bit runs alternate high and low nibble; literals too",
         gdi::BI_RLE4,
         5,
         {5, 0x12, 0, 0, 0, 3, 0x31, 0x20, 0, 0, 0, 1},
         {k0, k0, k0, k0, k0, blue, red, green, k0, k0, red, green, red, green, red}},
    };
    // In the early-end case, four greens fill the bottom row and end-of-bitmap leaves the upper
    // rows colour 0. In the RLE4 case, 5, 0x12 gives red green red green red. The literal 3, 0x31
    // 0x20 gives blue red green, and its two data bytes are already an even count.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The depth follows from the compression, and all cases use three rows and the same
        // four-colour palette.
        const auto picture =
            loadBytes(makeBmp({.width = c.width,
                               .height = 3,
                               .bits = gdi::WORD(c.compression == gdi::BI_RLE8 ? 8 : 4),
                               .compression = c.compression,
                               .palette = palette,
                               .pixels = c.data}));
        ASSERT_NE(picture, nullptr);
        const RgbaImage image = pictureRgba(*picture);
        // The picture keeps the stored size: width by 3 rows.
        ASSERT_EQ(image.width * image.height, int(c.expected.size()));
        for (int i = 0; i < int(c.expected.size()); ++i)
            EXPECT_EQ(rgba(image, i % c.width, i / c.width), c.expected[i]) << "pixel " << i;
    }
}

TEST(PictureBmp, BitFieldsOfAnyWidthAndAlpha) {
    struct Case {
        const char* what;
        BmpFields fields;
        int outBits;
        std::uint32_t expected;  // R, G, B, A of the one pixel
    };
    // px32 and px16 write the value little-endian. px16 pads to four bytes, so the single row
    // meets the 4-byte row alignment.
    const auto px32 = [](std::uint32_t v) {
        return std::vector<std::uint8_t>{std::uint8_t(v), std::uint8_t(v >> 8),
                                         std::uint8_t(v >> 16), std::uint8_t(v >> 24)};
    };
    const auto px16 = [](std::uint16_t v) {
        return std::vector<std::uint8_t>{std::uint8_t(v), std::uint8_t(v >> 8), 0, 0};
    };
    // Each field is scaled to 8 bits with rounding. In 10-10-10-2, red 1023 gives FF, green 512
    // gives 512*255/1023 = 127.6, stored as 0x80, and alpha 2 of 3 gives AA. In 5-5-5, green 1 of
    // 31 gives 8 and blue 3 gives 24.7, stored as 0x19. With 4-bit masks, 0x8F31 gives red F,
    // green 3, blue 1 and alpha 8, each doubled into FF, 33, 11 and 88.
    const Case cases[] = {
        {"32-bit BI_RGB keeps its fourth byte",
         {.bits = 32, .pixels = px32(0x281E140A)},
         32,
         0x1E140A28},  // stored B=0x0A G=0x14 R=0x1E A=0x28
        {"V5 alpha mask",
         {.headerSize = 124,
          .bits = 32,
          .compression = gdi::BI_BITFIELDS,
          .masks = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000},
          .pixels = px32(0x281E140A)},
         32,
         0x1E140A28},
        {"masks after a 40-byte header, unusual order, no alpha",
         {.bits = 32,
          .compression = gdi::BI_BITFIELDS,
          .masks = {0xFF000000, 0x00FF0000, 0x0000FF00},
          .pixels = px32(0x0A141E28)},
         32,
         0x0A141E00},
        {"10-10-10-2",
         {.headerSize = 108,
          .bits = 32,
          .compression = gdi::BI_BITFIELDS,
          .masks = {0x3FF00000, 0x000FFC00, 0x000003FF, 0xC0000000},
          .pixels = px32(0x80000000u | (1023u << 20) | (512u << 10))},
         32,
         0xFF8000AA},
        {"16-bit default 5-5-5",
         {.bits = 16, .pixels = px16((31 << 10) | (1 << 5) | 3)},
         24,
         0xFF0819FF},
        {"5-6-5 white is white",
         {.bits = 16,
          .compression = gdi::BI_BITFIELDS,
          .masks = {0xF800, 0x07E0, 0x001F},
          .pixels = px16(0xFFFF)},
         24,
         0xFFFFFFFF},
        {"16-bit with an alpha mask becomes 32-bit",
         {.headerSize = 56,
          .bits = 16,
          .compression = gdi::BI_BITFIELDS,
          .masks = {0x0F00, 0x00F0, 0x000F, 0xF000},
          .pixels = px16(0x8F31)},
         32,
         0xFF331188},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto picture = loadBytes(makeBmp(c.fields));
        ASSERT_NE(picture, nullptr);
        // 16-bit input without an alpha mask widens to 24 bits. An alpha mask or 32-bit input
        // keeps 32, even when no alpha mask is given, in which case alpha reads 0.
        EXPECT_EQ(test::dibInfo(*picture).bitsPixel, c.outBits);
        EXPECT_EQ(rgba(pictureRgba(*picture), 0, 0), c.expected);
    }
}

TEST(PictureBmp, ImpossibleHeadersAreRefusedBeforeAnyAllocation) {
    // Two 24-bit rows of 6 bytes each pad to 8, which makes 16 pixel bytes. The base must load, so
    // each refusal below comes from its one change.
    const BmpFields base{.width = 2, .height = 2, .pixels = std::vector<std::uint8_t>(16, 0x55)};
    ASSERT_NE(loadBytes(makeBmp(base)), nullptr);
    struct Case {
        const char* what;
        void (*change)(BmpFields&);
    };
    // "One row over" means 8192 * 8193 = 67,117,056 pixels, which is 8192 more than 2^26. "Colour
    // table past the end" relies on colorsUsed 0 at 8 bits meaning a 256-entry, 1024-byte table,
    // while only 8 bytes follow the header.
    const Case cases[] = {
        {"width 0", [](BmpFields& s) { s.width = 0; }},
        {"negative width", [](BmpFields& s) { s.width = -2; }},
        {"height 0", [](BmpFields& s) { s.height = 0; }},
        {"most negative height", [](BmpFields& s) { s.height = INT32_MIN; }},
        {"side above 2^24", [](BmpFields& s) { s.width = (1 << 24) + 1, s.height = 1; }},
        {"one row over 2^26 pixels", [](BmpFields& s) { s.width = 8192, s.height = 8193; }},
        {"two planes", [](BmpFields& s) { s.planes = 2; }},
        {"2 bits per pixel", [](BmpFields& s) { s.bits = 2; }},
        {"bit fields on 24 bits", [](BmpFields& s) { s.compression = gdi::BI_BITFIELDS; }},
        {"RLE8 on 4 bits", [](BmpFields& s) { s.bits = 4, s.compression = gdi::BI_RLE8; }},
        {"top-down RLE",
         [](BmpFields& s) { s.bits = 8, s.compression = gdi::BI_RLE8, s.height = -2; }},
        {"embedded JPEG", [](BmpFields& s) { s.compression = 4; }},
        {"unknown header size", [](BmpFields& s) { s.headerSize = 64; }},
        {"header longer than the file", [](BmpFields& s) { s.headerSize = 124, s.pixels.clear(); }},
        {"mask with a gap",
         [](BmpFields& s) {
             // 0x00FF00FF is not one unbroken run of set bits.
             s.bits = 32, s.compression = gdi::BI_BITFIELDS, s.masks = {0x00FF00FF, 0xFF00, 0xFF};
         }},
        {"mask wider than the pixel",
         [](BmpFields& s) {
             // 0x1F0000 lies above the 16 bits of a pixel.
             s.bits = 16, s.compression = gdi::BI_BITFIELDS, s.masks = {0x1F0000, 0x3E0, 0x1F};
         }},
        {"more colours than the depth allows", [](BmpFields& s) { s.bits = 1, s.colorsUsed = 3; }},
        {"colour table past the end",
         [](BmpFields& s) { s.bits = 8, s.colorsUsed = 0, s.pixels.resize(8); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case starts from the loadable base.
        BmpFields fields = base;
        c.change(fields);
        EXPECT_EQ(loadBytes(makeBmp(fields)), nullptr);
    }
}

TEST(PictureBmp, FilesCutShortAreRefused) {
    ZX_REQUIRE_CORPUS("bmp/g");
    // Only the padding at the end of the last row may be missing; every shorter prefix of a
    // file, whatever its kind, is refused and leaves no handle behind.
    for (const char* name : {"pal1.bmp", "pal4.bmp", "pal8os2.bmp", "pal8v5.bmp", "pal4rle.bmp",
                             "pal8rle.bmp", "rgb16-565.bmp", "rgb24.bmp", "rgb32bf.bmp"}) {
        SCOPED_TRACE(name);
        const auto whole = readFile(corpusRoot() / "bmp" / "g" / name);
        const std::size_t live = gdi::LiveObjectCount();
        // n stops 4 bytes short of the whole, so every prefix tried lacks more than the 3 bytes
        // allowed below.
        for (std::size_t n = 0; n + 3 < whole.size(); ++n) {
            // Every cut through the headers and the table and near the end; a sample between.
            if (n > 1100 && n + 32 < whole.size() && n % 29 != 0) continue;
            ASSERT_EQ(LoadPicture(std::span(whole.data(), n)), nullptr)
                << "cut to " << n << " bytes";
        }
        // Refused prefixes must leave no GDI objects behind.
        EXPECT_EQ(gdi::LiveObjectCount(), live);
    }
    const auto rgb24 = readFile(corpusRoot() / "bmp" / "g" / "rgb24.bmp");
    // rgb24.bmp still loads with its final 3 bytes cut off.
    EXPECT_NE(loadBytes({rgb24.begin(), rgb24.end() - 3}), nullptr) << "last row's padding";
}

}  // namespace
}  // namespace zx::picture
