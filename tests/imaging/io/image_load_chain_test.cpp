// The load chain: which reader gets which data, what is refused before the current picture is
// dropped, the source bytes it keeps, and the export road from a loaded picture through every
// writer and back.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "common/corpus.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "platform/kernel/message_box.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test::Bgra;
using test::pixelAt;
using ::zx::test::readFile;

class TempDir {
  public:
    TempDir() {
        dir_ = fs::temp_directory_path() /
               ("zx_load_chain_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    ~TempDir() {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const Bytes& bytes) const {
        std::ofstream(dir_ / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return path(name);
    }

  private:
    fs::path dir_;
};

// An opaque picture with a few flat colours, so that a palette format can hold it exactly.
void paintBands(cImage32& image) {
    static constexpr std::array<Bgra, 4> kBands = {Bgra{200, 40, 10, 255}, Bgra{30, 160, 240, 255},
                                                   Bgra{90, 90, 90, 255}, Bgra{10, 220, 60, 255}};
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            test::putPixel(image, x, y, kBands[std::size_t((x / 13 + y / 10) % 4)]);
    image.Alpha(AlphaNone);
}

// A picture of the given size as BMP bytes.
Bytes bandedBitmap(int width, int height) {
    cImage32 maker;
    EXPECT_TRUE(maker.InitializeDIB(width, height));
    paintBands(maker);
    ByteArray out;
    EXPECT_TRUE(maker.SaveToStream_Bitmap(out));
    return out.bytes;
}

// ---- which reader -------------------------------------------------------------------------------

TEST(LoadChain, EachFormatLandsInItsReader) {
    ZX_REQUIRE_CORPUS("png");
    TempDir dir;
    const fs::path corpus = zx::test::corpusRoot();

    // A cursor is an icon file with type 2 in its header.
    Bytes cursor = readFile(corpus / "ico" / "bmp-24bpp-mask.ico");
    ASSERT_GT(cursor.size(), 4u);
    cursor[2] = 2;
    // The own JPEG encoder writes files; the platform picture loader reads them back.
    cImage32 source;
    ASSERT_TRUE(source.InitializeDIB(40, 30));
    paintBands(source);
    ASSERT_TRUE(source.SaveToFile_JPG(dir.path("picture.jpg"), 100, 0, false));

    struct Case {
        const char* name;
        std::string file;
        std::vector<std::int32_t> types;  // any of these
    };
    const std::vector<Case> cases = {
        {"png", (corpus / "png" / "basn6a08.png").string(), {itPNG}},
        {"gif", (corpus / "gif" / "all-reds.gif").string(), {itGIF}},
        {"ico", (corpus / "ico" / "bmp-32bpp-alpha.ico").string(), {itIconAlpha}},
        {"cur", dir.write("mask.cur", cursor), {itCursorMasked}},
        {"bmp", (corpus / "bmp" / "g" / "rgb24.bmp").string(), {itBitmap}},
        {"jpeg", dir.path("picture.jpg"), {itBitmap}},
        {"tga", (corpus / "tga" / "200x32_rgba_bl_raw.tga").string(), {itTarga}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cImage32 fromFile;
        ASSERT_TRUE(fromFile.LoadPicture_File(c.file));
        EXPECT_NE(std::find(c.types.begin(), c.types.end(), fromFile.ImageType()), c.types.end())
            << "ImageType " << fromFile.ImageType();

        // The same bytes in the middle of a larger array, as a slice.
        Bytes padded(7, 0xEE);
        const Bytes file = readFile(c.file);
        padded.insert(padded.end(), file.begin(), file.end());
        padded.insert(padded.end(), 5, 0xEE);
        cImage32 fromSlice;
        ASSERT_TRUE(fromSlice.LoadPicture_Stream(padded, 32, 32, 7, std::int32_t(file.size())));
        EXPECT_EQ(fromSlice.ImageType(), fromFile.ImageType());
        EXPECT_EQ(fromSlice.Width(), fromFile.Width());
        EXPECT_EQ(test::memoryOf(fromSlice), test::memoryOf(fromFile));
    }
}

TEST(LoadChain, UnknownDataLeavesNoPicture) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(4, 4));
    const Bytes noise(200, 0xFF);  // no signature, and no valid Targa header either
    EXPECT_FALSE(image.LoadPicture_Stream(noise, 32, 32, 0, 0, true));
    EXPECT_EQ(image.Handle(), 0u);
    Bytes held;
    EXPECT_FALSE(image.GetOrginalFormat(held));
}

// ---- what is refused before the current picture is dropped -------------------------------------

TEST(LoadChain, RefusalsKeepTheCurrentPicture) {
    TempDir dir;
    const Bytes bmp = bandedBitmap(8, 8);
    ASSERT_GT(bmp.size(), 60u);
    const Bytes noise(64, 0xFF);  // claimed by no reader
    const auto cut = [&](std::size_t n) { return Bytes(bmp.begin(), bmp.begin() + long(n)); };

    struct Case {
        const char* name;
        std::function<bool(cImage32&)> load;
        bool runsTheChain;  // the chain drops the picture even when nothing is read
    };
    const std::vector<Case> cases = {
        {"missing file", [&](cImage32& i) { return i.LoadPicture_File(dir.path("none.bmp")); },
         false},
        {"56-byte file",
         [&](cImage32& i) { return i.LoadPicture_File(dir.write("56.bin", cut(56))); }, false},
        {"57-byte file",
         [&](cImage32& i) { return i.LoadPicture_File(dir.write("57.bin", cut(57))); }, true},
        {"empty array", [&](cImage32& i) { return i.LoadPicture_Stream({}); }, false},
        {"19-byte slice", [&](cImage32& i) { return i.LoadPicture_Stream(noise, 32, 32, 0, 19); },
         false},
        {"20-byte slice", [&](cImage32& i) { return i.LoadPicture_Stream(noise, 32, 32, 0, 20); },
         true},
        {"slice past the end",
         [&](cImage32& i) {
             return i.LoadPicture_Stream(bmp, 32, 32, 10, std::int32_t(bmp.size()));
         },
         false},
        {"start past the end",
         [&](cImage32& i) {
             return i.LoadPicture_Stream(bmp, 32, 32, std::int32_t(bmp.size()) + 5, 0);
         },
         false},
        {"huge length",
         [&](cImage32& i) { return i.LoadPicture_Stream(bmp, 32, 32, 1, INT32_MAX); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cImage32 image;
        ASSERT_TRUE(image.InitializeDIB(3, 3));
        EXPECT_FALSE(c.load(image));
        EXPECT_EQ(image.Handle() == 0, c.runsTheChain);
    }
}

// ---- source bytes ------------------------------------------------------------------------------

TEST(LoadChain, SourceBytesHoldTheWholeArrayAndReload) {
    const Bytes bmp = bandedBitmap(9, 5);
    Bytes array(11, 0x5A);
    array.insert(array.end(), bmp.begin(), bmp.end());
    const Bytes callers = array;

    cImage32 image;
    ASSERT_TRUE(image.LoadPicture_Stream(array, 32, 32, 11, std::int32_t(bmp.size()), true));
    EXPECT_EQ(array, callers);
    Bytes held;
    ASSERT_TRUE(image.GetOrginalFormat(held));
    EXPECT_EQ(held, callers);  // the whole array, not only the slice

    // Reloading reads the held bytes from their start, where only filler lies: the slice was
    // not remembered, so nothing is recognised and nothing is held any more.
    EXPECT_FALSE(image.LoadPicture_FromOrignalFormat());

    // Held bytes that start with the picture reload to the same pixels and stay held.
    cImage32 exact;
    ASSERT_TRUE(exact.LoadPicture_Stream(bmp, 32, 32, 0, 0, true));
    const Bytes pixels = test::memoryOf(exact);
    exact.EraseDIB();
    ASSERT_TRUE(exact.LoadPicture_FromOrignalFormat());
    EXPECT_EQ(test::memoryOf(exact), pixels);
    ASSERT_TRUE(exact.GetOrginalFormat(held));
    EXPECT_EQ(held, bmp);

    // Without SaveFormat nothing is held, and a reload is refused without touching the picture.
    cImage32 plain;
    ASSERT_TRUE(plain.LoadPicture_Stream(bmp));
    EXPECT_FALSE(plain.GetOrginalFormat(held));
    EXPECT_FALSE(plain.LoadPicture_FromOrignalFormat());
    EXPECT_NE(plain.Handle(), 0u);
}

TEST(LoadChain, PictureOnlyGdiplusReadsIsHeldAsPngAndTheCallersArrayStays) {
    TempDir dir;
    cImage32 source;
    ASSERT_TRUE(source.InitializeDIB(24, 16));
    paintBands(source);
    ASSERT_TRUE(source.SaveToFile_JPG(dir.path("p.jpg"), 100, 0, false));
    // The slice (the JPEG's tail) means nothing to the readers; GDI+ is handed the whole array.
    const Bytes array = readFile(dir.path("p.jpg"));
    const Bytes callers = array;
    ASSERT_GT(array.size(), 64u);
    const std::int32_t start = std::int32_t(array.size()) - 40;

    cImage32 image;
    image.isGDIplusEnabled(true);
    ASSERT_TRUE(image.isGDIplusEnabled());
    ASSERT_TRUE(image.LoadPicture_Stream(array, 32, 32, start, 0, true));
    EXPECT_EQ(image.ImageType(), itPNG);
    EXPECT_EQ(image.Width(), 24);
    EXPECT_EQ(array, callers);
    Bytes held;
    ASSERT_TRUE(image.GetOrginalFormat(held));
    ASSERT_GE(held.size(), 8u);
    EXPECT_EQ(held[1], 'P');  // the picture's PNG encoding
    const Bytes pixels = test::memoryOf(image);
    ASSERT_TRUE(image.LoadPicture_FromOrignalFormat());
    EXPECT_EQ(test::memoryOf(image), pixels);

    // Without GDI+ the same slice is nobody's.
    cImage32 without;
    without.isGDIplusEnabled(false);
    EXPECT_FALSE(without.LoadPicture_Stream(array, 32, 32, start, 0, true));
}

TEST(LoadChain, SourceBytesOfAPngReadStraightFromTheFile) {
    ZX_REQUIRE_CORPUS("png");
    const fs::path file = zx::test::corpusRoot() / "png" / "basn6a08.png";
    cImage32 image;
    ASSERT_TRUE(image.LoadPicture_File(file.string(), 32, 32, true));
    Bytes held;
    ASSERT_TRUE(image.GetOrginalFormat(held));
    EXPECT_EQ(held, readFile(file));
}

TEST(LoadChain, IconWishesAndSizeList) {
    ZX_REQUIRE_CORPUS("ico");
    const Bytes ico =
        readFile(zx::test::corpusRoot() / "ico" / "multiple_entries_with_different_bit_depth.ico");
    cImage32 image;
    ASSERT_TRUE(image.LoadPicture_Stream(ico, 32, 32, 0, 0, true));
    std::vector<std::array<std::int32_t, 4>> sizes;
    const std::int32_t count = image.SourceIconSizes(sizes);
    ASSERT_GE(count, 2);
    ASSERT_EQ(sizes.size(), std::size_t(count));
    for (const auto& entry : sizes) {
        const std::int32_t depth = entry[2];
        const std::int32_t expected = depth == 1    ? 2
                                      : depth == 4  ? 16
                                      : depth == 8  ? 256
                                      : depth == 24 ? std::int32_t(0xFF000000u)
                                      : depth == 32 ? -1
                                                    : entry[3];
        EXPECT_EQ(entry[3], expected) << "depth " << depth;
    }

    // Negative wishes are cleaned, not refused.
    EXPECT_TRUE(image.LoadPicture_Stream(ico, -5, -5, 0, 0, false, 99));

    // Without source bytes the picture itself is the one entry; not an icon: no list.
    std::vector<std::array<std::int32_t, 4>> one;
    EXPECT_EQ(image.SourceIconSizes(one), 1);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0], (std::array<std::int32_t, 4>{image.Width(), image.Height(), 32, -1}));
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    std::vector<std::array<std::int32_t, 4>> untouched = {{7, 7, 7, 7}};
    EXPECT_EQ(image.SourceIconSizes(untouched), 0);
    EXPECT_EQ(untouched.size(), 1u);
}

TEST(LoadChain, CorruptPngIsNotOfferedToOtherReadersAndShowsNoMessage) {
    ZX_REQUIRE_CORPUS("png");
    kernel::ScriptedMessageBoxes boxes;
    // Signature right, data wrong: the PNG reader claims it, so the readers after it never see it.
    const Bytes bad = readFile(zx::test::corpusRoot() / "png" / "xcsn0g01.png");
    ASSERT_GE(bad.size(), 20u);
    cImage32 image;
    EXPECT_FALSE(image.LoadPicture_Stream(bad));
    EXPECT_EQ(image.Handle(), 0u);
    EXPECT_TRUE(boxes.requests().empty());  // only a trapped error is reported
}

// ---- the export road ---------------------------------------------------------------------------

// Inside a rounded rectangle with corner radius r, centres of pixels measured.
bool insideRounded(int x, int y, int w, int h, int r) {
    const double cx = x + 0.5, cy = y + 0.5;
    const double nx = std::clamp(cx, double(r), double(w - r));
    const double ny = std::clamp(cy, double(r), double(h - r));
    return (cx - nx) * (cx - nx) + (cy - ny) * (cy - ny) <= double(r) * r;
}

TEST(ExportRoad, EveryFormatComesBackWithinItsLoss) {
    TempDir dir;
    constexpr int kW = 100, kH = 40, kRadius = 12;
    constexpr std::int32_t kCanvas = 0xFF00FF;  // magenta, red in the low byte
    const Bgra canvasPixel{0xFF, 0x00, 0xFF, 255};

    cImage32 button;
    ASSERT_TRUE(button.InitializeDIB(kW, kH));
    ASSERT_TRUE(button.LoadPicture_Stream(bandedBitmap(kW, kH)));
    ASSERT_EQ(button.Width(), kW);

    // The area outside the button's shape in the canvas colour, drawn over it by a second image.
    cImage32 mask;
    ASSERT_TRUE(mask.InitializeDIB(kW, kH));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            if (!insideRounded(x, y, kW, kH, kRadius)) test::putPixel(mask, x, y, canvasPixel);
    mask.Alpha(AlphaSimple);
    ASSERT_TRUE(mask.Render(0, 0, 0, 0, 0, 0, 0, 0, 0, 100, true, true, &button));
    ASSERT_EQ(pixelAt(button, 0, 0), canvasPixel);
    ASSERT_TRUE(button.MakeTransparent(kCanvas));
    ASSERT_EQ(pixelAt(button, 0, 0).a, 0);
    ASSERT_EQ(pixelAt(button, kW / 2, kH / 2).a, 255);

    const std::string bmp = dir.path("b.bmp"), png = dir.path("b.png"), jpg = dir.path("b.jpg"),
                      gif = dir.path("b.gif"), tga = dir.path("b.tga");
    ASSERT_TRUE(button.SaveToFile_Bitmap(bmp, true, kCanvas, false));
    ASSERT_TRUE(button.SaveToFile_PNG(png, false));
    ASSERT_TRUE(button.SaveToFile_JPG(jpg, 100, kCanvas, false));
    ASSERT_TRUE(button.SaveToFile_GIF(gif, true, 128, false));
    ASSERT_TRUE(button.SaveToFile_TGA(tga, false, false, false, false));

    // Alpha must come back exactly, colour within the format's loss. JPEG smears colour across
    // edges (its colour planes are coarser than the picture), so for it only pixels amid a
    // flat 5 x 5 area are held to a bound; the others can take anything near the edge.
    struct Difference {
        int alphaWrong = 0;
        int worst = 0;
    };
    const auto expected = [&](int x, int y, bool transparentAsFill) {
        const Bgra want = pixelAt(button, x, y);
        return transparentAsFill && want.a == 0 ? canvasPixel : want;
    };
    const auto amidFlatArea = [&](int x, int y, bool transparentAsFill) {
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int nx = std::clamp(x + dx, 0, kW - 1), ny = std::clamp(y + dy, 0, kH - 1);
                if (!(expected(nx, ny, transparentAsFill) == expected(x, y, transparentAsFill)))
                    return false;
            }
        return true;
    };
    const auto compare = [&](const cImage32& back, bool transparentAsFill, bool flatOnly) {
        Difference diff;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x) {
                const Bgra want = expected(x, y, transparentAsFill);
                const Bgra got = pixelAt(back, x, y);
                if (want.a != got.a) ++diff.alphaWrong;
                if (flatOnly && !amidFlatArea(x, y, transparentAsFill)) continue;
                const int d = std::max(
                    {std::abs(want.b - got.b), std::abs(want.g - got.g), std::abs(want.r - got.r)});
                diff.worst = std::max(diff.worst, d);
            }
        return diff;
    };
    struct Case {
        const char* name;
        std::string file;
        int worst;
        bool lossy;  // transparent areas come back in the fill colour
    };
    const std::vector<Case> cases = {
        {"bmp", bmp, 0, false}, {"png", png, 0, false}, {"gif", gif, 0, false},
        {"tga", tga, 0, false}, {"jpeg", jpg, 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cImage32 back;
        ASSERT_TRUE(back.LoadPicture_File(c.file));
        ASSERT_EQ(back.Width(), kW);
        ASSERT_EQ(back.Height(), kH);
        const Difference diff = compare(back, c.lossy, c.lossy);
        EXPECT_EQ(diff.alphaWrong, 0);
        EXPECT_LE(diff.worst, c.worst);
    }
}

}  // namespace
}  // namespace zx::imaging
