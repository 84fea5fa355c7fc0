/*
 * Checks the GDI handle table: creating, describing and deleting brushes, pens, fonts, bitmaps and
 * DIB sections, and how selection into DCs pins objects. SelectObject returns what it replaces,
 * and a selected object refuses deletion until it is selected out or its DC is deleted. Stock
 * objects survive DeleteObject, and LiveObjectCount lets a test check that it returns to where it
 * started.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "common/canvas.h"
#include "platform/gdi/gdi.h"

namespace zx::gdi {
namespace {

// Once deleted, a handle is stale: its type reads 0, a second delete fails, and wrong-kind or
// never-issued handles are refused.
TEST(Handles, StaleAndWrongKindHandlesFail) {
    const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_NE(brush, 0u);
    EXPECT_EQ(GetObjectType(brush), OBJ_BRUSH);
    LOGBRUSH lb;
    EXPECT_EQ(GetObject(brush, sizeof lb, &lb), int(sizeof lb));
    EXPECT_EQ(lb.lbColor, RGB(1, 2, 3));
    EXPECT_TRUE(DeleteObject(brush));
    EXPECT_FALSE(DeleteObject(brush));  // stale
    EXPECT_EQ(GetObjectType(brush), 0u);
    EXPECT_FALSE(DeleteDC(brush));
    EXPECT_EQ(SelectObject(0, brush), 0u);
    EXPECT_FALSE(DeleteObject(0x12345));
}

TEST(Handles, SelectReturnsThePreviousObjectAndCountsGoBackToZero) {
    const std::size_t start = LiveObjectCount();
    const HDC dc = CreateCompatibleDC(0);
    const HBITMAP a = CreateCompatibleBitmap(dc, 4, 4);
    const HBITMAP b = CreateCompatibleBitmap(dc, 4, 4);
    EXPECT_EQ(LiveObjectCount(OBJ_BITMAP), 2u);
    // Selecting a returns the bitmap the new DC started with, which must be put back before a and
    // b can be deleted.
    const HGDIOBJ original = SelectObject(dc, a);
    EXPECT_EQ(GetObjectType(original), OBJ_BITMAP);
    EXPECT_EQ(SelectObject(dc, b), a);
    EXPECT_FALSE(DeleteObject(b)) << "a selected bitmap is not deleted";
    const HDC other = CreateCompatibleDC(0);
    // b is still selected in dc, so the second DC cannot take it.
    EXPECT_EQ(SelectObject(other, b), 0u) << "a bitmap lives in one DC at a time";
    // Putting the original back frees b, so both bitmaps can then be deleted.
    EXPECT_EQ(SelectObject(dc, original), b);
    EXPECT_TRUE(DeleteObject(a));
    EXPECT_TRUE(DeleteObject(b));
    EXPECT_TRUE(DeleteDC(dc));
    EXPECT_TRUE(DeleteDC(other));
    EXPECT_EQ(LiveObjectCount(), start);
}

TEST(Handles, DibSectionsReportTheirMemoryAndOrder) {
    BITMAPINFO info{};
    info.bmiHeader.biWidth = 3;
    info.bmiHeader.biHeight = 2;  // bottom-up
    info.bmiHeader.biBitCount = 24;
    void* bits = nullptr;
    const HBITMAP h = CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0);
    ASSERT_NE(h, 0u);
    BITMAP bm;
    ASSERT_EQ(GetObject(h, sizeof bm, &bm), int(sizeof bm));
    EXPECT_EQ(bm.bmBits, bits);
    // 3 pixels at 3 bytes is 9 bytes, rounded up to a 4-byte row stride of 12.
    EXPECT_EQ(bm.bmWidthBytes, 12);  // 9 bytes padded to 4
    EXPECT_EQ(bm.bmBitsPixel, 24);
    EXPECT_TRUE(DeleteObject(h));

    // 2^15 by 2^14 pixels at 4 bytes is 2^31 bytes; creation is refused and the bits pointer is
    // set to null.
    info.bmiHeader.biWidth = 1 << 15;
    info.bmiHeader.biHeight = 1 << 14;  // 2^29 pixels
    info.bmiHeader.biBitCount = 32;
    EXPECT_EQ(CreateDIBSection(0, &info, DIB_RGB_COLORS, &bits, 0, 0), 0u);
    EXPECT_EQ(bits, nullptr);
}

}  // namespace
}  // namespace zx::gdi

namespace zx::gdi {
namespace {

TEST(Handles, GetObjectDescribesPensFontsAndPalettes) {
    const HPEN pen = CreatePen(PS_SOLID, 3, RGB(9, 8, 7));
    LOGPEN lp;
    ASSERT_EQ(GetObject(pen, sizeof lp, &lp), int(sizeof lp));
    EXPECT_EQ(lp.lopnWidth.x, 3);
    EXPECT_EQ(lp.lopnColor, RGB(9, 8, 7));
    // A null buffer with size 0 returns the size needed, while a buffer that is too small returns
    // 0.
    EXPECT_EQ(GetObject(pen, 0, nullptr), int(sizeof lp)) << "a null buffer asks for the size";
    EXPECT_EQ(GetObject(pen, 2, &lp), 0) << "a buffer too small is refused";

    LOGFONT in;
    in.lfHeight = -12;
    std::snprintf(in.lfFaceName, sizeof in.lfFaceName, "Arial");
    const HFONT font = CreateFontIndirect(&in);
    LOGFONT out;
    // The logical font comes back with the height and face name it was created with.
    ASSERT_EQ(GetObject(font, sizeof out, &out), int(sizeof out));
    EXPECT_EQ(out.lfHeight, -12);
    EXPECT_STREQ(out.lfFaceName, "Arial");

    EXPECT_TRUE(DeleteObject(pen));
    EXPECT_TRUE(DeleteObject(font));
}

TEST(Handles, ObjectsSelectedIntoADcAreNotDeletedAndStockObjectsNeverAre) {
    const HDC dc = CreateCompatibleDC(0);
    const HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
    const HGDIOBJ old = SelectObject(dc, brush);
    EXPECT_FALSE(DeleteObject(brush));
    EXPECT_EQ(SelectObject(dc, old), brush);
    EXPECT_TRUE(DeleteObject(brush));
    // Deleting a stock object reports success, but the object stays valid.
    EXPECT_TRUE(DeleteObject(GetStockObject(WHITE_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(WHITE_BRUSH)), OBJ_BRUSH) << "stock objects stay";
    EXPECT_TRUE(DeleteDC(dc));
}

// A pen may be selected in several DCs at once and is deletable only after every DC has let it go.
TEST(Handles, APenHeldByTwoDcsIsFreeOnlyOnceNeitherHoldsIt) {
    const HDC first = CreateCompatibleDC(0);
    const HDC second = CreateCompatibleDC(0);
    const HPEN pen = CreatePen(PS_SOLID, 1, RGB(9, 9, 9));
    const HGDIOBJ old = SelectObject(first, pen);
    SelectObject(second, pen);
    // Reselecting the pen in the same DC returns the pen itself and counts as one hold, not two.
    EXPECT_EQ(SelectObject(second, pen), pen) << "selecting it again holds it once";
    EXPECT_FALSE(DeleteObject(pen));
    EXPECT_TRUE(DeleteDC(second));
    // Deleting the second DC dropped only that DC's hold on the pen.
    EXPECT_FALSE(DeleteObject(pen)) << "the first DC still holds it";
    EXPECT_EQ(SelectObject(first, old), pen);
    EXPECT_TRUE(DeleteObject(pen));

    // A DC that goes away with the pen selected lets it go.
    const HDC third = CreateCompatibleDC(0);
    const HPEN another = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
    SelectObject(third, another);
    // Deleting a DC releases what it had selected, so the pen can then be deleted.
    EXPECT_TRUE(DeleteDC(third));
    EXPECT_TRUE(DeleteObject(another));
    EXPECT_TRUE(DeleteDC(first));
}

}  // namespace
}  // namespace zx::gdi
