// A picture box with AutoSize takes the size of the picture put into it, as the push button's
// icon copy needs: its top-left pixel is the icon's key colour and its whole area is what the
// icon painter stretches.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "common/picture_box_pixels.h"
#include "platform/gdi/gdi.h"
#include "platform/host/picture_box.h"
#include "platform/picture/picture.h"

namespace zx::host {
namespace {

using test::BoxPixels;

constexpr gdi::COLORREF kRed = gdi::RGB(255, 0, 0);
constexpr gdi::COLORREF kBlue = gdi::RGB(0, 0, 255);

// A bitmap picture of width x height pixels: red, with a blue bottom-right pixel.
std::shared_ptr<picture::Picture> redPicture(int width, int height) {
    gdi::BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const gdi::HBITMAP bitmap = gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    for (int i = 0; i < width * height; ++i)
        pixels[i] = 0xFF0000;
    pixels[width * height - 1] = 0x0000FF;
    return picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, bitmap, true);
}

TEST(PictureBoxAutoSize, APictureSetWhileOnGivesTheBoxItsSizeAndShowsItWhole) {
    PictureBox box(32, 32);
    box.SetBackColor(0x00FF00);
    box.SetAutoSize(true);
    box.SetPicture(redPicture(48, 20));
    EXPECT_EQ(box.ScaleWidth(), 48);
    EXPECT_EQ(box.ScaleHeight(), 20);
    EXPECT_EQ(BoxPixels(box).color(0, 0), kRed);
    EXPECT_EQ(BoxPixels(box).color(47, 19), kBlue);

    // A smaller picture shrinks it again; the box follows every picture.
    box.SetPicture(redPicture(5, 7));
    EXPECT_EQ(box.ScaleWidth(), 5);
    EXPECT_EQ(box.ScaleHeight(), 7);
    EXPECT_EQ(BoxPixels(box).color(4, 6), kBlue);
}

TEST(PictureBoxAutoSize, SwitchingItOnFitsThePictureAlreadyThere) {
    PictureBox box(10, 10);
    box.SetPicture(redPicture(30, 12));
    EXPECT_EQ(box.ScaleWidth(), 10);  // off: the picture is cut at the box's edge
    box.SetAutoSize(true);
    EXPECT_EQ(box.ScaleWidth(), 30);
    EXPECT_EQ(box.ScaleHeight(), 12);
    EXPECT_EQ(BoxPixels(box).color(29, 11), kBlue);
    // Off again: the size stays, and later pictures no longer change it.
    box.SetAutoSize(false);
    box.SetPicture(redPicture(4, 4));
    EXPECT_EQ(box.ScaleWidth(), 30);
    EXPECT_EQ(box.ScaleHeight(), 12);
}

TEST(PictureBoxAutoSize, NoPictureOrAnEmptyOneKeepsTheSize) {
    PictureBox box(9, 6);
    box.SetAutoSize(true);
    box.SetPicture(nullptr);
    EXPECT_EQ(box.ScaleWidth(), 9);
    box.SetPicture(picture::CreatePictureIndirect(picture::PICTYPE_NONE, 0, false));
    EXPECT_EQ(box.ScaleWidth(), 9);
    EXPECT_EQ(box.ScaleHeight(), 6);
}

}  // namespace
}  // namespace zx::host
