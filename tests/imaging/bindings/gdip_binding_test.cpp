// The GDI+ binding: its sessions, the PNG and JPEG encoders (checked with libpng and libjpeg),
// the loader, drawing with mirrors, turns and a colour matrix, and the image object's helper.
#include "imaging/bindings/gdip_binding.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "common/canvas.h"
#include "common/corpus.h"
#include "common/png_io.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"

namespace zx::imaging {
namespace {

namespace fs = std::filesystem;
using test::Bgra;
using test::memoryOf;
using test::pixelAt;
using test::putPixel;

using Bytes = std::vector<std::uint8_t>;

// Switches GDI+ off for the whole process while it lives.
struct GdiplusSwitchedOff {
    // The destructor sets availability back to true whatever it was before, so every use assumes
    // GDI+ was available when the object was made.
    GdiplusSwitchedOff() { gdiplus::SetAvailable(false); }
    ~GdiplusSwitchedOff() { gdiplus::SetAvailable(true); }
};

// A directory unique to the process id and the running test's name, so tests and parallel runs do
// not share files; it is removed with its contents when the object dies.
struct TempDir {
    fs::path path;
    TempDir() {
        path = fs::temp_directory_path() /
               ("zx_gdip_" + std::to_string(::getpid()) + "_" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(path);
    }
    ~TempDir() {
        // The error_code overload keeps a failed clean-up from throwing out of the destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

using ::zx::test::readFile;

// Every pixel opaque and different: red from x, green from y.
void paintGrid(cImage32& image) {
    // Channel values wrap through the uint8_t cast once x or y reaches 6, e.g. x = 6 gives 300 -
    // 256 = 44, so wider images repeat colours.
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            putPixel(image, x, y, Bgra{0x40, std::uint8_t(y * 50), std::uint8_t(x * 50), 255});
}

// ---- reference decoding ------------------------------------------------------------------------

struct Rgb {
    int width = 0, height = 0;
    Bytes pixels;  // 3 bytes a pixel, rows top to bottom
    // Offset (y * width + x) * 3, computed in size_t; e.g. width 16 and pixel (3, 2) give (32 + 3)
    // * 3 = 105.
    const std::uint8_t* at(int x, int y) const { return &pixels[(std::size_t(y) * width + x) * 3]; }
};

// Uses libjpeg's standard error manager, whose fatal-error handler exits the process, so a
// malformed JPEG ends the whole run instead of failing one test.
Rgb decodeJpeg(const Bytes& jpeg) {
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&info, TRUE);
    // The output colour space must be chosen after the header is read and before decompression
    // starts; JCS_RGB gives three components a pixel, matching the buffer layout.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    Rgb out;
    out.width = int(info.output_width);
    out.height = int(info.output_height);
    out.pixels.resize(std::size_t(out.width) * out.height * 3);
    // Each call reads one scanline into the row that output_scanline points at, and libjpeg
    // advances output_scanline by the lines read.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = &out.pixels[std::size_t(info.output_scanline) * out.width * 3];
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return out;
}

// The samples of an 8-bit RGBA PNG as stored, through libpng without any transformation (its
// simplified reader would apply the file's gamma).
zx::test::RgbaImage readRawRgbaPng(const fs::path& file) {
    zx::test::RgbaImage out;
    FILE* f = std::fopen(file.c_str(), "rb");
    // An unopenable file yields width 0 and no pixels, which the caller's size assertion catches.
    if (!f) return out;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng long-jumps back here on a read error; the non-zero return skips the copy and goes
    // straight to clean-up.
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, f);
        // PNG_TRANSFORM_IDENTITY applies no gamma, no expansion and no stripping, so only the
        // colour type and depth check below decides whether the rows are usable.
        png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
        // Any file other than 8-bit RGBA leaves the result empty.
        if (png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA &&
            png_get_bit_depth(png, info) == 8) {
            out.width = int(png_get_image_width(png, info));
            out.height = int(png_get_image_height(png, info));
            // The rows belong to libpng's info struct and are freed by png_destroy_read_struct, so
            // they are copied out first.
            png_bytepp rows = png_get_rows(png, info);
            for (int y = 0; y < out.height; ++y)
                out.pixels.insert(out.pixels.end(), rows[y], rows[y] + out.width * 4);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return out;
}

// The DC entry of the first quantisation table in a JPEG file; -1 when there is none.
int firstDcQuantiser(const Bytes& jpeg) {
    // Each segment is 0xFF, a marker byte and a big-endian length that counts its own two bytes
    // but not the marker, hence the step of 2 + length; the walk stops at the first byte that is
    // not 0xFF.
    std::size_t at = 2;  // after the start-of-image marker
    while (at + 4 <= jpeg.size() && jpeg[at] == 0xFF) {
        const int marker = jpeg[at + 1];
        const std::size_t length = std::size_t(jpeg[at + 2]) << 8 | jpeg[at + 3];
        // 0xDB marks a quantisation table; the high nibble of the next byte is the precision (0
        // for 8-bit, otherwise 16-bit entries), and the first entry is the DC one.
        if (marker == 0xDB && at + 5 < jpeg.size()) {
            const bool wide = (jpeg[at + 4] >> 4) != 0;
            return wide ? (jpeg[at + 5] << 8 | jpeg[at + 6]) : jpeg[at + 5];
        }
        at += 2 + length;
    }
    return -1;
}

// What libjpeg's quality scaling makes of the standard luminance DC quantiser (16).
int expectedDcQuantiser(int quality) {
    // Quality 80 gives scale 40 and (640 + 50) / 100 = 6; quality 30 gives 5000 / 30 = 166 and
    // 2706 / 100 = 27; quality 31 gives 161 and 26; quality 100 gives 0, clamped to 1.
    const int scale = quality < 50 ? 5000 / quality : 200 - quality * 2;
    return std::clamp((16 * scale + 50) / 100, 1, 255);
}

void expectNear(const std::uint8_t* rgb, int r, int g, int b, int tolerance) {
    // Channels are compared in R, G, B order, each within the tolerance on its own.
    EXPECT_NEAR(rgb[0], r, tolerance);
    EXPECT_NEAR(rgb[1], g, tolerance);
    EXPECT_NEAR(rgb[2], b, tolerance);
}

// ---- sessions
// ------------------------------------------------------------------------------------

TEST(GdipBinding, SessionsAndTokens) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    Bytes png;

    // A probe that does not keep its start-up hands back no token.
    cGdipBinding probe;
    std::uintptr_t token = 0;
    EXPECT_TRUE(probe.isGDIplusOk(&token));
    EXPECT_EQ(token, 0u);

    // A kept start-up is lent to another instance, which trusts it and starts none itself:
    // once the lender closes it, the borrower fails.
    ASSERT_TRUE(probe.isGDIplusOk(&token, true));
    ASSERT_NE(token, 0u);
    {
        cGdipBinding borrower;
        // The token is passed as the last argument, so the borrower uses the probe's session.
        EXPECT_TRUE(borrower.SaveToPNG("", &png, image, token));
        // A copy is closed because the call zeroes the variable it is given; the original value is
        // still handed to the borrower afterwards.
        std::uintptr_t closing = token;
        // With true the session named by the token is shut down; the call reports false and zeroes
        // the token.
        EXPECT_FALSE(probe.ManageGDIplusSession(&closing, true));
        EXPECT_EQ(closing, 0u);
        // Holding only the closed token, the borrower fails instead of starting a session of its
        // own.
        EXPECT_FALSE(borrower.SaveToPNG("", &png, image, token));
    }

    // An instance that started GDI+ itself answers at once and leaves the caller's token alone.
    cGdipBinding owner;
    // No token is given, so the owner starts GDI+ itself.
    ASSERT_TRUE(owner.SaveToPNG("", &png, image));
    // A non-zero value that was never issued as a token; both it and zero are left as they were.
    std::uintptr_t untouched = 0x77;
    EXPECT_TRUE(owner.isGDIplusOk(&untouched, true));
    EXPECT_EQ(untouched, 0x77u);
    untouched = 0;
    EXPECT_TRUE(owner.isGDIplusOk(&untouched, true));
    EXPECT_EQ(untouched, 0u);
}

TEST(GdipBinding, EveryMemberFailsWithoutGDIplus) {
    TempDir dir;
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(4, 4));
    paintGrid(image);
    const Bytes pixels = memoryOf(image);
    // The live-object count before any GDI+ work; it must be the same at the end, after successes
    // and failures alike.
    const std::size_t liveBefore = gdiplus::LiveObjectCount();
    Bytes png;
    {
        cGdipBinding binding;
        // Shows GDI+ works before the switch, so the failures below come from the switch alone.
        ASSERT_TRUE(binding.SaveToPNG("", &png, image)) << "present before the switch";
    }

    // Lives to the end of the test, so the final count and pixel checks also run with GDI+ off.
    const GdiplusSwitchedOff off;
    {
        cGdipBinding binding;
        std::uintptr_t token = 0;
        EXPECT_FALSE(binding.isGDIplusOk(&token, true));
        EXPECT_FALSE(binding.ManageGDIplusSession(&token, false));
        EXPECT_EQ(token, 0u);

        Bytes out{1, 2, 3};
        EXPECT_FALSE(binding.SaveToPNG("", &out, image));
        // An empty name with a buffer encodes to memory, and a name with a null buffer writes a
        // file; both routes are tried for each format.
        EXPECT_FALSE(binding.SaveToPNG((dir.path / "a.png").string(), nullptr, image));
        EXPECT_FALSE(binding.SaveToJPG("", &out, image, 90, 0xFFFFFF));
        EXPECT_FALSE(binding.SaveToJPG((dir.path / "a.jpg").string(), nullptr, image));
        EXPECT_FALSE(fs::exists(dir.path / "a.png"));
        EXPECT_FALSE(fs::exists(dir.path / "a.jpg"));

        cImage32 loaded;
        // The PNG bytes came from a successful save, so only the missing GDI+ makes this load
        // fail, and the image gets no bitmap handle.
        EXPECT_FALSE(binding.LoadPictureGDIplus("", png, loaded));
        EXPECT_EQ(loaded.Handle(), gdi::HBITMAP(0));

        zx::test::Canvas canvas(4, 4, 0xFF102030);
        // Full opacity needs GDI+ and fails; with opacity 0 the call returns true before drawing.
        EXPECT_FALSE(binding.RenderGDIplus(image, canvas.dc(), 0, 100, 0, 0, 4, 4, 0, 0, 4, 4,
                                           false, -1, 0, 0));
        EXPECT_TRUE(binding.RenderGDIplus(image, canvas.dc(), 0, 0, 0, 0, 4, 4, 0, 0, 4, 4, false,
                                          -1, 0, 0))
            << "opacity 0 succeeds without drawing";
        EXPECT_EQ(canvas.px(1, 1), 0xFF102030u);

        // The image object never switches GDI+ on.
        cImage32 other;
        EXPECT_FALSE(other.isGDIplusEnabled());
        EXPECT_FALSE(other.HighQualityInterpolation());
        // The setter has no effect while GDI+ is unavailable.
        other.isGDIplusEnabled(true);
        EXPECT_FALSE(other.isGDIplusEnabled());
    }
    EXPECT_EQ(gdiplus::LiveObjectCount(), liveBefore);
    EXPECT_EQ(memoryOf(image), pixels);
}

// ---- encoders ----------------------------------------------------------------------------------

TEST(GdipBinding, PngIsUprightStraightAndReplacesTheFile) {
    TempDir dir;
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(3, 2));
    paintGrid(image);
    // Straight values come from c * 255 / 128: 100 gives 199.2, 40 gives 79.7, 20 gives 39.8.
    putPixel(image, 2, 1, Bgra{20, 40, 100, 128});  // premultiplied: straight 40, 80, 199
    // Declares partial alpha; the straight values expected below rest on it.
    image.Alpha(AlphaPartial);
    const Bytes pixels = memoryOf(image);

    const fs::path file = dir.path / "out.png";
    // Old contents in place; equality with the in-memory bytes shows the file was replaced, not
    // appended to.
    std::ofstream(file) << "the user's old file";
    cGdipBinding binding;
    Bytes bytes;
    ASSERT_TRUE(binding.SaveToPNG(file.string(), nullptr, image));
    ASSERT_TRUE(binding.SaveToPNG("", &bytes, image));
    EXPECT_EQ(readFile(file), bytes);
    EXPECT_EQ(memoryOf(image), pixels) << "encoding never changes the image";

    zx::test::RgbaImage decoded;
    std::string error;
    ASSERT_TRUE(zx::test::readPng(file, &decoded, &error)) << error;
    ASSERT_EQ(decoded.width, 3);
    ASSERT_EQ(decoded.height, 2);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            // The one translucent pixel is checked separately against its un-premultiplied values.
            if (x == 2 && y == 1) continue;
            SCOPED_TRACE(testing::Message() << x << "," << y);
            const std::uint8_t* p = decoded.at(x, y);
            // Decoded (x, y) matches what putPixel wrote at (x, y), so rows come out top to
            // bottom.
            EXPECT_EQ(p[0], x * 50);
            EXPECT_EQ(p[1], y * 50);
            EXPECT_EQ(p[2], 0x40);
            EXPECT_EQ(p[3], 255);
        }
    }
    const std::uint8_t* partial = decoded.at(2, 1);
    // The tolerance of 1 covers rounding or truncating 199.2, 79.7 and 39.8.
    EXPECT_NEAR(partial[0], 199, 1);
    EXPECT_NEAR(partial[1], 80, 1);
    EXPECT_NEAR(partial[2], 40, 1);
    EXPECT_EQ(partial[3], 128);
}

TEST(GdipBinding, JpegQualityIsHeldTo30To100) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(16, 16));
    paintGrid(image);
    cGdipBinding binding;
    const struct {
        int asked, written;
    } cases[] = {{10, 30}, {29, 30}, {30, 30}, {31, 31}, {80, 80}, {100, 100}, {150, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "quality " << c.asked);
        Bytes jpeg;
        ASSERT_TRUE(binding.SaveToJPG("", &jpeg, image, c.asked));
        // The quality actually used is recovered from the DC entry of the file's first
        // quantisation table.
        EXPECT_EQ(firstDcQuantiser(jpeg), expectedDcQuantiser(c.written));
    }
    Bytes byDefault;
    ASSERT_TRUE(binding.SaveToJPG("", &byDefault, image));
    // With no quality given, 80 is used, giving a DC quantiser of 6.
    EXPECT_EQ(firstDcQuantiser(byDefault), expectedDcQuantiser(80));
}

TEST(GdipBinding, JpegShowsTheFillColourWhereTransparentAndLeavesTheImage) {
    // Top left opaque red, top right transparent, bottom half opaque green.
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(16, 16));
    // The top-right quarter is never painted and keeps what InitializeDIB left, which the test
    // treats as transparent.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if (y >= 8)
                putPixel(image, x, y, Bgra{0, 255, 0, 255});
            else if (x < 8)
                putPixel(image, x, y, Bgra{0, 0, 255, 255});
    // Declares on-or-off alpha, which the transparent quarter and the fill colour depend on.
    image.Alpha(AlphaSimple);
    const Bytes pixels = memoryOf(image);

    cGdipBinding binding;
    Bytes pngBefore, jpeg, pngAfter;
    ASSERT_TRUE(binding.SaveToPNG("", &pngBefore, image));  // wraps and turns the bitmap
    // The fill is in 0xBBGGRR order, so 0xFF0000 is blue and decodes as R 0, G 0, B 255.
    ASSERT_TRUE(binding.SaveToJPG("", &jpeg, image, 100, 0xFF0000 /* blue */));
    ASSERT_TRUE(binding.SaveToPNG("", &pngAfter, image));
    // Identical PNG bytes before and after show the JPEG save left the bitmap wrapped and oriented
    // as it found it.
    EXPECT_EQ(pngAfter, pngBefore) << "the wrapped bitmap and its orientation came back";
    EXPECT_EQ(memoryOf(image), pixels);

    const Rgb decoded = decodeJpeg(jpeg);
    ASSERT_EQ(decoded.width, 16);
    ASSERT_EQ(decoded.height, 16);
    // Samples sit inside each quarter or half; the tolerance of 8 allows for JPEG loss at quality
    // 100.
    expectNear(decoded.at(3, 3), 255, 0, 0, 8);
    expectNear(decoded.at(12, 3), 0, 0, 255, 8);
    expectNear(decoded.at(8, 12), 0, 255, 0, 8);

    // An opaque picture is encoded from the image itself, upright.
    for (int y = 0; y < 8; ++y)
        for (int x = 8; x < 16; ++x)
            putPixel(image, x, y, Bgra{255, 255, 255, 255});
    // Every pixel is now opaque, so the blue fill must not appear; the top-right quarter decodes
    // white.
    ASSERT_TRUE(binding.SaveToJPG("", &jpeg, image, 100, 0xFF0000));
    const Rgb opaque = decodeJpeg(jpeg);
    expectNear(opaque.at(3, 3), 255, 0, 0, 8);
    expectNear(opaque.at(12, 3), 255, 255, 255, 8);
    expectNear(opaque.at(8, 12), 0, 255, 0, 8);
}

// ---- loading -----------------------------------------------------------------------------------

TEST(GdipBinding, LoadsPngWithAlphaFromBytesAndFile) {
    ZX_REQUIRE_CORPUS("png");
    const fs::path file = zx::test::corpusRoot() / "png" / "basn6a08.png";
    const Bytes bytes = readFile(file);
    // The loaded pixels are compared with the samples as stored, so the reference must skip gamma.
    const zx::test::RgbaImage reference = readRawRgbaPng(file);
    ASSERT_EQ(reference.width, 32);

    cGdipBinding binding;
    cImage32 image;
    ASSERT_TRUE(binding.LoadPictureGDIplus("", bytes, image));
    EXPECT_EQ(image.ImageType(), itPNG);
    EXPECT_EQ(image.Alpha(), AlphaPartial);
    ASSERT_EQ(image.Width(), reference.width);
    ASSERT_EQ(image.Height(), reference.height);
    test::expectConsistent(image);
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const std::uint8_t* want = reference.at(x, y);
            const Bgra got = pixelAt(image, x, y);
            ASSERT_EQ(got.a, want[3]) << x << "," << y;
            // Loaded pixels are premultiplied: expected = straight * alpha / 255, e.g. 200 at
            // alpha 128 gives 100.4.
            ASSERT_NEAR(got.r, want[0] * want[3] / 255.0, 1) << x << "," << y;
            ASSERT_NEAR(got.g, want[1] * want[3] / 255.0, 1) << x << "," << y;
            ASSERT_NEAR(got.b, want[2] * want[3] / 255.0, 1) << x << "," << y;
        }
    }

    cImage32 byName;
    // Loading by name with no bytes gives the same pixels as loading the bytes.
    ASSERT_TRUE(binding.LoadPictureGDIplus(file.string(), {}, byName));
    EXPECT_EQ(memoryOf(byName), memoryOf(image));

    // An opaque picture (a JPEG of it) loads with no alpha.
    Bytes jpeg;
    ASSERT_TRUE(binding.SaveToJPG("", &jpeg, image, 90, 0xFFFFFF));
    cImage32 opaque;
    ASSERT_TRUE(binding.LoadPictureGDIplus("", jpeg, opaque));
    // The JPEG round trip has no alpha, so the loaded image reports none; its type still reads
    // itPNG.
    EXPECT_EQ(opaque.Alpha(), AlphaNone);
    EXPECT_EQ(opaque.ImageType(), itPNG);
}

TEST(GdipBinding, RefusesWhatItCannotRead) {
    ZX_REQUIRE_CORPUS("png");
    const std::size_t liveBefore = gdiplus::LiveObjectCount();
    {
        cGdipBinding binding;
        cImage32 image;
        ASSERT_TRUE(image.InitializeDIB(2, 2));
        // 64 identical bytes that start no known image format.
        const Bytes garbage(64, 0x5A);
        // The first half of a valid PNG: its header is intact but its data is cut off.
        const Bytes truncated = [] {
            Bytes b = readFile(zx::test::corpusRoot() / "png" / "basn6a08.png");
            b.resize(b.size() / 2);
            return b;
        }();
        for (const Bytes* bytes : {&garbage, &truncated}) {
            EXPECT_FALSE(binding.LoadPictureGDIplus("", *bytes, image));
        }
        EXPECT_FALSE(binding.LoadPictureGDIplus("/nonexistent/zx.png", {}, image));
        // Neither a name nor bytes.
        EXPECT_FALSE(binding.LoadPictureGDIplus("", {}, image));
    }
    // Failed loads leave no GDI+ objects behind.
    EXPECT_EQ(gdiplus::LiveObjectCount(), liveBefore);
}

// ---- drawing -----------------------------------------------------------------------------------

TEST(GdipBinding, NegativeSizesMirrorAndTurnsTurn) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(4, 4));
    paintGrid(image);
    const Bytes pixels = memoryOf(image);
    const auto source = [&](int x, int y) {
        const Bgra p = pixelAt(image, x, y);
        // Packed as 0xAARRGGBB, the layout canvas.px returns.
        return std::uint32_t(p.a) << 24 | std::uint32_t(p.r) << 16 | std::uint32_t(p.g) << 8 | p.b;
    };

    // One instance for every case: its bitmap's orientation carries from one to the next.
    cGdipBinding binding;
    const struct {
        const char* name;
        float angle;
        int destWidth, destHeight, srcX, srcWidth, srcHeight;
        // Maps a destination pixel to the source pixel expected there; e.g. the quarter turn shows
        // source (0, 3) at destination (0, 0).
        int (*sx)(int x, int y);  // the source pixel shown at (x, y) of the destination
        int (*sy)(int x, int y);
    } cases[] = {
        {"plain", 0, 4, 4, 0, 4, 4, [](int x, int) { return x; }, [](int, int y) { return y; }},
        {"left-right", 0, -4, 4, 0, 4, 4, [](int x, int) { return 3 - x; },
         [](int, int y) { return y; }},
        {"top-bottom", 0, 4, -4, 0, 4, 4, [](int x, int) { return x; },
         [](int, int y) { return 3 - y; }},
        {"both", 0, -4, -4, 0, 4, 4, [](int x, int) { return 3 - x; },
         [](int, int y) { return 3 - y; }},
        {"half turn", 180, 4, 4, 0, 4, 4, [](int x, int) { return 3 - x; },
         [](int, int y) { return 3 - y; }},
        {"quarter turn", 90, 4, 4, 0, 4, 4, [](int, int y) { return y; },
         [](int x, int) { return 3 - x; }},
        // A part is read where the software mirror reads it: a left-right mirror takes it from
        // the upright picture, a flip or a double mirror from the mirrored one.
        {"part, left-right", 0, -2, 4, 0, 2, 4, [](int x, int) { return 1 - x; },
         [](int, int y) { return y; }},
        {"part, top-bottom", 0, 4, -2, 0, 4, 2, [](int x, int) { return x; },
         [](int, int y) { return 3 - y; }},
        {"part, both", 0, -2, -4, 2, 2, 4, [](int x, int) { return 1 - x; },
         [](int, int y) { return 3 - y; }},
        {"plain again", 0, 4, 4, 0, 4, 4, [](int x, int) { return x; },
         [](int, int y) { return y; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zx::test::Canvas canvas(4, 4);
        ASSERT_TRUE(binding.RenderGDIplus(image, canvas.dc(), c.angle, 100, 0, 0, c.destWidth,
                                          c.destHeight, c.srcX, 0, c.srcWidth, c.srcHeight, false,
                                          -1, 0, 0));
        // Only the area covered by the absolute destination size is compared; the rest of the
        // canvas is not checked.
        for (int y = 0; y < std::abs(c.destHeight); ++y)
            for (int x = 0; x < std::abs(c.destWidth); ++x)
                EXPECT_EQ(canvas.px(x, y), source(c.sx(x, y), c.sy(x, y))) << x << "," << y;
    }
    // Compared after ten draws that mirrored, flipped and turned the same image.
    EXPECT_EQ(memoryOf(image), pixels) << "the image looks unchanged after every draw";

    zx::test::Canvas untouched(4, 4, 0xFF123456);
    EXPECT_TRUE(binding.RenderGDIplus(image, untouched.dc(), 0, 0, 0, 0, 4, 4, 0, 0, 4, 4, false,
                                      -1, 0, 0));
    EXPECT_EQ(untouched.px(2, 2), 0xFF123456u) << "opacity 0 draws nothing";
}

TEST(GdipBinding, GreyLightnessAndOpacityThroughTheColourMatrix) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            putPixel(image, x, y, Bgra{50, 100, 200, 255});
    cGdipBinding binding;
    const struct {
        const char* name;
        int opacity, grayScale;
        float light;
        // Source pixel is R 200, G 100, B 50. Lighter by 20% adds 51 to each channel (200 gives
        // 251); darker by 40% takes 102 (100 and 50 drop to 0); in the last case grey 117 + 25.5
        // at half opacity gives 71.
        int r, g, b;  // over opaque black
    } cases[] = {
        {"grey, even mix", 100, 2, 0, 117, 117, 117},        // .333*200 + .334*100 + .333*50
        {"grey, standard video", 100, 0, 0, 124, 124, 124},  // .299*200 + .587*100 + .114*50
        {"lighter by 20%", 100, -1, 20, 251, 151, 101},
        {"darker by 40%", 100, -1, -40, 98, 0, 0},
        {"half opacity", 50, -1, 0, 100, 50, 25},
        {"half opacity, grey, lighter", 50, 2, 10, 71, 71, 71},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zx::test::Canvas canvas(2, 2, 0xFF000000);
        // The canvas starts opaque black, so half opacity halves each channel, e.g. 200 gives 100.
        ASSERT_TRUE(binding.RenderGDIplus(image, canvas.dc(), 0, c.opacity, 0, 0, 2, 2, 0, 0, 2, 2,
                                          true, c.grayScale, 0, c.light));
        const std::uint32_t p = canvas.px(1, 1);
        EXPECT_NEAR(int(p >> 16 & 0xFF), c.r, 1);
        EXPECT_NEAR(int(p >> 8 & 0xFF), c.g, 1);
        EXPECT_NEAR(int(p & 0xFF), c.b, 1);
    }
}

// ---- the image object's helper -----------------------------------------------------------------

TEST(ImageObjectGDIplus, EnabledWherePresent) {
    cImage32 image;
    // With GDI+ present a fresh image reports it enabled, with high-quality interpolation on.
    EXPECT_TRUE(image.isGDIplusEnabled());
    EXPECT_TRUE(image.HighQualityInterpolation());
    image.isGDIplusEnabled(false);
    EXPECT_FALSE(image.isGDIplusEnabled());
    // Keeping GDI+ active is refused while it is disabled on this image.
    image.KeepGDIplusActive(true);
    EXPECT_FALSE(image.KeepGDIplusActive()) << "not while GDI+ is off";
    image.isGDIplusEnabled(true);
    EXPECT_TRUE(image.isGDIplusEnabled());
    {
        const GdiplusSwitchedOff off;
        image.isGDIplusEnabled(false);
        image.isGDIplusEnabled(true);
        // While GDI+ is unavailable, re-enabling does not take.
        EXPECT_FALSE(image.isGDIplusEnabled());
    }
}

TEST(ImageObjectGDIplus, HeldHelperGoesWithThePixels) {
    // Each release path must bring the count back to this baseline.
    const std::size_t liveBefore = gdiplus::LiveObjectCount();
    cImage32 image, other;
    ASSERT_TRUE(other.InitializeDIB(2, 2));
    zx::test::Canvas canvas(4, 4);

    // Draws through the image's helper, which then holds a bitmap over the pixels.
    const auto drawHeld = [&] {
        // Re-initialising first gives each release case a fresh 4x4 image.
        ASSERT_TRUE(image.InitializeDIB(4, 4));
        image.KeepGDIplusActive(true);
        ASSERT_TRUE(image.KeepGDIplusActive());
        // Stays empty when the image hands out its held helper; it is filled only when a helper is
        // made for one operation, as at the end of the test.
        PartOwner<cGdipBinding> temporary{nullptr, nullptr};
        cGdipBinding* helper = image.GDIplusHelper(temporary, true);
        ASSERT_NE(helper, nullptr);
        EXPECT_EQ(temporary.get(), nullptr) << "held, not temporary";
        ASSERT_TRUE(helper->RenderGDIplus(image, canvas.dc(), 0, 100, 0, 0, 4, 4, 0, 0, 4, 4, false,
                                          -1, image.gdiToken(), 0));
        PartOwner<cGdipBinding> again{nullptr, nullptr};
        // A second request returns the same held helper.
        EXPECT_EQ(image.GDIplusHelper(again), helper);
        // Exactly one more live object: the bitmap the helper holds over the pixels.
        ASSERT_EQ(gdiplus::LiveObjectCount(), liveBefore + 1);
    };
    const struct {
        const char* name;
        void (*release)(cImage32& image, cImage32& other);
    } releases[] = {
        {"DestroyDIB", [](cImage32& image, cImage32&) { image.DestroyDIB(); }},
        {"InitializeDIB", [](cImage32& image, cImage32&) { image.InitializeDIB(3, 3); }},
        {"SwapDIBs", [](cImage32& image, cImage32& other) { image.SwapDIBs(&other); }},
        {"gdiToken", [](cImage32& image, cImage32&) { image.gdiToken(0); }},
        {"KeepGDIplusActive", [](cImage32& image, cImage32&) { image.KeepGDIplusActive(false); }},
    };
    // Each way of replacing, swapping or dropping the pixels, or of ending the keep-alive, must
    // free the held bitmap.
    for (const auto& r : releases) {
        SCOPED_TRACE(r.name);
        drawHeld();
        r.release(image, other);
        EXPECT_EQ(gdiplus::LiveObjectCount(), liveBefore);
    }

    // Without KeepGDIplusActive a helper lives for one operation only.
    image.KeepGDIplusActive(false);
    PartOwner<cGdipBinding> temporary{nullptr, nullptr};
    ASSERT_NE(image.GDIplusHelper(temporary, true), nullptr);
    // The temporary owner now holds the helper, which goes when that owner is destroyed.
    EXPECT_NE(temporary.get(), nullptr);
}

TEST(ImageObjectGDIplus, HeldHelperLoadingIntoItsOwnImage) {
    // The load replaces the pixels and with them releases the helper running it; the helper
    // must finish its call first.
    const std::size_t liveBefore = gdiplus::LiveObjectCount();
    cImage32 source;
    ASSERT_TRUE(source.InitializeDIB(5, 3));
    paintGrid(source);
    Bytes png;
    {
        cGdipBinding binding;
        ASSERT_TRUE(binding.SaveToPNG("", &png, source));
    }

    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(2, 2));
    // The helper below is held by the image, so it lives as long as the image's pixels.
    image.KeepGDIplusActive(true);
    PartOwner<cGdipBinding> temporary{nullptr, nullptr};
    cGdipBinding* helper = image.GDIplusHelper(temporary, true);
    ASSERT_NE(helper, nullptr);
    zx::test::Canvas canvas(2, 2);
    ASSERT_TRUE(
        helper->RenderGDIplus(image, canvas.dc(), 0, 100, 0, 0, 2, 2, 0, 0, 2, 2, false, -1, 0, 0));
    ASSERT_TRUE(helper->LoadPictureGDIplus("", png, image));
    // The 5x3 source, all opaque, comes back exactly, so no alpha is reported.
    EXPECT_EQ(memoryOf(image), memoryOf(source));
    EXPECT_EQ(image.ImageType(), itPNG);
    EXPECT_EQ(image.Alpha(), AlphaNone);
    // The bitmap held over the old pixels is gone and no new object remains.
    EXPECT_EQ(gdiplus::LiveObjectCount(), liveBefore);
}

}  // namespace
}  // namespace zx::imaging
