// The GIF reader against the GIF decoder test suite and against small hand-made files, one for
// each rule of the walk and of the colour lookup.
#include <gif_lib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/corpus.h"
#include "common/peak_memory_check.h"
#include "common/png_io.h"
#include "imaging/formats/gif_codec.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
using test::Bgra;
using test::pixelAt;
using Bytes = std::vector<std::uint8_t>;

using ::zx::test::appendLe16;
using ::zx::test::readFile;

// Decodes a whole buffer from its first byte and returns LoadStream's result; tests that need an
// offset or a shorter length call LoadStream themselves.
bool load(const Bytes& bytes, cImage32& image) {
    cGifCodec codec;
    return codec.LoadStream(bytes, image, 0, std::int64_t(bytes.size()));
}

// ---- hand-made files ---------------------------------------------------------------------------

// A colour table from 0xRRGGBB values; the count must be a power of two from 2 to 256.
Bytes table(std::initializer_list<std::uint32_t> colors) {
    // Each colour goes in as three bytes in red, green, blue order, so 0x102030 becomes 0x10,
    // 0x20, 0x30 and a table of n colours is 3 * n bytes.
    Bytes t;
    for (std::uint32_t c : colors) {
        t.push_back(std::uint8_t(c >> 16));
        t.push_back(std::uint8_t(c >> 8));
        t.push_back(std::uint8_t(c));
    }
    return t;
}

// Finds the three-bit size field, the smallest bits with 3 << (bits + 1) at least the table's byte
// count, since a field of n means 2 to the power n + 1 entries. Four colours (12 bytes): 6 < 12
// raises bits to 1, then 12 < 12 fails, so 1; two colours give 0 and 256 colours (768 bytes) give
// 7.
int sizeBits(const Bytes& t) {
    int bits = 0;
    while ((3 << (bits + 1)) < int(t.size()))
        ++bits;
    return bits;
}

// Writes exactly six signature bytes from `sig` as they are, then width and height little-endian,
// a packed byte with the global-table flag 0x80 and size field (0 without a table), a background
// index and aspect byte of 0, and the table bytes.
void screen(Bytes& b, int width, int height, const Bytes& global, const char* sig = "GIF89a") {
    b.insert(b.end(), sig, sig + 6);
    appendLe16(b, width);
    appendLe16(b, height);
    b.push_back(global.empty() ? 0 : std::uint8_t(0x80 | sizeBits(global)));
    b.push_back(0);
    b.push_back(0);
    b.insert(b.end(), global.begin(), global.end());
}

// A graphic control extension; `size` other than 4 pads or cuts its fixed block.
void control(Bytes& b, bool transparent, int index, int size = 4) {
    // The fixed fields are the packed byte with bit 0 as the transparency flag, a delay of 10
    // little-endian and the transparent index. Resizing pads with 0x77 or drops trailing fields,
    // so size 2 leaves out the index and size 7 puts three 0x77 bytes after it.
    Bytes fields = {std::uint8_t(transparent ? 1 : 0), 10, 0, std::uint8_t(index)};
    fields.resize(std::size_t(size), 0x77);
    b.insert(b.end(), {0x21, 0xF9, std::uint8_t(size)});
    b.insert(b.end(), fields.begin(), fields.end());
    b.push_back(0);
}

// An image descriptor, its local table when given, and its LZW data. The minimum code size
// follows the table in use (`tableBits` + 1, at least 2).
void image(Bytes& b, int left, int top, int width, int height, const Bytes& indices, int tableBits,
           const Bytes& local = {}) {
    b.push_back(0x2C);
    appendLe16(b, left);
    appendLe16(b, top);
    appendLe16(b, width);
    appendLe16(b, height);
    // The local-table flag and size field are set only when a local table is passed; otherwise the
    // image falls back on whatever global table the screen has.
    b.push_back(local.empty() ? 0 : std::uint8_t(0x80 | sizeBits(local)));
    b.insert(b.end(), local.begin(), local.end());
    // tableBits 1 (four colours) gives code size 2 and tableBits 7 (256 colours) gives 8; the
    // value follows the caller's tableBits, not the table actually written.
    const int codeSize = std::max(2, tableBits + 1);
    b.push_back(std::uint8_t(codeSize));
    // CompressLZW writes the LZW data for `indices` into b; the 0 pushed next ends the image's
    // data.
    CompressLZW(indices, codeSize, b);
    b.push_back(0);
}

// Red, green, blue and white at indices 0 to 3, the global table of most hand-made files.
const Bytes kFour = table({0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});

// A 2 x 2 picture of the four colours, with whatever blocks `extras` adds before the image.
Bytes fourColors(void (*extras)(Bytes&) = nullptr) {
    // The 2 x 2 image covers the screen and uses each index once, so its pixels read red, green,
    // blue, white in row order.
    Bytes b;
    screen(b, 2, 2, kFour);
    if (extras) extras(b);
    image(b, 0, 0, 2, 2, {0, 1, 2, 3}, 1);
    b.push_back(0x3B);
    return b;
}

// Moves 0xRRGGBB into Bgra's field order, blue first, with alpha 255.
Bgra opaque(std::uint32_t rgb) {
    return {std::uint8_t(rgb), std::uint8_t(rgb >> 8), std::uint8_t(rgb >> 16), 255};
}

// Collects pixels row by row from the top, so a 2 x 2 picture gives (0,0), (1,0), (0,1), (1,1).
std::vector<Bgra> pixelsOf(const cImage32& image) {
    std::vector<Bgra> out;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            out.push_back(pixelAt(image, x, y));
    return out;
}

// ---- the decoder test suite --------------------------------------------------------------------

struct SuiteCase {
    // The test's name and its .conf contents, as section name to key to value.
    std::string name;
    std::map<std::string, std::map<std::string, std::string>> sections;
    // A missing section or key yields a reference to one static empty string, so callers test for
    // absence with empty() and the reference outlives the case.
    const std::string& value(const std::string& section, const std::string& key) const {
        static const std::string none;
        const auto s = sections.find(section);
        if (s == sections.end()) return none;
        const auto v = s->second.find(key);
        return v == s->second.end() ? none : v->second;
    }
};

// Cuts spaces, tabs and carriage returns from both ends; a line of only those becomes empty.
std::string trim(std::string s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

// Reads `<name>.conf` line by line: blank and '#' lines are skipped, "[x]" starts section x, and
// "key = value" lines are stored trimmed under the current section, a repeated key keeping its
// last value; lines before any header fall under the section "". A missing file reads as no lines,
// so every value is empty.
SuiteCase readConf(const fs::path& dir, const std::string& name) {
    SuiteCase c{name, {}};
    std::ifstream in(dir / (name + ".conf"));
    std::string line, section;
    while (std::getline(in, line)) {
        line = trim(line);
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Takes the text between '[' and the first ']'.
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const auto eq = line.find('=');
        if (eq != std::string::npos)
            c.sections[section][trim(line.substr(0, eq))] = trim(line.substr(eq + 1));
    }
    return c;
}

// Where the first image lies on the screen, as giflib reads the descriptor.
struct Placement {
    int left = 0, top = 0, width = 0, height = 0;
};

// Walks records with giflib up to the first image descriptor, skipping each extension by reading
// all its sub-blocks, and copies that descriptor's rectangle into p. Returns false when the file
// will not open, a call fails, or another record type such as the trailer comes first; once
// opened, the file is closed on every path.
bool firstImagePlacement(const fs::path& file, Placement& p) {
    int error = 0;
    GifFileType* gif = DGifOpenFileName(file.c_str(), &error);
    if (!gif) return false;
    bool found = false;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) break;
        if (type == IMAGE_DESC_RECORD_TYPE) {
            if (DGifGetImageDesc(gif) != GIF_ERROR) {
                p = {gif->Image.Left, gif->Image.Top, gif->Image.Width, gif->Image.Height};
                found = true;
            }
            break;
        }
        if (type != EXTENSION_RECORD_TYPE) break;
        int code = 0;
        GifByteType* block = nullptr;
        if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) break;
        while (block)
            if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) break;
    }
    DGifCloseFile(gif, &error);
    return found;
}

// The expected first frame as straight RGBA, the size of the logical screen.
bool expectedFrame(const fs::path& dir, const SuiteCase& c, int width, int height,
                   zx::test::RgbaImage& frame) {
    // The config's "frames" value lists frame sections separated by commas and the first one is
    // used; without a comma find returns npos and the whole value is the section name.
    const std::string first =
        c.value("config", "frames").substr(0, c.value("config", "frames").find(','));
    // An "image" key names a PNG; otherwise "pixels" names a raw RGBA file that must hold exactly
    // width * height * 4 bytes, e.g. 16 bytes for a 2 x 2 screen.
    if (const std::string png = c.value(first, "image"); !png.empty())
        return zx::test::readPng(dir / png, &frame);
    const Bytes raw = readFile(dir / c.value(first, "pixels"));
    if (raw.size() != std::size_t(width) * std::size_t(height) * 4) return false;
    frame.width = width;
    frame.height = height;
    frame.pixels = raw;
    return true;
}

// Files the reader decodes differently from a full decoder, for a reason the reader's own rules
// give. Every other file with frames must match its expected first frame inside the first
// image's rectangle (the reader drops the offset and the screen around it).
struct Explained {
    // Whether the reader must leave no image for this file; the reason is shown in the trace.
    bool refused;
    const char* reason;
};
// A name listed here takes precedence over both the refusal rule for files without frames and the
// pixel comparison.
const std::map<std::string, Explained> kExplained = {
    {"no-data", {true, "the first image has no LZW data: nothing can fill the picture"}},
    {"image-zero-width", {true, "the first image is 0 pixels wide: there is no picture"}},
    {"image-zero-height", {true, "the first image is 0 pixels high: there is no picture"}},
    {"image-zero-size", {true, "the first image has no pixels: there is no picture"}},
    {"max-codes",
     {true, "LZW minimum code size 11, beyond 8 bits per pixel: the picture loader refuses it"}},
    {"images-overlap",
     {false,
      "the frame combines two images; the second covers part of the first, and only "
      "the first is read"}},
    {"dispose-restore-previous",
     {false,
      "the first image has no delay, so the frame combines it with the second, which "
      "covers part of it; only the first is read"}},
    {"plain-text",
     {false,
      "the suite gives no frame because the text extension is not rendered; the reader "
      "skips every extension but the graphic control one and reads the image after it"}},
};

// For each name in the suite's TESTS list, files without frames must be refused, listed exceptions
// must meet their entry, and every other file must decode to giflib's first-image size with pixels
// matching the suite's expected frame.
TEST(GifReaderSuite, FirstFrameOfEveryTestMatchesAndEmptyOnesAreRefused) {
    ZX_REQUIRE_CORPUS("gif");
    const fs::path dir = zx::test::corpusRoot() / "gif";
    std::ifstream list(dir / "TESTS");
    std::string name;
    int compared = 0, refused = 0;
    while (std::getline(list, name)) {
        name = trim(name);
        if (name.empty()) continue;
        SCOPED_TRACE(name);
        const SuiteCase c = readConf(dir, name);
        const fs::path file = dir / c.value("config", "input");
        const Bytes bytes = readFile(file);
        cImage32 image;
        cGifCodec codec;
        const bool taken = codec.LoadStream(bytes, image, 0, std::int64_t(bytes.size()));

        // An empty frames value means the suite expects no picture; unless kExplained lists the
        // name, the reader must leave the image without a handle.
        if (c.value("config", "frames").empty() && !kExplained.count(name)) {
            EXPECT_EQ(image.Handle(), 0u) << "a file without frames must be refused";
            ++refused;
            continue;
        }
        // Listed files check only refusal and, when taken, the image type; their pixels are not
        // compared.
        if (const auto why = kExplained.find(name); why != kExplained.end()) {
            SCOPED_TRACE(why->second.reason);
            EXPECT_EQ(image.Handle() == 0u, why->second.refused);
            if (!why->second.refused) {
                EXPECT_EQ(image.ImageType(), itGIF);
            }
            continue;
        }
        ASSERT_TRUE(taken);
        ASSERT_NE(image.Handle(), 0u);
        EXPECT_EQ(image.ImageType(), itGIF);

        // The reader's picture must have the first image's own width and height as giflib reads
        // them, not the screen's.
        Placement at;
        ASSERT_TRUE(firstImagePlacement(file, at));
        EXPECT_EQ(image.Width(), at.width);
        EXPECT_EQ(image.Height(), at.height);
        const int screenW = std::stoi(c.value("config", "width"));
        const int screenH = std::stoi(c.value("config", "height"));
        zx::test::RgbaImage frame;
        ASSERT_TRUE(expectedFrame(dir, c, screenW, screenH, frame));
        // Only the part of the image on the screen can be compared; the rest is not in the frame.

        int mismatches = 0;
        // Walks the image's own pixels and shifts each by the image's left and top into the
        // screen-sized frame; pixels past the frame's right or bottom edge are skipped.
        for (int y = 0; y < at.height; ++y)
            for (int x = 0; x < at.width; ++x) {
                if (at.left + x >= frame.width || at.top + y >= frame.height) continue;
                const std::uint8_t* want = frame.at(at.left + x, at.top + y);
                const Bgra got = pixelAt(image, x, y);
                // The reader's pixels are premultiplied, so each colour is divided back by alpha
                // before comparing with the straight RGBA frame; alpha must match exactly, and at
                // alpha 0 colour is not compared. E.g. red 64 at alpha 128 gives 64 * 255 / 128 =
                // 127.
                const bool same =
                    got.a == want[3] && (got.a == 0 || (got.r * 255 / got.a == want[0] &&
                                                        got.g * 255 / got.a == want[1] &&
                                                        got.b * 255 / got.a == want[2]));
                // Every mismatch is counted but only the first three are reported.
                if (!same && mismatches++ < 3) {
                    ADD_FAILURE() << "pixel " << x << "," << y << " is "
                                  << ::testing::PrintToString(got) << ", expected RGBA "
                                  << int(want[0]) << "," << int(want[1]) << "," << int(want[2])
                                  << "," << int(want[3]);
                }
            }
        EXPECT_EQ(mismatches, 0);
        // Alpha kind 1 exactly when some pixel is transparent or a transparent index is named.
        if (image.Alpha() == AlphaNone) {
            for (const Bgra& p : pixelsOf(image))
                ASSERT_EQ(p.a, 255);
        }
        ++compared;
    }
    // Lower bounds on how many files went each way, so a corpus that is missing files or mostly
    // skipped cannot pass quietly.
    EXPECT_GT(compared, 50);
    EXPECT_GT(refused, 5);
}

// ---- the reader's rules on hand-made files
// --------------------------------------------------------

const std::vector<Bgra> kFourOpaque = {opaque(0xFF0000), opaque(0x00FF00), opaque(0x0000FF),
                                       opaque(0xFFFFFF)};

// The six-byte signature is matched without regard to case against GIF87a and GIF89a; any other
// version or first letter is refused with no image left, and accepted files decode the four
// colours opaquely.
TEST(GifReader, SignatureIsReadWithoutRegardToCase) {
    const struct {
        const char* signature;
        bool accepted;
    } cases[] = {{"GIF89a", true},  {"gif89a", true},  {"GiF87A", true}, {"gif87a", true},
                 {"GIF88a", false}, {"GIF89b", false}, {"JIF89a", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signature);
        Bytes b;
        screen(b, 2, 2, kFour, c.signature);
        image(b, 0, 0, 2, 2, {0, 1, 2, 3}, 1);
        b.push_back(0x3B);
        cImage32 picture;
        EXPECT_EQ(load(b, picture), c.accepted);
        EXPECT_EQ(picture.Handle() != 0, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(pixelsOf(picture), kFourOpaque);
            EXPECT_EQ(picture.Alpha(), AlphaNone);
            EXPECT_EQ(picture.ImageType(), itGIF);
        }
    }
}

TEST(GifReader, FirstFrameOnlyAtItsOwnSizeWithoutOffset) {
    // A 40 x 30 screen whose first image is 3 x 2 at (10, 10); a second image follows.
    Bytes b;
    screen(b, 40, 30, kFour);
    // A looping application extension: an 11-byte identifier, one 3-byte sub-block and a 0
    // terminator, which the reader has to step over.
    b.insert(b.end(), {0x21, 0xFF, 11, 'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0', 3, 1,
                       0, 0, 0});
    control(b, false, 0);
    // Indices 3, 2, 1, 0, 1, 2 give white, blue, green on the first row and red, green, blue on
    // the second.
    image(b, 10, 10, 3, 2, {3, 2, 1, 0, 1, 2}, 1);
    control(b, false, 0);
    // The second image is 1200 index-0 pixels over the whole screen; were it read, the picture
    // would be red and 40 x 30.
    image(b, 0, 0, 40, 30, Bytes(1200, 0), 1);
    b.push_back(0x3B);
    cImage32 picture;
    ASSERT_TRUE(load(b, picture));
    EXPECT_EQ(picture.Width(), 3);
    EXPECT_EQ(picture.Height(), 2);
    EXPECT_EQ(pixelsOf(picture),
              (std::vector<Bgra>{opaque(0xFFFFFF), opaque(0x0000FF), opaque(0x00FF00),
                                 opaque(0xFF0000), opaque(0x00FF00), opaque(0x0000FF)}));
}

// Which graphic control extensions come before the image, and what the picture becomes.
TEST(GifReader, GraphicControlDecidesTransparency) {
    // Colours unlike kFour's, so the pixels show which table they came from.
    const Bytes local = table({0x102030, 0x405060, 0x708090, 0xA0B0C0});
    // Transparent pixels come out with all four channels 0.
    const Bgra clear{0, 0, 0, 0};
    const struct {
        const char* what;
        void (*blocks)(Bytes&);
        bool useLocal;
        std::int32_t alpha;
        std::vector<Bgra> pixels;
    } cases[] = {
        {"flag clear: opaque", [](Bytes& b) { control(b, false, 1); }, false, AlphaNone,
         kFourOpaque},
        {"index 1 transparent",
         [](Bytes& b) { control(b, true, 1); },
         false,
         AlphaSimple,
         {opaque(0xFF0000), clear, opaque(0x0000FF), opaque(0xFFFFFF)}},
        {"local table gives the colours",
         [](Bytes& b) { control(b, true, 2); },
         true,
         AlphaSimple,
         {opaque(0x102030), opaque(0x405060), clear, opaque(0xA0B0C0)}},
        {"the second of two decides: none",
         [](Bytes& b) {
             // Of two control extensions before the image, the later one decides, so this pair
             // leaves no transparency.
             control(b, true, 0);
             control(b, false, 0);
         },
         false, AlphaNone, kFourOpaque},
        {"the second of two decides: index 3",
         [](Bytes& b) {
             // Here the later extension names index 3, so only the last pixel turns clear.
             control(b, false, 0);
             control(b, true, 3);
         },
         false,
         AlphaSimple,
         {opaque(0xFF0000), opaque(0x00FF00), opaque(0x0000FF), clear}},
        {"a longer block is skipped by its size",
         [](Bytes& b) { control(b, true, 0, 7); },
         false,
         AlphaSimple,
         {clear, opaque(0x00FF00), opaque(0x0000FF), opaque(0xFFFFFF)}},
        {"a block too short for an index names none", [](Bytes& b) { control(b, true, 0, 2); },
         false, AlphaNone, kFourOpaque},
        {"a transparent index no pixel uses", [](Bytes& b) { control(b, true, 200); }, false,
         AlphaSimple, kFourOpaque},
        {"comment and application blocks are skipped",
         [](Bytes& b) {
             // A comment extension with sub-blocks "abc" and "de", then an application extension;
             // their sub-blocks must be stepped over to reach the control extension.
             b.insert(b.end(), {0x21, 0xFE, 3, 'a', 'b', 'c', 2, 'd', 'e', 0});
             b.insert(b.end(), {0x21, 0xFF, 2, 'x', 'y', 1, 0, 0, 0});
             control(b, true, 0);
         },
         false,
         AlphaSimple,
         {clear, opaque(0x00FF00), opaque(0x0000FF), opaque(0xFFFFFF)}},
    };
    // Each case builds a 2 x 2 file of indices 0 to 3 with its own blocks before the image and
    // checks the alpha kind and every pixel.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b;
        screen(b, 2, 2, kFour);
        c.blocks(b);
        image(b, 0, 0, 2, 2, {0, 1, 2, 3}, 1, c.useLocal ? local : Bytes{});
        b.push_back(0x3B);
        cImage32 picture;
        ASSERT_TRUE(load(b, picture));
        // A named index no pixel uses (200) still gives AlphaSimple, while a block too short to
        // hold an index gives AlphaNone.
        EXPECT_EQ(picture.Alpha(), c.alpha);
        EXPECT_EQ(picture.ImageType(), itGIF);
        EXPECT_EQ(pixelsOf(picture), c.pixels);
    }
}

TEST(GifReader, LargerPictureWithTransparencyMatchesTheOpaquePath) {
    // 256 colours over 37 x 23 pixels (odd width: padded rows), once with a transparent index
    // and once without: apart from that index the two paths must agree pixel for pixel.
    Bytes colors;
    // Entry e is red e, green 255 - e and blue 7 * e cut to a byte, e.g. entry 31 is (31, 224,
    // 217).
    for (int e = 0; e < 256; ++e)
        colors.insert(colors.end(), {std::uint8_t(e), std::uint8_t(255 - e), std::uint8_t(e * 7)});
    Bytes indices(37 * 23);
    // Because 31 is odd, i * 31 % 256 runs through all 256 indices every 256 pixels; index 5 first
    // appears at i = 91, since 91 * 31 = 2821 = 11 * 256 + 5.
    for (std::size_t i = 0; i < indices.size(); ++i)
        indices[i] = std::uint8_t(i * 31 % 256);
    const auto make = [&](bool transparent) {
        Bytes b;
        screen(b, 37, 23, colors);
        control(b, transparent, 5);
        // tableBits 7 gives the 256-entry table a minimum code size of 8.
        image(b, 0, 0, 37, 23, indices, 7);
        b.push_back(0x3B);
        return b;
    };
    cImage32 plain, keyed;
    ASSERT_TRUE(load(make(false), plain));
    ASSERT_TRUE(load(make(true), keyed));
    for (int y = 0; y < 23; ++y)
        for (int x = 0; x < 37; ++x) {
            const std::uint8_t index = indices[std::size_t(y) * 37 + x];
            // The keyed picture must equal the plain one everywhere except at index 5, where it is
            // all zeros.
            const Bgra want = index == 5 ? Bgra{} : pixelAt(plain, x, y);
            ASSERT_EQ(pixelAt(keyed, x, y), want) << x << "," << y;
            // The plain picture is also checked against the table itself, its bytes reordered to
            // blue, green, red.
            ASSERT_EQ(pixelAt(plain, x, y), (Bgra{colors[index * 3u + 2], colors[index * 3u + 1],
                                                  colors[index * 3u], 255}));
        }
}

TEST(GifReader, RowsOfFewerBitsUnpackHighBitsFirst) {
    // Index i maps to opaque 0xFF000000 | i, so each output shows which index was unpacked.
    std::array<std::uint32_t, 256> lookup{};
    for (int i = 0; i < 256; ++i)
        lookup[std::size_t(i)] = std::uint32_t(0xFF000000u | i);
    const struct {
        int bits;
        Bytes row;
        std::vector<std::uint32_t> indices;
    } cases[] = {
        {4, {0x1F, 0xA0}, {0x1, 0xF, 0xA}},
        {1, {0b10110000}, {1, 0, 1, 1}},
        {8, {7, 200, 0}, {7, 200, 0}},
    };
    // At 4 bits 0x1F, 0xA0 give 1, F, A (high nibble first); at 1 bit 0b10110000 gives 1, 0, 1, 1;
    // at 8 bits each byte is one index.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bits);
        std::vector<std::uint32_t> pixels(c.indices.size());
        cGifCodec::IndexedRowToPixels(c.row.data(), c.bits, int(pixels.size()), lookup,
                                      pixels.data());
        for (std::size_t i = 0; i < pixels.size(); ++i)
            EXPECT_EQ(pixels[i], 0xFF000000u | c.indices[i]) << i;
    }
    // The lookup: colours from the table, the transparent index clear, beyond the table black.
    const auto built = cGifCodec::IndexedPixelLookup(table({0x112233, 0x445566}), 1);
    EXPECT_EQ(built[0], 0xFF112233u);
    EXPECT_EQ(built[1], 0u);
    EXPECT_EQ(built[2], 0xFF000000u);
}

// Files the walk must refuse, with the image left as it was.
TEST(GifReader, MalformedFilesAreRefusedAndLeaveTheImage) {
    // Appends to a copy of prefix an image at (0, 0) with code size 2, and the trailer.
    const auto withImage = [](Bytes prefix, int width, int height, Bytes indices) {
        image(prefix, 0, 0, width, height, indices, 1);
        prefix.push_back(0x3B);
        return prefix;
    };
    Bytes header;
    screen(header, 2, 2, kFour);
    Bytes noTable;
    // A screen with no global table; the image after it has no local table either, so no table
    // applies.
    screen(noTable, 2, 2, {});
    const struct {
        const char* what;
        Bytes file;
    } cases[] = {
        {"trailer first",
         [&] {
             Bytes b = header;
             b.push_back(0x3B);
             return b;
         }()},
        {"unknown block",
         [&] {
             Bytes b = header;
             // 0x42 starts neither an extension, an image nor the trailer.
             b.push_back(0x42);
             return withImage(b, 2, 2, {0, 1, 2, 3});
         }()},
        {"no colour table", withImage(noTable, 2, 2, {0, 1, 2, 3})},
        {"zero width", withImage(header, 0, 2, {})},
        {"zero height", withImage(header, 2, 0, {})},
        {"index beyond the table",
         [&] {
             Bytes b;
             // A two-entry table while code size 2 still lets the data carry index 3, past the
             // table; refused with and without a transparent index.
             screen(b, 2, 2, table({0xFF0000, 0x00FF00}));
             image(b, 0, 0, 2, 2, {0, 1, 3, 1}, 1);
             b.push_back(0x3B);
             return b;
         }()},
        {"index beyond the table, transparent",
         [&] {
             Bytes b;
             screen(b, 2, 2, table({0xFF0000, 0x00FF00}));
             control(b, true, 0);
             image(b, 0, 0, 2, 2, {0, 1, 3, 1}, 1);
             b.push_back(0x3B);
             return b;
         }()},
        {"sub-block longer than the file",
         [&] {
             Bytes b = header;
             // A comment extension whose first sub-block claims 200 bytes but holds one.
             b.insert(b.end(), {0x21, 0xFE, 200, 'x'});
             return b;
         }()},
        {"extension size byte beyond the file",
         [&] {
             Bytes b = header;
             // A control extension whose size byte of 200 runs past the two bytes that follow.
             b.insert(b.end(), {0x21, 0xF9, 200, 1, 0});
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 picture;
        // The picture gets a 3 x 1 image first; its width staying 3 shows the refusal did not
        // replace it.
        ASSERT_TRUE(picture.InitializeDIB(3, 1));
        EXPECT_FALSE(load(c.file, picture));
        EXPECT_EQ(picture.Width(), 3);
    }
}

TEST(GifReader, EveryCutOfAFileShortOfItsDataIsRefused) {
    Bytes b;
    screen(b, 2, 2, kFour);
    control(b, true, 1);
    image(b, 0, 0, 2, 2, {0, 1, 2, 3}, 1, kFour);
    // The size right after the image's 0 terminator, before the trailer byte.
    const std::size_t terminatorEnd = b.size();
    b.push_back(0x3B);
    // Every prefix from empty to whole is tried, with a control extension and a local table so
    // cuts land in each kind of block.
    for (std::size_t cut = 0; cut <= b.size(); ++cut) {
        SCOPED_TRACE(cut);
        // An exactly sized copy, so that AddressSanitizer sees any read beyond it.
        const Bytes part(b.begin(), b.begin() + std::ptrdiff_t(cut));
        cImage32 picture;
        const bool taken = load(part, picture);
        // Once the image's data is whole the missing trailer does not matter: the copy has one.
        EXPECT_EQ(taken, cut >= terminatorEnd);
        // Acceptance and a handle go together: a cut before terminatorEnd must also leave no
        // image.
        EXPECT_EQ(picture.Handle() != 0, cut >= terminatorEnd);
    }
}

TEST(GifReader, SliceOfALargerArray) {
    const Bytes gif = fourColors();
    Bytes array(5, 0xEE);
    array.insert(array.end(), gif.begin(), gif.end());
    // The file sits at offset 5 between 5 leading and 7 trailing 0xEE bytes, so only the slice at
    // exactly its position and length reads it.
    array.insert(array.end(), 7, 0xEE);
    cGifCodec codec;
    cImage32 picture;
    EXPECT_TRUE(codec.LoadStream(array, picture, 5, std::int64_t(gif.size())));
    EXPECT_EQ(pixelsOf(picture), kFourOpaque);
    // Offset 6 misses the signature; a negative offset, a length running past the array from
    // offset 5, and an offset past the end with length 0 are all refused.
    EXPECT_FALSE(codec.LoadStream(array, picture, 6, std::int64_t(gif.size())));
    EXPECT_FALSE(codec.LoadStream(array, picture, -1, 10));
    EXPECT_FALSE(codec.LoadStream(array, picture, 5, std::int64_t(array.size())));
    EXPECT_FALSE(codec.LoadStream(array, picture, std::int64_t(array.size()) + 1, 0));
    EXPECT_EQ(picture.Width(), 2);  // untouched by the refusals
}

// ---- hostile sizes
// -------------------------------------------------------------------------------

TEST(GifReader, SizeBombsAreRefusedWithoutAllocating) {
    // The descriptors claim up to 65535 x 65535 pixels, over four billion, while 20000 indices of
    // LZW data fill only a sliver.
    const struct { int width, height; } bombs[] = {{65535, 65535}, {16384, 16383}, {65535, 4096}};
    // Taken before any load; the last check needs the rise over all three loads to stay under 16 *
    // 1024 as PeakRoseLessThan measures it.
    const zx::test::PeakMemory peak;
    for (const auto& bomb : bombs) {
        SCOPED_TRACE(std::to_string(bomb.width) + "x" + std::to_string(bomb.height));
        // A few hundred bytes of real LZW data for far fewer pixels than the descriptor claims.
        Bytes b;
        screen(b, bomb.width, bomb.height, kFour);
        image(b, 0, 0, bomb.width, bomb.height, Bytes(20000, 1), 1);
        b.push_back(0x3B);
        // The time is printed for the log only; no limit is asserted on it.
        const auto start = std::chrono::steady_clock::now();
        cImage32 picture;
        EXPECT_FALSE(load(b, picture));
        EXPECT_EQ(picture.Handle(), 0u);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        std::printf("%d x %d from %zu bytes refused in %.3f ms\n", bomb.width, bomb.height,
                    b.size(), ms);
    }
    EXPECT_TRUE(zx::test::PeakRoseLessThan(peak, 16 * 1024));
}

}  // namespace
}  // namespace zx::imaging
