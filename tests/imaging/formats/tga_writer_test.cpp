// The Targa writer: the run-length packets and the file layout byte by byte where the layout is
// the behaviour, and every option combination decoded by ImageMagick (the reference decoder).
#include "imaging/formats/tga_writer.h"
#include "imaging/formats/tga_reader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "common/bytes.h"
#include "common/corpus.h"
#include "common/png_io.h"
#include "imaging/image/alpha_channel.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "platform/kernel/clock.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
using test::Bgra;
using test::memoryOf;
using test::putPixel;
using ::zx::test::le16;
using ::zx::test::le32;
using ::zx::test::putLe16;
using Bytes = std::vector<std::uint8_t>;
using ::zx::test::readFile;

// Byte sizes of the header, the footer and the extension area, used to locate each part in a saved
// file.
constexpr std::size_t kHeader = 18;
constexpr std::size_t kFooter = 26;
constexpr std::size_t kExtension = 495;

// An image whose picture pixel (x, y), top left first, is `pixel(x, y)` as premultiplied B, G,
// R, A; its alpha kind is what its bytes say.
void fill(cImage32& image, int width, int height, const std::function<Bgra(int, int)>& pixel) {
    // Starts a fresh bitmap of the given size, then writes each pixel through putPixel.
    ASSERT_TRUE(image.InitializeDIB(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            putPixel(image, x, y, pixel(x, y));
    // The alpha kind is derived from the written bytes, so a test controls it through its pixels
    // or by setting Alpha() afterwards.
    image.Alpha(AlphaKindOf(OverlayDIBBits(std::as_const(image))));
}

// With an empty file name the tests receive the encoded file in `out` alone. It must come back
// one-dimensional, with columns equal to its byte count.
Bytes save(const cImage32& image, bool premultiplied, bool compress, bool reduce) {
    ByteArray out;
    EXPECT_TRUE(SaveAsTGA("", &out, &image, premultiplied, compress, reduce));
    EXPECT_EQ(out.dimensions, 1);
    EXPECT_EQ(out.columns, out.size());
    return out.bytes;
}

// The last 26 bytes hold the extension offset, a zero 32-bit field, the 17-character signature and
// a final zero byte.
void expectFooter(const Bytes& file, std::uint32_t extensionOffset) {
    ASSERT_GE(file.size(), kHeader + kFooter);
    const std::size_t at = file.size() - kFooter;
    EXPECT_EQ(le32(&file[at]), extensionOffset);
    EXPECT_EQ(le32(&file[at + 4]), 0u);
    EXPECT_EQ(std::string(file.begin() + at + 8, file.begin() + at + 25), "TRUEVISION-XFILE.");
    EXPECT_EQ(file.back(), 0);
}

// ---- run-length packets ------------------------------------------------------------------------

// One letter per pixel; equal letters are equal pixels.
Bytes packets(const std::vector<std::string>& rows) {
    // One byte per pixel, rows concatenated. The width is taken from the first row, so every row
    // must be equally long.
    Bytes pixels;
    for (const std::string& row : rows)
        pixels.insert(pixels.end(), row.begin(), row.end());
    Bytes out;
    // Bytes per pixel is 1, and the returned count must equal the bytes appended.
    const std::int64_t n = CompressTargaRows(pixels, int(rows[0].size()), int(rows.size()), 1, out);
    EXPECT_EQ(n, std::int64_t(out.size()));
    return out;
}

// Run header is 0x80 + count - 1, so 1 to 128 pixels map to 0x80 to 0xFF, followed by the single
// pixel.
Bytes run(int count, char c) {
    return {std::uint8_t(0x80 + count - 1), std::uint8_t(c)};
}
// Raw header is count - 1 (0x00 to 0x7F), followed by every pixel.
Bytes raw(const std::string& s) {
    Bytes b{std::uint8_t(s.size() - 1)};
    b.insert(b.end(), s.begin(), s.end());
    return b;
}
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// Gives abab..., where no two neighbours are equal, so no run can form.
std::string alternating(int n) {
    std::string s;
    for (int i = 0; i < n; ++i)
        s += char('a' + i % 2);
    return s;
}

TEST(TgaWriterPackets, EncodesRowsAsTheFormatExpects) {
    struct Case {
        const char* what;
        std::vector<std::string> rows;
        Bytes expected;
    };
    // Two equal pixels already form a run, and a lone pixel left after 128 goes raw. In the 128 +
    // bb case, alternating(128) ends in b, making three b's, so the raw packet keeps 127.
    const Case cases[] = {
        {"three equal", {"AAA"}, run(3, 'A')},
        {"AAABCC", {"AAABCC"}, cat({run(3, 'A'), raw("B"), run(2, 'C')})},
        {"130 equal: 128 and 2", {std::string(130, 'p')}, cat({run(128, 'p'), run(2, 'p')})},
        {"129 equal: 128 and a raw 1", {std::string(129, 'p')}, cat({run(128, 'p'), raw("p")})},
        {"raw then run", {"ABCDDD"}, cat({raw("ABC"), run(3, 'D')})},
        {"run then raw to the end", {"AABCD"}, cat({run(2, 'A'), raw("BCD")})},
        {"129 different: raw 128 and raw 1",
         {alternating(129)},
         cat({raw(alternating(128)), raw("a")})},
        {"raw of 128 then a run",
         {alternating(128) + "bb"},
         cat({raw(alternating(127)), run(3, 'b')})},
        {"no packet spans rows",
         {"AAB", "BAA"},
         cat({run(2, 'A'), raw("B"), raw("B"), run(2, 'A')})},
    };
    for (const Case& c : cases)
        EXPECT_EQ(packets(c.rows), c.expected) << c.what;
}

TEST(TgaWriterPackets, PixelsAreEqualOnlyInAllTheirBytes) {
    // Two pixels that differ only in their last byte (alpha) are no run.
    const Bytes pixels = {1, 2, 3, 4, 1, 2, 3, 5, 1, 2, 3, 5};
    Bytes out;
    // Pixel 1 differs from pixels 2 and 3 in alpha only: a raw packet of one (1 + 4 bytes) then a
    // run of two (1 + 4 bytes), 10 bytes.
    ASSERT_EQ(CompressTargaRows(pixels, 3, 1, 4, out), 10);
    EXPECT_EQ(out, (Bytes{0x00, 1, 2, 3, 4, 0x81, 1, 2, 3, 5}));

    // The limit gives up on an encoding longer than it, and pixels too few for the size fail.
    out.clear();
    // The limit of 9 is under the 10 bytes needed.
    EXPECT_EQ(CompressTargaRows(pixels, 3, 1, 4, out, 9), -1);
    // Width 4 needs 16 bytes of pixels; only 12 are given.
    EXPECT_EQ(CompressTargaRows(pixels, 4, 1, 4, out), -1);
}

// ---- the file layout ---------------------------------------------------------------------------

const Bgra kA{10, 20, 30, 255}, kB{40, 50, 60, 255}, kC{70, 80, 90, 255};

TEST(TgaWriterLayout, EncodedFileIsByteExact) {
    cImage32 image;
    // Three A, one B and two C encode as a run of 3, a raw 1 and a run of 2.
    const Bgra row[] = {kA, kA, kA, kB, kC, kC};
    fill(image, 6, 1, [&](int x, int) { return row[x]; });

    // Straight, compressed, not reduced. Opaque pixels get no extension, so the footer's offset is
    // 0.
    const Bytes file = save(image, false, true, false);
    // Byte 2 is image type 10. Width 6 and height 1 sit at 12 and 14, then depth 24 and descriptor
    // 0. Pixels are in B, G, R order.
    Bytes expected = {0,    0,  10, 0,  0,    0,  0,  0,  0,    0,  0,  0,
                      6,    0,  1,  0,  24,   0,                              // header
                      0x82, 10, 20, 30, 0x00, 40, 50, 60, 0x81, 70, 80, 90};  // packets
    const Bytes footer = {0,   0,   0,   0,   0,   0,   0,   0,   'T', 'R', 'U', 'E', 'V',
                          'I', 'S', 'I', 'O', 'N', '-', 'X', 'F', 'I', 'L', 'E', '.', 0};
    expected.insert(expected.end(), footer.begin(), footer.end());
    EXPECT_EQ(file, expected);
}

TEST(TgaWriterLayout, EncodingOnlyWhereItPaysAndNeverUnderThreePixels) {
    struct Case {
        const char* what;
        int width;
        std::function<Bgra(int, int)> pixel;
        int imageType;
    };
    // Three distinct pixels per row cost 1 + 9 bytes encoded against 9 raw, so the raw form is
    // kept.
    const Case cases[] = {
        {"equal rows encode", 4, [](int, int) { return kA; }, 10},
        {"two wide never encodes", 2, [](int, int) { return kA; }, 2},
        {"no smaller stays raw", 3, [](int x, int) { return x == 0   ? kA
                                                            : x == 1 ? kB
                                                                     : kC; }, 2},
    };
    for (const Case& c : cases) {
        cImage32 image;
        fill(image, c.width, 3, c.pixel);
        // The save must leave the image's bytes unchanged.
        const Bytes before = memoryOf(image);
        const Bytes file = save(image, false, true, false);
        EXPECT_EQ(file[2], c.imageType) << c.what;
        if (c.imageType == 2) {
            // Raw 24-bit data: 3 rows of width * 3 bytes.
            EXPECT_EQ(file.size(), kHeader + c.width * 3 * 3 + kFooter);
        }
        EXPECT_EQ(memoryOf(image), before) << c.what;
    }
}

// A picture of `colours` distinct opaque colours (or greys) in a width x 2 grid, in an order
// that is not ascending, so the map's sort shows.
void colourImage(cImage32& image, int colours, bool grey) {
    // Width is colours / 2 rounded up; with an odd count, the last of the 2 * width cells wraps to
    // index 0. i*37 mod colours permutes the indices when colours shares no factor with 37, as 5,
    // 7, 256 and 257 do.
    const int width = (colours + 1) / 2;
    fill(image, width, 2, [&](int x, int y) {
        const int i = (y * width + x) % colours;
        const int v = (i * 37) % colours;  // a permutation when colours is odd or not even of 37
        if (grey) return Bgra{std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 255};
        // Red carries v's ninth bit, so v = 256 (blue 0, green 127, red 0x41) stays distinct from
        // v = 0 (blue 0, green 255, red 0x40).
        return Bgra{std::uint8_t(v), std::uint8_t(255 - v / 2), std::uint8_t(v >> 8 | 0x40), 255};
    });
}

TEST(TgaWriterLayout, HeaderFollowsTheKindOfPicture) {
    struct Expect {
        // Expected values of header bytes 1, 2, 5-6, 7, 16 and 17, in that order.
        int mapType, imageType, mapLength, entrySize, depth, descriptor;
    };
    struct Case {
        const char* what;
        std::function<void(cImage32&)> make;
        bool premultiplied, reduce;
        Expect expect;
    };
    const auto transparent = [](cImage32& image) {
        // Column 0 is fully clear; the rest are premultiplied with alpha 64.
        fill(image, 4, 2, [](int x, int) { return x == 0 ? Bgra{} : Bgra{8, 16, 32, 64}; });
    };
    // 256 colours fit a map of 256 24-bit entries with 8-bit indices, and 257 do not. Grey becomes
    // type 3 without a map, and transparency keeps 32 bits with 8 attribute bits. All-zero alpha
    // bytes and an image set to AlphaNone both write 24 bits.
    const Case cases[] = {
        {"256 colours reduce to a map",
         [](cImage32& i) { colourImage(i, 256, false); },
         false,
         true,
         {1, 1, 256, 24, 8, 0}},
        {"257 colours stay true colour",
         [](cImage32& i) { colourImage(i, 257, false); },
         false,
         true,
         {0, 2, 0, 0, 24, 0}},
        {"grey reduces without a map",
         [](cImage32& i) { colourImage(i, 256, true); },
         false,
         true,
         {0, 3, 0, 0, 8, 0}},
        {"opaque without reducing",
         [](cImage32& i) { colourImage(i, 5, false); },
         false,
         false,
         {0, 2, 0, 0, 24, 0}},
        {"transparent is never reduced", transparent, false, true, {0, 2, 0, 0, 32, 8}},
        {"transparent premultiplied", transparent, true, true, {0, 2, 0, 0, 32, 8}},
        {"alpha bytes all 0 carry nothing",
         [](cImage32& i) {
             fill(i, 3, 3, [](int x, int y) {
                 return Bgra{std::uint8_t(x), std::uint8_t(y), 9, 0};
             });
         },
         true,
         false,
         {0, 2, 0, 0, 24, 0}},
        {"an image that says it is opaque is opaque",
         [](cImage32& i) {
             fill(i, 3, 3, [](int x, int) { return Bgra{1, 2, 3, std::uint8_t(x * 100)}; });
             i.Alpha(AlphaNone);
         },
         true,
         false,
         {0, 2, 0, 0, 24, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        c.make(image);
        const Bytes file = save(image, c.premultiplied, false, c.reduce);
        ASSERT_GT(file.size(), kHeader + kFooter);
        EXPECT_EQ(file[0], 0);
        EXPECT_EQ(file[1], c.expect.mapType);
        EXPECT_EQ(file[2], c.expect.imageType);
        EXPECT_EQ(le16(&file[3]), 0u);
        EXPECT_EQ(le16(&file[5]), unsigned(c.expect.mapLength));
        EXPECT_EQ(file[7], c.expect.entrySize);
        EXPECT_EQ(le32(&file[8]), 0u);
        EXPECT_EQ(le16(&file[12]), unsigned(image.Width()));
        EXPECT_EQ(le16(&file[14]), unsigned(image.Height()));
        EXPECT_EQ(file[16], c.expect.depth);
        EXPECT_EQ(file[17], c.expect.descriptor);
        // Uncompressed, so the data is width * height * bytes per pixel.
        const std::size_t data = std::size_t(image.Width()) * image.Height() * (c.expect.depth / 8);
        // Only a premultiplied 32-bit file gets the extension area.
        const bool extension = c.premultiplied && c.expect.depth == 32;
        EXPECT_EQ(file.size(),
                  kHeader + c.expect.mapLength * 3 + data + (extension ? kExtension : 0) + kFooter);
        // No case has an ID or a map before an extension, so the extension starts right after the
        // pixel data; without one the offset is 0.
        expectFooter(file, extension ? std::uint32_t(kHeader + data) : 0);
    }
}

TEST(TgaWriterLayout, MapIsSortedByRedThenGreenThenBlue) {
    cImage32 image;
    const Bgra row[] = {{0, 0, 9, 255}, {5, 0, 1, 255}, {0, 7, 1, 255}, {0, 0, 9, 255}};
    fill(image, 4, 1, [&](int x, int) { return row[x]; });
    // Reduce only, with no compression and no premultiplying.
    const Bytes file = save(image, false, false, true);
    ASSERT_EQ(file[2], 1);
    ASSERT_EQ(le16(&file[5]), 3u);
    const Bytes map(file.begin() + kHeader, file.begin() + kHeader + 9);
    // Sorted by red first: the two red-1 entries are ordered by green (0, then 7), and red 9 comes
    // last. Bytes are B, G, R.
    EXPECT_EQ(map, (Bytes{5, 0, 1, 0, 7, 1, 0, 0, 9}));
    const Bytes indices(file.begin() + kHeader + 9, file.begin() + kHeader + 13);
    // Pixels 0 and 3 have red 9 and get index 2; pixel 1 uses entry 0 and pixel 2 entry 1.
    EXPECT_EQ(indices, (Bytes{2, 0, 1, 2}));
}

TEST(TgaWriterLayout, StraightAlphaExportTruncates) {
    cImage32 image;
    const Bgra row[] = {{64, 0, 128, 128}, {3, 2, 1, 0}, {7, 8, 9, 255}};
    fill(image, 3, 1, [&](int x, int) { return row[x]; });
    // Straight and uncompressed, with a partly transparent pixel, so 32-bit data and no extension
    // run right up to the footer.
    const Bytes file = save(image, false, false, false);
    const Bytes data(file.begin() + kHeader, file.end() - kFooter);
    // 64 * 255 / 128 = 127.5 gives 127; a transparent pixel loses its colour.
    EXPECT_EQ(data, (Bytes{127, 0, 255, 128, 0, 0, 0, 0, 7, 8, 9, 255}));
}

TEST(TgaWriterLayout, PremultipliedPixelsAndExtensionArea) {
    // A fixed clock makes the time stamp in the extension area known in advance.
    kernel::FixedClock clock;
    clock.utc = {2024, 2, 0, 29, 22, 45, 30, 0};
    clock.utcOffsetMinutes = 120;  // local: 1 March 2024, 00:45:30
    kernel::ScopedClock fixed(clock);
    // The stamp fields expected below hold only if the fixed clock took effect.
    ASSERT_TRUE(fixed.ok());

    cImage32 image;
    // Alpha is 100 on four columns and 255 on the last, so the image has partial alpha and the
    // premultiplied save writes 32 bits with the extension.
    fill(image, 5, 2, [](int x, int y) {
        return Bgra{std::uint8_t(x), std::uint8_t(y), 100, std::uint8_t(x == 4 ? 255 : 100)};
    });
    for (const bool compress : {false, true}) {
        SCOPED_TRACE(compress);
        const Bytes file = save(image, true, compress, false);
        // The extension sits between the pixel data and the footer, whether or not the data is
        // compressed.
        const std::size_t offset = file.size() - kFooter - kExtension;
        expectFooter(file, std::uint32_t(offset));
        if (!compress) {
            // Uncompressed premultiplied pixels are the image's memory bytes, unchanged.
            EXPECT_EQ(Bytes(file.begin() + kHeader, file.begin() + offset), memoryOf(image));
        }

        // Offset 0 holds the area size and 367 to 377 the six local date and time fields. 426
        // holds the software name, 467 to 469 the version and 470 to 473 four 0xFF bytes. 494
        // holds attributes type 4, which the reader treats as premultiplied.
        Bytes expected(kExtension, 0);
        putLe16(expected, 0, 495);
        putLe16(expected, 367, 3);
        putLe16(expected, 369, 1);
        putLe16(expected, 371, 2024);
        putLe16(expected, 373, 0);
        putLe16(expected, 375, 45);
        putLe16(expected, 377, 30);
        const std::string id = "Quillon Image32 Library";
        std::copy(id.begin(), id.end(), expected.begin() + 426);
        putLe16(expected, 467, 3);
        expected[469] = 1;
        std::fill(expected.begin() + 470, expected.begin() + 474, 0xFF);
        expected[494] = 4;
        EXPECT_EQ(Bytes(file.begin() + offset, file.begin() + offset + kExtension), expected);
    }
}

// ---- failures and files ------------------------------------------------------------------------

TEST(TgaWriterFailures, RefusedWithoutImageTargetOrSixteenBitSize) {
    ByteArray out;
    // Three bytes already in the array, so any write by a refused save shows when compared with
    // before.
    out.Redim(3, 1, false);
    const ByteArray before = out;

    cImage32 empty;
    // A null image and an image without a bitmap are both refused.
    EXPECT_FALSE(SaveAsTGA("", &out, nullptr, false, false, false));
    EXPECT_FALSE(SaveAsTGA("", &out, &empty, false, false, false));

    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(4, 4));
    // No array and no file name leave nowhere to write.
    EXPECT_FALSE(SaveAsTGA("", nullptr, &image, false, false, false));

    // Width and height are 16-bit header fields, so 65536 is refused whether compressing or not.
    ASSERT_TRUE(image.InitializeDIB(65536, 1));
    EXPECT_FALSE(SaveAsTGA("", &out, &image, false, true, false));
    ASSERT_TRUE(image.InitializeDIB(1, 65536));
    EXPECT_FALSE(SaveAsTGA("", &out, &image, false, false, false));
    EXPECT_EQ(out.bytes, before.bytes);

    // 65535, the largest 16-bit value, is written as it is.
    ASSERT_TRUE(image.InitializeDIB(65535, 1));
    ASSERT_TRUE(SaveAsTGA("", &out, &image, false, false, false));
    EXPECT_EQ(le16(&out.bytes[12]), 65535u);
}

class TgaWriterFile : public testing::Test {
  protected:
    // One directory per process, so concurrent runs don't share files.
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zx_tga_writer_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // Gives the owner write access back so remove_all can delete the read-only file. The
        // error_code overloads keep cleanup from throwing.
        for (const auto& entry : fs::directory_iterator(dir_, ec))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    static void write(const fs::path& file, const std::string& text) {
        // Opening for output truncates, so the file ends up holding exactly text.
        std::ofstream(file, std::ios::binary) << text;
    }
    fs::path dir_;
};

TEST_F(TgaWriterFile, FileHoldsTheSameBytesAsTheArray) {
    cImage32 image;
    colourImage(image, 7, false);
    const fs::path file = dir_ / "out.tga";
    // A longer old file, so any tail left behind after the new bytes would show.
    write(file, "an older, longer file that the new one replaces entirely");
    ByteArray out;
    ASSERT_TRUE(SaveAsTGA(file.string(), &out, &image, false, true, true));
    EXPECT_EQ(readFile(file), save(image, false, true, true));
    EXPECT_EQ(out.bytes, readFile(file));
    // A file name with no array writes the file alone.
    ASSERT_TRUE(SaveAsTGA(file.string(), nullptr, &image, false, false, false));
    EXPECT_EQ(readFile(file), save(image, false, false, false));
}

TEST_F(TgaWriterFile, AFailedSaveKeepsTheOldFile) {
    cImage32 image;
    colourImage(image, 7, false);
    cImage32 tooWide;
    // Wider than 65535, so the save is refused and the old file must stay as it was.
    ASSERT_TRUE(tooWide.InitializeDIB(70000, 1));

    const fs::path old = dir_ / "old.tga";
    const fs::path locked = dir_ / "locked.tga";
    write(old, "old");
    write(locked, "locked");
    // Removes every write bit, so opening the file for writing fails for an ordinary user.
    fs::permissions(locked,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    EXPECT_FALSE(SaveAsTGA(old.string(), nullptr, &tooWide, false, false, false));
    EXPECT_EQ(readFile(old), Bytes({'o', 'l', 'd'}));
    ByteArray out;
    EXPECT_FALSE(SaveAsTGA(locked.string(), &out, &image, false, false, false));
    EXPECT_EQ(readFile(locked), Bytes({'l', 'o', 'c', 'k', 'e', 'd'}));
    EXPECT_TRUE(out.empty()) << "the array is untouched when the file fails";
    // A missing parent directory fails the save, and the directory is not created.
    EXPECT_FALSE(
        SaveAsTGA((dir_ / "missing" / "x.tga").string(), nullptr, &image, false, false, false));
    EXPECT_FALSE(fs::exists(dir_ / "missing"));
}

// ---- decoded by ImageMagick --------------------------------------------------------------------

// The file decoded to straight RGBA, top row first; empty when ImageMagick refuses it.
Bytes decodeWithMagick(const Bytes& file, int width, int height) {
    // A per-process file name, so concurrent runs don't clash.
    const fs::path path =
        fs::temp_directory_path() / ("zx_tga_decode_" + std::to_string(::getpid()) + ".tga");
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(file.data()), std::streamsize(file.size()));
    }
    const std::string command =
        "/usr/bin/convert '" + path.string() + "' -auto-orient -depth 8 rgba:- 2>/dev/null";
    Bytes pixels;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        std::array<char, 65536> buffer;
        std::size_t n;
        // Reads in 64 KiB chunks until the output ends.
        while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
            pixels.insert(pixels.end(), buffer.begin(), buffer.begin() + n);
        ::pclose(pipe);
    }
    fs::remove(path);
    // Any byte count other than width * height * 4 counts as a refusal and comes back empty.
    if (pixels.size() != std::size_t(width) * height * 4) pixels.clear();
    return pixels;
}

// A named picture for the decode test; make builds it into a fresh image.
struct Source {
    std::string name;
    std::function<void(cImage32&)> make;
};

void fromPng(cImage32& image, const std::string& name) {
    zx::test::RgbaImage png;
    // Reads the named file from the PNG corpus.
    ASSERT_TRUE(zx::test::readPng(zx::test::corpusRoot() / "png" / name, &png));
    ASSERT_TRUE(image.InitializeDIB(png.width, png.height));
    // Straight RGBA rows, top first; the image premultiplies them.
    ASSERT_TRUE(image.SetDIBbits(png.pixels, false, true, false, false));
}

TEST(TgaWriterDecoded, EveryOptionCombinationDecodesToTheSourceHereAndElsewhere) {
    ZX_REQUIRE_CORPUS("png");
    // The test is skipped, not failed, where convert is absent.
    if (!fs::exists("/usr/bin/convert")) GTEST_SKIP() << "ImageMagick is not installed";

    const Source sources[] = {
        {"photo, opaque", [](cImage32& i) { fromPng(i, "basn2c08.png"); }},
        {"palette, opaque", [](cImage32& i) { fromPng(i, "basn3p08.png"); }},
        {"grey, opaque", [](cImage32& i) { fromPng(i, "basn0g08.png"); }},
        {"partial alpha", [](cImage32& i) { fromPng(i, "basn6a08.png"); }},
        {"long runs with holes",
         [](cImage32& i) {
             // 300 wide, so runs of 140 and 130 equal pixels exceed the 128-pixel packet. Row 2
             // has 20 transparent pixels in every 50, and row 4 has alpha 160. Colours are
             // premultiplied by hand.
             fill(i, 300, 5, [](int x, int y) {
                 if (y == 2 && x % 50 < 20) return Bgra{0, 0, 0, 0};
                 const std::uint8_t c = std::uint8_t(x < 140 ? 60 : x < 270 ? 200 : x * 7 + y);
                 const std::uint8_t a = std::uint8_t(y == 4 ? 160 : 255);
                 return Bgra{std::uint8_t(c * a / 255), std::uint8_t(c / 2 * a / 255),
                             std::uint8_t(y * 40 * a / 255), a};
             });
         }},
    };
    for (const Source& source : sources) {
        cImage32 image;
        source.make(image);
        // An ASSERT inside make returns only from the helper, so the fatal failure is checked
        // here.
        if (HasFatalFailure()) return;
        const int width = image.Width(), height = image.Height();
        // Bit 0 is premultiplied, bit 1 compress and bit 2 reduce: all 8 combinations.
        for (int options = 0; options < 8; ++options) {
            const bool premultiplied = options & 1, compress = options & 2, reduce = options & 4;
            SCOPED_TRACE(source.name + (premultiplied ? ", premultiplied" : "") +
                         (compress ? ", compressed" : "") + (reduce ? ", reduced" : ""));
            const Bytes file = save(image, premultiplied, compress, reduce);
            const Bytes rgba = decodeWithMagick(file, width, height);
            ASSERT_FALSE(rgba.empty()) << "ImageMagick refused the file";
            // An image whose kind is AlphaNone is compared at alpha 255 whatever its alpha bytes
            // hold.
            const bool opaque = image.Alpha() == AlphaNone;
            // The extension area marks the pixels as premultiplied, which ImageMagick does not
            // undo: it hands back the image's own bytes.
            const bool stored = premultiplied && !opaque;
            int mismatches = 0;
            for (int y = 0; y < height && mismatches < 5; ++y) {
                for (int x = 0; x < width && mismatches < 5; ++x) {
                    const Bgra p = test::pixelAt(image, x, y);
                    // ImageMagick's output is top row first, four bytes per pixel.
                    const std::uint8_t* d = rgba.data() + (std::size_t(y) * width + x) * 4;
                    const int a = opaque ? 255 : p.a;
                    const int want[3] = {p.r, p.g, p.b};
                    bool ok = d[3] == a;
                    // At alpha 0 only alpha is checked. Example: want 100 at alpha 128 with 199
                    // decoded gives 199*128 = 25472 against 25500, a gap of 28, under 255.
                    for (int c = 0; c < 3 && ok && a > 0; ++c) {
                        // Straight colour premultiplied again lands within one step of the image.
                        ok = stored || a == 255 ? d[c] == want[c]
                                                : std::abs(d[c] * a - want[c] * 255) < 255;
                    }
                    if (!ok) {
                        ++mismatches;
                        ADD_FAILURE() << "pixel " << x << "," << y << ": image " << int(p.r) << ","
                                      << int(p.g) << "," << int(p.b) << "," << int(p.a)
                                      << " decoded " << int(d[0]) << "," << int(d[1]) << ","
                                      << int(d[2]) << "," << int(d[3]);
                    }
                }
            }

            // And back through our own reader: premultiplied files give the image's own bytes,
            // straight ones premultiplied again within one step.
            cImage32 back;
            // The same bytes read back through cTgaReader.
            ASSERT_TRUE(cTgaReader().LoadStream(file, back, 0, std::int64_t(file.size())));
            ASSERT_EQ(back.Width(), width);
            ASSERT_EQ(back.Height(), height);
            mismatches = 0;
            for (int y = 0; y < height && mismatches < 5; ++y) {
                for (int x = 0; x < width && mismatches < 5; ++x) {
                    const Bgra p = test::pixelAt(image, x, y);
                    const Bgra q = test::pixelAt(back, x, y);
                    const int a = opaque ? 255 : p.a;
                    // No slack for stored or opaque pixels; one step where straight colour is
                    // premultiplied again.
                    const int slack = stored || a == 255 ? 0 : 1;
                    const bool ok = q.a == a && std::abs(q.r - p.r) <= slack &&
                                    std::abs(q.g - p.g) <= slack && std::abs(q.b - p.b) <= slack;
                    if (!ok) {
                        ++mismatches;
                        ADD_FAILURE() << "our reader, pixel " << x << "," << y << ": image "
                                      << int(p.r) << "," << int(p.g) << "," << int(p.b) << ","
                                      << int(p.a) << " read back " << int(q.r) << "," << int(q.g)
                                      << "," << int(q.b) << "," << int(q.a);
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace zx::imaging
