// The PNG writer checked from the outside: its bytes are parsed chunk by chunk, checked by
// pngcheck and decoded by libpng, the reference decoder.
#include "imaging/formats/png_writer.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/corpus.h"
#include "common/png_chunks.h"
#include "common/png_io.h"
#include "imaging/image_support.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/files.h"
#include "platform/kernel/library.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
using test::Bgra;
using test::putPixel;
using Bytes = std::vector<std::uint8_t>;

// ---- reading what was written --------------------------------------------------------------

using Chunk = ::zx::test::PngChunk;

// The chunks of a PNG; fails the test on a bad signature, length or CRC.
std::vector<Chunk> chunksOf(const Bytes& png) {
    ::zx::test::PngChunks read = ::zx::test::readPngChunks(png);
    // The checks are non-fatal, so the chunks are still returned after a bad signature or CRC and
    // the caller's own checks report what the file holds.
    EXPECT_TRUE(read.signatureOk);
    EXPECT_TRUE(read.endsAtEnd) << "a chunk runs past the end, or bytes follow the last";
    for (const Chunk& c : read.chunks)
        EXPECT_TRUE(c.crcOk) << "CRC of " << c.type;
    return std::move(read.chunks);
}

// Chunk type names in file order, so a test can compare the whole sequence of chunks at once.
std::vector<std::string> typesOf(const std::vector<Chunk>& chunks) {
    std::vector<std::string> types;
    for (const Chunk& c : chunks)
        types.push_back(c.type);
    return types;
}

// Returns the first chunk of the type, or null when there is none; for IDAT that means only the
// first data chunk is seen.
const Chunk* find(const std::vector<Chunk>& chunks, const std::string& type) {
    for (const Chunk& c : chunks)
        if (c.type == type) return &c;
    return nullptr;
}

Bytes inflateAll(const Bytes& z, std::size_t expected) {
    // One byte more than expected: a stream that inflates to exactly one extra byte still returns
    // Z_OK, and the resize below then leaves a size the caller's check rejects; anything longer
    // makes uncompress fail. For 20 rows of 61 bytes the buffer holds 1221.
    Bytes out(expected + 1);
    uLongf length = out.size();
    EXPECT_EQ(::uncompress(out.data(), &length, z.data(), z.size()), Z_OK);
    // Trim to what was actually inflated, so a short stream also shows up as a size mismatch.
    out.resize(length);
    return out;
}

// The filtered rows of the IDAT (filter byte first).
Bytes idatRows(const std::vector<Chunk>& chunks, std::size_t expected) {
    const Chunk* idat = find(chunks, "IDAT");
    // No IDAT gives empty rows, which the callers' size checks then reject instead of reading past
    // the data.
    if (!idat) return {};
    return inflateAll(idat->data, expected);
}

class TempDir {
  public:
    TempDir() {
        // The process id and the test name keep concurrent runs and different tests from sharing a
        // directory; anything left by an earlier run is removed first.
        path_ = fs::temp_directory_path() /
                ("zx_png_" + std::to_string(::getpid()) + "_" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(path_);
        fs::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // Write permission is restored on the directory and its entries before removal, since a
        // test may leave a file read-only; the error_code overloads keep the destructor from
        // throwing.
        fs::permissions(path_, fs::perms::owner_all, ec);
        for (const auto& e : fs::directory_iterator(path_, ec))
            fs::permissions(e.path(), fs::perms::owner_all, ec);
        fs::remove_all(path_, ec);
    }
    fs::path operator/(const std::string& name) const { return path_ / name; }

  private:
    fs::path path_;
};

using ::zx::test::readFile;

void writeFile(const fs::path& p, const Bytes& bytes) {
    std::ofstream out(p, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// pngcheck -v on the bytes: its verdict and what it printed.
bool pngcheckPasses(const Bytes& png, std::string* output) {
    // mkstemp replaces the six X's and creates the file, so the name is unique; the descriptor is
    // closed because writeFile reopens the file by name.
    char name[] = "/tmp/zx_pngcheck_XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0) return false;
    ::close(fd);
    writeFile(name, png);
    // stderr is merged into the pipe so the report shown on failure includes pngcheck's
    // complaints.
    FILE* pipe = ::popen(("pngcheck -v " + std::string(name) + " 2>&1").c_str(), "r");
    std::string text;
    char buf[512];
    while (pipe && std::fgets(buf, sizeof buf, pipe))
        text += buf;
    // A pipe that never opened counts as a failure; otherwise only an exit status of zero passes.
    const int status = pipe ? ::pclose(pipe) : -1;
    std::remove(name);
    if (output) *output = text;
    return status == 0;
}

// Decoded by libpng to straight RGBA, rows from the top.
zx::test::RgbaImage decode(const Bytes& png) {
    // libpng is driven through a file name here, so the bytes go through a temporary file that is
    // removed afterwards.
    char name[] = "/tmp/zx_pngdecode_XXXXXX";
    const int fd = ::mkstemp(name);
    ::close(fd);
    writeFile(name, png);
    zx::test::RgbaImage image;
    std::string error;
    EXPECT_TRUE(zx::test::readPng(name, &image, &error)) << error;
    std::remove(name);
    return image;
}

// ---- making pictures -----------------------------------------------------------------------

struct Picture {
    int width = 0, height = 0;
    // The alpha kind passed to image.Alpha after the pixels are loaded; it decides whether the
    // alpha bytes mean anything.
    std::int32_t alphaKind = AlphaSimple;
    std::vector<Bgra> pixels;  // premultiplied, rows from the top
};

void load(cImage32& image, const Picture& p) {
    // Pixels are read row-major from the top, index y * width + x, so pixels must hold width *
    // height entries.
    ASSERT_TRUE(image.InitializeDIB(p.width, p.height));
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            putPixel(image, x, y, p.pixels[std::size_t(y) * p.width + x]);
    image.Alpha(p.alphaKind);
}

// What a decoder must give for a premultiplied pixel of an image of this alpha kind.
std::array<std::uint8_t, 4> straight(Bgra p, std::int32_t alphaKind) {
    // Without alpha the alpha byte is ignored and every pixel must decode opaque.
    if (alphaKind == AlphaNone || p.a == 255) return {p.r, p.g, p.b, 255};
    if (p.a == 0) return {0, 0, 0, 0};  // the colour of a transparent pixel is not compared
    // Un-premultiplies by c * 255 / a with truncation, capped at 255: grey 64 at alpha 128 gives
    // 16320 / 128 = 127.
    auto un = [&](int c) { return std::uint8_t(std::min(255, c * 255 / p.a)); };
    return {un(p.r), un(p.g), un(p.b), p.a};
}

void expectDecodesTo(const Bytes& png, const Picture& p) {
    const zx::test::RgbaImage got = decode(png);
    ASSERT_EQ(got.width, p.width);
    ASSERT_EQ(got.height, p.height);
    int mismatches = 0;
    // Reporting stops after five mismatches so a wholly wrong image does not flood the log.
    for (int y = 0; y < p.height && mismatches < 5; ++y) {
        for (int x = 0; x < p.width && mismatches < 5; ++x) {
            auto want = straight(p.pixels[std::size_t(y) * p.width + x], p.alphaKind);
            const std::uint8_t* g = got.at(x, y);
            std::array<std::uint8_t, 4> have = {g[0], g[1], g[2], g[3]};
            // When the wanted pixel is transparent only the decoded alpha is compared.
            if (want[3] == 0) have = {0, 0, 0, have[3]};
            if (have != want) {
                ++mismatches;
                ADD_FAILURE() << "pixel " << x << "," << y << ": got " << int(have[0]) << ","
                              << int(have[1]) << "," << int(have[2]) << "," << int(have[3])
                              << " want " << int(want[0]) << "," << int(want[1]) << ","
                              << int(want[2]) << "," << int(want[3]);
            }
        }
    }
}

Bytes encode(cPngWriter& writer, cImage32& image) {
    Bytes out;
    // An empty file name with a buffer asks the writer for the bytes in memory.
    EXPECT_TRUE(writer.SaveAsPNG(image, "", &out));
    return out;
}

Bytes encode(const Picture& p, std::int32_t filter = -1) {
    cImage32 image;
    load(image, p);
    cPngWriter writer;
    // A negative filter leaves the writer's own default in place; any other value, in range or
    // not, is passed to pngFilter.
    if (filter >= 0) writer.SetPngProperty(pngFilter, filter);
    return encode(writer, image);
}

Bytes hex(std::string_view h) {
    Bytes out;
    // Two hex digits make one byte; a trailing odd digit is dropped.
    for (std::size_t i = 0; i + 1 < h.size(); i += 2)
        out.push_back(std::uint8_t(std::stoi(std::string(h.substr(i, 2)), nullptr, 16)));
    return out;
}

Picture solid(int w, int h, Bgra p, std::int32_t kind = AlphaSimple) {
    return {w, h, kind, std::vector<Bgra>(std::size_t(w) * h, p)};
}

// Every pixel a different opaque colour, n of them, filling w x h row by row (repeating).
Picture manyColours(int w, int h, int n, std::int32_t kind = AlphaSimple) {
    Picture p{w, h, kind, {}};
    for (int i = 0; i < w * h; ++i) {
        // Blue is c mod 7 and green c / 7 mod 256, so colours stay distinct for any n up to 1792
        // and blue stays within 0..6; c = 10 gives blue 3, green 1, red 130.
        const int c = i % n;
        p.pixels.push_back(
            {std::uint8_t(c % 7), std::uint8_t(c / 7 % 256), std::uint8_t(c * 13 % 256), 255});
    }
    return p;
}

// ---- tests -----------------------------------------------------------------------------------

TEST(PngWriter, OpaqueRedPixelIsTheKnownSmallestFile) {
    // The exact expected file, checked byte for byte; the size check guards the literal itself.
    const Bytes expected = hex(
        "89504e470d0a1a0a0000000d494844520000000100000001080300000028cb34bb00000003504c5445ff0000"
        "19e209370000000a4944415478da6360000000020001e527defc0000000049454e44ae426082");
    ASSERT_EQ(expected.size(), 82u);
    // An opaque pixel must give the same file whether or not the image claims alpha.
    for (std::int32_t kind : {AlphaNone, AlphaSimple}) {
        EXPECT_EQ(encode(solid(1, 1, {0, 0, 255, 255}, kind)), expected) << "alpha kind " << kind;
    }

    TempDir dir;
    cImage32 image;
    load(image, solid(1, 1, {0, 0, 255, 255}));
    cPngWriter writer;
    ASSERT_TRUE(writer.SaveAsPNG(image, (dir / "red.png").string(), nullptr));
    EXPECT_EQ(readFile(dir / "red.png"), expected);
    // Saving to a file must close every handle it opened.
    EXPECT_EQ(kernel::OpenFileCount(), 0u);
}

// One picture per rule of the colour analysis: the colour type and transparency predicted,
// accepted by pngcheck, and decoded by libpng to the source.
TEST(PngWriter, ColourTypeFollowsThePixels) {
    struct Case {
        std::string name;
        Picture picture;
        int colorType;
        // tRNS data as stored: two bytes for a grey key, six for a true-colour key, one alpha per
        // listed palette entry.
        Bytes trns;  // empty: no tRNS chunk
        std::size_t paletteEntries = 0;
    };
    std::vector<Case> cases;

    // All pixels transparent: grey with key level 0.
    cases.push_back({"fully transparent", solid(5, 3, {0, 0, 0, 0}), 0, {0, 0}});

    {  // grey levels, opaque, no alpha: no key
        Picture p{4, 2, AlphaNone, {}};
        for (int i = 0; i < 8; ++i)
            p.pixels.push_back(
                {std::uint8_t(i * 30), std::uint8_t(i * 30), std::uint8_t(i * 30), 255});
        cases.push_back({"opaque grey", p, 0, {}});
    }
    {  // grey with holes, one transparent colour: the lowest free level is the key
        // Levels 0, 1 and 3 are in use, so 2 is the lowest free level and becomes the 16-bit key
        // {0, 2}.
        Picture p{
            4, 1, AlphaSimple, {{0, 0, 0, 255}, {1, 1, 1, 255}, {3, 3, 3, 255}, {0, 0, 0, 0}}};
        cases.push_back({"grey with a transparent hole", p, 0, {0, 2}});
    }
    {  // every level taken (the transparent colour keeps one too): the palette carries it
        Picture p{16, 16, AlphaSimple, {}};
        // Levels 0..254 are opaque and the transparent pixel holds 255, so all 256 levels are
        // taken; tRNS {0} lists only the first palette entry, as transparent.
        for (int i = 0; i < 255; ++i)
            p.pixels.push_back({std::uint8_t(i), std::uint8_t(i), std::uint8_t(i), 255});
        p.pixels.push_back({255, 255, 255, 0});
        cases.push_back({"grey with no free level", p, 3, {0}, 256});
    }
    // 256 colours still fit a palette; one more forces true colour.
    cases.push_back({"256 opaque colours", manyColours(16, 16, 256, AlphaNone), 3, {}, 256});
    cases.push_back({"257 opaque colours", manyColours(17, 16, 257, AlphaNone), 2, {}});
    {  // only opaque and transparent pixels, blues 0..6 in use: grey 7 is the key
        Picture p = manyColours(20, 20, 300);
        // Every ninth pixel becomes transparent; with 300 colours no palette fits, and since blue
        // never exceeds 6 the grey (7, 7, 7) is free for the six-byte key.
        for (int i = 0; i < 400; i += 9)
            p.pixels[std::size_t(i)] = {0, 0, 0, 0};
        cases.push_back({"true colour with a key", p, 2, {0, 7, 0, 7, 0, 7}});
    }
    {
        Picture p = manyColours(20, 20, 300);
        // A single translucent pixel is enough to need colour type 6.
        p.pixels[17] = {10, 20, 30, 128};
        cases.push_back({"true colour with a translucent pixel", p, 6, {}});
    }
    {  // white and a translucent grey: the palette keeps the alpha a grey key would lose
        Picture p = solid(4, 4, {255, 255, 255, 255});
        // Pixels 0, 3, 6, 9, 12 and 15 become translucent grey; the palette lists it first so tRNS
        // needs one byte.
        for (int i = 0; i < 16; i += 3)
            p.pixels[std::size_t(i)] = {64, 64, 64, 128};
        cases.push_back({"grey with one translucent colour", p, 3, {128}, 2});
        // Pixel 1 is not among those, so white remains and a third entry is added with alpha 20.
        p.pixels[1] = {10, 10, 10, 20};
        cases.push_back({"grey with two translucent colours", p, 3, {128, 20}, 3});
    }
    {  // alpha kind 0: alpha bytes carry nothing, the pixels are opaque
        // Alpha bytes of 0 under AlphaNone must neither add a tRNS chunk nor decode as
        // transparent.
        Picture grey = solid(3, 2, {90, 90, 90, 0}, AlphaNone);
        grey.pixels[2] = {200, 200, 200, 255};
        cases.push_back({"no alpha, grey with alpha bytes 0", grey, 0, {}});
        Picture colour = manyColours(20, 20, 300, AlphaNone);
        for (auto& px : colour.pixels)
            px.a = 0;
        cases.push_back({"no alpha, true colour with alpha bytes 0", colour, 2, {}});
        Picture palette = solid(2, 2, {1, 2, 3, 0}, AlphaNone);
        palette.pixels[3] = {40, 50, 60, 255};
        cases.push_back({"no alpha, palette with alpha bytes 0", palette, 3, {}, 2});
    }

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Bytes png = encode(c.picture);
        std::string report;
        EXPECT_TRUE(pngcheckPasses(png, &report)) << report;
        const auto chunks = chunksOf(png);
        ASSERT_FALSE(chunks.empty());
        // IHDR comes first; byte 8 of its data is the bit depth and byte 9 the colour type.
        EXPECT_EQ(chunks[0].data[8], 8) << "bit depth";
        EXPECT_EQ(chunks[0].data[9], c.colorType);
        const Chunk* trns = find(chunks, "tRNS");
        // An absent tRNS compares as empty data.
        EXPECT_EQ(trns ? trns->data : Bytes{}, c.trns);
        if (c.paletteEntries) {
            ASSERT_NE(find(chunks, "PLTE"), nullptr);
            // Three bytes per palette entry.
            EXPECT_EQ(find(chunks, "PLTE")->data.size(), c.paletteEntries * 3);
        }
        expectDecodesTo(png, c.picture);
    }
}

TEST(PngWriter, SamplesOfTheSpecialCases) {
    {  // transparent pixels of a keyed true-colour image carry the key
        Picture p = manyColours(20, 20, 300);
        p.pixels[0] = {0, 0, 0, 0};
        // Filter choice 1 writes None, so the rows are raw: 61 bytes each, filter byte then the
        // key 7, 7, 7 for the transparent first pixel.
        const auto chunks = chunksOf(encode(p, 1));
        const Bytes rows = idatRows(chunks, 20 * 61);
        ASSERT_EQ(rows.size(), 20u * 61);
        EXPECT_EQ(Bytes(rows.begin() + 1, rows.begin() + 4), (Bytes{7, 7, 7}));
    }
    {  // the translucent palette colour is stored straight
        Picture p = solid(2, 1, {255, 255, 255, 255});
        p.pixels[1] = {64, 64, 64, 128};
        const auto chunks = chunksOf(encode(p));
        ASSERT_NE(find(chunks, "PLTE"), nullptr);
        // The translucent grey is un-premultiplied to 127 and comes first, white second.
        EXPECT_EQ(find(chunks, "PLTE")->data, (Bytes{127, 127, 127, 255, 255, 255}));
        // One row: filter 0, then index 1 for white and 0 for the grey.
        EXPECT_EQ(idatRows(chunks, 3), (Bytes{0, 1, 0}));
    }
    {  // every grey sample of a transparent image is the key level 0
        const auto chunks = chunksOf(encode(solid(3, 2, {0, 0, 0, 0})));
        // Two rows of a filter byte and three samples, all zero.
        EXPECT_EQ(idatRows(chunks, 8), (Bytes{0, 0, 0, 0, 0, 0, 0, 0}));
    }
}

// Every filter setting gives the same pixels; out-of-range settings act as the default.
TEST(PngWriter, EveryFilterChoiceDecodesToTheSource) {
    Picture rgba{23, 17, AlphaPartial, {}};
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) {
            // Alpha steps through x * 11 + y * 7 mod 256, and each premultiplied channel is taken
            // mod a + 1 so it never exceeds its alpha.
            const int a = (x * 11 + y * 7) % 256;
            rgba.pixels.push_back({std::uint8_t(x * 9 * a / 255 % (a + 1)),
                                   std::uint8_t(y * 13 * a / 255 % (a + 1)),
                                   std::uint8_t((x ^ y) * a / 255), std::uint8_t(a)});
        }
    // 279 colours give true colour; the next picture uses at most 15 colours, the last one 81 grey
    // levels.
    Picture rgb = manyColours(31, 9, 279, AlphaNone);
    Picture palette{13, 7, AlphaNone, {}};
    for (int i = 0; i < 13 * 7; ++i)
        palette.pixels.push_back({std::uint8_t(i % 5 * 40), 10, std::uint8_t(i % 3), 255});
    Picture grey{9, 9, AlphaNone, {}};
    for (int i = 0; i < 81; ++i)
        grey.pixels.push_back({std::uint8_t(i * 3), std::uint8_t(i * 3), std::uint8_t(i * 3), 255});

    for (const Picture* p : {&rgba, &rgb, &palette, &grey}) {
        // Choice 0 is the reference for the default: 7 and 9 reach the writer and must behave like
        // it, while -1 and -5 are never passed on.
        const Bytes byDefault = encode(*p, 0);
        for (int filter : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 9, -5}) {
            SCOPED_TRACE("filter " + std::to_string(filter) + ", " + std::to_string(p->width) +
                         " wide");
            const Bytes png = encode(*p, filter);
            expectDecodesTo(png, *p);
            if (filter < 0 || filter > 6) {
                EXPECT_EQ(png, byDefault);
            }
        }
    }
}

TEST(PngWriter, FixedFiltersAreWrittenOnEveryRow) {
    Picture p = manyColours(20, 20, 300, AlphaNone);  // RGB, 3 bytes per pixel
    // A filter byte and 20 pixels of 3 bytes.
    const std::size_t row = 1 + 20 * 3;
    struct Case {
        int choice, type;
    };
    // Each choice maps to a PNG filter type: 1 None, 2 Sub, 3 Up, 4 Average, 5 Paeth, and the
    // default 0 gives Paeth for true colour.
    for (Case c : {Case{0, 4}, Case{1, 0}, Case{2, 1}, Case{3, 2}, Case{4, 3}, Case{5, 4}}) {
        const Bytes rows = idatRows(chunksOf(encode(p, c.choice)), row * 20);
        ASSERT_EQ(rows.size(), row * 20);
        for (int y = 0; y < 20; ++y)
            EXPECT_EQ(rows[y * row], c.type) << "choice " << c.choice;
        if (c.choice == 3) {  // Up on the top row subtracts zeros
            // The raw bytes are stored red, green, blue, the reverse of the Bgra order.
            EXPECT_EQ(rows[1], p.pixels[0].r);
            EXPECT_EQ(rows[2], p.pixels[0].g);
            EXPECT_EQ(rows[3], p.pixels[0].b);
        }
    }
    // The default for palette and grey pictures is no filter.
    const Bytes rows = idatRows(chunksOf(encode(manyColours(5, 4, 20, AlphaNone))), 24);
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(rows[y * 6], 0);
}

TEST(PngWriter, AdaptiveFilterPicksTheCheapestRow) {
    // A horizontal ramp of true colours: Sub leaves small steps, which beats None on the top
    // row; the rows below repeat the first.
    Picture p{260, 3, AlphaNone, {}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 260; ++x)
            p.pixels.push_back({std::uint8_t(x / 2), std::uint8_t(x), std::uint8_t(x), 255});
    const std::size_t row = 1 + 260 * 3;
    const Bytes rows = idatRows(chunksOf(encode(p, 6)), row * 3);
    ASSERT_EQ(rows.size(), row * 3);
    // Setting 6 chooses a filter per row.
    EXPECT_EQ(rows[0], 1) << "Sub on the top row";
    // Below it Up and Paeth both predict every byte exactly; the later candidate wins a tie.
    EXPECT_EQ(rows[row], 4);
    EXPECT_EQ(rows[2 * row], 4);
    expectDecodesTo(encode(p, 6), p);
}

TEST(PngWriter, BackgroundColourFindsOrAddsAPaletteEntry) {
    struct Case {
        int colours;
        bool bkgd;
        std::size_t entries;
        int index;
    };
    // Stored in the palette as red 0x56, green 0x34, blue 0x12, so the low byte is red.
    const std::int32_t background = 0x123456;  // in none of the pictures
    // A full palette has no room, so no bKGD is written; with 255 or 3 colours the background
    // becomes the next entry, index 255 or 3.
    for (Case c : {Case{256, false, 256, 0}, Case{255, true, 256, 255}, Case{3, true, 4, 3}}) {
        SCOPED_TRACE(std::to_string(c.colours) + " colours");
        cImage32 image;
        load(image, manyColours(16, 16, c.colours, AlphaNone));
        cPngWriter writer;
        ASSERT_TRUE(writer.SetPngProperty(pngBackground, background));
        const auto chunks = chunksOf(encode(writer, image));
        const Chunk* plte = find(chunks, "PLTE");
        ASSERT_NE(plte, nullptr);
        EXPECT_EQ(plte->data.size(), c.entries * 3);
        const Chunk* bkgd = find(chunks, "bKGD");
        ASSERT_EQ(bkgd != nullptr, c.bkgd);
        if (bkgd) {
            EXPECT_EQ(bkgd->data, (Bytes{std::uint8_t(c.index)}));
            // The added entry is the last one in the palette.
            EXPECT_EQ(Bytes(plte->data.end() - 3, plte->data.end()), (Bytes{0x56, 0x34, 0x12}));
        }
    }
    {  // an existing entry is used as it is
        cImage32 image;
        // This pixel is exactly the background, so the one entry serves and bKGD points at index
        // 0.
        load(image, solid(2, 2, {0x12, 0x34, 0x56, 255}));
        cPngWriter writer;
        writer.SetPngProperty(pngBackground, background);
        const auto chunks = chunksOf(encode(writer, image));
        EXPECT_EQ(find(chunks, "PLTE")->data.size(), 3u);
        EXPECT_EQ(find(chunks, "bKGD")->data, (Bytes{0}));
    }
    {  // grey and true colour carry the colour itself
        for (auto [picture, data] :
             {std::pair{solid(2, 2, {9, 9, 9, 255}, AlphaNone), Bytes{0, 0x56}},
              std::pair{manyColours(20, 20, 300, AlphaNone), Bytes{0, 0x56, 0, 0x34, 0, 0x12}}}) {
            cImage32 image;
            load(image, picture);
            cPngWriter writer;
            writer.SetPngProperty(pngBackground, background);
            const Bytes png = encode(writer, image);
            EXPECT_EQ(find(chunksOf(png), "bKGD")->data, data);
            EXPECT_TRUE(pngcheckPasses(png, nullptr));
        }
    }
}

TEST(PngWriter, EveryPropertyComesInItsPlace) {
    // The clock runs with an offset of zero, so the time property reaches tIME unchanged.
    kernel::ScopedClock clock({{2024, 3, 0, 1, 12, 0, 0, 0}, 0, 0});
    cImage32 image;
    Picture p = solid(3, 3, {255, 255, 255, 255});
    // One transparent pixel and one red among the white keep the picture in a palette with tRNS.
    p.pixels[4] = {0, 0, 0, 0};
    p.pixels[5] = {0, 0, 200, 255};
    load(image, p);
    cPngWriter writer;
    // Set in an order unlike the file's, to see that the file has its own.
    ASSERT_TRUE(writer.SetPngProperty(1024, std::string("Zeta"), "Custom B"));
    ASSERT_TRUE(writer.SetPngProperty(pngComment, std::string("c")));
    // Ids 1 to 512 in powers of two are the ten standard keywords.
    for (std::int32_t id = 1; id <= 512; id *= 2)
        ASSERT_TRUE(writer.SetPngProperty(id, std::string(PngStandardKeyword(id)) + " text"));
    ASSERT_TRUE(writer.SetPngProperty(1024, std::string("Alpha"), "Custom A"));
    ASSERT_TRUE(writer.SetPngProperty(pngTime, PngDate{2024, 2, 29, 10, 20, 30}));
    ASSERT_TRUE(writer.SetPngProperty(pngBackground, 0x00FF00));
    ASSERT_TRUE(writer.SetPngProperty(pngFilter, 6));

    const Bytes png = encode(writer, image);
    std::string report;
    EXPECT_TRUE(pngcheckPasses(png, &report)) << report;
    const auto chunks = chunksOf(png);
    // Title and Author come before PLTE, the other texts after IDAT and tIME.
    EXPECT_EQ(typesOf(chunks),
              (std::vector<std::string>{"IHDR", "tEXt", "tEXt", "PLTE", "bKGD", "tRNS", "IDAT",
                                        "tIME", "tEXt", "tEXt", "tEXt", "tEXt", "tEXt", "tEXt",
                                        "tEXt", "tEXt", "tEXt", "tEXt", "IEND"}));
    std::vector<std::string> keywords;
    // A tEXt keyword runs up to its first zero byte.
    for (const Chunk& c : chunks)
        if (c.type == "tEXt")
            keywords.emplace_back(c.data.begin(), std::find(c.data.begin(), c.data.end(), 0));
    // Standard keywords keep a fixed order, and custom ones follow in the order they were set, not
    // by name.
    EXPECT_EQ(keywords,
              (std::vector<std::string>{"Title", "Author", "Description", "Copyright",
                                        "Creation Time", "Software", "Disclaimer", "Warning",
                                        "Source", "Comment", "Custom B", "Custom A"}));
    expectDecodesTo(png, p);
    // Saving again gives the same bytes and leaves the properties as they were.
    EXPECT_EQ(encode(writer, image), png);
    // The custom keyword is looked up without regard to case.
    EXPECT_EQ(std::get<std::string>(writer.GetPngProperty(1024, "custom b")), "Zeta");
    EXPECT_EQ(std::get<std::int32_t>(writer.GetPngProperty(pngBackground)), 0x00FF00);
}

TEST(PngWriter, TimeIsWrittenAsUtc) {
    struct Case {
        int offsetMinutes;
        PngDate local;
        Bytes time;
    };
    const Case cases[] = {
        {0, {2024, 2, 29, 10, 20, 30}, {0x07, 0xE8, 2, 29, 10, 20, 30}},
        {120, {2024, 3, 1, 1, 30, 0}, {0x07, 0xE8, 2, 29, 23, 30, 0}},  // back over a leap day
        {-300, {1999, 12, 31, 20, 0, 59}, {0x07, 0xD0, 1, 1, 1, 0, 59}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offsetMinutes);
        kernel::ScopedClock clock({{2020, 6, 0, 15, 12, 0, 0, 0}, c.offsetMinutes, 0});
        ASSERT_TRUE(clock.ok());
        cImage32 image;
        load(image, solid(1, 1, {0, 0, 255, 255}));
        cPngWriter writer;
        ASSERT_TRUE(writer.SetPngProperty(pngTime, c.local));
        const auto chunks = chunksOf(encode(writer, image));
        const Chunk* time = find(chunks, "tIME");
        ASSERT_NE(time, nullptr);
        EXPECT_EQ(time->data, c.time);
    }
}

TEST(PngWriter, LongCustomTextIsCompressed) {
    // 1024 is the longest text kept as plain tEXt; one byte more switches to zTXt.
    for (std::size_t length : {1024u, 1025u, 32700u}) {
        SCOPED_TRACE(length);
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text.push_back(char('a' + i % 26));
        cImage32 image;
        load(image, solid(1, 1, {0, 0, 255, 255}));
        cPngWriter writer;
        ASSERT_TRUE(writer.SetPngProperty(1024, text, "Long"));
        const Bytes png = encode(writer, image);
        EXPECT_TRUE(pngcheckPasses(png, nullptr));
        const auto chunks = chunksOf(png);
        if (length <= 1024) {
            const Chunk* t = find(chunks, "tEXt");
            ASSERT_NE(t, nullptr);
            // The data starts after the keyword "Long" and its zero separator, five bytes.
            EXPECT_EQ(std::string(t->data.begin() + 5, t->data.end()), text);
            EXPECT_EQ(find(chunks, "zTXt"), nullptr);
            continue;
        }
        const Chunk* z = find(chunks, "zTXt");
        ASSERT_NE(z, nullptr);
        // zTXt data is the keyword, a zero separator and compression method 0, then the zlib
        // stream.
        ASSERT_EQ(std::string(z->data.begin(), z->data.begin() + 6), std::string("Long\0\0", 6));
        const Bytes back = inflateAll(Bytes(z->data.begin() + 6, z->data.end()), length);
        EXPECT_EQ(std::string(back.begin(), back.end()), text);
    }
}

TEST(PngWriter, TextIsLatin1) {
    cImage32 image;
    load(image, solid(1, 1, {0, 0, 255, 255}));
    cPngWriter writer;
    ASSERT_TRUE(
        writer.SetPngProperty(pngTitle, std::string("Caf\xC3\xA9 \xE2\x98\x95")));  // "Café ☕"
    ASSERT_TRUE(writer.SetPngProperty(pngAuthor, std::string()));
    // The keyword is converted too: ö and ß become 0xF6 and 0xDF.
    ASSERT_TRUE(writer.SetPngProperty(1024, std::string("x"),
                                      "Gr\xC3\xB6\xC3\x9F"
                                      "e"));
    const auto chunks = chunksOf(encode(writer, image));
    std::vector<Bytes> texts;
    for (const Chunk& c : chunks)
        if (c.type == "tEXt") texts.push_back(c.data);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], (Bytes{'T', 'i', 't', 'l', 'e', 0, 'C', 'a', 'f', 0xE9, ' ', '?'}));
    EXPECT_EQ(texts[1], (Bytes{'A', 'u', 't', 'h', 'o', 'r', 0})) << "an empty text: keyword and 0";
    EXPECT_EQ(texts[2], (Bytes{'G', 'r', 0xF6, 0xDF, 'e', 0, 'x'}));
}

TEST(PngWriter, FailuresLeaveEverythingAsItWas) {
    TempDir dir;
    const std::size_t modulesBefore = kernel::LoadedModuleCount();
    const Bytes old = {1, 2, 3};
    cImage32 image;
    cPngWriter writer;
    // No image.
    writeFile(dir / "old.png", old);
    Bytes stream = {9};
    // An image never initialised fails both to a file and to a buffer, and the existing file keeps
    // its bytes.
    EXPECT_FALSE(writer.SaveAsPNG(image, (dir / "old.png").string(), nullptr));
    EXPECT_FALSE(writer.SaveAsPNG(image, "", &stream));
    EXPECT_EQ(readFile(dir / "old.png"), old);

    load(image, solid(2, 2, {0, 0, 255, 255}));
    {  // A file that cannot be replaced keeps its contents.
        // Read-only for the owner, so the replace must fail; full rights are restored at once so
        // the file can be read and saved again.
        fs::permissions(dir / "old.png", fs::perms::owner_read);
        EXPECT_FALSE(writer.SaveAsPNG(image, (dir / "old.png").string(), nullptr));
        fs::permissions(dir / "old.png", fs::perms::owner_all);
        EXPECT_EQ(readFile(dir / "old.png"), old);
        EXPECT_FALSE(writer.SaveAsPNG(image, (dir / "no such folder" / "x.png").string(), nullptr));
    }
    {  // Without zlib nothing is touched, so the caller can take another route.
        // Both library names are disabled, so the writer finds zlib under neither; they are
        // re-enabled before the checks so later saves have it again.
        kernel::SetLibraryEnabled("zlib1.dll", false);
        kernel::SetLibraryEnabled("zlib.dll", false);
        const bool saved = writer.SaveAsPNG(image, (dir / "old.png").string(), nullptr);
        kernel::SetLibraryEnabled("zlib1.dll", true);
        kernel::SetLibraryEnabled("zlib.dll", true);
        EXPECT_FALSE(saved);
        EXPECT_EQ(readFile(dir / "old.png"), old);
    }
    // A good save replaces the file whole.
    ASSERT_TRUE(writer.SaveAsPNG(image, (dir / "old.png").string(), nullptr));
    // The file written matches the in-memory encoding exactly.
    EXPECT_EQ(readFile(dir / "old.png"), encode(writer, image));
    EXPECT_EQ(kernel::OpenFileCount(), 0u);
    // The writer must unload whatever modules it loaded.
    EXPECT_EQ(kernel::LoadedModuleCount(), modulesBefore);
}

// Real pictures: every good file of the PNG suite, decoded by libpng, premultiplied into an
// image, written and decoded again, comes back as it went in.
TEST(PngWriter, RoundTripsThePngSuite) {
    ZX_REQUIRE_CORPUS("png");
    int files = 0;
    for (const auto& entry : fs::directory_iterator(zx::test::corpusRoot() / "png")) {
        const std::string name = entry.path().filename().string();
        // Names starting with x are the suite's broken files; files libpng itself rejects are
        // skipped too.
        if (entry.path().extension() != ".png" || name[0] == 'x') continue;
        zx::test::RgbaImage source;
        if (!zx::test::readPng(entry.path(), &source)) continue;
        SCOPED_TRACE(name);
        Picture p{source.width, source.height, AlphaNone, {}};
        for (int y = 0; y < source.height; ++y)
            for (int x = 0; x < source.width; ++x) {
                const std::uint8_t* s = source.at(x, y);
                // Premultiplies with rounding: 255 at alpha 128 gives (32640 + 127) / 255 = 128.
                auto pre = [&](int c) { return std::uint8_t((c * s[3] + 127) / 255); };
                p.pixels.push_back({pre(s[2]), pre(s[1]), pre(s[0]), s[3]});
                // The alpha kind becomes 1 where some pixel is fully transparent and 2 where one
                // is translucent; the highest seen wins.
                if (s[3] != 255)
                    p.alphaKind = std::max<std::int32_t>(p.alphaKind, s[3] == 0 ? 1 : 2);
            }
        const Bytes png = encode(p);
        std::string report;
        EXPECT_TRUE(pngcheckPasses(png, &report)) << report;
        expectDecodesTo(png, p);
        ++files;
    }
    // Guards against a corpus that is mostly missing or skipped passing quietly.
    EXPECT_GT(files, 150);
}

}  // namespace
}  // namespace zx::imaging
