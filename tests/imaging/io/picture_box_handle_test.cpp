// A picture box's image loads by its handle while the bitmap is still selected into the box's
// DC, as the button's icon layer hands over what it drew.
#include <gtest/gtest.h>

#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "platform/gdi/gdi.h"
#include "platform/host/picture_box.h"

namespace zx::imaging {
namespace {

using test::Bgra;
using test::pixelAt;

TEST(LoadPictureByHandle, APictureBoxImageLoadsWhileSelectedIntoItsDC) {
    host::PictureBox box(6, 4);
    box.SetBackColor(gdi::RGB(10, 20, 30));
    box.Line(1, 1, 2, 2, gdi::RGB(255, 0, 0), host::LineForm::FilledBox);
    box.PSet(5, 3, gdi::RGB(0, 0, 255));
    ASSERT_TRUE(test::isSelectedSomewhere(box.Image().Handle));

    cImage32 image;
    ASSERT_TRUE(image.LoadPicture_ByHandle(box.Image().Handle));
    ASSERT_EQ(image.Width(), 6);
    ASSERT_EQ(image.Height(), 4);
    // The box's drawing leaves alpha 0 behind; what comes across is its colours, upright.
    const Bgra back = pixelAt(image, 0, 0);
    const Bgra red = pixelAt(image, 1, 2);
    const Bgra blue = pixelAt(image, 5, 3);
    EXPECT_EQ((Bgra{back.b, back.g, back.r, 0}), (Bgra{30, 20, 10, 0}));
    EXPECT_EQ((Bgra{red.b, red.g, red.r, 0}), (Bgra{0, 0, 255, 0}));
    EXPECT_EQ((Bgra{blue.b, blue.g, blue.r, 0}), (Bgra{255, 0, 0, 0}));
    test::expectConsistent(image);

    // The box goes on drawing into the same bitmap afterwards.
    box.PSet(0, 0, gdi::RGB(0, 255, 0));
    EXPECT_EQ(box.Point(0, 0), std::int32_t(gdi::RGB(0, 255, 0)));
    EXPECT_EQ(image.Width(), 6);
}

}  // namespace
}  // namespace zx::imaging
