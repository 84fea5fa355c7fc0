// The push button's icon: its box of nine tenths of the button by position, scaled about its
// centre; the colour key; a position outside the five keeping to the left box at every painting;
// and the three states with icon and halo as the user sees them.
#include <gtest/gtest.h>

#include "button/decoration/push_icon_geometry.h"
#include "button/pipeline/open_push_button.h"
#include "common/golden.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::OpenPushButton;

TEST(PushIconBox, NineTenthsOfTheButtonByPositionThenScaledAboutItsCentre) {
    struct Case {
        std::int32_t position;
        double aspect;
        float offset, size;
        PushIconBox box;
    };
    const Case cases[] = {
        {0, 1, 0, 100, {5, 2, 36, 36}},          // left: 36 high, a twentieth in
        {0, 1, 0, 80, {8.6, 5.6, 28.8, 28.8}},   // shrunk about the same centre
        {0, 0.5, -1.4f, 100, {5, 0.6, 18, 36}},  // moved up by the offset
        {1, 2, 0, 100, {5, 2, 90, 45}},          // top: 90 wide, height by the proportions
        {2, 1, 0, 100, {59, 2, 36, 36}},         // right: ends a twentieth before the edge
        {3, 3, 0, 100, {5, 8, 90, 30}},          // bottom: ends a twentieth above the edge
        {4, 1, 0, 100, {5, 2, 90, 36}},          // centre: fills the box, proportions gone
        {4, 1, 0, 50, {27.5, 11, 45, 18}},
        {7, 1, 0, 100, {5, 2, 36, 36}},  // any other: the left box
        {-1, 1, 0, 80, {8.6, 5.6, 28.8, 28.8}},
    };
    for (const Case& c : cases) {
        const auto box = PlacePushIcon(c.position, 100, 40, c.aspect, c.offset, c.size);
        ASSERT_TRUE(box) << c.position;
        EXPECT_NEAR(box->left, c.box.left, 1e-6) << c.position << " " << c.size;
        EXPECT_NEAR(box->top, c.box.top, 1e-6) << c.position << " " << c.size;
        EXPECT_NEAR(box->width, c.box.width, 1e-6) << c.position << " " << c.size;
        EXPECT_NEAR(box->height, c.box.height, 1e-6) << c.position << " " << c.size;
    }
    EXPECT_FALSE(PlacePushIcon(0, 100, 40, 0, 0, 100));
    EXPECT_FALSE(PlacePushIcon(1, 100, 40, std::numeric_limits<double>::infinity(), 0, 100));
}

TEST(PushIcon, AnUnknownPositionDrawsTheLeftBoxAtEveryPaintingWithoutGrowing) {
    ScriptedHost host;
    OpenPushButton& b = test::PlainPushButton(host, 100, 40);
    b.fields().ButtonIcon = test::DiscIcon(32, 32);
    b.fields().ButtonIconShow = true;
    b.fields().ButtonIconPos = 9;
    b.fields().ButtonIconSize = 80;
    for (int painting = 0; painting < 3; ++painting) {
        b.DrawButtonIcon(b.work(), 0);
        EXPECT_NEAR(b.State().IconWidth, 28.8, 1e-6) << painting;
        EXPECT_NEAR(b.State().IconLeft, 8.6, 1e-6) << painting;
    }
}

TEST(PushIcon, TheIconCopyTakesThePicturesSizeAndItsTopLeftColourIsLeftOut) {
    ScriptedHost host;
    OpenPushButton& b = test::PlainPushButton(host, 100, 40);
    b.fields().ButtonIcon = test::DiscIcon(20, 30);
    b.fields().ButtonIconShow = true;
    b.fields().ButtonIconShadow = false;
    b.fields().ButtonIconPos = 4;
    b.fields().ButtonIconSize = 100;
    b.DrawButton(0);
    EXPECT_EQ(b.iconCopy().ScaleWidth(), 20);
    EXPECT_EQ(b.iconCopy().ScaleHeight(), 30);
    const test::BoxPixels work(b.work());
    // Stretched over 90 x 36 at (5, 2): the disc in the middle, the keyed corners leave the face.
    EXPECT_EQ(work.color(50, 20), gdi::RGB(255, 216, 0));
    EXPECT_EQ(work.color(6, 3), test::kNormalFace);
    EXPECT_EQ(work.color(2, 1), test::kNormalFace);
}

TEST(PushIcon, AStoredSizePastItsSetterDrawsAsTheLargestTheSetterAllows) {
    const auto drawn = [](float stored) {
        ScriptedHost host;
        OpenPushButton& b = test::PlainPushButton(host, 100, 40);
        b.fields().ButtonIcon = test::DiscIcon(32, 32);
        b.fields().ButtonIconShow = true;
        b.fields().ButtonIconSize = stored;
        b.DrawButton(0);
        return std::pair(b.State().IconHeight, test::BoxPixels(b.work()));
    };
    // 1000 percent of the box: the largest icon the setter allows, far larger than the button.
    const auto [height, pixels] = drawn(1000);
    EXPECT_NEAR(height, 360, 1e-6);
    const auto [storedHeight, storedPixels] = drawn(16777215);
    EXPECT_EQ(storedHeight, height);
    EXPECT_TRUE(storedPixels.rgba().pixels == pixels.rgba().pixels);
}

TEST(PushIcon, WithoutAPictureNothingIsDrawnAndTheGeometryStays) {
    ScriptedHost host;
    OpenPushButton& b = test::PlainPushButton(host, 100, 40);
    b.fields().ButtonIconShow = true;
    b.state().IconLeft = 12;
    b.blends.clear();
    b.DrawButton(0);
    EXPECT_EQ(b.State().IconLeft, 12);
    EXPECT_TRUE(b.blends.empty());
    EXPECT_EQ(test::BoxPixels(b.work()).color(20, 20), test::kNormalFace);
}

TEST(PushIconGolden, ThreeStatesWithIconAndHalo) {
    ScriptedHost host;
    OpenPushButton& b = test::PlainPushButton(host, 120, 44);
    ButtonFields& f = b.fields();
    f.ButtonColorNormal2 = gdi::RGB(90, 120, 190);
    f.ButtonColorOver2 = gdi::RGB(120, 210, 130);
    f.ButtonColorDown2 = gdi::RGB(230, 120, 100);
    f.ButtonIcon = test::DiscIcon(32, 32);
    f.ButtonIconShow = true;
    f.ButtonIconShadow = true;
    f.Caption = "Push";
    host::StdFont font = b.Font();
    font.Size = 12;
    font.Bold = true;
    b.SetFont(font);
    std::vector<host::ScriptedHost::Frame> shown;
    for (const std::int32_t position : {0, 2, 4})
        for (const std::int32_t state : {0, 1, 2}) {
            f.ButtonIconPos = std::int16_t(position);
            b.DrawButton(state);
            shown.push_back(*host.LastFrame(b));
        }
    EXPECT_GOLDEN("push_button_states_icon_halo", test::FrameSheet(shown, 3));
}

}  // namespace
}  // namespace zx::button
