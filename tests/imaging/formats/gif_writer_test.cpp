// The GIF writer, checked by decoding everything it writes with giflib (the reference decoder)
// and by the file layout where the layout itself is the behaviour.
#include "imaging/formats/gif_codec.h"

#include <gif_lib.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <string>

#include "common/corpus.h"
#include "common/png_io.h"
#include "imaging/formats/octree_palette.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "platform/kernel/files.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
using test::Bgra;
using test::pixelAt;
using test::putPixel;

using Rgb = std::array<int, 3>;

// ---- reference decoding ------------------------------------------------------------------------

struct DecodedGif {
    // ok is set only after the whole file was read with exactly one image and a global table;
    // otherwise error holds giflib's message for the failing step.
    bool ok = false;
    std::string error;
    int width = 0;
    int height = 0;
    std::vector<Rgb> table;  // the global colour table, every entry
    int transparent = -1;    // the graphic control extension's index, -1 without one
    // One palette index per pixel, row by row, width * height of them.
    std::vector<std::uint8_t> indices;

    // color looks up the global table only, since decode reads no local table.
    int index(int x, int y) const { return indices[std::size_t(y) * width + x]; }
    Rgb color(int x, int y) const { return table[index(x, y)]; }
};

// Input state for giflib's read callback: the buffer and how far it has been read.
struct MemoryReader {
    const std::vector<std::uint8_t>* bytes;
    std::size_t pos = 0;
};

// Copies at most the bytes left, so near the end it returns fewer than asked (0 once empty) and
// giflib sees a short read instead of the callback going past the buffer.
int readFromMemory(GifFileType* gif, GifByteType* buffer, int count) {
    auto* in = static_cast<MemoryReader*>(gif->UserData);
    const std::size_t n = std::min<std::size_t>(count, in->bytes->size() - in->pos);
    std::memcpy(buffer, in->bytes->data() + in->pos, n);
    in->pos += n;
    return int(n);
}

// Opens through the memory callback and reads the whole file with DGifSlurp; the result is ok only
// with exactly one image and a global table.
DecodedGif decode(const std::vector<std::uint8_t>& bytes) {
    DecodedGif out;
    MemoryReader reader{&bytes};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readFromMemory, &error);
    if (!gif) {
        out.error = GifErrorString(error);
        return out;
    }
    if (DGifSlurp(gif) != GIF_OK || gif->ImageCount != 1 || !gif->SColorMap) {
        out.error = GifErrorString(gif->Error);
    } else {
        const SavedImage& image = gif->SavedImages[0];
        out.width = image.ImageDesc.Width;
        out.height = image.ImageDesc.Height;
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
            const GifColorType& c = gif->SColorMap->Colors[i];
            out.table.push_back({c.Red, c.Green, c.Blue});
        }
        GraphicsControlBlock gcb;
        // Reads image 0's control extension; out.transparent ends as -1 when there is no extension
        // or its transparency flag is clear.
        if (DGifSavedExtensionToGCB(gif, 0, &gcb) == GIF_OK) out.transparent = gcb.TransparentColor;
        out.indices.assign(image.RasterBits, image.RasterBits + out.width * out.height);
        out.ok = true;
    }
    // Closes on both paths once DGifOpen succeeded.
    DGifCloseFile(gif, &error);
    return out;
}

// The lengths of the data sub-blocks, read from the file's layout; empty when the layout around
// them (minimum code size, terminator, trailer) is not as written.
struct Layout {
    int minCodeSize = 0;
    // Lengths of the data sub-blocks in order, the 0 terminator not included.
    std::vector<int> blocks;
};

// Walks the fixed layout the writer uses: 13 bytes of header and screen, the global table sized by
// byte 10, at most one 8-byte control extension, a 10-byte descriptor without local table, then
// sub-blocks. Size field 1 means 4 entries, so the next block starts at 13 + 12 = 25. at() throws
// on a short file instead of reading past it.
Layout layoutOf(const std::vector<std::uint8_t>& gif) {
    Layout layout;
    const int tableSize = 1 << ((gif.at(10) & 7) + 1);
    std::size_t pos = 13 + 3 * std::size_t(tableSize);
    // 8 bytes is exactly 0x21, 0xF9, size 4, four fields and the 0 terminator.
    if (gif.at(pos) == 0x21) pos += 8;
    EXPECT_EQ(gif.at(pos), 0x2C);
    pos += 10;
    layout.minCodeSize = gif.at(pos++);
    while (gif.at(pos) != 0) {
        layout.blocks.push_back(gif[pos]);
        pos += 1 + gif[pos];
    }
    // Only the trailer may follow the terminator at pos, so the file must be pos + 2 bytes.
    EXPECT_EQ(pos + 2, gif.size()) << "terminator and trailer end the file";
    EXPECT_EQ(gif.back(), 0x3B);
    return layout;
}

// ---- pictures ----------------------------------------------------------------------------------

using PixelFn = std::function<Bgra(int x, int y)>;

// An ASSERT in this void helper only returns from paint; the calling test goes on with whatever
// image it has.
void paint(cImage32& image, int width, int height, const PixelFn& pixel) {
    ASSERT_TRUE(image.InitializeDIB(width, height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            putPixel(image, x, y, pixel(x, y));
}

// Takes red, green, blue and stores them blue first, with alpha 255.
Bgra opaque(int r, int g, int b) {
    return {std::uint8_t(b), std::uint8_t(g), std::uint8_t(r), 255};
}

// Distinct opaque colour number i.
Bgra distinct(int i) {
    return opaque(i & 255, (i >> 8) * 40, 7);
}

// Undoes premultiplication with truncating division, e.g. red 100 at alpha 128 gives 100 * 255 /
// 128 = 199; callers pass only pixels with alpha above 0.
Rgb straight(Bgra p) {
    if (p.a == 255) return {p.r, p.g, p.b};
    return {p.r * 255 / p.a, p.g * 255 / p.a, p.b * 255 / p.a};
}

// adaptive holds what SaveAsGIF left in the flag passed to it; bytes is the array output.
struct Saved {
    bool ok = false;
    bool adaptive = false;
    std::vector<std::uint8_t> bytes;
};

// Saves into a ByteArray with an empty file name. The flag goes in through s.adaptive and is read
// back from it: the tests expect false after an exact palette and true otherwise, even when false
// went in.
Saved save(cImage32& image, bool adaptive = true, std::uint8_t tolerance = 128) {
    Saved s;
    ByteArray out;
    s.adaptive = adaptive;
    s.ok = cGifCodec().SaveAsGIF(image, "", &out, s.adaptive, tolerance);
    s.bytes = out.bytes;
    return s;
}

// The fixed palette's entry nearest to a colour (squared distance, first on ties).
Rgb nearestFixed(Rgb c) {
    // A 6 x 6 x 6 cube in steps of 51 (216 entries) and 31 greys from 8 to 248, 247 entries in
    // all, the count the fixed-palette cases expect in use.
    std::vector<Rgb> table;
    for (int r = 0; r <= 255; r += 51)
        for (int g = 0; g <= 255; g += 51)
            for (int b = 0; b <= 255; b += 51)
                table.push_back({r, g, b});
    for (int v = 8; v <= 248; v += 8)
        table.push_back({v, v, v});
    Rgb best{};
    int bestDistance = 1 << 30;
    for (const Rgb& t : table) {
        int d = 0;
        for (int i = 0; i < 3; ++i)
            d += (t[i] - c[i]) * (t[i] - c[i]);
        // Strict less-than keeps the first entry on ties. E.g. (30, 30, 30) is 1323 from cube
        // entry (51, 51, 51) but only 12 from grey (32, 32, 32).
        if (d < bestDistance) bestDistance = d, best = t;
    }
    return best;
}

// ---- tests -------------------------------------------------------------------------------------

TEST(GifWriter, OneBlackPixelIsByteExact) {
    cImage32 image;
    paint(image, 1, 1, [](int, int) { return opaque(0, 0, 0); });
    const Saved s = save(image);
    ASSERT_TRUE(s.ok);
    // The expected file as hex, two digits per byte; the saved picture must match it byte for
    // byte.
    const std::string hex =
        "474946383961010001008100000000000000000000000000002c00000000010001000002024401003b";
    std::vector<std::uint8_t> expected;
    for (std::size_t i = 0; i < hex.size(); i += 2)
        expected.push_back(std::uint8_t(std::stoi(hex.substr(i, 2), nullptr, 16)));
    EXPECT_EQ(s.bytes, expected);
    EXPECT_FALSE(s.adaptive);
}

// How each kind of picture chooses its palette, table size and transparency, and that every
// pixel decodes to what the palette promises.
TEST(GifWriter, PaletteChoiceTableAndTransparency) {
    // Exact: each colour decodes as painted; Fixed: to nearestFixed's choice; Near: only
    // transparency is checked.
    enum Mapping { Exact, Fixed, Near };
    struct Case {
        const char* name;
        int width, height;
        PixelFn pixel;
        bool adaptive;
        Mapping mapping;
        int tableSize;    // 0: whatever the quantiser needs
        int transparent;  // -1: no graphic control extension
        int used;         // palette entries in use (the transparent slot counted)
    };
    // Opaque distinct colours in the first `colours` columns and all-zero pixels after them, e.g.
    // transparentAtEnd(4) on 5 pixels gives four colours and one clear pixel.
    const auto transparentAtEnd = [](int colours) {
        return [colours](int x, int) { return x < colours ? distinct(x) : Bgra{}; };
    };
    // Two colours still get four entries. 256 opaque colours plus transparency cannot fit 256
    // entries, so that case goes adaptive with transparent -2 (some index, unchecked) and used -1
    // (unused entries unchecked).
    const Case cases[] = {
        {"two colours", 4, 2, [](int x, int) { return distinct(x % 2); }, true, Exact, 4, -1, 2},
        {"black first", 3, 1, [](int x, int) { return x == 0 ? opaque(0, 0, 0) : distinct(9); },
         true, Exact, 4, -1, 2},
        {"four colours", 4, 1, [](int x, int) { return distinct(x); }, true, Exact, 4, -1, 4},
        {"five colours", 5, 1, [](int x, int) { return distinct(x); }, true, Exact, 8, -1, 5},
        {"nine colours", 9, 1, [](int x, int) { return distinct(x); }, true, Exact, 16, -1, 9},
        {"four colours and transparency", 5, 1, transparentAtEnd(4), true, Exact, 8, 4, 5},
        // Opaque white keeps an entry of its own beside the transparent slot's white.
        {"opaque white and transparency", 3, 1,
         [](int x, int) { return x == 0   ? opaque(255, 255, 255)
                                 : x == 1 ? distinct(3)
                                          : Bgra{}; },
         true, Exact, 4, 2, 3},
        {"256 colours", 256, 1, [](int x, int) { return distinct(x); }, true, Exact, 256, -1, 256},
        {"255 colours and transparency", 256, 1, transparentAtEnd(255), true, Exact, 256, 255, 256},
        {"256 colours and transparency", 257, 1, transparentAtEnd(256), true, Near, 0, -2, -1},
        {"300 colours, fixed", 300, 1, [](int x, int) { return distinct(x); }, false, Fixed, 256,
         -1, 247},
        {"300 colours and transparency, fixed", 301, 1, transparentAtEnd(300), false, Fixed, 256,
         247, 248},
        // Alpha bytes that are all 0 carry nothing: the picture is opaque, not empty.
        {"every alpha 0", 3, 2,
         [](int x, int) {
             // Blue x * 9, green 5, red 1, alpha 0: three colours that must be kept as they are.
             return Bgra{std::uint8_t(x * 9), 5, 1, 0};
         },
         true, Exact, 4, -1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cImage32 image;
        paint(image, c.width, c.height, c.pixel);
        // The 300-colour cases pass false and must still come back with the flag true, as they use
        // the fixed palette.
        const Saved s = save(image, c.adaptive);
        ASSERT_TRUE(s.ok);
        EXPECT_EQ(s.adaptive, c.mapping != Exact);
        const DecodedGif gif = decode(s.bytes);
        ASSERT_TRUE(gif.ok) << gif.error;
        ASSERT_EQ(gif.width, c.width);
        ASSERT_EQ(gif.height, c.height);
        if (c.tableSize) {
            EXPECT_EQ(int(gif.table.size()), c.tableSize);
        }
        // countr_zero of a power-of-two size is its log2, so 4 entries need code size 2, 8 need 3
        // and 256 need 8, never below 2.
        EXPECT_EQ(layoutOf(s.bytes).minCodeSize, std::max(2, std::countr_zero(gif.table.size())));

        const bool hasTransparency = c.transparent != -1;
        // A specific index is compared, and with -1 no transparent index may be found; -2 skips
        // the comparison.
        if (c.transparent >= 0 || !hasTransparency) {
            EXPECT_EQ(gif.transparent, c.transparent);
        }
        if (c.used > 0) {
            // Entries past those in use must be written as black.
            for (int i = c.used; i < int(gif.table.size()); ++i) {
                EXPECT_EQ(gif.table[i], (Rgb{0, 0, 0})) << "unused entry " << i;
            }
        }
        // In exact palettes the transparent slot itself holds white.
        if (c.mapping == Exact && hasTransparency) {
            EXPECT_EQ(gif.table[c.transparent], (Rgb{255, 255, 255}));
        }

        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                const Bgra p = c.pixel(x, y);
                // Every case's pixels have alpha 0 or 255; without transparency, alpha-0 pixels
                // are checked for their colour like any other.
                const bool clear = hasTransparency && p.a == 0;
                if (clear) {
                    EXPECT_EQ(gif.index(x, y), gif.transparent) << x << "," << y;
                    continue;
                }
                EXPECT_NE(gif.index(x, y), gif.transparent) << x << "," << y;
                const Rgb want{p.r, p.g, p.b};
                if (c.mapping == Exact) {
                    EXPECT_EQ(gif.color(x, y), want) << x << "," << y;
                } else if (c.mapping == Fixed) {
                    EXPECT_EQ(gif.color(x, y), nearestFixed(want)) << x << "," << y;
                }
            }
        }
    }
}

// A pixel is transparent below the tolerance and otherwise opaque in its straight colour.
TEST(GifWriter, OpaquenessToleranceSplitsPartialAlpha) {
    struct Case {
        int tolerance;
        Bgra pixel;  // premultiplied
        bool transparent;
    };
    // Alpha 127 under tolerance 128 goes clear and 128 stays; alpha 0 is clear even at tolerance
    // 0; at 255, alpha 254 goes clear; at 1, alpha 200 stays.
    const Case cases[] = {
        {128, {10, 50, 100, 127}, true}, {128, {10, 50, 100, 128}, false},
        {0, {0, 0, 0, 0}, true},         {0, {1, 0, 1, 1}, false},
        {255, {9, 9, 9, 254}, true},     {1, {3, 2, 1, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "tolerance " << c.tolerance << " alpha " << int(c.pixel.a));
        cImage32 image;
        // An opaque and a transparent neighbour make this a picture with partial alpha.
        const Bgra row[] = {c.pixel, opaque(1, 2, 3), Bgra{}};
        paint(image, 3, 1, [&](int x, int) { return row[x]; });
        const Saved s = save(image, true, std::uint8_t(c.tolerance));
        ASSERT_TRUE(s.ok);
        const DecodedGif gif = decode(s.bytes);
        ASSERT_TRUE(gif.ok) << gif.error;
        ASSERT_GE(gif.transparent, 0);
        EXPECT_EQ(gif.index(2, 0), gif.transparent);
        EXPECT_EQ(gif.color(1, 0), (Rgb{1, 2, 3}));
        if (c.transparent) {
            EXPECT_EQ(gif.index(0, 0), gif.transparent);
        } else {
            EXPECT_NE(gif.index(0, 0), gif.transparent);
            // The kept colour is the straight one, e.g. {3, 2, 1, 200} gives red 1 * 255 / 200 =
            // 1, green 2 and blue 3.
            EXPECT_EQ(gif.color(0, 0), straight(c.pixel));
        }
    }
}

// Too many colours for an exact palette with a transparent slot: the adaptive palette keeps a
// slot of its own for transparency, so no opaque pixel turns transparent, and stays close; an
// opaque pixel of the transparent slot's own table colour (white) among them.
TEST(GifWriter, AdaptivePaletteKeepsTransparencyApart) {
    // Once with only alpha 0 and 255 and once with one pixel at alpha 200, so both alpha kinds
    // take the adaptive path with transparency.
    for (const bool partial : {false, true}) {
        SCOPED_TRACE(partial ? "partial alpha" : "alpha 0 and 255");
        cImage32 image;
        // Every seventh diagonal is clear, some pixels of another diagonal are opaque white, and
        // the rest vary red with x, green with y and blue with x * y.
        const auto pixel = [&](int x, int y) -> Bgra {
            if ((x + y) % 7 == 0) return Bgra{};
            if ((x + y) % 7 == 3 && y % 4 == 0) return opaque(255, 255, 255);
            // At (1, 1), (x + y) % 7 is 2, so this pixel is reached; its straight grey is 100 *
            // 255 / 200 = 127 per channel.
            if (partial && x == 1 && y == 1) return Bgra{100, 100, 100, 200};
            return opaque(x * 4, y * 8, (x * y) & 255);
        };
        paint(image, 64, 32, pixel);
        const Saved s = save(image);
        ASSERT_TRUE(s.ok);
        EXPECT_TRUE(s.adaptive);
        const DecodedGif gif = decode(s.bytes);
        ASSERT_TRUE(gif.ok) << gif.error;
        ASSERT_GE(gif.transparent, 0);
        int worst = 0;
        long long total = 0;
        for (int y = 0; y < 32; ++y) {
            for (int x = 0; x < 64; ++x) {
                const Bgra p = pixel(x, y);
                if (p.a == 0) {
                    EXPECT_EQ(gif.index(x, y), gif.transparent);
                    continue;
                }
                ASSERT_NE(gif.index(x, y), gif.transparent) << x << "," << y;
                const Rgb want = straight(p);
                for (int i = 0; i < 3; ++i) {
                    const int error = std::abs(gif.color(x, y)[i] - want[i]);
                    worst = std::max(worst, error);
                    total += error;
                }
            }
        }
        // No channel of any opaque pixel may be off by more than 64.
        EXPECT_LE(worst, 64);
        // About 1800 colours spread evenly over 255 entries: a wrong mapping errs far more.
        EXPECT_LE(double(total) / (3 * 64 * 32), 12.0) << "mean error";
    }
}

// Random colours defeat the dictionary: it fills again and again, so the codes run through
// every width from 9 to 12 bits and restart after clear codes.
TEST(GifWriter, LongPictureOfRandomColoursRoundTrips) {
    // A fixed seed gives the same picture on every run.
    std::mt19937 random(7);
    std::vector<Bgra> colours(256);
    for (int i = 0; i < 256; ++i)
        colours[i] = opaque(i, 255 - i, (i * 37) & 255);
    std::vector<std::uint8_t> choice(4096 * 64);
    for (auto& c : choice)
        c = std::uint8_t(random());
    cImage32 image;
    paint(image, 4096, 64, [&](int x, int y) { return colours[choice[y * 4096 + x]]; });
    const Saved s = save(image);
    ASSERT_TRUE(s.ok);
    EXPECT_FALSE(s.adaptive);

    const Layout layout = layoutOf(s.bytes);
    EXPECT_EQ(layout.minCodeSize, 8);
    ASSERT_GT(layout.blocks.size(), 2u);
    // Every sub-block but the last must be 254 bytes long, and the last holds at least one.
    for (std::size_t i = 0; i + 1 < layout.blocks.size(); ++i)
        ASSERT_EQ(layout.blocks[i], 254) << "block " << i;
    EXPECT_GE(layout.blocks.back(), 1);

    const DecodedGif gif = decode(s.bytes);
    ASSERT_TRUE(gif.ok) << gif.error;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 4096; ++x) {
            const Bgra p = colours[choice[y * 4096 + x]];
            ASSERT_EQ(gif.color(x, y), (Rgb{p.r, p.g, p.b})) << x << "," << y;
        }
    }
}

// Real pictures of every colour type: those of few colours come back pixel for pixel, the
// others close to their colours.
TEST(GifWriter, CorpusPicturesDecode) {
    ZX_REQUIRE_CORPUS("png");
    int exact = 0, adaptive = 0;
    for (const auto& entry : fs::directory_iterator(zx::test::corpusRoot() / "png")) {
        const std::string name = entry.path().filename().string();
        // Skips entries that are not .png and names beginning with 'x'.
        if (entry.path().extension() != ".png" || name[0] == 'x') continue;
        SCOPED_TRACE(name);
        zx::test::RgbaImage rgba;
        ASSERT_TRUE(zx::test::readPng(entry.path(), &rgba));
        cImage32 image;
        ASSERT_TRUE(image.InitializeDIB(rgba.width, rgba.height));
        ASSERT_TRUE(image.SetDIBbits(rgba.pixels, false, true, true, false));
        const Saved s = save(image);
        ASSERT_TRUE(s.ok);
        const DecodedGif gif = decode(s.bytes);
        ASSERT_TRUE(gif.ok) << gif.error;
        (s.adaptive ? adaptive : exact)++;
        long long error = 0;
        for (int y = 0; y < rgba.height; ++y) {
            for (int x = 0; x < rgba.width; ++x) {
                const Bgra p = pixelAt(image, x, y);
                // Matches the default tolerance of 128: partial alpha below it must be clear, and
                // alpha 0 is below it too.
                if (p.a != 255 && p.a < 128) {
                    ASSERT_EQ(gif.index(x, y), gif.transparent) << x << "," << y;
                    continue;
                }
                ASSERT_NE(gif.index(x, y), gif.transparent) << x << "," << y;
                const Rgb want = straight(p);
                for (int i = 0; i < 3; ++i)
                    error += std::abs(gif.color(x, y)[i] - want[i]);
                // Saves that stayed exact must reproduce every opaque pixel's straight colour.
                if (!s.adaptive) {
                    ASSERT_EQ(gif.color(x, y), want) << x << "," << y;
                }
            }
        }
        // Error is summed over the kept pixels but divided over all pixels, so clear ones count as
        // 0.
        EXPECT_LE(double(error) / (3.0 * rgba.width * rgba.height), 6.0) << "mean error";
    }
    // Both paths must have been taken by many corpus files.
    EXPECT_GT(exact, 50);
    EXPECT_GT(adaptive, 10);
}

// Gives each test a fresh directory under the temp directory, named by process id, removed before
// and after.
class GifWriterFile : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("zx_gif_writer_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        std::error_code ec;
        // Owner write is added back to each entry first so the read-only file can be removed; the
        // error_code overloads keep TearDown from throwing.
        for (const auto& entry : fs::directory_iterator(dir_, ec))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    // Returns the file's bytes as a string for comparison with expected text.
    std::string contents(const fs::path& file) const {
        const std::vector<std::uint8_t> bytes = ::zx::test::readFile(file);
        return std::string(bytes.begin(), bytes.end());
    }
    fs::path dir_;
};

TEST_F(GifWriterFile, WritesTheSameBytesAsIntoAnArray) {
    cImage32 image;
    paint(image, 20, 10, [](int x, int y) { return distinct(x * y); });
    const Saved s = save(image);
    const fs::path file = dir_ / "out.gif";
    // The old file is longer than the new picture, so bytes left past the new end would show in
    // the comparison.
    std::ofstream(file) << "an older and longer file than the new picture will be .........";
    bool adaptive = true;
    std::uint8_t tolerance = 128;
    // Writing to a file with no ByteArray must give exactly the bytes save() put into an array.
    ASSERT_TRUE(cGifCodec().SaveAsGIF(image, file.string(), nullptr, adaptive, tolerance));
    EXPECT_EQ(contents(file), std::string(s.bytes.begin(), s.bytes.end()));
}

// Whatever makes a save fail, the file that was there stays as it was.
TEST_F(GifWriterFile, FailuresLeaveTheOldFile) {
    cImage32 picture, wide, tall, none;
    paint(picture, 2, 2, [](int x, int) { return distinct(x); });
    ASSERT_TRUE(wide.InitializeDIB(kMaxGifSide + 1, 1));
    ASSERT_TRUE(tall.InitializeDIB(1, kMaxGifSide + 1));
    const fs::path old = dir_ / "old.gif";
    const fs::path readOnly = dir_ / "locked.gif";
    const std::string before = "the user's old picture";
    std::ofstream(readOnly) << before;
    // Removes every write bit; TearDown adds owner write back.
    fs::permissions(readOnly,
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    struct Case {
        const char* name;
        cImage32* image;
        fs::path file;
    };
    const Case cases[] = {
        {"no picture", &none, old},
        {"wider than 65535", &wide, old},
        {"taller than 65535", &tall, old},
        {"read-only file", &picture, readOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // old is rewritten before each case that targets it, so each failure is checked against
        // the same text.
        if (c.file == old) std::ofstream(old) << before;
        bool adaptive = true;
        std::uint8_t tolerance = 128;
        EXPECT_FALSE(
            cGifCodec().SaveAsGIF(*c.image, c.file.string(), nullptr, adaptive, tolerance));
        EXPECT_EQ(contents(c.file), before);
    }

    ByteArray untouched;
    untouched.bytes = {1, 2, 3};
    bool adaptive = true;
    std::uint8_t tolerance = 128;
    // A failed save into an array leaves its earlier bytes untouched.
    EXPECT_FALSE(cGifCodec().SaveAsGIF(wide, "", &untouched, adaptive, tolerance));
    EXPECT_EQ(untouched.bytes, (std::vector<std::uint8_t>{1, 2, 3}));
    // An empty file name and no array give the save no target.
    EXPECT_FALSE(cGifCodec().SaveAsGIF(picture, "", nullptr, adaptive, tolerance)) << "no target";
    // A file inside a directory that does not exist.
    EXPECT_FALSE(cGifCodec().SaveAsGIF(picture, (dir_ / "missing" / "a.gif").string(), nullptr,
                                       adaptive, tolerance));
}

// ---- the octree
// ----------------------------------------------------------------------------------

TEST(Octree, KeepsFewColoursExactly) {
    cOctree tree(6);
    const std::set<std::int32_t> colours = {0x000000, 0xFFFFFF, 0x123456, 0x818181, 0x7F7F7F};
    // Each colour goes in three times; repeats land in their own leaf again, so five leaves
    // remain, 0x818181 and 0x7F7F7F among them apart.
    for (int round = 0; round < 3; ++round)
        for (const std::int32_t c : colours)
            tree.AddOctreeColor(c);
    EXPECT_EQ(tree.LeafCount(), 5);
    const std::vector<std::int32_t> leaves = tree.LeafColors();
    EXPECT_EQ(std::set<std::int32_t>(leaves.begin(), leaves.end()), colours);
    // ReduceOctree returns false when there is nothing to fold.
    EXPECT_FALSE(cOctree(6).ReduceOctree()) << "nothing to fold in an empty tree";
}

TEST(Octree, FoldingAveragesByPixelCount) {
    cOctree tree(6);
    tree.AddOctreeColor(0xFF0000, 1);  // a branch of its own from the root
    tree.AddOctreeColor(0x000000, 3);  // red 0 and 8 part only at the last level
    tree.AddOctreeColor(0x000008, 1);
    // Node count before folding, to measure what the fold removes.
    const int nodes = tree.NodeCount();
    ASSERT_EQ(tree.LeafCount(), 3);
    // Folding merges 0x000000 (weight 3) and 0x000008 (weight 1) into one leaf of (0 * 3 + 8 * 1)
    // / 4 = 2 in that byte, removing two nodes.
    ASSERT_TRUE(tree.ReduceOctree());
    EXPECT_EQ(tree.LeafCount(), 2);
    EXPECT_EQ(tree.NodeCount(), nodes - 2);
    std::vector<std::int32_t> leaves = tree.LeafColors();
    std::sort(leaves.begin(), leaves.end());
    EXPECT_EQ(leaves, (std::vector<std::int32_t>{0x000002, 0xFF0000}));

    // Freed records are reused by the next colours.
    tree.AddOctreeColor(0x00FF00);
    EXPECT_EQ(tree.LeafCount(), 3);
    // A colour on a new branch from the root is expected to add six nodes, one per level.
    EXPECT_EQ(tree.NodeCount(), nodes - 2 + 6);
}

TEST(Octree, SumsOfLargePicturesDoNotOverflow) {
    cOctree tree(6);
    // Each channel sums 255 * 20,000,000 + 253 * 20,000,000 = 10,160,000,000, beyond 32 bits; the
    // average is 254, so the leaf must read 0xFEFEFE.
    tree.AddOctreeColor(0xFFFFFF, 20'000'000);
    tree.AddOctreeColor(0xFDFDFD, 20'000'000);  // the same leaf at depth 6
    ASSERT_EQ(tree.LeafCount(), 1);
    EXPECT_EQ(tree.LeafColors(), (std::vector<std::int32_t>{0xFEFEFE}));
}

}  // namespace
}  // namespace zx::imaging
