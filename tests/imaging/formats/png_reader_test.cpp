/*
 * Tests the PNG reader against libpng on the standard suite of test pictures, and against small
 * files built here chunk by chunk. Chunks get a good, zeroed or spoiled CRC, image data is
 * deflated with zlib, and Adam7 passes are laid out by hand. The fixture switches off gdiplus.dll
 * and turns the zlib libraries on or off per case, and TearDown turns both back on. Load's answer
 * only says whether the data was taken as PNG. Whether a picture was made shows in image.Handle(),
 * and which inflater decoded it shows in the reader's Inflater().
 */
#include "imaging/formats/png_reader.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "common/corpus.h"
#include "common/peak_memory_check.h"
#include "common/png_chunks.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "imaging/io/file_helpers.h"
#include "platform/kernel/files.h"
#include "platform/kernel/library.h"

namespace zx::imaging {

// Failures name the inflater instead of showing its byte.
void PrintTo(PngInflater inflater, std::ostream* out) {
    // The enum's value indexes the array, which relies on None, Zlib and Own being 0, 1 and 2 in
    // that order.
    constexpr const char* kNames[] = {"None", "Zlib", "Own"};
    *out << kNames[static_cast<int>(inflater)];
}

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test::Bgra;
using test::pixelAt;
using ::zx::test::readFile;

// ---- making PNGs -------------------------------------------------------------------------------

struct Chunk {
    std::string type;
    Bytes data;
    // Good keeps the computed CRC, Zero overwrites all four bytes with 0, and Wrong flips the
    // lowest bit of the second byte.
    enum { Good, Zero, Wrong } crc = Good;
};

// Interlace, compression and filter default to 0. Other values of these are among the headers the
// reader refuses.
Chunk IHDR(std::uint32_t width, std::uint32_t height, int depth, int colourType, int interlace = 0,
           int compression = 0, int filter = 0) {
    return {"IHDR", ::zx::test::pngHeaderData(width, height, depth, colourType, interlace,
                                              compression, filter)};
}

// Compresses at level 9 into a zlib stream, with an Adler checksum. The buffer is sized by
// compressBound and then shrunk to what was written. A failed call fails the current test.
Bytes Deflate(const Bytes& raw) {
    uLongf size = compressBound(raw.size());
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, raw.data(), raw.size(), 9), Z_OK);
    out.resize(size);
    return out;
}

Chunk IDAT(const Bytes& zlibData) {
    return {"IDAT", zlibData};
}

// After appendPngChunk the CRC is the last four bytes of out, which is why it can be spoiled in
// place.
Bytes Png(const std::vector<Chunk>& chunks) {
    Bytes out(::zx::test::kPngSignature.begin(), ::zx::test::kPngSignature.end());
    for (const Chunk& c : chunks) {
        ::zx::test::appendPngChunk(out, c.type, c.data);
        const auto crc = out.end() - 4;  // big-endian
        if (c.crc == Chunk::Zero) std::fill(crc, out.end(), 0);
        if (c.crc == Chunk::Wrong) crc[1] ^= 0x01;
    }
    return out;
}

// A whole PNG around filtered rows (each row starts with its filter byte).
Bytes SimplePng(Chunk header, const Bytes& filtered, std::vector<Chunk> extra = {}) {
    std::vector<Chunk> chunks = {std::move(header)};
    chunks.insert(chunks.end(), extra.begin(), extra.end());
    chunks.push_back(IDAT(Deflate(filtered)));
    chunks.push_back({"IEND", {}});
    return Png(chunks);
}

// Filtered data (filter 0) of an 8-bit RGBA picture given as rows of pixels, in Adam7 order
// when interlaced.
Bytes FilteredRgba(const std::vector<Bytes>& rows, bool interlaced) {
    // Each row gives start row, start column, row step and column step for one Adam7 pass. Without
    // interlace the starts are forced to 0 and the steps to 1, so kPass[6] is only a placeholder.
    static constexpr int kPass[7][4] = {{0, 0, 8, 8}, {0, 4, 8, 8}, {4, 0, 8, 4}, {0, 2, 4, 4},
                                        {2, 0, 4, 2}, {0, 1, 2, 2}, {1, 0, 2, 1}};
    // The width comes from the first row's length, so every row must hold the same number of
    // bytes.
    const int height = int(rows.size()), width = int(rows[0].size() / 4);
    Bytes out;
    const int passes = interlaced ? 7 : 1;
    for (int p = 0; p < passes; ++p) {
        const int* pass = interlaced ? kPass[p] : kPass[6];
        const int r0 = interlaced ? pass[0] : 0, c0 = interlaced ? pass[1] : 0;
        const int rs = interlaced ? pass[2] : 1, cs = interlaced ? pass[3] : 1;
        // A pass with no pixels in this picture writes no rows and no filter bytes. A 1 x 1
        // picture, for example, gets only pass 1's one pixel.
        if (r0 >= height || c0 >= width) continue;
        for (int y = r0; y < height; y += rs) {
            out.push_back(0);
            for (int x = c0; x < width; x += cs)
                out.insert(out.end(), rows[y].begin() + x * 4, rows[y].begin() + x * 4 + 4);
        }
    }
    return out;
}

// ---- libpng as the reference -------------------------------------------------------------------

// Straight RGBA rows from libpng's full API: palettes, low depths and tRNS expanded, 16-bit
// samples cut to their high byte, no gamma or other colour handling.
bool ReferenceDecode(const fs::path& file, int* width, int* height, Bytes* rgba) {
    // Every libpng transform below turns any format into 8-bit RGBA with alpha last, so the buffer
    // is width × height × 4 bytes.
    std::FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    bool ok = false;
    std::vector<png_bytep> rowPointers;
    // libpng reports an error by jumping back here with a nonzero value. That skips straight to
    // cleanup with ok still false.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        png_read_info(png, info);
        png_set_expand(png);
        png_set_strip_16(png);
        png_set_gray_to_rgb(png);
        png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
        // This lets png_read_image fill the rows in picture order even for interlaced files.
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        *width = int(png_get_image_width(png, info));
        *height = int(png_get_image_height(png, info));
        // Rows are read only when the transforms really yield 4 bytes per pixel, so no row can
        // overrun the buffer.
        if (png_get_rowbytes(png, info) == std::size_t(*width) * 4) {
            rgba->assign(std::size_t(*width) * *height * 4, 0);
            for (int y = 0; y < *height; ++y)
                rowPointers.push_back(rgba->data() + std::size_t(y) * *width * 4);
            png_read_image(png, rowPointers.data());
            png_read_end(png, nullptr);
            ok = true;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return ok;
}

// The decoder's own path must run: GDI+ is switched off, and zlib on or off as a test asks.
class PngReader : public ::testing::Test {
  protected:
    // With gdiplus.dll off, only the reader's own decoder can produce the picture.
    void SetUp() override { kernel::SetLibraryEnabled("gdiplus.dll", false); }
    void TearDown() override {
        // zlib is turned back on before the test ends, so a test that left it off does not affect
        // the next one.
        SetZlib(true);
        kernel::SetLibraryEnabled("gdiplus.dll", true);
    }
    // Both library names are switched together, so neither can supply zlib while it is meant to be
    // off.
    static void SetZlib(bool on) {
        kernel::SetLibraryEnabled("zlib1.dll", on);
        kernel::SetLibraryEnabled("zlib.dll", on);
    }
    // Loads from an array; returns the reader's answer, and which inflater decoded the data.
    static bool Load(const Bytes& bytes, cImage32& image, PngInflater* inflater = nullptr) {
        cPngReader reader;
        // Offset 0 and the full length hand the reader the whole array.
        const bool isPng = reader.LoadStream(bytes, image, 0, std::int32_t(bytes.size()));
        if (inflater) *inflater = reader.Inflater();
        return isPng;
    }
};

// Picture pixel (x, y) as the reference premultiplied the way the decoder does it.
Bgra ExpectedPixel(const Bytes& rgba, int width, int x, int y) {
    // Reorders libpng's RGBA to blue, green, red, alpha and multiplies each colour by alpha with
    // truncating division. For example, red 200 at alpha 128 gives 25600 / 255 = 100.
    const std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
    const auto pm = [&](int v) { return std::uint8_t(v * p[3] / 255); };
    return {pm(p[2]), pm(p[1]), pm(p[0]), p[3]};
}

// ---- the standard test suite -------------------------------------------------------------------

// The suite's files that damage only a CRC: without zlib nothing checks a CRC, so they decode.
const std::vector<std::string> kCrcOnlyDamage = {"xcsn0g01.png", "xhdn0g08.png"};

// With zlib present every file must be inflated by zlib itself: the own inflater would stand in
// for a zlib that refused, and hide it. The suite's oi2*, oi4* and oi9* pictures split their
// image data over 2, 4 and (oi9*, of one byte each) 94 and 229 IDAT chunks, which zlib decodes
// only when it is fed every chunk in order.
TEST_F(PngReader, SuiteDecodesLikeLibpngWithAndWithoutZlib) {
    // Names starting with x are the damaged files and are left to the next test. Each other file
    // is decoded once with zlib and once without, and each result must match libpng.
    ZX_REQUIRE_CORPUS("png");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(zx::test::corpusRoot() / "png")) {
        const std::string name = entry.path().filename();
        if (entry.path().extension() != ".png" || name[0] == 'x') continue;
        SCOPED_TRACE(name);
        ++files;
        int width = 0, height = 0;
        Bytes reference;
        ASSERT_TRUE(ReferenceDecode(entry.path(), &width, &height, &reference));
        const Bytes bytes = readFile(entry.path());
        for (const bool zlib : {true, false}) {
            SCOPED_TRACE(zlib ? "zlib" : "own inflater");
            SetZlib(zlib);
            cImage32 image;
            PngInflater inflater = PngInflater::None;
            ASSERT_TRUE(Load(bytes, image, &inflater));
            ASSERT_NE(image.Handle(), 0u);
            // With zlib present, a fallback to the own inflater counts as a failure even when the
            // pixels match.
            EXPECT_EQ(inflater, zlib ? PngInflater::Zlib : PngInflater::Own);
            ASSERT_EQ(image.Width(), width);
            ASSERT_EQ(image.Height(), height);
            EXPECT_EQ(image.ImageType(), itPNG);
            // Reporting stops after three bad pixels per decode, which keeps the output short on
            // large pictures.
            int mismatches = 0;
            for (int y = 0; y < height && mismatches < 3; ++y)
                for (int x = 0; x < width && mismatches < 3; ++x) {
                    const Bgra want = ExpectedPixel(reference, width, x, y);
                    if (pixelAt(image, x, y) == want) continue;
                    ++mismatches;
                    ADD_FAILURE() << "pixel " << x << "," << y << " is "
                                  << ::testing::PrintToString(pixelAt(image, x, y)) << ", not "
                                  << ::testing::PrintToString(want);
                }
        }
    }
    // The count guards against a corpus folder that is present but mostly empty.
    EXPECT_GT(files, 150);
}

TEST_F(PngReader, SuiteDamagedFilesAreRefused) {
    ZX_REQUIRE_CORPUS("png");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(zx::test::corpusRoot() / "png")) {
        const std::string name = entry.path().filename();
        if (entry.path().extension() != ".png" || name[0] != 'x') continue;
        SCOPED_TRACE(name);
        ++files;
        const Bytes bytes = readFile(entry.path());
        for (const bool zlib : {true, false}) {
            SetZlib(zlib);
            cImage32 image;
            Load(bytes, image);
            // std::count gives 0 or 1 here, used as a bool. Only these files, and only without
            // zlib, may yield a picture.
            const bool crcOnly = std::count(kCrcOnlyDamage.begin(), kCrcOnlyDamage.end(), name);
            EXPECT_EQ(image.Handle() != 0, !zlib && crcOnly) << (zlib ? "zlib" : "no zlib");
        }
    }
    // The suite is expected to hold exactly 14 damaged files.
    EXPECT_EQ(files, 14);
}

TEST_F(PngReader, FileModeMatchesStreamMode) {
    ZX_REQUIRE_CORPUS("png");
    // LoadFile on an open handle must give the same answer, pixels and alpha kind as LoadStream on
    // the same bytes. The list includes two damaged files, whose answers must agree too.
    for (const char* name : {"basn6a16.png", "basi3p02.png", "tbbn3p08.png", "oi9n2c16.png",
                             "ctjn0g04.png", "xcsn0g01.png", "xs1n0g01.png"}) {
        SCOPED_TRACE(name);
        const fs::path path = zx::test::corpusRoot() / "png" / name;
        const Bytes bytes = readFile(path);
        cImage32 fromStream, fromFile;
        const bool streamAnswer = Load(bytes, fromStream);
        const kernel::HANDLE file = OpenFileHandle(path.string(), true);
        ASSERT_NE(file, kernel::INVALID_HANDLE_VALUE);
        cPngReader reader;
        EXPECT_EQ(reader.LoadFile(file, path.string(), fromFile), streamAnswer);
        // The handle is the test's to close, and it is closed before the comparison.
        kernel::CloseHandle(file);
        ASSERT_EQ(fromFile.Handle() != 0, fromStream.Handle() != 0);
        if (fromFile.Handle()) {
            EXPECT_EQ(test::memoryOf(fromFile), test::memoryOf(fromStream));
            EXPECT_EQ(fromFile.Alpha(), fromStream.Alpha());
        }
    }
}

// ---- pixels and transparency -------------------------------------------------------------------

TEST_F(PngReader, PremultipliesStraightAlphaByTruncation) {
    // Pixel 0 is red 200, green 100, blue 50 at alpha 128, which gives blue 6400/255 = 25, green
    // 50 and red 100. Pixel 1 has alpha 0 and becomes all zero whatever its colour.
    const Bytes png = SimplePng(IHDR(2, 1, 8, 6), {0, 200, 100, 50, 128, 9, 9, 9, 0});
    cImage32 image;
    ASSERT_TRUE(Load(png, image));
    ASSERT_NE(image.Handle(), 0u);
    EXPECT_EQ(pixelAt(image, 0, 0), (Bgra{25, 50, 100, 128}));
    EXPECT_EQ(pixelAt(image, 1, 0), (Bgra{0, 0, 0, 0}));
    EXPECT_EQ(image.Alpha(), AlphaPartial);
}

TEST_F(PngReader, TransparencyKeysAndAlphaKinds) {
    struct Case {
        const char* what;
        Bytes png;
        std::vector<Bgra> pixels;  // the first row, left to right
        std::int32_t alphaKind;
    };
    // Bytes in Bgra order put palette entry (40, 50, 60) out as {60, 50, 40}.
    const Chunk plte3 = {"PLTE", {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120}};
    // The 16-bit keys must match the low bytes as well: the opaque pixels differ from the key only
    // there. The 2-bit grey levels 0 to 3 scale to 0, 85, 170 and 255, and level 2 is the key. A
    // palette entry of alpha 128 premultiplies 40, 50, 60 to 20, 25, 30. The alpha kind is Simple
    // when only 0 and 255 occur, and Partial otherwise.
    const Case cases[] = {
        {"16-bit grey key compares all 16 bits",
         SimplePng(IHDR(2, 1, 16, 0), {0, 0x12, 0xFF, 0x12, 0x00}, {{"tRNS", {0x12, 0x00}}}),
         {{0x12, 0x12, 0x12, 255}, {0, 0, 0, 0}},
         AlphaSimple},
        {"16-bit RGB key compares all 16 bits",
         SimplePng(IHDR(2, 1, 16, 2), {0, 1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 5, 7},
                   {{"tRNS", {1, 2, 3, 4, 5, 6}}}),
         {{0, 0, 0, 0}, {5, 3, 1, 255}},
         AlphaSimple},
        {"8-bit RGB key",
         SimplePng(IHDR(2, 1, 8, 2), {0, 1, 2, 3, 1, 2, 4}, {{"tRNS", {0, 1, 0, 2, 0, 3}}}),
         {{0, 0, 0, 0}, {4, 2, 1, 255}},
         AlphaSimple},
        {"2-bit grey key",
         SimplePng(IHDR(4, 1, 2, 0), {0, 0b00011011}, {{"tRNS", {0, 2}}}),
         {{0, 0, 0, 255}, {85, 85, 85, 255}, {0, 0, 0, 0}, {255, 255, 255, 255}},
         AlphaSimple},
        {"short palette tRNS: later entries opaque, partial alpha",
         SimplePng(IHDR(4, 1, 8, 3), {0, 0, 1, 2, 3}, {plte3, {"tRNS", {0, 128, 255}}}),
         {{0, 0, 0, 0}, {30, 25, 20, 128}, {90, 80, 70, 255}, {120, 110, 100, 255}},
         AlphaPartial},
        {"palette tRNS of 0 and 255 only",
         SimplePng(IHDR(2, 1, 8, 3), {0, 0, 1}, {plte3, {"tRNS", {255, 0}}}),
         {{30, 20, 10, 255}, {0, 0, 0, 0}},
         AlphaSimple},
        {"tRNS too short for RGB is ignored",
         SimplePng(IHDR(1, 1, 8, 2), {0, 1, 2, 3}, {{"tRNS", {0, 1, 0, 2}}}),
         {{3, 2, 1, 255}},
         AlphaNone},
        {"tRNS with a wrong CRC is ignored",
         SimplePng(IHDR(1, 1, 8, 2), {0, 1, 2, 3}, {{"tRNS", {0, 1, 0, 2, 0, 3}, Chunk::Wrong}}),
         {{3, 2, 1, 255}},
         AlphaNone},
        {"grey and alpha ignore tRNS",
         SimplePng(IHDR(1, 1, 8, 4), {0, 7, 255}, {{"tRNS", {0, 7}}}),
         {{7, 7, 7, 255}},
         AlphaPartial},
        {"tRNS read for another colour type than the final header's",
         Png({{"tRNS", {0, 1}}, IHDR(1, 1, 8, 3), plte3, IDAT(Deflate({0, 1})), {"IEND", {}}}),
         {{60, 50, 40, 255}},
         AlphaNone},
        {"1-bit palette without PLTE is black and white",
         SimplePng(IHDR(2, 1, 1, 3), {0, 0b01000000}),
         {{0, 0, 0, 255}, {255, 255, 255, 255}},
         AlphaNone},
        {"4-bit palette without PLTE is black",
         SimplePng(IHDR(2, 1, 4, 3), {0, 0x1F}),
         {{0, 0, 0, 255}, {0, 0, 0, 255}},
         AlphaNone},
        {"index beyond the palette is black",
         SimplePng(IHDR(2, 1, 8, 3), {0, 3, 200}, {plte3}),
         {{120, 110, 100, 255}, {0, 0, 0, 255}},
         AlphaNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        ASSERT_TRUE(Load(c.png, image));
        ASSERT_NE(image.Handle(), 0u);
        for (std::size_t x = 0; x < c.pixels.size(); ++x)
            EXPECT_EQ(pixelAt(image, int(x), 0), c.pixels[x]) << "x " << x;
        // AlphaNone means no pixel has any transparency, as when a tRNS was ignored.
        EXPECT_EQ(image.Alpha(), c.alphaKind);
    }
}

// ---- layout: interlace, filters, chunks --------------------------------------------------------

std::vector<Bytes> Pattern(int width, int height) {
    // Colour bytes and alpha come from different formulas, wrapped to a byte, so alpha varies
    // across the picture and premultiplication is exercised.
    std::vector<Bytes> rows(height, Bytes(std::size_t(width) * 4));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 4; ++x)
            rows[y][x] = std::uint8_t(x % 4 == 3 ? (x * 37 + y * 11) % 256 : x * 13 + y * 59 + 1);
    return rows;
}

TEST_F(PngReader, InterlacedDecodesLikeItsTwin) {
    // Sizes below 8 leave some Adam7 passes empty, and 9 x 17 spills just past whole 8 x 8 blocks.
    const std::pair<int, int> sizes[] = {{1, 1}, {2, 3}, {5, 5}, {9, 17}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        const auto rows = Pattern(width, height);
        cImage32 plain, interlaced;
        ASSERT_TRUE(
            Load(SimplePng(IHDR(width, height, 8, 6, 0), FilteredRgba(rows, false)), plain));
        ASSERT_TRUE(
            Load(SimplePng(IHDR(width, height, 8, 6, 1), FilteredRgba(rows, true)), interlaced));
        ASSERT_NE(plain.Handle(), 0u);
        ASSERT_NE(interlaced.Handle(), 0u);
        // Both decodes must fill memory identically, byte for byte.
        EXPECT_EQ(test::memoryOf(plain), test::memoryOf(interlaced));
        // Compared against the source pattern, this catches the case where the two decodes match
        // but are both wrong.
        EXPECT_EQ(pixelAt(plain, width - 1, 0).a, rows[0][width * 4 - 1]);
    }
}

TEST_F(PngReader, UnknownFilterTypeSkipsTheRowUnlessInterlaced) {
    // Row 0 raw, row 1 with filter 7 (kept as stored), row 2 "up" from row 1's stored bytes.
    const Bytes filtered = {0, 10, 20, 30, 7, 1, 2, 3, 2, 1, 1, 1};
    cImage32 image;
    ASSERT_TRUE(Load(SimplePng(IHDR(1, 3, 8, 2), filtered), image));
    ASSERT_NE(image.Handle(), 0u);
    EXPECT_EQ(pixelAt(image, 0, 1), (Bgra{3, 2, 1, 255}));
    EXPECT_EQ(pixelAt(image, 0, 2), (Bgra{4, 3, 2, 255}));

    // 1 x 3 interlaced: pass 1 holds row 0, pass 6 row 2, pass 7 row 1.
    cImage32 interlaced;
    ASSERT_TRUE(
        Load(SimplePng(IHDR(1, 3, 8, 2, 1), {0, 1, 2, 3, 0, 1, 2, 3, 7, 1, 2, 3}), interlaced));
    // In an interlaced file the unknown filter type leaves no picture at all.
    EXPECT_EQ(interlaced.Handle(), 0u);
}

// The predictor as the PNG format defines it.
int Paeth(int a, int b, int c) {
    // Ties go to a, then to b, which is the order the format defines.
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

TEST_F(PngReader, EveryFilterAtEveryStride) {
    // Each row filtered with each filter type, for 1-, 3-, 4- and 8-byte pixels; the decoder
    // must give the same pixels as for the unfiltered rows.
    struct Format {
        int depth, colourType, bytesPerPixel;
    };
    for (const Format f : {Format{8, 0, 1}, {8, 2, 3}, {8, 6, 4}, {16, 6, 8}, {2, 0, 1}}) {
        SCOPED_TRACE(std::to_string(f.depth) + "/" + std::to_string(f.colourType));
        constexpr int kWidth = 7, kHeight = 10;
        // Below 8 bits, pixels are packed: 7 pixels of 2 bits fill (14 + 7) / 8 = 2 bytes. The
        // filters then step by one byte.
        const int rowBytes = f.depth < 8 ? (kWidth * f.depth + 7) / 8 : kWidth * f.bytesPerPixel;
        const int stride = f.bytesPerPixel;
        std::vector<Bytes> raw(kHeight, Bytes(rowBytes));
        for (int y = 0; y < kHeight; ++y)
            for (int i = 0; i < rowBytes; ++i)
                raw[y][i] = std::uint8_t((i * 71 + y * 29 + i * i * y) % 256);
        Bytes plain, filtered;
        for (int y = 0; y < kHeight; ++y) {
            // Filter types 0 to 4 take turns row by row, so each type also meets rows filtered by
            // the others above them.
            const int type = y % 5;
            plain.push_back(0);
            plain.insert(plain.end(), raw[y].begin(), raw[y].end());
            filtered.push_back(std::uint8_t(type));
            for (int i = 0; i < rowBytes; ++i) {
                const int a = i >= stride ? raw[y][i - stride] : 0;
                const int b = y > 0 ? raw[y - 1][i] : 0;
                const int c = i >= stride && y > 0 ? raw[y - 1][i - stride] : 0;
                // The average is floor((a + b) / 2) in integers. Every predictor uses the raw
                // bytes of the neighbours, not their filtered ones.
                const int predictor[] = {0, a, b, (a + b) / 2, Paeth(a, b, c)};
                // The subtraction wraps modulo 256, which the decoder undoes by adding modulo 256.
                filtered.push_back(std::uint8_t(raw[y][i] - predictor[type]));
            }
        }
        cImage32 want, got;
        ASSERT_TRUE(Load(SimplePng(IHDR(kWidth, kHeight, f.depth, f.colourType), plain), want));
        ASSERT_TRUE(Load(SimplePng(IHDR(kWidth, kHeight, f.depth, f.colourType), filtered), got));
        ASSERT_NE(got.Handle(), 0u);
        EXPECT_EQ(test::memoryOf(got), test::memoryOf(want));
    }
}

TEST_F(PngReader, ChunkWalk) {
    const Bytes rows = {0, 1, 2, 3, 0, 4, 5, 6};
    const Bytes z = Deflate(rows);
    // Cutting the zlib stream after 5 bytes splits it across IDAT chunks at a point that is not a
    // whole byte of image data.
    const Bytes firstHalf(z.begin(), z.begin() + 5), secondHalf(z.begin() + 5, z.end());
    Bytes badAdler = z;
    badAdler.back() ^= 0xFF;
    const Chunk header = IHDR(1, 2, 8, 2);
    const Chunk iend = {"IEND", {}};

    // Which inflater decodes the picture with zlib present and without it; None: no picture.
    using enum PngInflater;
    struct Case {
        const char* what;
        Bytes png;
        PngInflater withZlib, withoutZlib;
    };
    // Spoiled CRCs of IHDR or IDAT make the zlib path refuse, while without zlib the own inflater
    // decodes anyway. A bad Adler checksum makes the reader fall back to its own inflater even
    // with zlib present. Structural faults leave no picture on either path.
    const Case cases[] = {
        {"plain", Png({header, IDAT(z), iend}), Zlib, Own},
        {"IDAT split, ancillary and unknown chunks between",
         Png({header,
              {"gAMA", {0, 0, 0xB1, 0x8F}},
              IDAT(firstHalf),
              {"tEXt", {'a', 0, 'b'}},
              {"zzZz", {1}},
              IDAT({}),
              IDAT(secondHalf),
              iend}),
         Zlib, Own},
        {"damaged IDAT CRC", Png({header, {"IDAT", z, Chunk::Wrong}, iend}), None, Own},
        {"damaged IHDR CRC", Png({{"IHDR", header.data, Chunk::Wrong}, IDAT(z), iend}), None, Own},
        {"a stored CRC of 0 is never tested",
         Png({{"IHDR", header.data, Chunk::Zero}, {"IDAT", z, Chunk::Zero}, iend}), Zlib, Own},
        {"zlib refuses a bad checksum, the own inflater ignores it",
         Png({header, IDAT(badAdler), iend}), Own, Own},
        {"no IEND", Png({header, IDAT(z)}), None, None},
        {"no IHDR", Png({IDAT(z), iend}), None, None},
        {"no IDAT", Png({header, iend}), None, None},
        {"image data short of the picture", Png({header, IDAT(Deflate({0, 1, 2, 3})), iend}), None,
         None},
        {"PLTE length not a multiple of 3",
         Png({IHDR(1, 1, 8, 3), {"PLTE", {1, 2, 3, 4}}, IDAT(Deflate({0, 0})), iend}), None, None},
        {"PLTE ignored for grey",
         Png({IHDR(1, 1, 8, 0), {"PLTE", {1, 2, 3, 4}}, IDAT(Deflate({0, 0})), iend}), Zlib, Own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool zlib : {true, false}) {
            SCOPED_TRACE(zlib ? "zlib" : "no zlib");
            SetZlib(zlib);
            cImage32 image;
            PngInflater inflater = None;
            // Every case begins with a valid signature, so Load always answers true, even when no
            // picture results.
            EXPECT_TRUE(Load(c.png, image, &inflater));
            const PngInflater want = zlib ? c.withZlib : c.withoutZlib;
            EXPECT_EQ(inflater, want);
            EXPECT_EQ(image.Handle() != 0, want != None);
            // Only the pictures of height 2 hold the second row. Its bytes 4, 5, 6 come out as
            // blue 6, green 5, red 4.
            if (image.Handle() && image.Height() == 2) {
                EXPECT_EQ(pixelAt(image, 0, 1), (Bgra{6, 5, 4, 255}));
            }
        }
    }
}

TEST_F(PngReader, HeadersThatAreRefused) {
    // Nine bytes of filter 0 and zero samples serve as image data behind every header.
    const Bytes one = Deflate({0, 0, 0, 0, 0, 0, 0, 0, 0});
    // Refused: a zero or oversized size, a compression, filter or interlace method other than
    // those allowed, an unknown depth or colour type, a depth the colour type does not allow, a
    // short header, and a size past the reader's limit.
    const Chunk cases[] = {
        IHDR(0, 1, 8, 0),
        IHDR(1, 0, 8, 0),
        IHDR(0x80000000u, 1, 8, 0),
        IHDR(1, 1, 8, 0, 0, 1),
        IHDR(1, 1, 8, 0, 0, 0, 1),
        IHDR(1, 1, 3, 0),
        IHDR(1, 1, 8, 5),
        IHDR(1, 1, 8, 0, 2),
        IHDR(1, 1, 4, 2),
        IHDR(1, 1, 16, 3),
        IHDR(1, 1, 2, 6),
        IHDR(1, 1, 1, 4),
        {"IHDR", {0, 0, 0, 1, 0, 0, 0, 1, 8, 0, 0, 0}},  // 12 bytes
        IHDR(20000, 20000, 8, 0),  // more than 2^28 bits' worth of 32-bit pixels
    };
    for (const Chunk& header : cases) {
        SCOPED_TRACE(::testing::PrintToString(header.data));
        cImage32 image;
        EXPECT_TRUE(Load(Png({header, IDAT(one), {"IEND", {}}}), image));
        // The data is still taken as PNG, but no picture is made.
        EXPECT_EQ(image.Handle(), 0u);
    }
}

TEST_F(PngReader, DamagedChunkLengthsStayInsideTheData) {
    Bytes png = SimplePng(IHDR(1, 1, 8, 0), {0, 5});
    // The 8 signature bytes plus the IHDR chunk (4 length, 4 type, 13 data, 4 CRC = 25) put the
    // IDAT length field at offset 33.
    const std::size_t idatLength = 8 + 25;  // after the signature and IHDR
    // The lengths include one with the sign bit set, one near 2^32, the largest positive value,
    // and one that runs past the end of the data.
    for (const std::uint32_t length : {0x80000000u, 0xFFFFFFF0u, 0x7FFFFFFFu, 1000u}) {
        SCOPED_TRACE(length);
        Bytes damaged = png;
        damaged[idatLength] = std::uint8_t(length >> 24);
        damaged[idatLength + 1] = std::uint8_t(length >> 16);
        damaged[idatLength + 2] = std::uint8_t(length >> 8);
        damaged[idatLength + 3] = std::uint8_t(length);
        cImage32 image;
        EXPECT_TRUE(Load(damaged, image));
        EXPECT_EQ(image.Handle(), 0u);
    }
    // Every cut of a valid file is answered without reading past it.
    for (std::size_t n = 0; n < png.size(); ++n) {
        // Each prefix is copied into a heap block of its own. n + 1 bytes keeps the block nonempty
        // when n is 0.
        const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[n + 1]);
        std::copy_n(png.begin(), n, exact.get());
        cImage32 image;
        cPngReader reader;
        // Only a prefix that holds the whole 8-byte signature is taken as PNG, and no prefix
        // yields a picture.
        EXPECT_EQ(reader.LoadStream(std::span(exact.get(), n), image, 0, std::int32_t(n)), n >= 8);
        EXPECT_EQ(image.Handle(), 0u);
    }
}

TEST_F(PngReader, SignatureAndSlice) {
    const Bytes png = SimplePng(IHDR(1, 1, 8, 0), {0, 77});
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(3, 3));
    Bytes notPng = png;
    notPng[1] = 'Q';
    // Byte 1 spoils the signature: the answer is false and the earlier 3 x 3 image stays.
    EXPECT_FALSE(Load(notPng, image));
    EXPECT_EQ(image.Width(), 3) << "the image is untouched when the data is no PNG";

    // A PNG inside a larger array, found by offset and length; a length beyond the array is
    // cut to it.
    Bytes array(5, 0xEE);
    array.insert(array.end(), png.begin(), png.end());
    array.insert(array.end(), 4, 0xEE);
    cPngReader reader;
    EXPECT_TRUE(reader.LoadStream(array, image, 5, std::int32_t(png.size())));
    ASSERT_EQ(image.Width(), 1);
    EXPECT_EQ(pixelAt(image, 0, 0), (Bgra{77, 77, 77, 255}));
    EXPECT_TRUE(reader.LoadStream(array, image, 5, 1 << 30));
    EXPECT_EQ(image.Width(), 1);
    EXPECT_FALSE(reader.LoadStream(array, image, 4, std::int32_t(png.size())));
    // An offset that misses the signature, a negative offset and a zero length are all refused as
    // not PNG. Refusals of that kind leave no error description.
    EXPECT_FALSE(reader.LoadStream(array, image, -1, 100));
    EXPECT_FALSE(reader.LoadStream(array, image, 5, 0));
    EXPECT_TRUE(reader.ErrorDescription().empty());
}

// ---- hostile sizes -----------------------------------------------------------------------------

TEST_F(PngReader, SizeBombsAreRefusedWithoutAllocating) {
    // A tiny stream of zeros that claims a huge picture: refused by its header (60000 x 60000)
    // or by what its data could inflate to (4000 x 4000 RGBA, 64 MB from a few hundred bytes).
    const Bytes zeros = Deflate(Bytes(100000, 0));
    // 100000 zero bytes deflate to a few hundred. The first bomb fails on its header size, and the
    // two 4000 x 4000 ones because their data cannot inflate to the picture they claim.
    const Bytes bombs[] = {
        Png({IHDR(60000, 60000, 8, 6), IDAT(zeros), {"IEND", {}}}),
        Png({IHDR(4000, 4000, 8, 6), IDAT(zeros), {"IEND", {}}}),
        Png({IHDR(4000, 4000, 8, 6, 1), IDAT(zeros), {"IEND", {}}}),
    };
    // Peak memory is measured across all the bombs, from stream and file alike, and must rise less
    // than 16 * 1024 by PeakRoseLessThan's measure.
    const zx::test::PeakMemory peak;
    for (const Bytes& bomb : bombs) {
        const auto start = std::chrono::steady_clock::now();
        cImage32 image;
        EXPECT_TRUE(Load(bomb, image));
        EXPECT_EQ(image.Handle(), 0u);
        const auto ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // The time is only printed, never checked.
        std::printf("bomb of %zu bytes refused in %.2f ms\n", bomb.size(), ms);

        // The same from a file, which the reader takes one chunk at a time.
        const fs::path path = fs::path(::testing::TempDir()) / "png_reader_bomb.png";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bomb.data()), std::streamsize(bomb.size()));
        const kernel::HANDLE file = OpenFileHandle(path.string(), true);
        ASSERT_NE(file, kernel::INVALID_HANDLE_VALUE);
        cImage32 fromFile;
        cPngReader reader;
        EXPECT_TRUE(reader.LoadFile(file, path.string(), fromFile));
        EXPECT_EQ(fromFile.Handle(), 0u);
        kernel::CloseHandle(file);
        fs::remove(path);
    }
    EXPECT_TRUE(zx::test::PeakRoseLessThan(peak, 16 * 1024));
}

}  // namespace
}  // namespace zx::imaging
