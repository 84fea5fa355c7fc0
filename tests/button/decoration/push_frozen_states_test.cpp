// A frozen push button's pictures hold background and border only; its screen adds icon and
// caption but no layer.
#include <gtest/gtest.h>

#include "button/pipeline/open_push_button.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::BoxPixels;
using test::HasColor;
using test::OpenPushButton;
using test::Rgb;

// A 100 x 40 plain button with a large bold white caption.
OpenPushButton& CaptionedButton(ScriptedHost& host) {
    OpenPushButton& b = test::PlainPushButton(host, 100, 40);
    b.fields().Caption = "WWW";
    host::StdFont font = b.Font();
    font.Size = 16;
    font.Bold = true;
    b.SetFont(font);  // also into the caption label, and redraws
    return b;
}

TEST(PushFrozenStates, AFrozenButtonsPicturesHoldBackgroundAndBorderOnly) {
    ScriptedHost host;
    OpenPushButton& b = CaptionedButton(host);
    b.fields().ButtonIcon = test::DiscIcon(32, 32);
    b.fields().ButtonIconShow = true;
    b.fields().Texture = true;
    b.fields().TextureType = 1;
    b.fields().TextureAlpha = 255;
    b.fields().TextureImage = test::DiscIcon(10, 10);
    b.SetFreeze(true);
    ASSERT_TRUE(b.CustomPic());
    const struct {
        const PicturePtr& picture;
        gdi::COLORREF face;
    } states[] = {{b.picNormal(), test::kNormalFace},
                  {b.picOver(), test::kOverFace},
                  {b.picDown(), test::kDownFace}};
    for (const auto& s : states) {
        ASSERT_TRUE(s.picture);
        host::PictureBox box(100, 40);
        box.PaintPicture(*s.picture, 0, 0);
        const BoxPixels pixels(box);
        for (int y = 0; y < 40; y += 3)
            for (int x = 0; x < 100; x += 3)
                ASSERT_EQ(pixels.color(x, y), s.face) << x << "," << y;
    }
    // The screen shows icon and caption over the frozen picture, and no texture.
    const auto* shown = host.LastFrame(b);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(HasColor(shown->pixels, Rgb(test::kCaptionInk)));
    EXPECT_TRUE(HasColor(shown->pixels, Rgb(gdi::RGB(255, 216, 0))));   // the icon's disc
    EXPECT_FALSE(HasColor(shown->pixels, Rgb(gdi::RGB(255, 0, 255))));  // no texture, no key
}

}  // namespace
}  // namespace zx::button
