// The Qt side's conversions for the control host: surfaces to images, images into bitmaps,
// regions, pointer shapes, key and button codes.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/gdi/gdi.h"
#include "platform/host/mouse_pointer.h"
#include "platform/picture/picture.h"
#include "platform/qt/dib_conversion.h"
#include "platform/qt/virtual_keys.h"
#include "platform/qt/window_looks.h"

namespace zx::qt {
namespace {

TEST(SurfaceImages, SurfacesShowOpaqueAndImagesComeBackWithAlphaZero) {
    const std::vector<std::uint32_t> pixels{0x00112233, 0x80445566, 0xFFFFFFFF, 0x00000000};
    // Alpha is forced to opaque: 0x00112233 shows as 0xFF112233. Four pixels for a 3x2 image give
    // a null image.
    const QImage image = OpaqueImageFromRgb(pixels, 2, 2);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(0, 0), 0xFF112233u);
    EXPECT_EQ(image.pixel(1, 0), 0xFF445566u);
    EXPECT_TRUE(OpaqueImageFromRgb(pixels, 3, 2).isNull());

    void* bits = nullptr;
    gdi::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(gdi::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 2;
    info.bmiHeader.biHeight = 2;  // bottom-up
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // A 32-bit bottom-up DIB section, so the top image row lands in the last stored row.
    const gdi::HBITMAP bitmap = gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
    ASSERT_TRUE(CopyImageIntoBitmap(image, bitmap));
    const auto* p = static_cast<const std::uint32_t*>(bits);
    // Written back with alpha zero, although the image was opaque.
    EXPECT_EQ(p[2], 0x00112233u);  // the top row lies last in a bottom-up bitmap
    EXPECT_EQ(p[3], 0x00445566u);
    // Reading the bitmap makes it opaque again.
    EXPECT_EQ(OpaqueImageFromBitmap(bitmap).pixel(1, 0), 0xFF445566u);
    // An image whose size differs from the bitmap's is refused.
    EXPECT_FALSE(CopyImageIntoBitmap(QImage(3, 3, QImage::Format_RGB32), bitmap));
    gdi::DeleteObject(bitmap);
}

TEST(WindowLooks, RegionsAndTheHandCursor) {
    const gdi::HRGN region = gdi::CreateRoundRectRgn(0, 0, 20, 10, 8, 8);
    const QRegion q = RegionFromHrgn(region);
    // The converted region must agree with PtInRegion on every pixel of the 20x10 box, rounded
    // corners included.
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            EXPECT_EQ(q.contains(QPoint(x, y)), bool(gdi::PtInRegion(region, x, y)))
                << x << "," << y;
    gdi::DeleteObject(region);
    // A null region converts to an empty one.
    EXPECT_TRUE(RegionFromHrgn(0).isEmpty());

    const auto hand = host::LoadHandCursor();
    ASSERT_NE(hand, nullptr);
    // A custom pointer takes its picture and hot spot from the given cursor handle.
    const auto cursor = CursorForPointer(host::vbCustom, hand->Handle());
    ASSERT_TRUE(cursor.has_value());
    EXPECT_EQ(cursor->hotSpot(), QPoint(6, 1));
    const QImage image = cursor->pixmap().toImage();
    EXPECT_EQ(qAlpha(image.pixel(31, 31)), 0);            // the screen shows through
    EXPECT_EQ(image.pixel(5, 2) & 0xFFFFFFu, 0xFFFFFFu);  // inside the finger: white
    EXPECT_EQ(qAlpha(image.pixel(5, 2)), 255);
    // The default pointer has no cursor of its own, and a custom pointer needs a handle. The
    // I-beam maps to Qt's standard shape without one.
    EXPECT_FALSE(CursorForPointer(host::vbDefault, 0).has_value());
    EXPECT_FALSE(CursorForPointer(host::vbCustom, 0).has_value());
    EXPECT_EQ(CursorForPointer(host::vbIbeam, 0)->shape(), Qt::IBeamCursor);
}

TEST(InputCodes, ButtonsShiftAndKeysInThePlatformsCodes) {
    EXPECT_EQ(ButtonCode(Qt::LeftButton), 1);
    EXPECT_EQ(ButtonCode(Qt::RightButton), 2);
    EXPECT_EQ(ButtonCode(Qt::MiddleButton), 4);
    EXPECT_EQ(ButtonCode(Qt::BackButton), 0);
    // Left (1) and middle (4) combine to 5.
    EXPECT_EQ(ButtonsCode(Qt::LeftButton | Qt::MiddleButton), 5);
    EXPECT_EQ(ShiftCode(Qt::ControlModifier | Qt::AltModifier), 6);
    // Ctrl (2) and Alt (4) give 6. The keypad flag adds nothing, so Shift alone gives 1.
    EXPECT_EQ(ShiftCode(Qt::ShiftModifier | Qt::KeypadModifier), 1);
    // Return and Enter share code 13. A key with no platform code, such as É, maps to 0.
    const std::pair<int, int> keys[] = {
        {Qt::Key_A, 65},      {Qt::Key_Z, 90},     {Qt::Key_0, 48},      {Qt::Key_F12, 123},
        {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},
        {Qt::Key_Left, 37},   {Qt::Key_Down, 40},  {Qt::Key_Delete, 46}, {Qt::Key_Backspace, 8},
        {Qt::Key_Shift, 16},  {Qt::Key_Alt, 18},   {Qt::Key_Eacute, 0},
    };
    for (const auto& [qt, vk] : keys)
        EXPECT_EQ(VirtualKeyCode(qt), vk) << qt;
}

}  // namespace
}  // namespace zx::qt
