// The Targa reader against real files and small hand-made ones for each rule.
#include "imaging/formats/tga_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/corpus.h"
#include "common/png_io.h"
#include "imaging/formats/tga_format.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
using test::Bgra;
using test::pixelAt;
using Bytes = std::vector<std::uint8_t>;

using ::zx::test::readFile;

// A Targa file made of its parts; with `attributesType` 0 or more, an extension area carrying
// it and the footer pointing there follow the data.
struct TgaFile {
    // bytes() copies this byte for byte, so the struct's field layout is the file's header layout.
    // It is value-initialised, so every field the constructor leaves alone is zero.
    tga::Header header{};
    // Written in this order after the header. bytes() never updates idLength or colorMapLength to
    // match them, so a test can build a header that disagrees with the bytes that follow.
    Bytes id, map, data;
    // Below 0 means neither extension area nor footer is written. Any other value is stored as the
    // extension's one-byte attributes type.
    int attributesType = -1;

    // Sets only type, size, depth and descriptor; ID length, colour-map fields and origin stay
    // zero. As the tests below use it, the descriptor's 0x20 and 0x10 bits choose the row and
    // column order and its low bits give the attribute-bit count.
    TgaFile(std::uint8_t type, int width, int height, int depth, std::uint8_t descriptor = 0) {
        header.imageType = type;
        header.width = std::uint16_t(width);
        header.height = std::uint16_t(height);
        header.pixelDepth = std::uint8_t(depth);
        header.descriptor = descriptor;
    }
    // Header, then ID, map and data as they stand. With attributesType set, the extension area
    // follows the data and the footer closes the file.
    Bytes bytes() const {
        Bytes b(sizeof header);
        std::memcpy(b.data(), &header, sizeof header);
        b.insert(b.end(), id.begin(), id.end());
        b.insert(b.end(), map.begin(), map.end());
        b.insert(b.end(), data.begin(), data.end());
        if (attributesType >= 0) {
            // Taken before the extension is appended, so it is the extension's own offset. The
            // footer carries it so the reader can find the area.
            const std::uint32_t offset = std::uint32_t(b.size());
            tga::Extension extension{};
            // Only the size and the attributes type are set; every other extension field stays
            // zero.
            extension.extensionSize = tga::kExtensionSize;
            extension.attributesType = std::uint8_t(attributesType);
            const auto* e = reinterpret_cast<const std::uint8_t*>(&extension);
            b.insert(b.end(), e, e + sizeof extension);
            tga::Footer footer{};
            footer.extensionOffset = offset;
            std::memcpy(footer.signature, tga::kSignature, sizeof footer.signature);
            const auto* f = reinterpret_cast<const std::uint8_t*>(&footer);
            b.insert(b.end(), f, f + sizeof footer);
        }
        return b;
    }
};

// The slice is the whole buffer: offset 0, with its full size as the length.
bool load(const Bytes& bytes, cImage32& image) {
    cTgaReader reader;
    return reader.LoadStream(bytes, image, 0, std::int64_t(bytes.size()));
}

// Row by row, top row first as pixelAt addresses the picture, so a result compares directly with a
// list written in reading order.
std::vector<Bgra> pixelsOf(const cImage32& image) {
    std::vector<Bgra> out;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            out.push_back(pixelAt(image, x, y));
    return out;
}

// ---- real files --------------------------------------------------------------------------

TEST(TgaCorpus, EveryFileDecodesToItsPicture) {
    ZX_REQUIRE_CORPUS("tga");
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(zx::test::corpusRoot() / "tga")) {
        if (entry.path().extension() != ".tga") continue;
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        // Cuts the name at its second-last underscore. For a_b_c.tga the last '_' is at 3 and the
        // one before at 1, so the reference is a.png. Every corpus file name therefore needs at
        // least two underscores.
        const std::string stem = name.substr(0, name.rfind('_', name.rfind('_') - 1));
        zx::test::RgbaImage ref;
        ASSERT_TRUE(zx::test::readPng(entry.path().parent_path() / (stem + ".png"), &ref));

        cImage32 image;
        ASSERT_TRUE(load(readFile(entry.path()), image));
        EXPECT_EQ(image.ImageType(), itTarga);
        ASSERT_EQ(image.Width(), ref.width);
        ASSERT_EQ(image.Height(), ref.height);
        ++checked;

        for (int y = 0; y < ref.height; ++y) {
            for (int x = 0; x < ref.width; ++x) {
                const Bgra p = pixelAt(image, x, y);
                const std::uint8_t* q = ref.at(x, y);
                // Alpha must match exactly; only the colour channels get one step of slack for
                // truncation.
                ASSERT_EQ(p.a, q[3]) << x << "," << y;
                // Ours is premultiplied (truncating); the reference is straight.
                const int expected[3] = {q[2] * q[3] / 255, q[1] * q[3] / 255, q[0] * q[3] / 255};
                // Reordered to blue, green, red so each lines up with expected. For reference RGBA
                // 200,100,50,128 the expected values are 50*128/255 = 25, 100*128/255 = 50 and
                // 200*128/255 = 100.
                const int got[3] = {p.b, p.g, p.r};
                for (int c = 0; c < 3; ++c)
                    ASSERT_NEAR(got[c], expected[c], 1) << x << "," << y << " channel " << c;
            }
        }
    }
    // Pins the corpus at 24 .tga files, so adding or removing one fails here. Files with other
    // extensions are skipped and not counted.
    EXPECT_EQ(checked, 24);
}

// ---- the header --------------------------------------------------------------------------

TEST(TgaHeaderCheck, RefusesWhatDoesNotFitWithoutTouchingTheImage) {
    // Type 2, 2 x 2, 24 bits: exactly 2*2*3 = 12 pixel bytes. Each case below changes one thing in
    // a file that otherwise loads.
    auto rgb = [] {
        TgaFile f(2, 2, 2, 24);
        f.data.assign(12, 7);
        return f;
    };
    // Type 1, 2 x 1, with 8-bit indices 0 and 1 into a map of two 24-bit entries, 2*3 = 6 map
    // bytes.
    auto mapped = [] {
        TgaFile f(1, 2, 1, 8);
        f.header.colorMapType = 1;
        f.header.colorMapLength = 2;
        f.header.colorMapEntrySize = 24;
        f.map.assign(6, 9);
        f.data = {0, 1};
        return f;
    };
    struct Case {
        const char* what;
        Bytes bytes;
    };
    std::vector<Case> cases;
    {
        Bytes b = rgb().bytes();
        // Keeps only the 18 header bytes, while the header still promises 12 pixel bytes.
        b.resize(18);
        cases.push_back({"18 bytes", b});
    }
    // None of these is among the types the other tests load (1, 2, 3, 9, 10, 11).
    for (std::uint8_t type : {0, 4, 8, 12, 255}) {
        TgaFile f = rgb();
        f.header.imageType = type;
        cases.push_back({"unknown type", f.bytes()});
    }
    // None of these is among the depths the other tests load (8, 15, 16, 24, 32).
    for (int depth : {0, 1, 12, 31, 33}) {
        TgaFile f = rgb();
        f.header.pixelDepth = std::uint8_t(depth);
        cases.push_back({"odd depth", f.bytes()});
    }
    {
        TgaFile f = rgb();
        f.header.width = 0;
        cases.push_back({"width 0", f.bytes()});
        f = rgb();
        f.header.height = 0;
        cases.push_back({"height 0", f.bytes()});
        f = rgb();
        // 11 bytes where 2*2*3 = 12 are due.
        f.data.pop_back();
        cases.push_back({"raw data one byte short", f.bytes()});
        f = rgb();
        // The header now claims one ID byte before the data, so 18 + 1 + 12 = 31 bytes are needed
        // and only 30 are there.
        f.header.idLength = 1;
        cases.push_back({"ID field not there", f.bytes()});
    }
    {
        TgaFile f = mapped();
        // Indices two bytes wide are refused even though the data, 4 bytes, is long enough for
        // both.
        f.header.pixelDepth = 16;
        f.data = {0, 0, 1, 0};
        cases.push_back({"16-bit indices", f.bytes()});
        f = mapped();
        f.header.colorMapType = 0;
        cases.push_back({"colour-mapped without a map", f.bytes()});
        f = mapped();
        f.header.colorMapLength = 0;
        cases.push_back({"empty map", f.bytes()});
        f = mapped();
        f.header.colorMapEntrySize = 12;
        cases.push_back({"odd map entry size", f.bytes()});
        f = mapped();
        // Three 24-bit entries need 9 map bytes, but only 6 map bytes and 2 data bytes follow the
        // header.
        f.header.colorMapLength = 3;
        cases.push_back({"map longer than the bytes", f.bytes()});
        f = mapped();
        // An origin of 40000 is refused even though every map byte the header asks for is present.
        f.header.colorMapOrigin = 40000;
        cases.push_back({"map origin above 32767", f.bytes()});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        // A live 3 x 3 bitmap is made first, so a refusal that freed or replaced it would change
        // the handle.
        ASSERT_TRUE(image.InitializeDIB(3, 3));
        const gdi::HBITMAP before = image.Handle();
        EXPECT_FALSE(load(c.bytes, image));
        EXPECT_EQ(image.Handle(), before);
    }
    // The fixtures themselves are sound.
    cImage32 image;
    // Both fixtures load as built, so each refusal above comes from its one edit.
    EXPECT_TRUE(load(rgb().bytes(), image));
    EXPECT_TRUE(load(mapped().bytes(), image));
}

TEST(TgaHeaderCheck, HugeSizesOverFewBytesAreRefusedBeforeAnyAllocation) {
    // Run-length data cannot be measured in advance, but every row needs packets.
    TgaFile rle(10, 65535, 65535, 32);
    // 0xFF is one run of 128 four-byte pixels. It covers part of the first of 65535 rows, and no
    // bytes are left for the other 65534.
    rle.data = {0xFF, 1, 2, 3, 4};
    // Each row of 8192 needs at least 64 packets of 128 pixels. The 4096 bytes hold at most 2048
    // two-byte run packets, 262,144 pixels, against 8192*8191 = 67,100,672.
    TgaFile justUnder(10, 8192, 8191, 8);  // 2^26 - 8192 pixels
    justUnder.data.assign(4096, 0xFF);
    // Raw grey needs 8192*8191 = 67,100,672 data bytes and has 4096.
    TgaFile raw(3, 8192, 8191, 8);
    raw.data.assign(4096, 0);
    for (const TgaFile* f : {&rle, &justUnder, &raw}) {
        cImage32 image;
        ASSERT_TRUE(image.InitializeDIB(1, 1));
        const gdi::HBITMAP before = image.Handle();
        EXPECT_FALSE(load(f->bytes(), image));
        EXPECT_EQ(image.Handle(), before) << "refused before an image was made";
    }
}

TEST(TgaHeaderCheck, ReadsItsSliceOnly) {
    TgaFile f(2, 1, 1, 24);
    f.data = {1, 2, 3};
    const Bytes file = f.bytes();
    // Five filler bytes come before the file, so the slice starts at offset 5. A reader that
    // ignored the offset would take 0xEE bytes as the header.
    Bytes padded(5, 0xEE);
    padded.insert(padded.end(), file.begin(), file.end());
    cTgaReader reader;
    cImage32 image;
    EXPECT_FALSE(reader.LoadStream(padded, image, 5, 0)) << "length 0 recognises nothing";
    // The buffer holds 5 + 21 = 26 bytes, so a slice of 100 from offset 5 runs past its end.
    EXPECT_FALSE(reader.LoadStream(padded, image, 5, 100));
    // A negative offset is refused.
    EXPECT_FALSE(reader.LoadStream(padded, image, -1, 10));
    ASSERT_TRUE(reader.LoadStream(padded, image, 5, std::int64_t(file.size())));
    // The file's pixel bytes 1, 2, 3 are blue, green and red. Alpha reads 255 because 24 bits
    // carry none.
    EXPECT_EQ(pixelAt(image, 0, 0), (Bgra{1, 2, 3, 255}));
}

// ---- pixels ------------------------------------------------------------------------------

TEST(TgaPixels, FiveBitExpansion) {
    cTgaReader reader;
    // The 15-bit expectations in the tests below use these same points: 1 gives 9, 16 gives 128
    // and 31 gives 255.
    const auto& table = reader.FiveBitTable();
    EXPECT_EQ(table[0], 0);
    EXPECT_EQ(table[1], 9);
    EXPECT_EQ(table[16], 128);
    EXPECT_EQ(table[31], 255);
}

TEST(TgaPixels, EveryOrientationGivesTheSameUprightPicture) {
    // 2 x 2, top row first: A B / C D.
    const Bgra A{1, 2, 3, 255}, B{4, 5, 6, 255}, C{7, 8, 9, 255}, D{10, 11, 12, 255};
    // Builds one 2 x 2 file from pixels listed in file order. With rle, each pixel is its own run
    // packet (header 0x80), so both encodings carry the same order.
    auto file = [&](std::uint8_t descriptor, std::initializer_list<Bgra> order, bool rle) {
        // Type 10 is the run-length form of type 2.
        TgaFile f(rle ? 10 : 2, 2, 2, 24, descriptor);
        for (const Bgra& p : order) {
            if (rle) f.data.push_back(0x80);  // a run of one
            f.data.insert(f.data.end(), {p.b, p.g, p.r});
        }
        return f.bytes();
    };
    for (bool rle : {false, true}) {
        const Bytes variants[] = {
            file(0x00, {C, D, A, B}, rle),  // bottom-up, left to right
            file(0x20, {A, B, C, D}, rle),  // top-down
            file(0x10, {D, C, B, A}, rle),  // bottom-up, right to left
            file(0x30, {B, A, D, C}, rle),  // top-down, right to left
        };
        for (const Bytes& bytes : variants) {
            cImage32 image;
            ASSERT_TRUE(load(bytes, image));
            EXPECT_EQ(pixelsOf(image), (std::vector<Bgra>{A, B, C, D})) << rle;
        }
    }
}

TEST(TgaPixels, DepthsAndTypes) {
    struct Case {
        const char* what;
        TgaFile file;
        std::vector<Bgra> expected;
        // The kind that Alpha() must report after loading.
        std::int32_t alpha;
    };
    std::vector<Case> cases;
    {
        TgaFile f(2, 2, 1, 8);  // type 2 with 8-bit pixels reads as grey
        f.data = {0x40, 0xC0};
        cases.push_back({"8-bit true colour",
                         f,
                         {{0x40, 0x40, 0x40, 255}, {0xC0, 0xC0, 0xC0, 255}},
                         AlphaNone});
    }
    {
        TgaFile f(3, 1, 1, 8);
        f.data = {0x80};
        cases.push_back({"grey", f, {{0x80, 0x80, 0x80, 255}}, AlphaNone});
    }
    {
        // 5-5-5: blue 1, green 16, red 31; no attribute bits declared.
        TgaFile f(2, 1, 1, 15);
        // 1 + 512 + 31744 = 32257, which is 0x7E01: bytes 0x01 then 0x7E, low byte first.
        const unsigned v = 1 | 16 << 5 | 31 << 10;
        // 0x80 sets the top bit, which is ignored because descriptor 0 declares no attribute bits,
        // so the pixel stays opaque.
        f.data = {std::uint8_t(v), std::uint8_t(v >> 8 | 0x80)};
        cases.push_back({"15-bit", f, {{9, 128, 255, 255}}, AlphaNone});
    }
    {
        // Grey and straight alpha, in that order; the image premultiplies.
        TgaFile f(3, 3, 1, 16, 8);
        // The pairs are (200, 128), (64, 255) and (90, 0). 200*128/255 gives 100 once
        // premultiplied, and alpha 0 clears the colour.
        f.data = {200, 128, 0x40, 255, 90, 0};
        cases.push_back({"16-bit grey and alpha",
                         f,
                         {{100, 100, 100, 128}, {0x40, 0x40, 0x40, 255}, {0, 0, 0, 0}},
                         AlphaPartial});
        // Same pixels with attributes type 0: alpha is ignored and the grey bytes stand as they
        // are.
        f.attributesType = 0;
        cases.push_back({"16-bit grey, the extension says no alpha",
                         f,
                         {{200, 200, 200, 255}, {0x40, 0x40, 0x40, 255}, {90, 90, 90, 255}},
                         AlphaNone});
    }
    {
        // Type 11 carries the same grey-and-alpha pixels as type 3 above, in run-length packets.
        TgaFile f(11, 3, 1, 16, 8);
        f.data = {0x81, 200, 128, 0x00, 0x40, 255};  // a run of two, one raw pixel
        cases.push_back({"16-bit grey and alpha, run-length encoded",
                         f,
                         {{100, 100, 100, 128}, {100, 100, 100, 128}, {0x40, 0x40, 0x40, 255}},
                         AlphaPartial});
    }
    {
        TgaFile f(2, 2, 1, 32);
        // With descriptor 0 and every alpha byte 0, the alpha bytes are not used and both pixels
        // come out opaque.
        f.data = {10, 20, 30, 0, 40, 50, 60, 0};
        cases.push_back(
            {"32-bit, alpha all 0", f, {{10, 20, 30, 255}, {40, 50, 60, 255}}, AlphaNone});
    }
    {
        TgaFile f(2, 2, 1, 32, 8);
        // Blue 200 exceeds alpha 128, so the pixel is taken as straight: 200*128/255 = 100, 100
        // gives 50 and 50 gives 25.
        f.data = {200, 100, 50, 128, 40, 50, 60, 255};
        cases.push_back({"32-bit straight alpha is premultiplied",
                         f,
                         {{100, 50, 25, 128}, {40, 50, 60, 255}},
                         AlphaPartial});
    }
    {
        TgaFile f(2, 2, 1, 32, 8);
        // Every colour is at or below its alpha and the transparent pixel is all zero, so the
        // bytes are kept unchanged.
        f.data = {100, 50, 25, 128, 0, 0, 0, 0};
        cases.push_back({"32-bit that looks premultiplied is kept",
                         f,
                         {{100, 50, 25, 128}, {0, 0, 0, 0}},
                         AlphaPartial});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        ASSERT_TRUE(load(c.file.bytes(), image));
        EXPECT_EQ(pixelsOf(image), c.expected);
        EXPECT_EQ(image.Alpha(), c.alpha);
        EXPECT_EQ(image.ImageType(), itTarga);
    }
}

TEST(TgaPixels, SixteenBitAttributeBit) {
    // Three pixels: attribute bit clear, set, clear.
    auto file = [](std::uint8_t attributeBits, std::initializer_list<bool> topBits, int ext) {
        TgaFile f(2, int(topBits.size()), 1, 16, attributeBits);
        // Low byte 0xFF plus the seven low bits of the high byte turn all 15 colour bits on,
        // giving white. The top bit is the attribute bit.
        for (bool top : topBits)
            f.data.insert(f.data.end(), {0xFF, std::uint8_t(0x7F | (top ? 0x80 : 0))});
        f.attributesType = ext;
        return f.bytes();
    };
    const Bgra white{255, 255, 255, 255}, clear{0, 0, 0, 0};
    struct Case {
        const char* what;
        Bytes bytes;
        std::vector<Bgra> expected;
    };
    // Without an extension, mixed bits make a set bit transparent and a clear bit opaque. When all
    // bits agree, none are declared, or attributes type 2 is given, every pixel is opaque. Type 3
    // applies the bit.
    const Case cases[] = {
        {"no footer: a clear bit is opaque",
         file(1, {false, true, false}, -1),
         {white, clear, white}},
        {"every bit the same: opaque", file(1, {true, true}, -1), {white, white}},
        {"no attribute bits declared", file(0, {false, true}, -1), {white, white}},
        {"extension says no alpha (2)", file(1, {false, true}, 2), {white, white}},
        {"extension says alpha (3)", file(1, {false, true}, 3), {white, clear}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        ASSERT_TRUE(load(c.bytes, image));
        EXPECT_EQ(pixelsOf(image), c.expected);
    }
}

TEST(TgaPixels, ExtensionAreaSaysStraightOrPremultiplied) {
    // Colours never above alpha: the classifier alone would take them as premultiplied.
    const Bytes modest = {100, 100, 100, 200, 0, 0, 0, 255};
    // A colour above its alpha: the classifier alone would premultiply.
    const Bytes over = {250, 10, 10, 100, 1, 2, 3, 255};
    struct Case {
        const char* what;
        const Bytes* data;
        int attributesType;
        Bgra first;
    };
    // Worked values: modest declared straight gives 100*200/255 = 78. Over guessed straight gives
    // 250*100/255 = 98 and 10*100/255 = 3. Declared premultiplied cuts 250 to alpha 100. Type 0
    // keeps the bytes with alpha 255.
    const Case cases[] = {
        {"no extension: guessed premultiplied", &modest, -1, {100, 100, 100, 200}},
        {"declared straight", &modest, 3, {78, 78, 78, 200}},
        {"declared premultiplied", &modest, 4, {100, 100, 100, 200}},
        {"no extension: guessed straight", &over, -1, {98, 3, 3, 100}},
        {"declared premultiplied, colour cut to alpha", &over, 4, {100, 10, 10, 100}},
        {"declared without alpha", &over, 0, {250, 10, 10, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TgaFile f(2, 2, 1, 32, 8);
        f.data = *c.data;
        f.attributesType = c.attributesType;
        cImage32 image;
        ASSERT_TRUE(load(f.bytes(), image));
        EXPECT_EQ(pixelAt(image, 0, 0), c.first);
        // Only attributes type 0 gives an opaque image; in every other case the first pixel's
        // alpha is 200 or 100.
        EXPECT_EQ(image.Alpha(), c.attributesType == 0 ? AlphaNone : AlphaPartial);
    }
}

TEST(TgaPixels, ColourMapStartsAtItsOrigin) {
    // Origin 2, length 3: the file holds three entries, for indices 2, 3 and 4.
    for (bool rle : {false, true}) {
        TgaFile f(rle ? 9 : 1, 5, 1, 8);
        f.header.colorMapType = 1;
        f.header.colorMapOrigin = 2;
        f.header.colorMapLength = 3;
        f.header.colorMapEntrySize = 24;
        // Entries are in blue, green, red order; entry k of the file serves index origin + k.
        f.map = {10, 11, 12, 20, 21, 22, 30, 31, 32};
        // Index 0 is below the origin and 200 is above the last entry, 4.
        const Bytes indices = {2, 3, 4, 0, 200};
        if (rle) {
            f.data = {0x02, 2, 3, 4, 0x81, 0};  // raw packet of three, run of two
        } else {
            f.data = indices;
        }
        cImage32 image;
        ASSERT_TRUE(load(f.bytes(), image)) << rle;
        // Indices without an entry select a zero entry, which the opaque picture shows black.
        EXPECT_EQ(pixelsOf(image), (std::vector<Bgra>{{10, 11, 12, 255},
                                                      {20, 21, 22, 255},
                                                      {30, 31, 32, 255},
                                                      {0, 0, 0, 255},
                                                      {0, 0, 0, 255}}))
            << rle;
    }
}

TEST(TgaPixels, ColourMapEntriesOfEveryWidth) {
    struct Case {
        const char* what;
        int entrySize;
        Bytes entry;
        int attributesType;
        Bgra expected;
    };
    // 31 + 512 + 1024 = 1567: blue 31 gives 255, green 16 gives 128 and red 1 gives 9 through the
    // five-bit table.
    const unsigned v555 = 31 | 16 << 5 | 1 << 10;
    const Case cases[] = {
        {"8-bit grey", 8, {0x55}, -1, {0x55, 0x55, 0x55, 255}},
        {"15-bit", 15, {std::uint8_t(v555), std::uint8_t(v555 >> 8)}, -1, {255, 128, 9, 255}},
        {"32-bit with alpha", 32, {10, 20, 30, 128}, -1, {10, 20, 30, 128}},
        {"32-bit, extension says no alpha", 32, {10, 20, 30, 128}, 0, {10, 20, 30, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TgaFile f(1, 2, 1, 8);
        f.header.colorMapType = 1;
        f.header.colorMapLength = 2;
        f.header.colorMapEntrySize = std::uint8_t(c.entrySize);
        f.map = c.entry;
        // As many 0xFF bytes as entry 0 has, so entry 1 is white at any width. Only pixel 0 is
        // checked.
        f.map.insert(f.map.end(), c.entry.size(), 0xFF);  // entry 1: white, opaque
        f.data = {0, 1};
        f.attributesType = c.attributesType;
        cImage32 image;
        ASSERT_TRUE(load(f.bytes(), image));
        EXPECT_EQ(pixelAt(image, 0, 0), c.expected);
    }
}

TEST(TgaPixels, RunLengthPacketsStayInTheirRowAndTheBytes) {
    auto rleFile = [](Bytes data) {
        // Type 11, 3 x 2, one byte per pixel. Descriptor 0 means the first row in the bytes is the
        // bottom row.
        TgaFile f(11, 3, 2, 8);
        f.data = std::move(data);
        return f.bytes();
    };
    // Each row: a run of two and a raw packet of one, or a run of exactly three.
    cImage32 image;
    // Bottom row first: a run of two 5s and a raw 6, then a run of three 7s. Read top first, that
    // is 7 7 7 / 5 5 6.
    ASSERT_TRUE(load(rleFile({0x81, 5, 0x00, 6, 0x82, 7}), image));
    EXPECT_EQ(pixelsOf(image), (std::vector<Bgra>{{7, 7, 7, 255},
                                                  {7, 7, 7, 255},
                                                  {7, 7, 7, 255},
                                                  {5, 5, 5, 255},
                                                  {5, 5, 5, 255},
                                                  {6, 6, 6, 255}}));
    const Bytes failing[] = {
        rleFile({0x83, 5, 0x81, 7, 0, 0}),           // a run of four crosses into the next row
        rleFile({0x81, 5, 0x01, 6, 6, 0x82}),        // a raw packet of two crosses too
        rleFile({0x82, 5, 0x02, 6, 6}),              // a raw packet cut by the end of the bytes
        rleFile({0x82, 5, 0x80, 5, 0x80, 5, 0x82}),  // a run without its pixel
    };
    for (const Bytes& bytes : failing) {
        cImage32 failed;
        // A live bitmap before the load shows what becomes of it when decoding fails partway,
        // unlike the header refusals above.
        ASSERT_TRUE(failed.InitializeDIB(1, 1));
        EXPECT_FALSE(load(bytes, failed));
        EXPECT_EQ(failed.Handle(), gdi::HBITMAP(0)) << "the half-built image is gone";
    }
}

}  // namespace
}  // namespace zx::imaging
