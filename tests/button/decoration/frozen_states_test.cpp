// Freeze: three independent state pictures, different where the states differ, and nothing
// left of them after an unfreeze.
#include <gtest/gtest.h>

#include "button/decoration/decoration_support.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::DifferingPixels;
using test::PixelsOf;
using test::ProbeButton;
using zx::test::RgbaImage;

TEST(FrozenStates, ThreeDifferentPicturesAndNoneAfterUnfreezing) {
    zx::test::ScratchFolder scratch("frozen_states");
    ScriptedHost host;
    // A patterned container under the button, for the shadow and opacity layers.
    host::PictureBox& form = host.Form().Surface();
    for (int x = 0; x < 200; x += 8)
        form.Line(float(x), 0, float(x), 100, gdi::OLE_COLOR(x * 0x010203));
    ProbeButton& button = test::PlaceProbe(host, 120, 44);
    host.Place(button, 20, 20, 120, 44);

    button.SetButtonStyleNormal(1);
    button.SetButtonStyleOver(4);
    button.SetButtonStyleDown(9);
    button.SetButtonColorNormal1(0x203040);
    button.SetButtonColorOver1(0x408040);
    button.SetButtonColorDown1(0x804020);
    const host::PicturePtr texture = test::BitmapPicture(16, 16);
    button.SetTextureImage(texture);
    button.SetTexture(true);
    button.SetShadow(true);
    button.SetCaption("Frozen");
    button.SetButtonIconPath(
        test::PutFile(scratch, "icon.png", test::PngBytes(scratch, test::MakeTestIcon(32, 32))));
    button.SetButtonIconSize(24);
    button.SetIconEffect(3);  // darker when normal, lighter when over, as it is when down
    button.SetButtonIconShow(true);

    button.SetFreeze(true);
    EXPECT_TRUE(button.CustomPic());
    const host::PicturePtr pictures[] = {button.picNormal(), button.picOver(), button.picDown()};
    RgbaImage pixels[3];
    for (int s = 0; s < 3; ++s) {
        ASSERT_TRUE(pictures[s]) << "state " << s;
        pixels[s] = PixelsOf(*pictures[s]);
        EXPECT_EQ(pixels[s].width, 120);
        EXPECT_EQ(pixels[s].height, 44);
    }
    EXPECT_GT(DifferingPixels(pixels[0], pixels[1]), 0);
    EXPECT_GT(DifferingPixels(pixels[1], pixels[2]), 0);
    EXPECT_GT(DifferingPixels(pixels[0], pixels[2]), 0);

    // Snapshots: drawing into the work picture afterwards leaves them as they were.
    button.work().SetBackColor(0x00FF00);
    EXPECT_EQ(DifferingPixels(PixelsOf(*pictures[0]), pixels[0]), 0);

    button.SetFreeze(false);
    EXPECT_FALSE(button.CustomPic());
    EXPECT_FALSE(button.picNormal());
    EXPECT_FALSE(button.picOver());
    EXPECT_FALSE(button.picDown());
}

TEST(FrozenStates, FreezingAndUnfreezingGoThroughThePictureSetters) {
    ScriptedHost host;
    ProbeButton& button = test::PlaceProbe(host);
    const auto freeze = [](bool on) { return [on](ProbeButton& b) { b.SetFreeze(on); }; };
    // The renders draw nothing on screen; CustomPic's setter and Freeze's own redraw do.
    EXPECT_EQ(test::Trace(host, button, freeze(true)),
              (test::SetterTrace{{0, 0}, {"CustomPic", "Freeze"}}));
    // Each picture setter redraws its own state on the way out.
    const test::SetterTrace unfreeze{{0, 1, 2, 0, 0},
                                     {"PicNormal", "PicOver", "PicDown", "CustomPic", "Freeze"}};
    EXPECT_EQ(test::Trace(host, button, freeze(false)), unfreeze);
    EXPECT_EQ(test::Trace(host, button, freeze(false)), unfreeze) << "unfreezing again";
}

TEST(FrozenStates, TheCaptionLiesBesideTheIconOfTheStateBeingRendered) {
    zx::test::ScratchFolder scratch("frozen_states");
    ScriptedHost host;
    ProbeButton& button = test::PlaceProbe(host);
    button.SetFont(host::StdFont{"Arial", 9});
    button.SetButtonIconPath(
        test::PutFile(scratch, "icon.png", test::PngBytes(scratch, test::MakeTestIcon(32, 32))));
    button.SetButtonIconSize(30);
    button.SetIconEffect(1);  // enlarged when over
    button.SetButtonIconShow(true);
    struct Case {
        std::int32_t state;
        double iconWidth;
        std::int32_t captionLeft;
    };
    for (const Case c : {Case{1, 36, 40}, Case{0, 30, 34}, Case{2, 30, 34}}) {
        button.RenderStateToPicture(c.state);
        EXPECT_DOUBLE_EQ(button.State().IconWidth, c.iconWidth) << "state " << c.state;
        EXPECT_EQ(button.State().CaptionRect.left, c.captionLeft) << "state " << c.state;
    }
}

// The frozen states are what the designer exports: a web button's "&" stays a character in
// each of them, caption and shadow alike.
TEST(FrozenStates, EveryStatePictureDrawsTheAmpersandOfTheCaption) {
    ScriptedHost host;
    ProbeButton& button = test::PlaceProbe(host);
    button.SetButtonStyleNormal(1);
    button.SetButtonStyleOver(4);
    button.SetButtonStyleDown(9);
    button.SetFont(host::StdFont{"Arial", 12});
    button.SetCaptionColor(0xFFFFFF);
    button.SetCaptionShadowColor(0x0000FF);
    button.SetCaptionShadow(true);
    button.SetCaption("Q&A");
    button.SetFreeze(true);
    RgbaImage frozen[3];
    for (int s = 0; s < 3; ++s) {
        const host::PicturePtr picture = s == 0   ? button.picNormal()
                                         : s == 1 ? button.picOver()
                                                  : button.picDown();
        ASSERT_TRUE(picture) << "state " << s;
        frozen[s] = PixelsOf(*picture);
    }
    const gdi::RECT at = button.State().CaptionRect;
    button.SetFreeze(false);

    // Each state without a caption, and the text written over it as it is.
    button.SetCaption("");
    for (int s = 0; s < 3; ++s) {
        button.RenderStateToPicture(s);
        test::DrawCaptionText(button.work(), button.Font(), "Q&A",
                              gdi::RECT{at.left + 1, at.top + 1, at.right + 1, at.bottom + 1},
                              0x0000FF);
        test::DrawCaptionText(button.work(), button.Font(), "Q&A", at, 0xFFFFFF);
        EXPECT_EQ(DifferingPixels(frozen[s], PixelsOf(button.work())), 0) << "state " << s;
    }
}

}  // namespace
}  // namespace zx::button
