// The BMP reader and writer and the conversion of pictures and bitmap handles, checked against
// the BMP suite, the picture loader and ImageMagick.
#include "imaging/formats/bmp_codec.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/corpus.h"
#include "common/png_io.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "platform/gdi/bitmap.h"
#include "platform/gdi/dc.h"
#include "platform/kernel/files.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
using test::Bgra;
using test::pixelAt;
using Bytes = std::vector<std::uint8_t>;

using ::zx::test::le16;
using ::zx::test::le32;
using ::zx::test::putLe16;
using ::zx::test::putLe32;
using ::zx::test::readFile;

// A 32-bit uncompressed BMP whose rows are given top row first; `height` negative stores them
// top-down.
Bytes bmp32(int width, int height, const std::vector<Bgra>& topFirst) {
    // The row count is the magnitude of the signed height, so a top-down file (negative height)
    // and a bottom-up file of the same picture get the same buffer size.
    const int rows = height < 0 ? -height : height;
    // The 54 bytes are a 14-byte file header plus a 40-byte info header. At 4 bytes per pixel
    // every row is already a multiple of 4, so no row padding is added; a 3×2 picture gives 54 +
    // 24 = 78 bytes. The zero fill leaves compression and the later header fields at 0, which is
    // BI_RGB, meaning uncompressed.
    Bytes b(54 + std::size_t(width) * rows * 4, 0);
    b[0] = 'B';
    b[1] = 'M';
    putLe32(b, 2, std::uint32_t(b.size()));
    putLe32(b, 10, 54);
    putLe32(b, 14, 40);
    putLe32(b, 18, std::uint32_t(width));
    // The cast keeps the two's-complement bits, so a height of -2 is stored as 0xFFFFFFFE and is
    // read back as -2 by a signed reader.
    putLe32(b, 22, std::uint32_t(height));
    putLe16(b, 26, 1);
    putLe16(b, 28, 32);
    for (int r = 0; r < rows; ++r) {
        // A bottom-up file stores the top row last. With rows = 2, picture row 0 goes to file row
        // 1 and picture row 1 goes to file row 0.
        const int fileRow = height < 0 ? r : rows - 1 - r;
        for (int x = 0; x < width; ++x) {
            const Bgra& p = topFirst[std::size_t(r) * width + x];
            std::uint8_t* d = &b[54 + (std::size_t(fileRow) * width + x) * 4];
            // Pixels are stored in blue, green, red, alpha byte order.
            d[0] = p.b, d[1] = p.g, d[2] = p.r, d[3] = p.a;
        }
    }
    return b;
}

bool load(const Bytes& bytes, cImage32& image) {
    cBmpCodec codec;
    // The whole buffer is the slice: offset 0 and length equal to the byte count.
    return codec.LoadStream(bytes, image, 0, std::int64_t(bytes.size()));
}

// ---- the BMP suite ------------------------------------------------------------------------

// The reference picture of each good file (its own description is in references.tsv).
std::map<std::string, std::string> references() {
    // If the file cannot be opened, the map comes back empty, and every file then fails the
    // reference lookup below.
    std::map<std::string, std::string> refs;
    std::ifstream in(zx::test::corpusRoot() / "bmp" / "references.tsv");
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        // A line with one tab but no second tab maps to everything after the first tab, because
        // the length then goes past the end and substr stops at the end of the line.
        const auto tab1 = line.find('\t');
        const auto tab2 = line.find('\t', tab1 + 1);
        refs[line.substr(0, tab1)] = line.substr(tab1 + 1, tab2 - tab1 - 1);
    }
    return refs;
}

TEST(BmpSuite, EveryGoodFileDecodesToItsReference) {
    ZX_REQUIRE_CORPUS("bmp/g");
    auto refs = references();
    // The suite's reference for non-square pixels is drawn stretched to square pixels; we keep
    // the stored pixels, which its other reference shows.
    refs["g/pal8nonsquare.bmp"] = "pal8nonsquare-e.png";
    int checked = 0;
    for (const auto& entry : fs::directory_iterator(zx::test::corpusRoot() / "bmp" / "g")) {
        const std::string name = "g/" + entry.path().filename().string();
        SCOPED_TRACE(name);
        // Every file in the directory needs a row in the table, so a file added to the corpus
        // without a reference fails here.
        ASSERT_TRUE(refs.count(name));
        zx::test::RgbaImage ref;
        ASSERT_TRUE(zx::test::readPng(zx::test::corpusRoot() / "bmp" / "ref" / refs[name], &ref));

        cImage32 image;
        ASSERT_TRUE(load(readFile(entry.path()), image));
        ASSERT_EQ(image.Width(), ref.width);
        ASSERT_EQ(image.Height(), ref.height);
        EXPECT_EQ(image.Alpha(), AlphaNone);
        // worst collects the largest absolute channel difference over the whole picture. The
        // reference pixels are in R, G, B order at q[0..2].
        int worst = 0;
        for (int y = 0; y < ref.height; ++y) {
            for (int x = 0; x < ref.width; ++x) {
                const Bgra p = pixelAt(image, x, y);
                const std::uint8_t* q = ref.at(x, y);
                ASSERT_EQ(p.a, 255);
                worst = std::max(
                    {worst, std::abs(p.r - q[0]), std::abs(p.g - q[1]), std::abs(p.b - q[2])});
            }
        }
        // Channels narrower than 8 bits may widen one step differently from the reference.
        EXPECT_LE(worst, name.find("rgb16") != std::string::npos ? 1 : 0);
        ++checked;
    }
    // The count ties the test to the exact number of good files, so a file lost from the directory
    // is noticed.
    EXPECT_EQ(checked, 27);
}

TEST(BmpSuite, BadFilesAreRefusedOrDecodeWithoutHarm) {
    ZX_REQUIRE_CORPUS("bmp/b");
    for (const auto& entry : fs::directory_iterator(zx::test::corpusRoot() / "bmp" / "b")) {
        SCOPED_TRACE(entry.path().filename().string());
        const Bytes bytes = readFile(entry.path());
        cImage32 image;
        if (load(bytes, image)) {
            // Valid after all (odd density, planes or masks): a sound picture of sane size.
            test::expectConsistent(image);
            // The size bound allows at most 8 pixels per input byte. For example, a 100-byte file
            // may not produce more than 800 pixels.
            EXPECT_LE(std::int64_t(image.Width()) * image.Height(), std::int64_t(bytes.size()) * 8);
        } else {
            // A refused file must leave no bitmap handle behind in a fresh image.
            EXPECT_EQ(image.Handle(), gdi::HBITMAP(0));
        }
    }
}

// ---- the reader's own 32-bit path ---------------------------------------------------------

TEST(BmpReader, TopDownAndBottomUpLoadTheSameUprightPicture) {
    // Six distinct pixels, so a flipped row order or a shifted column shows up as a mismatch.
    const std::vector<Bgra> px = {{1, 2, 3, 255},    {4, 5, 6, 255},    {7, 8, 9, 255},
                                  {10, 11, 12, 255}, {13, 14, 15, 255}, {16, 17, 18, 255}};
    for (int height : {2, -2}) {
        SCOPED_TRACE(height);
        cImage32 image;
        ASSERT_TRUE(load(bmp32(3, height, px), image));
        ASSERT_EQ(image.Width(), 3);
        ASSERT_EQ(image.Height(), 2);
        // Both orientations must give the same upright order as px.
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 3; ++x)
                EXPECT_EQ(pixelAt(image, x, y), px[std::size_t(y) * 3 + x]);
    }
}

TEST(BmpReader, AlphaIsClassifiedAndRepaired) {
    struct Case {
        const char* what;
        Bgra in[2];
        Bgra out[2];
        std::int32_t alpha;
        std::int32_t type;
    };
    // In the straight case, 200 is above its alpha of 128, which a premultiplied pixel cannot
    // have. Its expected output is premultiplied: 200·128/255 ≈ 100, 100·128/255 ≈ 50 and
    // 50·128/255 ≈ 25. The premultiplied case has no channel above its alpha, so it is kept byte
    // for byte. All-zero alpha counts as no alpha and is raised to 255.
    const Case cases[] = {
        {"alpha all 0",
         {{10, 20, 30, 0}, {40, 50, 60, 0}},
         {{10, 20, 30, 255}, {40, 50, 60, 255}},
         AlphaNone,
         itBitmap},
        {"alpha all 255",
         {{10, 20, 30, 255}, {40, 50, 60, 255}},
         {{10, 20, 30, 255}, {40, 50, 60, 255}},
         AlphaNone,
         itBitmap},
        {"straight",
         {{200, 100, 50, 128}, {40, 50, 60, 255}},
         {{100, 50, 25, 128}, {40, 50, 60, 255}},
         AlphaPartial,
         itStraightAlpha},
        {"premultiplied",
         {{100, 50, 25, 128}, {0, 0, 0, 0}},
         {{100, 50, 25, 128}, {0, 0, 0, 0}},
         AlphaPartial,
         itPremultipliedAlpha},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cImage32 image;
        // A positive height means the helper writes these two pixels bottom-up.
        ASSERT_TRUE(load(bmp32(2, 1, {c.in[0], c.in[1]}), image));
        EXPECT_EQ(pixelAt(image, 0, 0), c.out[0]);
        EXPECT_EQ(pixelAt(image, 1, 0), c.out[1]);
        EXPECT_EQ(image.Alpha(), c.alpha);
        EXPECT_EQ(image.ImageType(), c.type);
    }
}

TEST(BmpReader, ReadsItsSliceOnly) {
    const Bytes file = bmp32(1, 1, {{1, 2, 3, 255}});
    // Seven 0xEE bytes before and five after the file, so reading outside the slice would hit the
    // wrong bytes.
    Bytes padded(7, 0xEE);
    padded.insert(padded.end(), file.begin(), file.end());
    padded.insert(padded.end(), 5, 0xEE);
    cBmpCodec codec;
    cImage32 image;
    // The slice starts at offset 7 and spans exactly the file.
    EXPECT_TRUE(codec.LoadStream(padded, image, 7, std::int64_t(file.size())));
    EXPECT_EQ(pixelAt(image, 0, 0), (Bgra{1, 2, 3, 255}));

    // Slices that do not lie inside the bytes.
    for (auto [offset, length] : {std::pair<std::int64_t, std::int64_t>{7, 1000},
                                  {-1, 10},
                                  {7, -1},
                                  {std::int64_t(padded.size()) + 1, 0},
                                  {INT64_MAX, INT64_MAX}}) {
        EXPECT_FALSE(codec.LoadStream(padded, image, offset, length)) << offset << "," << length;
    }
}

TEST(BmpReader, RefusesBadHeadersWithoutTouchingTheImage) {
    Bytes zeroWidth = bmp32(1, 1, {{1, 2, 3, 255}});
    putLe32(zeroWidth, 18, 0);
    Bytes negativeWidth = zeroWidth;
    // -5 is stored through its two's-complement bits, 0xFFFFFFFB.
    putLe32(negativeWidth, 18, std::uint32_t(-5));
    Bytes zeroHeight = bmp32(1, 1, {{1, 2, 3, 255}});
    putLe32(zeroHeight, 22, 0);
    // Rows far beyond the bytes: the loader gets them and refuses too.
    Bytes huge = bmp32(1, 1, {{1, 2, 3, 255}});
    putLe32(huge, 18, 0x7FFFFFFF);
    // Read as a signed 32-bit value, 0x80000000 is -2147483648, a top-down height whose magnitude
    // does not fit in int32.
    putLe32(huge, 22, 0x80000000u);
    Bytes farOffset = bmp32(1, 1, {{1, 2, 3, 255}});
    // The pixel offset is near 4 GiB, far past the 58-byte file.
    putLe32(farOffset, 10, 0xFFFFFFF0u);
    const Bytes one = bmp32(1, 1, {{1, 2, 3, 255}});
    // The first 30 bytes stop inside the 40-byte info header, which ends at byte 54.
    const Bytes cutHeader(one.begin(), one.begin() + 30);
    const Bytes full = bmp32(4, 4, std::vector<Bgra>(16));
    // A 4×4 file is 54 + 64 = 118 bytes. Dropping the last byte leaves 117, so the final row is
    // one byte short.
    const Bytes cutRows(full.begin(), full.end() - 1);
    const Bytes justBM = {'B', 'M'};
    const Bytes notAPicture = {'h', 'e', 'l', 'l', 'o'};

    const std::pair<const char*, const Bytes*> cases[] = {
        {"width 0", &zeroWidth},         {"negative width", &negativeWidth},
        {"height 0", &zeroHeight},       {"huge size", &huge},
        {"offset past end", &farOffset}, {"header cut short", &cutHeader},
        {"rows cut short", &cutRows},    {"only the signature", &justBM},
        {"not a picture", &notAPicture},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what);
        cImage32 image;
        // The image is given a handle first, so the checks below can prove that a refused load
        // leaves both the handle and the size as they were.
        ASSERT_TRUE(image.InitializeDIB(2, 2));
        const gdi::HBITMAP before = image.Handle();
        EXPECT_FALSE(load(*bytes, image));
        EXPECT_EQ(image.Handle(), before);
        EXPECT_EQ(image.Width(), 2);
    }
}

// ---- through the picture loader ------------------------------------------------------------

TEST(BmpReader, OtherFormatsComeThroughThePictureLoaderOpaque) {
    ZX_REQUIRE_CORPUS("bmp/ref");
    // A JPEG: the reference is lossy, so only the shape and a loose likeness are checked.
    cImage32 image;
    ASSERT_TRUE(load(readFile(zx::test::corpusRoot() / "bmp" / "ref" / "rgb24.jpg"), image));
    zx::test::RgbaImage ref;
    ASSERT_TRUE(zx::test::readPng(zx::test::corpusRoot() / "bmp" / "ref" / "rgb24.png", &ref));
    ASSERT_EQ(image.Width(), ref.width);
    ASSERT_EQ(image.Height(), ref.height);
    // A JPEG has no alpha, so the result must be opaque and typed as a plain bitmap.
    EXPECT_EQ(image.Alpha(), AlphaNone);
    EXPECT_EQ(image.ImageType(), itBitmap);
    double error = 0;
    for (int y = 0; y < ref.height; ++y) {
        for (int x = 0; x < ref.width; ++x) {
            const Bgra p = pixelAt(image, x, y);
            ASSERT_EQ(p.a, 255);
            error += std::abs(p.r - ref.at(x, y)[0]) + std::abs(p.g - ref.at(x, y)[1]) +
                     std::abs(p.b - ref.at(x, y)[2]);
        }
    }
    // This is the mean absolute difference per colour channel, over R, G and B of every pixel.
    EXPECT_LT(error / (3.0 * ref.width * ref.height), 8.0);
}

TEST(PictureConversion, HimetricToPixels) {
    // 2540 himetric is one inch, and it maps to 96 pixels. 13·96/2540 ≈ 0.49 rounds to 0, 14 gives
    // ≈ 0.53 and rounds to 1, and 26 gives ≈ 0.98 and also rounds to 1. For INT32_MAX the product
    // 2147483647·96 exceeds 32 bits, and the exact quotient ≈ 81164736.26 gives the expected value
    // only if that product does not wrap.
    const std::pair<std::int32_t, std::int32_t> cases[] = {
        {0, 0}, {13, 0}, {14, 1}, {26, 1}, {2540, 96}, {-2540, -96}, {INT32_MAX, 81164736},
    };
    for (auto [himetric, pixels] : cases) {
        EXPECT_EQ(HimetricToPixels(himetric, true), pixels) << himetric;
        EXPECT_EQ(HimetricToPixels(himetric, false), pixels) << himetric;
    }
    // Every size the picture service reports comes back to its pixels.
    for (int p = 1; p < 5000; ++p)
        ASSERT_EQ(HimetricToPixels(picture::PixelsToHimetric(p), true), p);
}

// A DIB section of the given depth and orientation whose rows, top row first, are `topFirst`
// (4 bytes per pixel given; fewer are used for 24 bits).
gdi::HBITMAP makeSection(int width, int height, int bits, const std::vector<Bgra>& topFirst) {
    gdi::BITMAPINFO info;
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = gdi::WORD(bits);
    void* memory = nullptr;
    const gdi::HBITMAP bitmap = gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &memory, 0, 0);
    const int rows = std::abs(height);
    // Each row is rounded up to a multiple of 4 bytes. For example, 2 pixels at 24 bits is 6
    // bytes, padded to 8.
    const std::size_t stride = (std::size_t(width) * bits / 8 + 3) & ~std::size_t(3);
    for (int r = 0; r < rows; ++r) {
        // Same row mapping as in bmp32: a positive height puts the top row last in memory.
        const int memoryRow = height < 0 ? r : rows - 1 - r;
        auto* row = static_cast<std::uint8_t*>(memory) + memoryRow * stride;
        for (int x = 0; x < width; ++x)
            std::memcpy(row + x * bits / 8, &topFirst[std::size_t(r) * width + x], bits / 8);
    }
    return bitmap;
}

TEST(PictureConversion, BitmapHandles) {
    const std::vector<Bgra> straight = {
        {200, 100, 50, 128}, {1, 2, 3, 255}, {9, 8, 7, 0}, {4, 5, 6, 255}};
    const std::vector<Bgra> premultiplied = {
        {100, 50, 25, 128}, {1, 2, 3, 255}, {0, 0, 0, 0}, {4, 5, 6, 255}};
    const std::vector<Bgra> opaque = {
        {200, 100, 50, 255}, {1, 2, 3, 255}, {9, 8, 7, 255}, {4, 5, 6, 255}};
    struct Case {
        const char* what;
        int bits;
        int height;
        const std::vector<Bgra>* expected;
        std::int32_t alpha;
        std::int32_t type;
    };
    // Both 32-bit cases feed straight pixels and expect them premultiplied: {200,100,50,128}
    // becomes {100,50,25,128}, and the fully transparent {9,8,7,0} becomes all zero. The 24-bit
    // case has no alpha, so the original colours come back at 255.
    const Case cases[] = {
        {"32-bit bottom-up section, straight alpha", 32, 2, &premultiplied, AlphaPartial,
         itStraightAlpha},
        {"32-bit top-down section reads upright", 32, -2, &premultiplied, AlphaPartial,
         itStraightAlpha},
        {"24-bit section is opaque", 24, 2, &opaque, AlphaNone, itBitmap},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const gdi::HBITMAP bitmap = makeSection(2, c.height, c.bits, straight);
        ASSERT_NE(bitmap, gdi::HBITMAP(0));
        cImage32 image;
        cBmpCodec codec;
        EXPECT_TRUE(codec.ConvertstdPicTo32bpp(nullptr, bitmap, image, c.bits));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(pixelAt(image, i % 2, i / 2), (*c.expected)[i]) << i;
        EXPECT_EQ(image.Alpha(), c.alpha);
        EXPECT_EQ(image.ImageType(), c.type);
        gdi::DeleteObject(bitmap);
    }

    // A device bitmap (not a section) is read through GetDIBits; one held by another DC too.
    const gdi::HDC screen = gdi::GetDC(0);
    const gdi::HBITMAP device = gdi::CreateCompatibleBitmap(screen, 2, 2);
    gdi::ReleaseDC(0, screen);
    gdi::BITMAPINFO info;
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biBitCount = 32;
    // A height of -2 hands the rows over top-down. The call must report both rows written before
    // the conversion is checked.
    ASSERT_EQ(gdi::SetDIBits(0, device, 0, 2, straight.data(), &info, gdi::DIB_RGB_COLORS), 2);
    const gdi::HDC holder = gdi::CreateCompatibleDC(0);
    // The bitmap stays selected into a second DC during the conversion, and the old object is kept
    // so it can be put back.
    const gdi::HGDIOBJ old = gdi::SelectObject(holder, device);
    cImage32 image;
    cBmpCodec codec;
    EXPECT_TRUE(codec.ConvertstdPicTo32bpp(nullptr, device, image, 0));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(pixelAt(image, i % 2, i / 2), premultiplied[i]) << i;
    // The bitmap is deselected before the DC and the bitmap are deleted, because a bitmap still
    // selected into a DC cannot be deleted.
    gdi::SelectObject(holder, old);
    gdi::DeleteDC(holder);
    gdi::DeleteObject(device);

    EXPECT_FALSE(codec.ConvertstdPicTo32bpp(nullptr, 0, image, 0));
    // The handle was deleted above, so converting its stale value must fail.
    EXPECT_FALSE(codec.ConvertstdPicTo32bpp(nullptr, device, image, 0)) << "a deleted bitmap";
}

// Through a picture object the alpha is dropped rather than applied: both pixels keep their
// colours and come back at 255.
TEST(PictureConversion, BitmapPictureIsDrawnOpaque) {
    const std::vector<Bgra> px = {{200, 100, 50, 128}, {1, 2, 3, 0}};
    const gdi::HBITMAP bitmap = makeSection(2, 1, 32, px);
    auto picture = picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, bitmap, true);
    ASSERT_TRUE(picture);
    cImage32 image;
    cBmpCodec codec;
    ASSERT_TRUE(codec.ConvertstdPicTo32bpp(picture.get(), 0, image, 32));
    EXPECT_EQ(image.Width(), 2);
    EXPECT_EQ(image.Height(), 1);
    EXPECT_EQ(pixelAt(image, 0, 0), (Bgra{200, 100, 50, 255}));
    EXPECT_EQ(pixelAt(image, 1, 0), (Bgra{1, 2, 3, 255}));
    EXPECT_EQ(image.Alpha(), AlphaNone);
    // The image type is expected to equal the picture-type constant itself.
    EXPECT_EQ(image.ImageType(), picture::PICTYPE_BITMAP);

    // A picture of type none, with no handle, must be refused.
    const auto none = picture::CreatePictureIndirect(picture::PICTYPE_NONE, 0, false);
    ASSERT_TRUE(none);
    EXPECT_FALSE(codec.ConvertstdPicTo32bpp(none.get(), 0, image, 0));
}

// ---- the writer --------------------------------------------------------------------------

class BmpWriter : public testing::Test {
  protected:
    // The directory name includes the process id and the test name, so parallel runs and different
    // tests do not share files. Leftovers from an earlier run are removed before it is created.
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("zx_bmp_writer_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    // Write permission is restored first, because a test can leave a read-only file behind. The
    // error_code overloads keep clean-up from throwing when the directory is already gone.
    void TearDown() override {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir_, ec))
            fs::permissions(entry.path(), fs::perms::owner_write, fs::perm_options::add, ec);
        fs::remove_all(dir_, ec);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Straight RGBA as ImageMagick reads the file.
    static Bytes magickRgba(const std::string& file, const char* format = "rgba") {
        // The file name is wrapped in single quotes for the shell, and stderr is discarded. If the
        // command fails, the result is an empty vector, which then fails the comparison.
        const std::string command =
            "/usr/bin/convert '" + file + "' -depth 8 " + format + ":- 2>/dev/null";
        Bytes out;
        if (FILE* pipe = ::popen(command.c_str(), "r")) {
            int c;
            while ((c = std::fgetc(pipe)) != EOF)
                out.push_back(std::uint8_t(c));
            ::pclose(pipe);
        }
        return out;
    }

    fs::path dir_;
};

TEST_F(BmpWriter, ThreePixelRowIsPaddedToTwelveBytes) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(3, 1));
    for (int x = 0; x < 3; ++x)
        test::putPixel(image, x, 0,
                       {std::uint8_t(x + 1), std::uint8_t(x + 10), std::uint8_t(x + 20), 255});
    cBmpCodec codec;
    Bytes out;
    ASSERT_TRUE(codec.SaveAsBMP(image, "", out, false, 0));
    // Three pixels at 3 bytes each is 9 bytes, padded to 12, so the file is 54 + 12 = 66 bytes.
    ASSERT_EQ(out.size(), 66u);
    EXPECT_EQ(out[0], 'B');
    EXPECT_EQ(out[1], 'M');
    EXPECT_EQ(le32(&out[2]), 66u);
    // The reserved field at offset 6 must be zero.
    EXPECT_EQ(le32(&out[6]), 0u);
    EXPECT_EQ(le32(&out[10]), 54u);
    EXPECT_EQ(le32(&out[14]), 40u);
    EXPECT_EQ(le32(&out[18]), 3u);
    EXPECT_EQ(le32(&out[22]), 1u);
    EXPECT_EQ(le16(&out[26]), 1);
    EXPECT_EQ(le16(&out[28]), 24);
    // Compression 0 is uncompressed. The image size at offset 34 counts the padded row.
    EXPECT_EQ(le32(&out[30]), 0u);
    EXPECT_EQ(le32(&out[34]), 12u);
    const Bytes row(out.begin() + 54, out.end());
    // Bytes are written in blue, green, red order, followed by three zero pad bytes.
    EXPECT_EQ(row, (Bytes{1, 10, 20, 2, 11, 21, 3, 12, 22, 0, 0, 0}));
}

TEST_F(BmpWriter, AlphaIsFlattenedOrKeptPremultiplied) {
    // Top row: opaque, half transparent; bottom row: transparent, opaque.
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    test::putPixel(image, 0, 0, {10, 20, 30, 255});
    test::putPixel(image, 1, 0, {64, 32, 16, 128});
    test::putPixel(image, 0, 1, {0, 0, 0, 0});
    test::putPixel(image, 1, 1, {1, 2, 3, 255});
    const Bytes before = test::memoryOf(image);
    cBmpCodec codec;
    const std::int32_t fill = 0x0000FF;  // red

    const std::string flat = path("flat.bmp");
    Bytes unused;
    ASSERT_TRUE(codec.SaveAsBMP(image, flat, unused, false, fill));
    // Saving to a file leaves the output buffer untouched.
    EXPECT_TRUE(unused.empty());
    EXPECT_EQ(test::memoryOf(image), before) << "saving does not change the image";
    const Bytes flatBytes = readFile(flat);
    EXPECT_EQ(flatBytes[28], 24);
    // Straight RGB, top row first, as ImageMagick reads the file.
    const Bytes rgb = magickRgba(flat, "rgb");
    // The stored values are treated as premultiplied and laid over the red fill as channel +
    // fill·(255 − alpha)/255. The half-transparent pixel {64,32,16,128} gives red 16 + 127 = 143,
    // green 32 and blue 64. The transparent pixel becomes pure red 255,0,0.
    const Bytes expected = {30, 20, 10, 16 + 127, 32, 64, 255, 0, 0, 3, 2, 1};
    EXPECT_EQ(rgb, expected);

    Bytes kept;
    ASSERT_TRUE(codec.SaveAsBMP(image, "", kept, true, fill));
    // When alpha is kept, the file is 32 bits per pixel.
    EXPECT_EQ(kept[28], 32);
    EXPECT_EQ(Bytes(kept.begin() + 54, kept.end()), before) << "premultiplied rows, unchanged";
    cImage32 back;
    // Every colour of the saved picture is at or below its alpha, so reloading it is classified as
    // premultiplied with partial alpha.
    ASSERT_TRUE(load(kept, back));
    EXPECT_EQ(test::memoryOf(back), before);
    EXPECT_EQ(back.ImageType(), itPremultipliedAlpha);
    EXPECT_EQ(back.Alpha(), AlphaPartial);
}

TEST_F(BmpWriter, OpaqueImagesRoundTripThroughImageMagick) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(5, 3));
    Bytes expected;
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            // The largest values are 200, 200 and 30, so every channel fits in a byte. The
            // expected bytes are built in R, G, B order, top row first, to match the converter's
            // output.
            const Bgra p{std::uint8_t(x * 50), std::uint8_t(y * 100), std::uint8_t(x * 7 + y), 255};
            test::putPixel(image, x, y, p);
            expected.insert(expected.end(), {p.r, p.g, p.b});
        }
    }
    image.Alpha(AlphaNone);
    cBmpCodec codec;
    for (bool keep : {false, true}) {
        SCOPED_TRACE(keep);
        const std::string file = path("opaque.bmp");
        Bytes unused;
        ASSERT_TRUE(codec.SaveAsBMP(image, file, unused, keep, 0));
        // Once the image is marked opaque, the writer uses 24 bits even when alpha is asked to be
        // kept.
        EXPECT_EQ(readFile(file)[28], 24) << "no alpha: 24 bits whatever is asked";
        EXPECT_EQ(magickRgba(file, "rgb"), expected);
        cImage32 back;
        ASSERT_TRUE(load(readFile(file), back));
        // The reloaded memory must match the source byte for byte, alpha included.
        EXPECT_EQ(test::memoryOf(back), test::memoryOf(image));
    }
}

TEST_F(BmpWriter, AFailingWriteKeepsTheOldFile) {
    const std::string file = path("old.bmp");
    // These old contents are what every failed save below must leave in place.
    std::ofstream(file, std::ios::binary) << "old contents";
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    cBmpCodec codec;
    Bytes out{1, 2, 3};

    cImage32 empty;
    EXPECT_FALSE(codec.SaveAsBMP(empty, file, out, false, 0)) << "no image";
    EXPECT_FALSE(codec.SaveAsBMP(empty, "", out, false, 0));
    // Refusing an empty image must leave the caller's buffer unchanged.
    EXPECT_EQ(out, (Bytes{1, 2, 3}));

    ASSERT_TRUE(kernel::SetFileAttributes(file, kernel::FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(codec.SaveAsBMP(image, file, out, false, 0)) << "read-only";
    // The parent directory does not exist, and the writer must not create it, as checked at the
    // end.
    EXPECT_FALSE(codec.SaveAsBMP(image, path("missing/x.bmp"), out, false, 0));

    // Write permission is restored so the file can be read back and removed in TearDown.
    ASSERT_TRUE(kernel::SetFileAttributes(file, kernel::FILE_ATTRIBUTE_NORMAL));
    const Bytes old = readFile(file);
    EXPECT_EQ(std::string(old.begin(), old.end()), "old contents");
    EXPECT_FALSE(fs::exists(path("missing")));
}

}  // namespace
}  // namespace zx::imaging
