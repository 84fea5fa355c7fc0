// Icon pictures: wrapping an icon handle owned or borrowed, drawing it stretched, loading icon
// and cursor files, and the program's picture resources of each kind.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/bytes.h"
#include "common/canvas.h"
#include "common/corpus.h"
#include "platform/gdi/gdi.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/resources.h"
#include "platform/picture/icon_file.h"
#include "platform/picture/picture.h"

namespace zx::picture {
namespace {

using test::Canvas;

// Test data is read from the source tree, not from the shared corpus, so these tests run even
// where the corpus is missing.
std::vector<std::uint8_t> fixture(const char* name) {
    return test::readFile(test::sourceDir() / "tests/platform/data/icon" / name);
}

// A 2 x 2 icon from top-down rows: colour pixels as 0xAARRGGBB and mask rows of '0' and '1'.
gdi::HICON makeIcon(const std::uint32_t (&color)[4], const char* maskTop, const char* maskBottom) {
    gdi::BITMAPINFO info{};
    info.bmiHeader.biWidth = 2;
    // A negative height makes the rows top-down, so color[0] is the top-left pixel and color[2]
    // the bottom-left.
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    gdi::ICONINFO icon{};
    icon.hbmColor = gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
    // sizeof color is the whole array of four 32-bit pixels, 16 bytes.
    std::memcpy(bits, color, sizeof color);
    info.bmiHeader.biBitCount = 1;  // a black and white table is what a mask reads through
    // The header is followed by a two-entry colour table; the zeroed block leaves entry 0 black.
    std::vector<std::uint8_t> block(sizeof(gdi::BITMAPINFOHEADER) + 8);
    std::memcpy(block.data(), &info.bmiHeader, sizeof info.bmiHeader);
    // Entry 1 gets blue, green and red of 0xFF (white) with a reserved byte of 0, so a set mask
    // bit reads as white.
    std::memset(block.data() + sizeof info.bmiHeader + 4, 0xFF, 3);
    icon.hbmMask = gdi::CreateDIBSection(0, reinterpret_cast<gdi::BITMAPINFO*>(block.data()),
                                         gdi::DIB_RGB_COLORS, &bits, 0, 0);
    // A 2-pixel row of 1-bit pixels is padded to 4 bytes, so the top row starts at byte 0 and the
    // bottom row at byte 4.
    auto* rows = static_cast<std::uint8_t*>(bits);  // 4 bytes a row
    for (int x = 0; x < 2; ++x) {
        // The leftmost pixel is the high bit: x = 0 sets 0x80, x = 1 sets 0x40.
        if (maskTop[x] == '1') rows[0] |= std::uint8_t(0x80 >> x);
        if (maskBottom[x] == '1') rows[4] |= std::uint8_t(0x80 >> x);
    }
    const gdi::HICON handle = gdi::CreateIconIndirect(&icon);
    // The caller only needs the icon handle, so both bitmaps are freed here and the caller owns
    // the icon alone.
    gdi::DeleteObject(icon.hbmColor);
    gdi::DeleteObject(icon.hbmMask);
    return handle;
}

TEST(PictureIcon, OwnedIconGoesWithItsPictureBorrowedOneStays) {
    // Counts taken before anything is made, so leaks and early deletes show as differences.
    const std::size_t icons = gdi::LiveObjectCount(gdi::OBJ_ICON);
    const std::size_t all = gdi::LiveObjectCount();
    const gdi::HICON icon = picture::CreateIconFromFileBytes(fixture("choice.ico"), 48, 48);
    ASSERT_NE(icon, 0u);
    {
        const auto borrowed = CreatePictureIndirect(PICTYPE_ICON, icon, false);
        ASSERT_NE(borrowed, nullptr);
        EXPECT_EQ(borrowed->Type(), PICTYPE_ICON);
        EXPECT_EQ(borrowed->Handle(), icon);
        // Widths are in HIMETRIC at 96 pixels an inch: 48 * 2540 / 96 = 1270.
        EXPECT_EQ(borrowed->Width(), 1270);  // 48 pixels
        EXPECT_EQ(borrowed->Height(), 1270);
    }
    // The borrowed picture has gone out of scope, yet the handle must still be a live icon.
    EXPECT_EQ(gdi::GetObjectType(icon), gdi::OBJ_ICON) << "a borrowed icon stays the caller's";
    EXPECT_EQ(gdi::LiveObjectCount(gdi::OBJ_ICON), icons + 1);
    {
        const auto owner = CreatePictureIndirect(PICTYPE_ICON, icon, true);
        ASSERT_NE(owner, nullptr);
    }
    EXPECT_EQ(gdi::GetObjectType(icon), 0u) << "an owned icon goes with its picture";
    EXPECT_EQ(gdi::LiveObjectCount(), all) << "and its bitmaps with it";

    // Only a live icon makes an icon picture, and an icon makes no bitmap picture.
    const gdi::HICON other = picture::CreateIconFromFileBytes(fixture("pointer.cur"), 0, 0);
    // icon was destroyed with its owner, so the same handle is now refused.
    EXPECT_EQ(CreatePictureIndirect(PICTYPE_ICON, icon, true), nullptr) << "stale";
    EXPECT_EQ(CreatePictureIndirect(PICTYPE_ICON, 0, true), nullptr);
    // A refused handle is not taken over even when ownership is offered, so the test frees other
    // itself.
    EXPECT_EQ(CreatePictureIndirect(PICTYPE_BITMAP, other, true), nullptr);
    EXPECT_EQ(gdi::GetObjectType(other), gdi::OBJ_ICON) << "a refused icon stays the caller's";
    gdi::DestroyIcon(other);
}

TEST(PictureIcon, RendersAsDrawIconDoesUprightOrStretched) {
    // kUnder is opaque 0x204060; U is the same colour with alpha 0, what a masked blit leaves.
    constexpr std::uint32_t kUnder = 0xFF204060, U = 0x00204060;
    struct Case {
        const char* what;
        std::uint32_t color[4];
        const char* mask[2];
        std::uint32_t drawn[4];  // each pixel as DrawIcon leaves it over kUnder
    } cases[] = {
        // (screen AND mask) XOR colour: mask 0 shows the colour, mask 1 keeps the screen or
        // inverts it; alpha 0 as for every blit that is not alpha-aware.
        {"mask and colour",
         {0x00FF0000, 0x00FFFFFF, 0x00000000, 0x000000FF},
         {"01", "10"},
         {0x00FF0000, 0x00DFBF9F, U, 0x000000FF}},
        // Any alpha: blended by straight alpha, the mask unused.
        {"straight alpha",
         {0xFFFF0000, 0x80FFFFFF, 0x00000000, 0x40000000},
         {"11", "11"},
         {0xFFFF0000, 0xFF90A0B0, 0xFF204060, 0xFF183048}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto picture =
            CreatePictureIndirect(PICTYPE_ICON, makeIcon(c.color, c.mask[0], c.mask[1]), true);
        ASSERT_NE(picture, nullptr);
        const std::int32_t w = picture->Width(), h = picture->Height();

        // At its own size, upright, the picture matches DrawIcon pixel for pixel.
        Canvas drawn(4, 4, kUnder), rendered(4, 4, kUnder);
        ASSERT_TRUE(gdi::DrawIcon(drawn.dc(), 1, 1, picture->Handle()));
        // The source runs from y = h with height -h, which draws the icon upright; the destination
        // is the 2 x 2 square at (1, 1).
        EXPECT_EQ(picture->Render(rendered.dc(), 1, 1, 2, 2, 0, h, w, -h), S_OK);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x) {
                const bool inside = x >= 1 && x < 3 && y >= 1 && y < 3;
                const std::uint32_t expected = inside ? c.drawn[(y - 1) * 2 + x - 1] : kUnder;
                EXPECT_EQ(drawn.px(x, y), expected) << x << "," << y;
                EXPECT_EQ(rendered.px(x, y), expected) << x << "," << y;
            }

        // Twice the size: every icon pixel covers 2 x 2.
        Canvas doubled(4, 4, kUnder);
        EXPECT_EQ(picture->Render(doubled.dc(), 0, 0, 4, 4, 0, h, w, -h), S_OK);
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                EXPECT_EQ(doubled.px(x, y), c.drawn[(y / 2) * 2 + x / 2]) << x << "," << y;

        // A positive source height draws it upside down.
        Canvas flipped(2, 2, kUnder);
        EXPECT_EQ(picture->Render(flipped.dc(), 0, 0, 2, 2, 0, 0, w, h), S_OK);
        // Flipped, the top-left shows the icon's bottom-left pixel, drawn[2], and the bottom-right
        // its top-right, drawn[1].
        EXPECT_EQ(flipped.px(0, 0), c.drawn[2]);
        EXPECT_EQ(flipped.px(1, 1), c.drawn[1]);
    }
}

TEST(PictureIcon, LoadPictureReadsIconAndCursorFilesAtTheSystemSize) {
    struct Case {
        const char* file;
        bool isIcon;
    } cases[] = {{"choice.ico", true}, {"pointer.cur", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::vector<std::uint8_t> bytes = fixture(c.file);
        // With no size asked for, the system icon size of 32 pixels is used: 32 * 2540 / 96 ≈ 847.
        const auto picture = LoadPicture(bytes);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->Type(), PICTYPE_ICON);
        EXPECT_EQ(picture->Width(), 847);  // 32 pixels
        EXPECT_EQ(picture->Height(), 847);
        gdi::ICONINFO info{};
        ASSERT_TRUE(gdi::GetIconInfo(picture->Handle(), &info));
        // fIcon is what tells an icon from a cursor, since both load as PICTYPE_ICON.
        EXPECT_EQ(info.fIcon != 0, c.isIcon);
        // GetIconInfo hands back bitmaps that the caller must delete, or the live-object counts in
        // other tests drift.
        gdi::DeleteObject(info.hbmColor);
        gdi::DeleteObject(info.hbmMask);
    }
}

// A 2 x 1 24-bit BMP file: red, blue.
std::vector<std::uint8_t> tinyBmp() {
    // A 14-byte file header, a 40-byte info header, then one row of 2 * 3 = 6 pixel bytes padded
    // to 8.
    std::vector<std::uint8_t> file(14 + 40 + 8, 0);
    file[0] = 'B', file[1] = 'M';
    // Pixel data starts at 54, just after both headers.
    test::putLe32(file, 10, 54);
    test::putLe32(file, 14, 40);
    test::putLe32(file, 18, 2);
    // A positive height of 1: one bottom-up row.
    test::putLe32(file, 22, 1);
    file[26] = 1;
    file[28] = 24;
    // Pixels are stored blue, green, red from byte 54, so 56 is the first pixel's red and 57 the
    // second pixel's blue.
    file[56] = 0xFF;  // red: B, G, R
    file[57] = 0xFF;  // blue
    return file;
}

TEST(PictureIcon, LoadResPictureOfEachKind) {
    const std::vector<std::uint8_t> bmp = tinyBmp(), ico = fixture("choice.ico"),
                                    cur = fixture("pointer.cur"), garbage(64, 0x5A);

    // Before anything is registered, no resource has the kind.
    EXPECT_EQ(LoadResPicture(7001, RES_BITMAP), nullptr);
    EXPECT_EQ(kernel::GetLastError(), kernel::ERROR_RESOURCE_TYPE_NOT_FOUND);

    // Each kind is looked up under its own type name, so one name, 7001, serves all three.
    kernel::RegisterResource("BITMAP", "7001", bmp);
    kernel::RegisterResource("ICON", "7001", ico);
    kernel::RegisterResource("CURSOR", "7001", cur);
    kernel::RegisterResource("ICON", "7002", garbage);
    {
        const auto bitmap = LoadResPicture(7001, RES_BITMAP);
        ASSERT_NE(bitmap, nullptr);
        EXPECT_EQ(bitmap->Type(), PICTYPE_BITMAP);
        Canvas canvas(2, 1);
        // The full bitmap, drawn upright into a 2 x 1 canvas, must show red then blue.
        EXPECT_EQ(bitmap->Render(canvas.dc(), 0, 0, 2, 1, 0, bitmap->Height(), bitmap->Width(),
                                 -bitmap->Height()),
                  S_OK);
        EXPECT_EQ(canvas.px(0, 0), 0x00FF0000u);
        EXPECT_EQ(canvas.px(1, 0), 0x000000FFu);

        const auto icon = LoadResPicture(7001, RES_ICON);
        const auto cursor = LoadResPicture(7001, RES_CURSOR);
        ASSERT_NE(icon, nullptr);
        ASSERT_NE(cursor, nullptr);
        EXPECT_EQ(icon->Type(), PICTYPE_ICON);
        EXPECT_EQ(icon->Width(), 847);
        gdi::ICONINFO info{};
        ASSERT_TRUE(gdi::GetIconInfo(cursor->Handle(), &info));
        EXPECT_FALSE(info.fIcon);
        // The cursor file may hold several sizes; the hotspot must come from the entry chosen for
        // 32 x 32.
        EXPECT_EQ(info.xHotspot, 3u);  // the 32 x 32 entry's
        EXPECT_EQ(info.yHotspot, 5u);
        gdi::DeleteObject(info.hbmColor);
        gdi::DeleteObject(info.hbmMask);
    }

    struct Failure {
        const char* what;
        int id, kind;
        kernel::DWORD error;
    } failures[] = {
        {"unknown id", 7003, RES_ICON, kernel::ERROR_RESOURCE_NAME_NOT_FOUND},
        {"unknown kind", 7001, 3, kernel::ERROR_INVALID_PARAMETER},
        {"broken bytes", 7002, RES_ICON, kernel::ERROR_INVALID_DATA},
        {"an icon file is no bitmap", 7001, RES_BITMAP, kernel::ERROR_INVALID_DATA},
    };
    // Replacing the bitmap with icon bytes is what the last failure case reads; it must come after
    // the successful bitmap load above.
    kernel::RegisterResource("BITMAP", "7001", ico);
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.what);
        // Cleared each time so a case cannot pass on an error left by the one before.
        kernel::SetLastError(0);
        EXPECT_EQ(LoadResPicture(f.id, f.kind), nullptr);
        EXPECT_EQ(kernel::GetLastError(), f.error);
    }
    // Removed so later tests start with no resources, as the first check here expects.
    for (const char* kind : {"BITMAP", "ICON", "CURSOR"})
        kernel::UnregisterResource(kind, "7001");
    kernel::UnregisterResource("ICON", "7002");
}

}  // namespace
}  // namespace zx::picture
