// Icon handles: copies in and out, drawing by mask and colour or by straight alpha, and every
// bitmap the calls make released by whoever owns it.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"

namespace zx::gdi {
namespace {

using test::Canvas;

// A top-down 1-bit bitmap (index 0 black, 1 white) from rows of '0' and '1'.
HBITMAP maskBitmap(const std::vector<std::string>& rows) {
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[2];
    } info{};
    info.h.biWidth = LONG(rows[0].size());
    info.h.biHeight = -LONG(rows.size());
    info.h.biBitCount = 1;
    info.colors[1] = RGBQUAD{255, 255, 255, 0};
    void* bits = nullptr;
    HBITMAP bitmap =
        CreateDIBSection(0, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS, &bits, 0, 0);
    const std::size_t stride = ((rows[0].size() + 31) / 32) * 4;
    for (std::size_t y = 0; y < rows.size(); ++y)
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            if (rows[y][x] == '1')
                static_cast<std::uint8_t*>(bits)[y * stride + x / 8] |=
                    std::uint8_t(0x80 >> (x % 8));
    return bitmap;
}

// A top-down 32-bit bitmap of one row of 0xAARRGGBB pixels.
HBITMAP colorBitmap(const std::vector<std::uint32_t>& row) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = LONG(row.size());
    info.bmiHeader.biHeight = -1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
    std::memcpy(bits, row.data(), row.size() * 4);
    return bitmap;
}

TEST(Icon, MaskThenColourOrStraightAlpha) {
    constexpr std::uint32_t kUnder = 0xFF204060;
    struct Case {
        const char* what;
        std::vector<std::uint32_t> color;
        std::string mask;
        std::vector<std::uint32_t> expected;
    };
    const Case cases[] = {
        // Mask 1 keeps the screen (XOR with black leaves it, XOR with colour inverts bits);
        // mask 0 shows the colour. Alpha 0 as drawing that is not alpha-aware writes it.
        {"mask and xor",
         {0x00000000, 0x00FFFFFF, 0x00112233, 0x00000000},
         "1100",
         {0x00204060, 0x00DFBF9F, 0x00112233, 0x00000000}},
        // Any alpha: straight alpha over the screen, the mask ignored.
        {"straight alpha",
         {0xFF0000FF, 0x80FF0000, 0x00FFFFFF, 0x40808080},
         "0011",
         {0xFF0000FF, 0xFF902030, 0xFF204060, 0xFF385068}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ICONINFO info{};
        info.hbmMask = maskBitmap({c.mask});
        info.hbmColor = colorBitmap(c.color);
        const HICON icon = CreateIconIndirect(&info);
        ASSERT_NE(icon, 0u);
        // The icon holds copies: the caller's bitmaps can go at once.
        DeleteObject(info.hbmMask);
        DeleteObject(info.hbmColor);

        Canvas canvas(6, 3, kUnder);
        ASSERT_TRUE(DrawIcon(canvas.dc(), 1, 1, icon));
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(canvas.px(1 + x, 1), c.expected[std::size_t(x)]) << "pixel " << x;
        EXPECT_EQ(canvas.px(0, 1), kUnder);
        EXPECT_EQ(canvas.px(5, 1), kUnder);
        EXPECT_EQ(canvas.px(1, 0), kUnder);
        EXPECT_EQ(canvas.px(1, 2), kUnder);
        EXPECT_TRUE(DestroyIcon(icon));
    }
}

TEST(Icon, MonochromeIconDrawsItsUpperHalfAsAndAndLowerHalfAsXor) {
    ICONINFO info{};
    info.hbmMask = maskBitmap({"1100", "1010"});  // AND row, XOR row
    const HICON icon = CreateIconIndirect(&info);
    DeleteObject(info.hbmMask);
    ASSERT_NE(icon, 0u);
    Canvas canvas(4, 1, 0xFF808080);
    EXPECT_TRUE(DrawIcon(canvas.dc(), 0, 0, icon));
    EXPECT_EQ(canvas.px(0, 0), 0x007F7F7Fu);  // kept, inverted
    EXPECT_EQ(canvas.px(1, 0), 0x00808080u);  // kept
    EXPECT_EQ(canvas.px(2, 0), 0x00FFFFFFu);  // white
    EXPECT_EQ(canvas.px(3, 0), 0x00000000u);  // black
    EXPECT_TRUE(DestroyIcon(icon));
}

TEST(Icon, GetIconInfoHandsOutNewCopiesTheCallerDeletes) {
    ICONINFO in{};
    in.fIcon = false;
    in.xHotspot = 3;
    in.yHotspot = 4;
    in.hbmMask = maskBitmap({"0101"});
    in.hbmColor = colorBitmap({0x80010203, 0, 0, 0xFF040506});
    const HICON cursor = CreateIconIndirect(&in);
    ASSERT_NE(cursor, 0u);

    ICONINFO out{};
    ASSERT_TRUE(GetIconInfo(cursor, &out));
    EXPECT_FALSE(out.fIcon);
    EXPECT_EQ(out.xHotspot, 3u);
    EXPECT_EQ(out.yHotspot, 4u);
    EXPECT_NE(out.hbmColor, in.hbmColor);
    EXPECT_NE(out.hbmMask, in.hbmMask);

    // The copies carry the pixels: read them back as 32 bits.
    BITMAPINFO query{};
    query.bmiHeader.biWidth = 4;
    query.bmiHeader.biHeight = -1;
    query.bmiHeader.biBitCount = 32;
    std::uint32_t color[4] = {}, mask[4] = {};
    EXPECT_EQ(GetDIBits(0, out.hbmColor, 0, 1, color, &query, DIB_RGB_COLORS), 1);
    EXPECT_EQ(GetDIBits(0, out.hbmMask, 0, 1, mask, &query, DIB_RGB_COLORS), 1);
    EXPECT_EQ(color[0], 0x80010203u);
    EXPECT_EQ(color[3], 0xFF040506u);
    EXPECT_EQ(mask[0] & 0xFFFFFF, 0u);
    EXPECT_EQ(mask[1] & 0xFFFFFF, 0xFFFFFFu);

    // Destroying the cursor leaves the handed-out copies alive, and the caller's originals.
    EXPECT_TRUE(DestroyIcon(cursor));
    EXPECT_EQ(GetObjectType(out.hbmColor), OBJ_BITMAP);
    for (HBITMAP b : {out.hbmColor, out.hbmMask, in.hbmColor, in.hbmMask})
        EXPECT_TRUE(DeleteObject(b));
}

TEST(Icon, RefusesWhatIsNotAnIcon) {
    const HBITMAP bitmap = maskBitmap({"01"});
    ICONINFO info{};
    EXPECT_EQ(CreateIconIndirect(nullptr), 0u);
    EXPECT_EQ(CreateIconIndirect(&info), 0u);  // no mask
    info.hbmMask = maskBitmap({"01"});         // monochrome needs an even height
    EXPECT_EQ(CreateIconIndirect(&info), 0u);
    info.hbmColor = colorBitmap({0, 0, 0});  // colour wider than the mask
    EXPECT_EQ(CreateIconIndirect(&info), 0u);

    Canvas canvas(2, 2);
    EXPECT_FALSE(GetIconInfo(bitmap, &info));
    EXPECT_FALSE(GetIconInfo(0, &info));
    EXPECT_FALSE(DrawIcon(canvas.dc(), 0, 0, bitmap));
    EXPECT_FALSE(DestroyIcon(bitmap));
    EXPECT_FALSE(DestroyIcon(0));
    for (HBITMAP b : {bitmap, info.hbmMask, info.hbmColor})
        EXPECT_TRUE(DeleteObject(b));
}

}  // namespace
}  // namespace zx::gdi
