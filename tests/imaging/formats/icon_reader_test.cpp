// The icon and cursor reader against real files, files made with a reference icon tool (each
// entry checked against that tool's own extraction), small hand-built files for each rule and
// bad input, and icon handles.
#include "imaging/formats/icon_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/corpus.h"
#include "common/png_io.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "platform/gdi/gdi.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
using test::Bgra;
using test::pixelAt;
using Bytes = std::vector<std::uint8_t>;

using ::zx::test::putLe16;
using ::zx::test::putLe32;
using ::zx::test::readFile;

// Reference files are kept in the source tree beside this test. The IconCorpus test reads its
// files from corpusRoot instead.
fs::path dataDir() {
    return zx::test::sourceDir() / "tests" / "imaging" / "data" / "ico";
}

// Loads and checks that the input came back byte for byte.
bool load(const Bytes& bytes, int w, int h, cImage32* host, int depth = 32,
          cIconReader* reader = nullptr, int offset = 0, int length = 0) {
    // The copy is made before the call so that the comparison afterwards can show LoadStream left
    // the bytes exactly as they were.
    const Bytes before = bytes;
    cIconReader own;
    // The caller's reader is used when one is given, so its directory can still be inspected after
    // the load. Note that LoadStream takes offset and length before depth, while this helper takes
    // depth first.
    const bool ok = (reader ? *reader : own).LoadStream(bytes, w, h, host, offset, length, depth);
    // This is EXPECT rather than ASSERT, so the load's own result is still returned and checked by
    // the caller.
    EXPECT_EQ(bytes, before) << "the input was written";
    return ok;
}

// Straight RGBA as the image object holds it: premultiplied, truncating.
Bgra premultiplied(const std::uint8_t* rgba) {
    // Worked example: red 200 at alpha 128 gives 200 * 128 / 255 = 100.39, which truncates to 100.
    // The output swaps from RGBA to B, G, R, A order.
    const unsigned a = rgba[3];
    // A fully transparent pixel compares as all zeros, whatever colour the reference stored under
    // it.
    if (a == 0) return {};
    return {std::uint8_t(rgba[2] * a / 255), std::uint8_t(rgba[1] * a / 255),
            std::uint8_t(rgba[0] * a / 255), std::uint8_t(a)};
}

// Every pixel within `tolerance` of the reference picture.
void expectPicture(const cImage32& image, const fs::path& reference, int tolerance) {
    zx::test::RgbaImage ref;
    ASSERT_TRUE(zx::test::readPng(reference, &ref)) << reference;
    ASSERT_EQ(image.Width(), ref.width);
    ASSERT_EQ(image.Height(), ref.height);
    // All mismatches are counted, but only the first three are reported one by one. The final
    // EXPECT_EQ still gives the total.
    int bad = 0;
    for (int y = 0; y < ref.height; ++y)
        for (int x = 0; x < ref.width; ++x) {
            const Bgra want = premultiplied(ref.at(x, y)), got = pixelAt(image, x, y);
            // The tolerance applies to each channel separately. A tolerance of 1 absorbs rounding
            // differences between the reference picture and the reader's truncation.
            const auto off = [&](int a, int b) { return std::abs(a - b) > tolerance; };
            if (off(want.b, got.b) || off(want.g, got.g) || off(want.r, got.r) ||
                off(want.a, got.a)) {
                if (++bad <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
            }
        }
    EXPECT_EQ(bad, 0) << reference;
}

TEST(IconCorpus, EveryReferencedFileDecodesToItsPicture) {
    ZX_REQUIRE_CORPUS("ico");
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(zx::test::corpusRoot() / "ico")) {
        // Only .ico files are decoded; the ref subdirectory and any other files are skipped.
        if (entry.path().extension() != ".ico") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const Bytes bytes = readFile(entry.path());
        const fs::path ref =
            entry.path().parent_path() / "ref" / (entry.path().filename().string() + ".png");
        cImage32 image;
        if (!fs::exists(ref)) {
            // Damaged or unusual files: any answer, no crash, no read outside the data.
            load(bytes, 0, 0, &image);
            continue;
        }
        zx::test::RgbaImage picture;
        ASSERT_TRUE(zx::test::readPng(ref, &picture));
        // The wished size is the reference picture's own size, so the reader picks the entry the
        // reference was made from, at the default depth of 32.
        ASSERT_TRUE(load(bytes, picture.width, picture.height, &image));
        // A nonzero handle shows a picture was made. The bad-input test uses handle 0 as its sign
        // of "no picture".
        ASSERT_NE(image.Handle(), 0u);
        expectPicture(image, ref, 1);
        ++checked;
    }
    // The count pins how many corpus files have references. A missing reference PNG therefore
    // turns into a failure instead of a quietly smaller test.
    EXPECT_EQ(checked, 9);
}

TEST(IconFiles, EachEntryDecodesAsTheReferenceToolExtractsIt) {
    // Every entry of these files has its own size and depth, so wishing for exactly those
    // chooses it with score 0.
    for (const char* name : {"depths.ico", "sizes.ico", "cursor.cur", "tall.ico"}) {
        const Bytes bytes = readFile(dataDir() / name);
        cIconReader directory;
        // With a null host, only the directory is read into `directory`. Its sizes and depths then
        // drive the loop below.
        ASSERT_TRUE(load(bytes, 0, 0, nullptr, 32, &directory)) << name;
        const std::string stem = fs::path(name).stem().string();
        // Entries are numbered from 1 to IconCount. The directory test shows that index 0 gives
        // width 0.
        for (int i = 1; i <= directory.IconCount(); ++i) {
            // Each entry's own width, height and depth are wished for, so that entry scores 0 and
            // is the one decoded.
            const int w = directory.Width(i), h = directory.Height(i), d = directory.bitDepth(i);
            SCOPED_TRACE(std::string(name) + " entry " + std::to_string(i));
            cImage32 image;
            ASSERT_TRUE(load(bytes, w, h, &image, d));
            // Reference names follow stem_index_WxHxD.png. For example, an entry 2 of 48 x 48 at
            // 32 bits in sizes.ico would be looked up as sizes_2_48x48x32.png.
            expectPicture(image,
                          dataDir() / (stem + "_" + std::to_string(i) + "_" + std::to_string(w) +
                                       "x" + std::to_string(h) + "x" + std::to_string(d) + ".png"),
                          1);
        }
    }
}

TEST(IconFiles, EntryChoiceFollowsTheScore) {
    // depths.ico: 32x32 at 1 (black and white), 4 (red), 8 (green), 24 (yellow) and 32 bits
    // (alpha), 16x16x32 (red) and a 64x64 PNG. Sampled at (5, 5), inside every frame.
    const Bytes bytes = readFile(dataDir() / "depths.ico");
    // w, h and depth are the wish; width and type are the expected result. Only width is checked
    // for size.
    struct Case {
        int w, h, depth;
        int width, type;
        std::uint32_t rgb;  // of the pixel at (5, 5)
    };
    // The table covers exact matches, choices made by depth alone, the PNG entry, the first pass
    // (nearest not-smaller entry) and the second pass (all entries smaller).
    const Case cases[] = {
        {32, 32, 32, 32, itIconAlpha, 0x804000},  // exact; half-opaque orange
        {32, 32, 1, 32, itIconMasked, 0x000000}, {32, 32, 4, 32, itIconMasked, 0xFF0000},
        {32, 32, 8, 32, itIconMasked, 0x00FF00}, {32, 32, 24, 32, itIconMasked, 0xFFFF00},
        {0, -5, 6, 32, itIconMasked, 0xFF0000},   // below 1 means 32; 4 and 8 tie: the first
        {16, 16, 32, 16, itIconAlpha, 0xFF0000},  // the small one
        {64, 64, 32, 64, itIconPNG, 0},           // the PNG entry
        {40, 40, 32, 64, itIconPNG, 0},           // only the PNG is not smaller
        {20, 20, 8, 16, itIconAlpha, 0xFF0000},   // 16x16 is 8 from 20 at 32 bits: score 8
        {100, 100, 32, 64, itIconPNG, 0},         // all smaller: pass 2, nearest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h) + "x" +
                     std::to_string(c.depth));
        cImage32 image;
        ASSERT_TRUE(load(bytes, c.w, c.h, &image, c.depth));
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.ImageType(), c.type);
        // PNG entries skip the pixel check; their rgb column is 0 and is not read.
        if (c.type != itIconPNG) {
            const Bgra p = pixelAt(image, 5, 5);
            // The pixel is packed as 0xRRGGBB, with alpha left out. The table holds premultiplied
            // values as pixelAt returns them, so half-opaque orange appears as 0x804000.
            EXPECT_EQ((std::uint32_t(p.r) << 16) | (p.g << 8) | p.b, c.rgb);
        }
    }
}

TEST(IconFiles, SizesAndTiesPickAsScored) {
    struct Case {
        const char* file;
        int w, h, depth;
        int width;
    };
    // Every entry in these files is square, so the expected width is also checked against the
    // height.
    const Case cases[] = {
        {"sizes.ico", 32, 32, 32, 32},      // 16, 32 and 48 at 32 bits: the exact one
        {"sizes.ico", 64, 64, 32, 48},      // larger than all: pass 2 takes the nearest
        {"sizes.ico", 17, 17, 32, 32},      // 16 scores -2, 32 scores 30, 48 scores 62
        {"png256.ico", 256, 256, 32, 256},  // a PNG entry with size bytes 0
        {"png256.ico", 32, 32, 4, 32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.w));
        cImage32 image;
        // readFile's result is a temporary. The copy made inside load still lets the no-write
        // check run.
        ASSERT_TRUE(load(readFile(dataDir() / c.file), c.w, c.h, &image, c.depth));
        EXPECT_EQ(image.Width(), c.width);
        EXPECT_EQ(image.Height(), c.width);
    }
}

TEST(IconFiles, DirectoryStaysReadableAfterTheLoad) {
    cIconReader reader;
    cImage32 image;
    // The wish is 0 x 0. The reader passed in keeps its directory after the load for the checks
    // below.
    ASSERT_TRUE(load(readFile(dataDir() / "png256.ico"), 0, 0, &image, 32, &reader));
    ASSERT_EQ(reader.IconCount(), 2);
    EXPECT_EQ(reader.Width(2), 256);
    EXPECT_EQ(reader.Height(2), 256);
    EXPECT_TRUE(reader.IsIconPNG(2));
    EXPECT_FALSE(reader.IsIconPNG(1));
    // Entry 1 is the 4-bit bitmap and entry 2 the PNG, whose depth reads as 32.
    EXPECT_EQ(reader.bitDepth(1), 4);
    EXPECT_EQ(reader.bitDepth(2), 32);
    // Outside the directory, and the data-reading properties once the data is gone.
    EXPECT_EQ(reader.Width(0), 0);
    EXPECT_EQ(reader.bitDepth(3), 0);
    EXPECT_FALSE(reader.IsIconPNG(-1));
    EXPECT_EQ(reader.ColorCount(1), 0);
    EXPECT_EQ(reader.ColorByteOffset(1), 0);
}

// ---- hand-built files ------------------------------------------------------------------------

// A bitmap image: header (height doubled for the mask), table, colour rows, mask rows; rows
// bottom-up and already padded by the caller.
Bytes dib(int w, int h, int bits, const std::vector<std::uint32_t>& table, const Bytes& xorRows,
          const Bytes& maskRows, std::uint32_t clrUsed = 0, int headerBits = -1) {
    // The 40-byte header fields are: size at 0, width at 4, height at 8, planes at 12, bit count
    // at 14, compression at 16 (left 0), and colours used at 32. Height is doubled because the
    // colour rows and mask rows are stacked.
    Bytes b(40);
    putLe32(b, 0, 40);
    putLe32(b, 4, std::uint32_t(w));
    putLe32(b, 8, std::uint32_t(2 * h));
    putLe16(b, 12, 1);
    // headerBits 0 builds a header without any depth. The default of -1 copies `bits`.
    putLe16(b, 14, std::uint32_t(headerBits < 0 ? bits : headerBits));
    putLe32(b, 32, clrUsed);
    // Each palette entry is stored little-endian. For example, 0xFF0000 becomes the bytes 00 00 FF
    // 00, that is B, G, R, reserved, which is red.
    for (std::uint32_t c : table) {
        b.resize(b.size() + 4);
        putLe32(b, b.size() - 4, c);
    }
    // The caller must pass the colour rows and mask rows already padded to 4 bytes and ordered
    // bottom row first.
    b.insert(b.end(), xorRows.begin(), xorRows.end());
    b.insert(b.end(), maskRows.begin(), maskRows.end());
    return b;
}

// One directory entry plus its image bytes. A negative offset or size means the value is computed
// from where the image lands or how long it is.
struct Entry {
    int w, h, bits;
    Bytes image;
    std::int64_t offset = -1;  // -1: where it lands
    std::int64_t size = -1;    // -1: the image's length
};

Bytes iconFile(int type, const std::vector<Entry>& entries) {
    // The file starts with a 6-byte header (reserved at 0 left 0, type at 2, count at 4), followed
    // by 16 bytes per directory entry. Type 1 yields icon types and type 2 cursor types in the
    // tests below.
    Bytes b(6 + 16 * entries.size());
    putLe16(b, 2, std::uint32_t(type));
    putLe16(b, 4, std::uint32_t(entries.size()));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        const std::size_t at = 6 + 16 * i;
        // Width and height are single bytes, so a 256-pixel entry has to be written as 0.
        b[at] = std::uint8_t(e.w);
        b[at + 1] = std::uint8_t(e.h);
        // Planes go at +4, bit count at +6, size at +8 and offset at +12. The colour count and
        // reserved bytes at +2 and +3 stay 0.
        putLe16(b, at + 4, 1);
        putLe16(b, at + 6, std::uint32_t(e.bits));
        // Giving an explicit size lets a test claim a length the image does not have.
        putLe32(b, at + 8, std::uint32_t(e.size >= 0 ? e.size : std::int64_t(e.image.size())));
        // The default offset is b's current size, which already includes the whole directory and
        // every earlier image. For one entry that is 6 + 16 = 22.
        putLe32(b, at + 12, std::uint32_t(e.offset >= 0 ? e.offset : std::int64_t(b.size())));
        b.insert(b.end(), e.image.begin(), e.image.end());
    }
    return b;
}

// 2 x 1 at 32 bits: pixels (B, G, R, A) and a mask row.
Bytes twoPixels32(Bgra left, Bgra right, std::uint8_t mask = 0) {
    // Eight colour bytes fill a 2-pixel row with no padding needed. The one-bit mask row is padded
    // to 4 bytes, with bit 7 for the left pixel and 0x40 for the right.
    return dib(2, 1, 32, {}, {left.b, left.g, left.r, left.a, right.b, right.g, right.r, right.a},
               {mask, 0, 0, 0});
}

// 4 x 2 at 4 bits, palette {black, red, green, blue}, only 4 entries named in the header.
// Rows bottom-up: bottom 1 2 3 0, top 0 1 1 0; the mask clears the top left pixel.
Bytes fourBit() {
    // Four pixels at 4 bits take 2 bytes, padded to 4. 0x12 0x30 gives indices 1 2 3 0, and 0x01
    // 0x10 gives 0 1 1 0. The top mask row 0x80 clears only the top-left pixel.
    return dib(4, 2, 4, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF},
               {0x12, 0x30, 0, 0, 0x01, 0x10, 0, 0}, {0x00, 0, 0, 0, 0x80, 0, 0, 0}, 4);
}

TEST(IconBytes, MaskAndAlphaAsTheEntryCarriesThem) {
    const Bgra red{0, 0, 255, 255}, clear{};
    struct Case {
        const char* what;
        int fileType;
        Bytes image;
        int w, h, bits;
        int imageType, alphaKind;
        std::vector<Bgra> row;  // the top row (4-bit: both rows, top first)
    };
    const Case cases[] = {
        {"32 bits, partial alpha premultiplied with truncation",
         1,
         twoPixels32({200, 100, 50, 128}, {10, 20, 30, 0}),
         2,
         1,
         32,
         itIconAlpha,
         2,
         {{100, 50, 25, 128}, clear}},
        {"the same in a cursor file",
         2,
         twoPixels32({200, 100, 50, 128}, {10, 20, 30, 0}),
         2,
         1,
         32,
         itCursorAlpha,
         2,
         {{100, 50, 25, 128}, clear}},
        {"32 bits without alpha take the mask",
         1,
         twoPixels32({0, 0, 255, 0}, {1, 2, 3, 0}, 0x40),
         2,
         1,
         32,
         itIconMasked,
         1,
         {red, clear}},
        {"4 bits with a short palette",
         1,
         fourBit(),
         4,
         2,
         4,
         itIconMasked,
         1,
         {clear,
          {0, 0, 255, 255},
          {0, 0, 255, 255},
          {0, 0, 0, 255},
          {0, 0, 255, 255},
          {0, 255, 0, 255},
          {255, 0, 0, 255},
          {0, 0, 0, 255}}},
        {"4 bits in a cursor file",
         2,
         fourBit(),
         4,
         2,
         4,
         itCursorMasked,
         1,
         {clear,
          {0, 0, 255, 255},
          {0, 0, 255, 255},
          {0, 0, 0, 255},
          {0, 0, 255, 255},
          {0, 255, 0, 255},
          {255, 0, 0, 255},
          {0, 0, 0, 255}}},
        {"a header without depth takes the directory's",
         1,
         dib(4, 2, 4, {0x000000, 0xFF0000, 0x00FF00, 0x0000FF},
             {0x12, 0x30, 0, 0, 0x01, 0x10, 0, 0}, {0x00, 0, 0, 0, 0x80, 0, 0, 0}, 4, 0),
         4,
         2,
         4,
         itIconMasked,
         1,
         {clear,
          {0, 0, 255, 255},
          {0, 0, 255, 255},
          {0, 0, 0, 255},
          {0, 0, 255, 255},
          {0, 255, 0, 255},
          {255, 0, 0, 255},
          {0, 0, 0, 255}}},
    };
    // alphaKind is 2 for entries read with their alpha channel and 1 for entries read through the
    // mask, as the table pairs them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        // Each image is wrapped in a one-entry file with a 0 x 0 wish, so that single entry is the
        // one decoded.
        ASSERT_TRUE(load(iconFile(c.fileType, {{c.w, c.h, c.bits, c.image}}), 0, 0, &image));
        ASSERT_EQ(image.Width(), c.w);
        ASSERT_EQ(image.Height(), c.h);
        EXPECT_EQ(image.ImageType(), c.imageType);
        EXPECT_EQ(image.Alpha(), c.alphaKind);
        for (std::size_t k = 0; k < c.row.size(); ++k)
            EXPECT_EQ(pixelAt(image, int(k) % c.w, int(k) / c.w), c.row[k]) << "pixel " << k;
    }
}

TEST(IconBytes, BadInputIsRefusedOrGivesNoPicture) {
    const Bytes good = twoPixels32({1, 2, 3, 255}, {4, 5, 6, 255});
    // A PNG signature followed by the start of an IHDR chunk, cut off before the chunk ends.
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I',
                 'H',  'D', 'R', 0,   0,    1,    0,    0,    0, 1, 0, 8,  6};
    Bytes badPng = png;
    // Changing one letter of the signature is enough to stop the entry counting as a PNG.
    badPng[1] = 'X';
    // A valid one-entry file. The `with` helper patches a single byte of it for each header case.
    Bytes header = iconFile(1, {{2, 1, 32, good}});
    struct Case {
        const char* what;
        Bytes bytes;
        bool result;
    };
    const auto with = [&](std::size_t at, std::uint8_t v) {
        Bytes b = header;
        b[at] = v;
        return b;
    };
    // Worked examples: the far offset 0xFFFFFFF0 plus the 52-byte entry exceeds 32 bits. Offset 30
    // with 52 bytes ends at 82, past the file's 74 bytes. Compression 1 is written at header
    // offset 16.
    const Case cases[] = {
        {"empty", {}, false},
        {"shorter than the header", {0, 0, 1, 0, 1}, false},
        {"reserved not 0", with(0, 1), false},
        {"type 3", with(2, 3), false},
        {"count 0", with(4, 0), false},
        {"count negative",
         [&] {
             Bytes b = with(4, 0xFF);
             b[5] = 0xFF;
             return b;
         }(),
         false},
        {"directory longer than the data", with(4, 200), false},
        {"sizes beyond the data", iconFile(1, {{2, 1, 32, good, -1, 100000}}), false},
        {"offset far outside", iconFile(1, {{2, 1, 32, good, 0xFFFFFFF0}}), false},
        {"entry running past the end", iconFile(1, {{2, 1, 32, good, 30}}), false},
        {"no depth anywhere", iconFile(1, {{2, 1, 0, dib(2, 1, 32, {}, Bytes(8), Bytes(4), 0, 0)}}),
         false},
        {"a PNG entry without signature", iconFile(1, {{0, 0, 32, badPng}}), false},
        // The PNG entry is valid but its picture does not decode: the PNG reader's answer.
        {"a PNG entry cut after IHDR", iconFile(1, {{0, 0, 0, png}}), true},
        {"colour pixels beyond the entry", iconFile(1, {{8, 8, 32, good}}), true},
        {"depth 7", iconFile(1, {{2, 1, 7, dib(2, 1, 7, {}, Bytes(8), Bytes(4))}}), true},
        {"header size beyond the entry",
         [&] {
             Bytes i = good;
             putLe32(i, 0, 0x7FFFFFFF);
             return iconFile(1, {{2, 1, 32, i}});
         }(),
         true},
        {"compressed",
         [&] {
             Bytes i = good;
             putLe32(i, 16, 1);
             return iconFile(1, {{2, 1, 32, i}});
         }(),
         true},
        // A header of 44 bytes with bit fields keeps the masks after its first 40 bytes, so
        // they end 8 bytes past the header; this entry ends 4 bytes past it, with the pixel.
        {"bit-field masks beyond the entry, at the end of the data",
         [&] {
             Bytes i(48, 0);
             putLe32(i, 0, 44);
             putLe32(i, 4, 1);
             putLe32(i, 8, 2);
             putLe16(i, 12, 1);
             putLe16(i, 14, 32);
             putLe32(i, 16, 3);
             Bytes file = iconFile(1, {{1, 1, 32, i}});
             file.shrink_to_fit();  // nothing after the entry for a stray read to land in
             return file;
         }(),
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        // The host starts as a 3 x 3 picture, so the two outcomes can be told apart: false must
        // leave it as it was, and true must leave no picture.
        ASSERT_TRUE(image.InitializeDIB(3, 3));
        EXPECT_EQ(load(c.bytes, 0, 0, &image), c.result);
        if (!c.result) {
            EXPECT_EQ(image.Width(), 3) << "untouched on false";
        }
        if (c.result) {
            EXPECT_EQ(image.Handle(), 0u) << "no picture";
        }
    }
}

TEST(IconBytes, EntriesAreJudgedOneByOne) {
    const Bytes good = twoPixels32({1, 2, 3, 255}, {4, 5, 6, 255});
    Bytes badPng(26, 0);
    badPng[14] = 'D';  // reads as "DR": claims to be a PNG
    badPng[15] = 'R';
    cIconReader reader;
    cImage32 image;
    // A broken PNG entry is left out; the bitmap after it still loads.
    ASSERT_TRUE(
        load(iconFile(1, {{2, 1, 32, badPng}, {2, 1, 32, good}}), 2, 1, &image, 32, &reader));
    // The broken PNG stays listed in the directory, marked as PNG, but with depth 0.
    EXPECT_EQ(reader.bitDepth(1), 0);
    EXPECT_TRUE(reader.IsIconPNG(1));
    EXPECT_EQ(pixelAt(image, 1, 0), (Bgra{4, 5, 6, 255}));
    // A bitmap without any depth spoils the directory even before a good PNG entry.
    Bytes png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A, 0, 0, 0, 13, 'I',
                 'H',  'D', 'R', 0,   0,    0,    2,    0,    0, 0, 2, 8,  2};
    // The first entry has depth 0 in both the directory and its header. As in "no depth anywhere",
    // this fails the whole load even though a PNG entry follows.
    EXPECT_FALSE(
        load(iconFile(1, {{2, 1, 0, dib(2, 1, 32, {}, Bytes(8), Bytes(4), 0, 0)}, {0, 0, 0, png}}),
             0, 0, &image));
}

TEST(IconBytes, StreamOffsetAndLengthPlaceTheData) {
    const Bytes icon = iconFile(1, {{2, 1, 32, twoPixels32({1, 2, 3, 255}, {4, 5, 6, 255})}});
    // Seven bytes of 0xAA come before the icon and five of 0xBB after it, so the icon starts at
    // offset 7 with trailing bytes behind it.
    Bytes embedded(7, 0xAA);
    embedded.insert(embedded.end(), icon.begin(), icon.end());
    embedded.insert(embedded.end(), 5, 0xBB);
    cImage32 image;
    EXPECT_TRUE(load(embedded, 0, 0, &image, 32, nullptr, 7, int(icon.size())));
    EXPECT_EQ(pixelAt(image, 0, 0), (Bgra{1, 2, 3, 255}));
    EXPECT_TRUE(load(embedded, 0, 0, &image, 32, nullptr, 7, 0));   // 0: to the end
    // At offset 0 the reserved field reads 0xAAAA, so the header is refused.
    EXPECT_FALSE(load(embedded, 0, 0, &image, 32, nullptr, 0, 0));  // not at the start
    // One byte short cuts off the last mask byte, so the entry runs past the given length.
    EXPECT_FALSE(load(embedded, 0, 0, &image, 32, nullptr, 7, int(icon.size()) - 1));
    // An offset past the buffer and a negative offset are both refused.
    EXPECT_FALSE(load(embedded, 0, 0, &image, 32, nullptr, int(embedded.size()) + 1));
    EXPECT_FALSE(load(embedded, 0, 0, &image, 32, nullptr, -1));
}

// ---- handles -----------------------------------------------------------------------------------

gdi::HBITMAP bitmapOf(int w, int h, int bits, const void* rows, std::size_t bytes) {
    // The two palette entries are enough for a 1-bit mask. A 32-bit section with this header takes
    // its pixels straight from the rows.
    struct {
        gdi::BITMAPINFOHEADER h;
        gdi::RGBQUAD colors[2];
    } info{};
    info.h.biWidth = w;
    // A negative height makes the rows top-down, which is why the test data lists the top row
    // first.
    info.h.biHeight = -h;
    info.h.biBitCount = gdi::WORD(bits);
    // Index 0 stays black from the zero-initialised struct, and index 1 is white, so a set mask
    // bit reads as white.
    info.colors[1] = gdi::RGBQUAD{255, 255, 255, 0};
    void* memory = nullptr;
    const gdi::HBITMAP b = gdi::CreateDIBSection(0, reinterpret_cast<gdi::BITMAPINFO*>(&info),
                                                 gdi::DIB_RGB_COLORS, &memory, 0, 0);
    // The caller's rows are copied into the section. `bytes` must fit the section's padded rows.
    std::memcpy(memory, rows, bytes);
    return b;
}

TEST(IconHandle, AlphaWhenThereIsAnyElseTheMask) {
    // 2 x 1, top-down rows; mask bit 1 (left pixel) is transparent.
    const std::uint8_t mask[4] = {0x80, 0, 0, 0};
    struct Case {
        const char* what;
        bool icon;
        std::uint32_t left, right;  // 0xAARRGGBB colour pixels
        int type;
        Bgra expectLeft, expectRight;
    };
    // Colours are stored little-endian as B, G, R, A. For 0x80FF8040 at alpha 128: 255 gives 128 =
    // 0x80, 0x80 gives 64 = 0x40, and 0x40 gives 32 = 0x20, which yields {0x20, 0x40, 0x80, 0x80}.
    const Case cases[] = {
        {"no alpha: the mask decides",
         true,
         0x00102030,
         0x00405060,
         itIconMasked,
         {},
         {0x60, 0x50, 0x40, 255}},
        {"cursor without alpha",
         false,
         0x00102030,
         0x00405060,
         itCursorMasked,
         {},
         {0x60, 0x50, 0x40, 255}},
        {"straight alpha premultiplied, mask ignored",
         true,
         0x80FF8040,
         0xFF405060,
         itIconAlpha,
         {0x20, 0x40, 0x80, 0x80},
         {0x60, 0x50, 0x40, 255}},
        {"cursor with alpha",
         false,
         0x80FF8040,
         0xFF405060,
         itCursorAlpha,
         {0x20, 0x40, 0x80, 0x80},
         {0x60, 0x50, 0x40, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::uint32_t colour[2] = {c.left, c.right};
        gdi::ICONINFO info{};
        info.fIcon = c.icon;
        info.hbmMask = bitmapOf(2, 1, 1, mask, 4);
        info.hbmColor = bitmapOf(2, 1, 32, colour, 8);
        // The source bitmaps are deleted as soon as the icon is created, because the icon keeps
        // its own copies.
        const gdi::HICON handle = gdi::CreateIconIndirect(&info);
        gdi::DeleteObject(info.hbmMask);
        gdi::DeleteObject(info.hbmColor);
        cIconReader reader;
        cImage32 image;
        // Along with the picture, the reader builds a one-entry directory from the handle, which
        // is checked below.
        ASSERT_TRUE(reader.ConvertstdPicTo32bpp(handle, image));
        EXPECT_EQ(image.ImageType(), c.type);
        EXPECT_EQ(pixelAt(image, 0, 0), c.expectLeft);
        EXPECT_EQ(pixelAt(image, 1, 0), c.expectRight);
        EXPECT_EQ(reader.IconCount(), 1);
        EXPECT_EQ(reader.Width(1), 2);
        // The conversion leaves the handle alive, and the test destroys it itself.
        EXPECT_TRUE(gdi::GetObjectType(handle) == gdi::OBJ_ICON) << "the handle stays";
        gdi::DestroyIcon(handle);
    }
}

TEST(IconHandle, MonochromeIconUsesItsUpperMaskHalf) {
    // 4 x 2 picture: AND rows on top, XOR rows below (top-down).
    const std::uint8_t mask[16] = {0xC0, 0, 0, 0, 0x00, 0, 0, 0,   // AND: 1100, 0000
                                   0x00, 0, 0, 0, 0x50, 0, 0, 0};  // XOR: 0000, 0101
    gdi::ICONINFO info{};
    // With no colour bitmap, the mask is twice the picture height. AND 1 with XOR 0 gives
    // transparent, AND 0 with XOR 0 gives black, and AND 0 with XOR 1 gives white.
    info.hbmMask = bitmapOf(4, 4, 1, mask, sizeof mask);
    const gdi::HICON handle = gdi::CreateIconIndirect(&info);
    gdi::DeleteObject(info.hbmMask);
    cImage32 image;
    ASSERT_TRUE(cIconReader().ConvertstdPicTo32bpp(handle, image));
    ASSERT_EQ(image.Width(), 4);
    ASSERT_EQ(image.Height(), 2);
    EXPECT_EQ(image.ImageType(), itIconMasked);
    const Bgra black{0, 0, 0, 255}, white{255, 255, 255, 255};
    const Bgra expected[2][4] = {{{}, {}, black, black}, {black, white, black, white}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(pixelAt(image, x, y), expected[y][x]) << x << "," << y;
    gdi::DestroyIcon(handle);
}

TEST(IconHandle, RefusesWhatIsNoIcon) {
    cImage32 image;
    // A null handle is refused.
    EXPECT_FALSE(cIconReader().ConvertstdPicTo32bpp(0, image));
    const std::uint8_t pixel[4] = {};
    const gdi::HBITMAP bitmap = bitmapOf(1, 1, 32, pixel, 4);
    // A plain bitmap handle is not an icon, so it is refused as well.
    EXPECT_FALSE(cIconReader().ConvertstdPicTo32bpp(bitmap, image));
    gdi::DeleteObject(bitmap);
}

}  // namespace
}  // namespace zx::imaging
