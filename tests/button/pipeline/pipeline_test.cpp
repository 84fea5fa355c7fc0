// The state pipeline: the shape mask of every shape, the custom pictures and their offsets,
// frozen states skipping the layers, and the opacity layer's arithmetic.
#include <gtest/gtest.h>

#include "button/pipeline/open_button.h"
#include "drawing/round_rect.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::BoxPixels;
using test::OpenButton;

// Each case draws one shape in state 0 and compares the whole mask with a reference drawn by the
// same drawing library. The test therefore follows DrawRoundRect and FillRoundRect rather than
// fixed pixels. The shape 3 cases draw the reference taller than the control (48 for 40, 29 for
// 20), so only its top corners round inside the picture.
TEST(ShapeMask, EachShapeDrawsItsOutlineOrClearsTheMask) {
    struct Case {
        const char* what;
        std::int32_t shape;
        int w, h;
        bool roundAuto;
        float roundW, roundH;
        // The rounded rectangle expected in white on black, its outline drawn before its inside
        // is filled; none for an empty mask.
        bool drawn;
        std::int32_t bottom, cornerW, cornerH;
    };
    const Case cases[] = {
        {"rounded top: corners 14, bottom 8 below", 3, 100, 40, true, 5, 8, true, 48, 14, 14},
        {"rounded, 6.5 to the even 6", 1, 45, 20, true, 5, 5, true, 20, 6, 6},
        {"rounded by the round sizes", 1, 45, 20, false, 7, 3, true, 20, 7, 3},
        {"rounded top by the round sizes", 3, 45, 20, false, 9, 4, true, 29, 9, 4},
        {"capsule", 2, 60, 20, true, 5, 5, true, 20, 500, 500},
        {"shape 4", 4, 60, 20, true, 5, 5, true, 20, 50, 5},
        {"shape 5", 5, 60, 20, true, 5, 5, true, 20, 50, 500},
        {"shape 6 only clears", 6, 30, 12, true, 5, 5, false, 0, 0, 0},
        {"shape -1 only clears", -1, 30, 12, true, 5, 5, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ScriptedHost host;
        OpenButton& b = test::PlainButton(host, c.w, c.h);
        ButtonFields& f = b.fields();
        f.ButtonShape = c.shape;
        f.RoundSizeAuto = c.roundAuto;
        f.RoundWidth = c.roundW;
        f.RoundHeight = c.roundH;
        b.DrawButton(0);

        // The reference starts at back colour 0 and keeps it wherever no shape covers it.
        host::PictureBox expected(c.w, c.h);
        expected.SetBackColor(0);
        if (c.drawn) {
            drawing::DrawRoundRect(expected, 0, 0, c.w, c.bottom, c.cornerW, c.cornerH, 0xFFFFFF,
                                   false);
            drawing::FillRoundRect(expected, 0, 0, c.w, c.bottom, c.cornerW, c.cornerH, 0xFFFFFF);
        }
        const BoxPixels actual(b.mask()), want(expected);
        int differing = 0;
        // Every differing pixel is counted instead of stopping at the first one, so each case
        // gives one failure, labelled with its name.
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x)
                differing += actual.color(x, y) != want.color(x, y);
        EXPECT_EQ(differing, 0) << c.what;
        // The shapes that only clear also leave a mask picture on the surface.
        EXPECT_TRUE(b.Surface().HasMaskPicture()) << c.what;
    }
}

// With the default shape, the whole control is filled with 0xFFFFFF minus the mask colour.
TEST(ShapeMask, TheRectangleFillsTheControlInTheMaskColoursOpposite) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 20, 10);
    b.SetMaskColor(gdi::RGB(0, 255, 0));
    b.DrawButton(0);
    const BoxPixels mask(b.mask());
    // The mask colour RGB(0, 255, 0) is 0x00FF00, so the fill is 0xFFFFFF - 0x00FF00 = 0xFF00FF.
    // Both opposite corners are checked.
    EXPECT_EQ(mask.color(0, 0), gdi::RGB(255, 0, 255));
    EXPECT_EQ(mask.color(19, 9), gdi::RGB(255, 0, 255));
}

TEST(CustomPictures, EachStateTakesItsPictureAndMovesTheIconWhenAsked) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 100, 40);
    const auto normal = test::BitmapPicture(8, 8), over = test::BitmapPicture(8, 8),
               down = test::BitmapPicture(8, 8);
    ButtonFields& f = b.fields();
    f.picNormal = normal, f.picOver = over, f.picDown = down;
    f.CustomPic = true;
    f.UpMotion = true;
    // An icon without a picture (20 high, at the left): its box shows the offset of the draw,
    // which the caption then clears for the icon a hover effect draws next.
    f.ButtonIconShow = true;
    f.ButtonIconSize = 20;
    struct Step {
        std::int32_t state;
        const host::PicturePtr* picture;
        float offset;
    };
    // With a 40-high control and a 20-pixel icon, the icon's top rests at 10. Hover draws it 1.4
    // higher and pressed 1.4 lower. State 0 brings it back to 10, and state 3 takes the pressed
    // picture but draws it at 10.
    for (const Step s : {Step{1, &over, -1.4f}, Step{2, &down, 1.4f}, Step{0, &normal, 0.0f},
                         Step{2, &down, 1.4f}, Step{3, &down, 0.0f}}) {  // 3 sets no offset
        b.DrawButton(s.state);
        EXPECT_EQ(b.State().CurrentPicture, *s.picture) << s.state;
        EXPECT_FLOAT_EQ(float(b.State().IconTop), 10 + s.offset) << s.state;
        // The motion offset reads 0 after every draw, so it moves only that one draw. CurrentState
        // and LastDrawnState both follow the state that was asked for.
        EXPECT_EQ(b.State().UpMotionOffset, 0.0f) << s.state;
        EXPECT_EQ(b.State().CurrentState, s.state);
        EXPECT_EQ(b.State().LastDrawnState, s.state);
    }
}

TEST(CustomPictures, AMissingPictureEndsOnlyItsStep) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 30, 12);
    // The work picture is first filled with a colour no drawing step uses, so a pixel that still
    // holds it shows the picture step was skipped.
    b.work().Line(0, 0, 29, 11, gdi::RGB(1, 2, 3), host::LineForm::FilledBox);
    b.fields().CustomPic = true;  // and no pictures
    b.fields().ButtonShape = 1;
    b.DrawButton(1);
    EXPECT_EQ(BoxPixels(b.work()).color(15, 6), gdi::RGB(1, 2, 3));        // the old contents stay
    EXPECT_EQ(BoxPixels(b.mask()).color(15, 6), gdi::RGB(255, 255, 255));  // the mask ran
    // The state is still recorded as drawn, even though its picture step ended early.
    EXPECT_EQ(b.State().LastDrawnState, 1);
}

TEST(Freeze, FrozenStatesSkipTheLayersButKeepTheMask) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 81, 33);
    ButtonFields& f = b.fields();
    f.ArrowShow = true;
    f.ArrowSplit = false;
    f.Alpha = true;
    f.AlphaValue = 255;
    // A green container background would show in the work picture if the opacity layer had blended
    // it.
    host.Form().Surface().SetBackColor(gdi::RGB(10, 200, 30));
    f.Freeze = true;
    b.DrawButton(0);
    const BoxPixels frozen(b.work());
    EXPECT_EQ(frozen.color(71, 18), gdi::RGB(0, 0, 0));  // no arrow, no background blended
    EXPECT_EQ(BoxPixels(b.mask()).color(40, 16), gdi::RGB(255, 255, 255));

    // Unfrozen and without the opacity layer, the same pixel turns white, which shows that (71,
    // 18) lies on the arrow.
    f.Freeze = false;
    f.Alpha = false;
    b.DrawButton(0);
    EXPECT_EQ(BoxPixels(b.work()).color(71, 18), gdi::RGB(255, 255, 255));  // the arrow
}

TEST(DrawAlpha, BlendsTheContainerUnderTheControlAtAlphaValue) {
    ScriptedHost host;
    OpenButton& b = test::PlainButton(host, 20, 10);
    // The control sits at (10, 5) on the form, so the form's pixel there becomes the buffer's
    // top-left.
    host.Place(b, 10, 5, 20, 10);
    host::PictureBox& form = host.Form().Surface();
    form.SetBackColor(gdi::RGB(200, 100, 0));
    form.PSet(10, 5, gdi::RGB(7, 8, 9));  // the pixel under the control's top-left
    b.work().Line(0, 0, 19, 9, gdi::RGB(0, 100, 250), host::LineForm::FilledBox);
    b.fields().AlphaValue = 100;
    // With AlphaValue 100, the work pixel (0, 100, 250) over the background (200, 100, 0) gives
    // red 200 * 100 / 255 = 78.4, rounded to 78. Green stays 100, and blue is 250 * 155 / 255 =
    // 151.96, rounded to 152.
    b.DrawAlpha();
    EXPECT_EQ(BoxPixels(b.buffer()).color(0, 0), gdi::RGB(7, 8, 9));
    EXPECT_EQ(BoxPixels(b.buffer()).color(5, 5), gdi::RGB(200, 100, 0));
    // pic * 155 / 255 + background * 100 / 255, to the nearest.
    EXPECT_EQ(BoxPixels(b.work()).color(5, 5), gdi::RGB(78, 100, 152));
    // The constant alpha handed to the blend is kept in the state.
    EXPECT_EQ(b.State().SourceConstantAlpha, 100);
}

TEST(DrawAlpha, AValueBeyondAByteEndsTheLayerWithTheBackgroundInTheBuffer) {
    // The values 300, -1 and NaN all fall outside 0 to 255. For each of them the work picture
    // keeps the face colour, the buffer already holds the container's background, and the mask is
    // still made.
    for (const float value : {300.0f, -1.0f, std::numeric_limits<float>::quiet_NaN()}) {
        ScriptedHost host;
        OpenButton& b = test::PlainButton(host, 20, 10);
        host.Form().Surface().SetBackColor(gdi::RGB(200, 100, 0));
        // The background paints the work picture in this colour before the layers.
        b.fields().ButtonColorNormal1 = b.fields().ButtonColorNormal2 = gdi::RGB(0, 100, 250);
        b.fields().Alpha = true;
        b.fields().AlphaValue = value;
        b.DrawButton(0);
        EXPECT_EQ(BoxPixels(b.work()).color(5, 5), gdi::RGB(0, 100, 250)) << value;
        EXPECT_EQ(BoxPixels(b.buffer()).color(5, 5), gdi::RGB(200, 100, 0)) << value;
        EXPECT_TRUE(b.Surface().HasMaskPicture());
    }
}

}  // namespace
}  // namespace zx::button
