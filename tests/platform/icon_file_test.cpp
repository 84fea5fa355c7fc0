// Icons and cursors from the bytes of .ico and .cur files: which entry a wished size gets, the
// pixels of every kind of entry against reference pictures, hot spots, and broken files.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "common/corpus.h"
#include "common/png_io.h"
#include "platform/gdi/gdi.h"
#include "platform/picture/icon_file.h"

namespace zx::gdi {
namespace {

using picture::CreateIconFromFileBytes;
using picture::LookupIconEntryFromFileBytes;

std::vector<std::uint8_t> fixture(const char* name) {
    return test::readFile(test::sourceDir() / "tests/platform/data/icon" / name);
}

// The icon's picture as straight RGBA, rows from the top, read back through GetIconInfo: a
// 32-bit colour bitmap with any alpha gives its own alpha, any other gives 0 where the mask
// keeps the screen and 255 elsewhere.
test::RgbaImage iconRgba(HICON icon) {
    test::RgbaImage image;
    ICONINFO info{};
    if (!GetIconInfo(icon, &info)) {
        ADD_FAILURE() << "not an icon";
        return image;
    }
    BITMAP bm{};
    GetObject(info.hbmColor, sizeof bm, &bm);
    image.width = bm.bmWidth;
    image.height = bm.bmHeight;
    BITMAPINFO query{};
    query.bmiHeader.biWidth = bm.bmWidth;
    query.bmiHeader.biHeight = -bm.bmHeight;
    query.bmiHeader.biBitCount = 32;
    const std::size_t n = std::size_t(bm.bmWidth) * std::size_t(bm.bmHeight);
    std::vector<std::uint32_t> color(n), mask(n);
    EXPECT_EQ(
        GetDIBits(0, info.hbmColor, 0, UINT(bm.bmHeight), color.data(), &query, DIB_RGB_COLORS),
        bm.bmHeight);
    EXPECT_EQ(GetDIBits(0, info.hbmMask, 0, UINT(bm.bmHeight), mask.data(), &query, DIB_RGB_COLORS),
              bm.bmHeight);
    bool alpha = false;
    if (bm.bmBitsPixel == 32)
        for (const std::uint32_t c : color)
            alpha = alpha || (c >> 24) != 0;
    image.pixels.resize(n * 4);
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t* p = image.pixels.data() + i * 4;
        p[0] = std::uint8_t(color[i] >> 16);
        p[1] = std::uint8_t(color[i] >> 8);
        p[2] = std::uint8_t(color[i]);
        p[3] = alpha ? std::uint8_t(color[i] >> 24) : (mask[i] & 0xFFFFFF) ? 0 : 255;
    }
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return image;
}

// Equal where it shows: the same alpha everywhere, the same colour where alpha is not 0.
void expectSamePicture(const test::RgbaImage& got, const test::RgbaImage& expected) {
    ASSERT_EQ(got.width, expected.width);
    ASSERT_EQ(got.height, expected.height);
    int wrong = 0;
    for (int y = 0; y < got.height; ++y)
        for (int x = 0; x < got.width; ++x) {
            const std::uint8_t *g = got.at(x, y), *e = expected.at(x, y);
            const bool same = g[3] == e[3] && (e[3] == 0 || std::memcmp(g, e, 3) == 0);
            if (!same && ++wrong <= 3)
                ADD_FAILURE() << "pixel " << x << "," << y << ": RGBA " << int(g[0]) << " "
                              << int(g[1]) << " " << int(g[2]) << " " << int(g[3]) << ", expected "
                              << int(e[0]) << " " << int(e[1]) << " " << int(e[2]) << " "
                              << int(e[3]);
        }
    EXPECT_EQ(wrong, 0);
}

// A 2 x 2 icon file of one 24-bit DIB entry: red, green over blue, white, the green pixel
// masked out. Offsets the broken-file cases patch are named.
constexpr std::size_t kType = 2, kCount = 4, kEntrySize = 14, kEntryOffset = 18, kBiSize = 22,
                      kBiWidth = 26, kBiHeight = 30, kBiBitCount = 36, kBiCompression = 38,
                      kBiClrUsed = 54;
std::vector<std::uint8_t> tinyIcon() {
    std::vector<std::uint8_t> b = {0, 0, 1, 0, 1, 0,                                    // directory
                                   2, 2, 0, 0, 1, 0, 24, 0, 64, 0, 0, 0, 22, 0, 0, 0};  // entry
    for (const std::uint32_t v : {40, 2, 4})  // size, width, both halves' height
        test::appendLe32(b, v);
    b.insert(b.end(), {1, 0, 24, 0});
    for (int i = 0; i < 6; ++i)
        test::appendLe32(b, 0);
    // XOR rows bottom-up, B, G, R, padded to 8 bytes; then AND rows, padded to 4 bytes.
    b.insert(b.end(), {0xFF, 0, 0, 0xFF, 0xFF, 0xFF, 0, 0});
    b.insert(b.end(), {0, 0, 0xFF, 0, 0xFF, 0, 0, 0});
    b.insert(b.end(), {0, 0, 0, 0, 0x40, 0, 0, 0});
    return b;
}

TEST(IconFile, EntryChoiceForAWishedSize) {
    // 16x16 4-bit, 16x16 32-bit, 32x32 8-bit, 48x48 PNG, 24x24 24-bit, 32x32 8-bit.
    const std::vector<std::uint8_t> icon = fixture("choice.ico");
    ASSERT_FALSE(icon.empty());
    struct Case {
        const char* what;
        int cx, cy, entry, side;
    } cases[] = {
        {"exact: the deeper of two", 16, 16, 1, 16},
        {"exact: the first of two equals, over a deeper larger one", 32, 32, 2, 32},
        {"0 is the system size", 0, 0, 2, 32},
        {"exact 24", 24, 24, 4, 24},
        {"the smallest larger one", 20, 20, 4, 24},
        {"the smallest larger ones: the deeper", 10, 10, 1, 16},
        {"larger than wished in both directions", 16, 40, 3, 48},
        {"one side 0", 20, 0, 2, 32},
        {"none larger: the nearest", 64, 64, 3, 48},
        {"none larger: the nearest, far", 1000, 1000, 3, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LookupIconEntryFromFileBytes(icon, c.cx, c.cy), c.entry);
        const HICON handle = CreateIconFromFileBytes(icon, c.cx, c.cy);
        ASSERT_NE(handle, 0u);
        const test::RgbaImage picture = iconRgba(handle);
        EXPECT_EQ(picture.width, c.side);
        EXPECT_EQ(picture.height, c.side);
        EXPECT_TRUE(DestroyIcon(handle));
    }
    EXPECT_EQ(LookupIconEntryFromFileBytes(icon, -1, 16), -1);
    EXPECT_EQ(CreateIconFromFileBytes(icon, 16, -1), 0u);
}

TEST(IconFile, CursorsTakeTheirHotSpotFromTheEntryIconsTheirCentre) {
    // pointer.cur: 16x16 1-bit with its hot spot at (1, 2), 32x32 32-bit at (3, 5).
    struct Case {
        const char* file;
        int wish;
        bool isIcon;
        DWORD x, y;
    } cases[] = {
        {"pointer.cur", 32, false, 3, 5},
        {"pointer.cur", 16, false, 1, 2},
        {"choice.ico", 48, true, 24, 24},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " at " + std::to_string(c.wish));
        const HICON icon = CreateIconFromFileBytes(fixture(c.file), c.wish, c.wish);
        ICONINFO info{};
        ASSERT_TRUE(GetIconInfo(icon, &info));
        EXPECT_EQ(info.fIcon != 0, c.isIcon);
        EXPECT_EQ(info.xHotspot, c.x);
        EXPECT_EQ(info.yHotspot, c.y);
        DeleteObject(info.hbmColor);
        DeleteObject(info.hbmMask);
        DestroyIcon(icon);
    }
}

TEST(IconFile, MaskedDibEntry) {
    const HICON icon = CreateIconFromFileBytes(tinyIcon(), 2, 2);
    ASSERT_NE(icon, 0u);
    test::RgbaImage expected{
        2, 2, {255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255}};
    expectSamePicture(iconRgba(icon), expected);
    DestroyIcon(icon);
}

TEST(IconFile, EveryKindOfEntryDecodesAsTheReference) {
    ZX_REQUIRE_CORPUS("ico");
    const char* files[] = {
        "smile.ico",                                      // 4 bits, 16-colour table
        "two-entry-order-test.ico",                       // 8 bits
        "bmp-24bpp-mask.ico",                             // 24 bits and a mask
        "bmp-32bpp-alpha.ico",                            // 32 bits, straight alpha
        "multiple_entries_with_different_bit_depth.ico",  // the 48x48 32-bit one of nine
        "png-32bpp-alpha.ico",                            // PNG with alpha
        "png_rgb8.ico",                                   // PNG without
        "png_l8.ico",                                     // grey PNG
        "lenient-bpp.ico",  // 256x256 1-bit palette PNG; its directory says 500 bits
    };
    for (const char* file : files) {
        SCOPED_TRACE(file);
        test::RgbaImage expected;
        ASSERT_TRUE(test::readPng(test::corpusRoot() / "ico/ref" / (std::string(file) + ".png"),
                                  &expected));
        const HICON icon = CreateIconFromFileBytes(
            test::readFile(test::corpusRoot() / "ico" / file), expected.width, expected.height);
        ASSERT_NE(icon, 0u);
        expectSamePicture(iconRgba(icon), expected);
        DestroyIcon(icon);
    }
}

TEST(IconFile, BrokenFilesGiveNoIcon) {
    // The tiny icon with the little-endian value of `size` bytes at `at` replaced.
    const auto patched = [](std::size_t at, std::uint32_t value, std::size_t size = 4) {
        std::vector<std::uint8_t> bytes = tinyIcon();
        if (size == 2)
            test::putLe16(bytes, at, std::uint16_t(value));
        else
            test::putLe32(bytes, at, value);
        return bytes;
    };
    const auto cut = [](std::size_t size) {
        std::vector<std::uint8_t> bytes = tinyIcon();
        bytes.resize(size);
        return bytes;
    };
    std::vector<std::uint8_t> pngEntry = tinyIcon();
    std::memcpy(pngEntry.data() + 22, "\x89PNG\r\n\x1a\n", 8);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"a directory header only", cut(6)},
        {"a directory cut short", cut(20)},
        {"no entries", patched(kCount, 0, 2)},
        {"type 3", patched(kType, 3, 2)},
        {"reserved not 0", patched(0, 1, 2)},
        {"data cut short", cut(tinyIcon().size() - 1)},
        {"entry offset far beyond the file", patched(kEntryOffset, 0xFFFFFFF0)},
        {"entry size past the file", patched(kEntrySize, 0xFFFFFFFF)},
        {"entry size without room for the mask", patched(kEntrySize, 60)},
        {"width beyond 2^24", patched(kBiWidth, (1u << 24) + 1)},
        {"2^28 pixels claimed in 64 bytes", patched(kBiWidth, 1u << 24)},
        {"height beyond 2^24", patched(kBiHeight, 1u << 30)},
        {"top-down", patched(kBiHeight, std::uint32_t(-4))},
        {"no rows", patched(kBiHeight, 1)},
        {"7 bits", patched(kBiBitCount, 7)},
        {"run-length compression", patched(kBiCompression, 1)},
        {"a 12-byte header", patched(kBiSize, 12)},
        {"a colour table past the data", patched(kBiClrUsed, 0x40000000)},
        {"a PNG entry that is not one", pngEntry},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CreateIconFromFileBytes(c.bytes, 2, 2), 0u);
    }
    // A real file whose 32-bit entry lacks the last rows of its mask.
    if (std::filesystem::is_directory(test::corpusRoot() / "ico")) {
        EXPECT_EQ(CreateIconFromFileBytes(
                      test::readFile(test::corpusRoot() / "ico/truncated_mask_32bpp.ico"), 0, 0),
                  0u);
    }
}

}  // namespace
}  // namespace zx::gdi
