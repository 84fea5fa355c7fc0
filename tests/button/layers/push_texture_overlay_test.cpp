// The push button's texture is stretched once, to the button's size, into the fade buffer, where
// the next cross-fade starts; the grey type desaturates it there.
#include <gtest/gtest.h>

#include "button/pipeline/open_push_button.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::BoxPixels;
using test::HasColor;
using test::OpenPushButton;
using test::Rgb;

TEST(PushTexture, TheTextureIsStretchedIntoTheFadeBufferWhereTheNextFadeStarts) {
    ScriptedHost host;
    OpenPushButton& b = test::PlainPushButton(host, 50, 20);
    b.fields().Texture = true;
    b.fields().TextureType = 1;
    b.fields().TextureAlpha = 255;
    b.fields().TextureImage = test::DiscIcon(10, 10);
    b.DrawButton(0);
    // The texture at the button's size: its magenta corner and yellow middle, in the buffer
    // and, blended in fully, in the work picture.
    EXPECT_EQ(BoxPixels(b.buffer()).color(0, 0), gdi::RGB(255, 0, 255));
    EXPECT_EQ(BoxPixels(b.buffer()).color(25, 10), gdi::RGB(255, 216, 0));
    EXPECT_EQ(BoxPixels(b.work()).color(25, 10), gdi::RGB(255, 216, 0));
    // The scratch picture of the shadow is untouched.
    EXPECT_EQ(BoxPixels(b.scratch()).color(5, 5), gdi::RGB(0x2D, 0x4E, 0xBD));

    // Grey: the texture in the buffer loses its colour.
    b.fields().TextureType = 3;
    b.DrawButton(0);
    const gdi::COLORREF grey = BoxPixels(b.buffer()).color(25, 10);
    EXPECT_EQ(gdi::GetRValue(grey), gdi::GetGValue(grey));
    EXPECT_EQ(gdi::GetGValue(grey), gdi::GetBValue(grey));
}

}  // namespace
}  // namespace zx::button
