/*
 * Checks the picture object and its loader against the GDI layer: the HIMETRIC size from pixels,
 * whether a wrapped bitmap is freed with the picture, and which handle kinds are refused. Loaded
 * pictures must own their bitmap, and unreadable or randomly changed files must be refused or read
 * without leaks. Each test compares gdi::LiveObjectCount before and after, so any handle left
 * behind shows as a failure. The corpus tests run only where ZX_REQUIRE_CORPUS finds the named
 * folders.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "common/corpus.h"
#include "picture_support.h"
#include "platform/gdi/gdi.h"

namespace zx::picture {
namespace {

// Callers own the returned handle and must delete it or pass it to a picture that owns it.
gdi::HBITMAP makeBitmap(int width, int height, int bits = 24) {
    gdi::BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = gdi::WORD(bits);
    void* memory = nullptr;
    return gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &memory, 0, 0);
}

TEST(PictureObject, HimetricIsPixelsAt96DotsPerInchRoundedToNearest) {
    // Each is pixels times 2540 / 96, rounded: 1 gives 26.46, so 26; 3 gives 79.38, so 79; -1
    // rounds to -26; 1 << 20 gives 27743573.33.
    const std::pair<int, int> cases[] = {{0, 0},      {1, 26},    {3, 79},
                                         {12, 318},   {48, 1270}, {96, 2540},
                                         {127, 3360}, {-1, -26},  {1 << 20, 27743573}};
    for (const auto& [pixels, himetric] : cases)
        EXPECT_EQ(PixelsToHimetric(pixels), himetric) << pixels << " pixels";
    // The program turns HIMETRIC back into pixels as round(value * 1440 / 2540 / 15): every
    // size must come back as it went in.
    for (int pixels = 1; pixels <= 20000; ++pixels) {
        // 1 pixel: 26 * 1440 / 2540 / 15 is 0.983, which rounds back to 1.
        const double back = std::nearbyint(double(PixelsToHimetric(pixels)) * 1440 / 2540 / 15);
        ASSERT_EQ(int(back), pixels);
    }
}

TEST(PictureObject, WrapsABitmapOwnedOrBorrowed) {
    const std::size_t live = gdi::LiveObjectCount();
    const gdi::HBITMAP borrowed = makeBitmap(127, 64);
    {
        const auto picture = CreatePictureIndirect(PICTYPE_BITMAP, borrowed, false);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Type(), PICTYPE_BITMAP);
        EXPECT_EQ(picture->Handle(), borrowed);
        EXPECT_EQ(picture->Width(), 3360);
        // 64 pixels give 1693.33, so 1693.
        EXPECT_EQ(picture->Height(), 1693);
    }
    EXPECT_EQ(gdi::GetObjectType(borrowed), gdi::OBJ_BITMAP) << "a borrowed bitmap stays";
    {
        // The same handle, now owned, so the picture deletes it when it goes out of scope.
        const auto picture = CreatePictureIndirect(PICTYPE_BITMAP, borrowed, true);
        ASSERT_NE(picture, nullptr);
    }
    EXPECT_EQ(gdi::GetObjectType(borrowed), 0u) << "an owned bitmap goes with its picture";
    EXPECT_EQ(gdi::LiveObjectCount(), live);
}

TEST(PictureObject, EmptyPicturesAndRefusedKinds) {
    const auto empty = CreatePictureIndirect(PICTYPE_NONE, 0, true);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->Type(), PICTYPE_NONE);
    EXPECT_EQ(empty->Handle(), 0u);
    EXPECT_EQ(empty->Width(), 0);
    EXPECT_EQ(empty->Height(), 0);

    const gdi::HBITMAP bitmap = makeBitmap(4, 4);
    const gdi::HBRUSH brush = gdi::CreateSolidBrush(0);
    // No metafile reader; a handle that is not what the kind says fails.
    for (const PictureType type : {PICTYPE_ICON, PICTYPE_METAFILE, PICTYPE_ENHMETAFILE})
        EXPECT_EQ(CreatePictureIndirect(type, bitmap, true), nullptr) << type;
    // A handle of another kind than the one named is refused, and the handle stays with the
    // caller.
    EXPECT_EQ(CreatePictureIndirect(PICTYPE_BITMAP, brush, true), nullptr);
    EXPECT_EQ(CreatePictureIndirect(PICTYPE_BITMAP, 0, true), nullptr);
    EXPECT_EQ(gdi::GetObjectType(bitmap), gdi::OBJ_BITMAP) << "a refused handle stays the caller's";
    EXPECT_EQ(gdi::GetObjectType(brush), gdi::OBJ_BRUSH);
    gdi::DeleteObject(bitmap);
    // A deleted handle is refused even when the picture would only borrow it.
    EXPECT_EQ(CreatePictureIndirect(PICTYPE_BITMAP, bitmap, false), nullptr) << "stale handle";
    gdi::DeleteObject(brush);
}

TEST(PictureLoad, LoadedPicturesOwnTheirBitmap) {
    ZX_REQUIRE_CORPUS("bmp/g");
    const std::size_t live = gdi::LiveObjectCount();
    gdi::HANDLE handle = 0;
    {
        const auto picture = test::loadBytes(test::readFile(test::corpusRoot() / "bmp/g/pal8.bmp"));
        ASSERT_NE(picture, nullptr);
        handle = picture->Handle();
        EXPECT_EQ(gdi::GetObjectType(handle), gdi::OBJ_BITMAP);
        // One bitmap for the loaded picture and nothing else.
        EXPECT_EQ(gdi::LiveObjectCount(), live + 1);
    }
    EXPECT_EQ(gdi::GetObjectType(handle), 0u);
    EXPECT_EQ(gdi::LiveObjectCount(), live);
}

TEST(PictureLoad, RefusesWhatItCannotRead) {
    const std::pair<const char*, std::vector<std::uint8_t>> cases[] = {
        {"nothing", {}},
        {"one byte", {0xFF}},
        {"a bare JPEG marker", {0xFF, 0xD8}},
        {"a bare GIF signature", {'G', 'I', 'F', '8', '9', 'a'}},
        {"a bare BMP signature", {'B', 'M'}},
        // Icon and cursor files whose only entry has no data.
        {"icon", {0, 0, 1, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 22, 0, 0, 0}},
        {"cursor", {0, 0, 2, 0, 1, 0, 16, 16, 0, 0, 1, 0, 32, 0, 0, 0, 0, 0, 22, 0, 0, 0}},
        {"icon directory without entries", {0, 0, 1, 0, 0, 0}},
        {"placeable metafile", {0xD7, 0xCD, 0xC6, 0x9A, 0, 0, 0, 0, 0, 0, 0x10, 0, 0x10, 0}},
        {"metafile", {1, 0, 9, 0, 0, 3, 0x20, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"PNG", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'}},
        {"text", {'h', 'e', 'l', 'l', 'o'}},
    };
    const std::size_t live = gdi::LiveObjectCount();
    for (const auto& [what, bytes] : cases)
        EXPECT_EQ(test::loadBytes(bytes), nullptr) << what;
    // An enhanced metafile: a header record with its signature at offset 40.
    std::vector<std::uint8_t> emf(108, 0);
    emf[0] = 1;
    // The record size matches the 108 bytes of the vector.
    emf[4] = 108;
    std::copy_n(" EMF", 4, emf.begin() + 40);
    EXPECT_EQ(test::loadBytes(emf), nullptr) << "enhanced metafile";
    EXPECT_EQ(gdi::LiveObjectCount(), live);
}

TEST(PictureLoad, DamagedFilesNeverReadOutsideTheirBytes) {
    ZX_REQUIRE_CORPUS("bmp");
    ZX_REQUIRE_CORPUS("gif");
    // Random bytes of real files changed: any outcome but a crash, a read outside the bytes
    // (the sanitizer's part) or a leaked handle.
    const char* files[] = {"bmp/g/pal4rle.bmp",   "bmp/g/pal8rle.bmp",  "bmp/g/pal8v5.bmp",
                           "bmp/g/rgb16-565.bmp", "bmp/g/pal8os2.bmp",  "gif/interlace.gif",
                           "gif/transparent.gif", "gif/4095-codes.gif", "gif/animation.gif"};
    std::mt19937 random(2024);
    const std::size_t live = gdi::LiveObjectCount();
    for (const char* file : files) {
        const auto original = test::readFile(test::corpusRoot() / file);
        ASSERT_FALSE(original.empty()) << file;
        for (int round = 0; round < 150; ++round) {
            auto bytes = original;
            // One to four changed bytes a round.
            const int changes = 1 + int(random() % 4);
            for (int i = 0; i < changes; ++i) {
                // Mostly the headers, where sizes and counts live.
                const std::size_t limit =
                    random() % 2 ? std::min<std::size_t>(bytes.size(), 64) : bytes.size();
                // The first two bytes are never changed, so the file keeps the signature that
                // picks its reader.
                bytes[2 + random() % (limit - 2)] = std::uint8_t(random());
            }
            // The result is ignored; only crashes, out-of-bounds reads and leaks count.
            test::loadBytes(bytes);
        }
    }
    EXPECT_EQ(gdi::LiveObjectCount(), live);
}

}  // namespace
}  // namespace zx::picture
