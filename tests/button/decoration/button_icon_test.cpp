// The icon layer: where the icon box lands, what is loaded (the icon file's 32 x 32 entry, the
// button's picture), what an unreadable file draws, what raw stored sizes do, and how the ten
// effects and five positions look.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>

#include "button/decoration/decoration_support.h"
#include "button/decoration/icon_geometry.h"
#include "common/golden.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::DifferingPixels;
using test::PixelsOf;
using test::ProbeButton;
using zx::test::RgbaImage;
using zx::test::ScratchFolder;

struct Box {
    double left, top, width, height;
    friend bool operator==(const Box&, const Box&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Box& b) {
        return out << "(" << b.left << ", " << b.top << ", " << b.width << " x " << b.height << ")";
    }
};

Box boxOf(const ProbeButton& button) {
    const EngineState& s = button.State();
    return Box{s.IconLeft, s.IconTop, s.IconWidth, s.IconHeight};
}

// A button showing a test icon of the given size from a PNG file.
struct IconFixture : testing::Test {
    ScratchFolder scratch{"button_icon"};
    ScriptedHost host;
    ProbeButton& button = test::PlaceProbe(host);

    std::string iconFile(int width, int height, const std::string& name = "icon.png") {
        return test::PutFile(scratch, name,
                             test::PngBytes(scratch, test::MakeTestIcon(width, height)));
    }
    void show(const std::string& path, double size = 30, std::int32_t pos = 0) {
        button.SetButtonIconPath(path);
        button.SetButtonIconSize(size);
        button.SetButtonIconPos(pos);
        button.SetButtonIconShow(true);
        test::FillBackground(button);
    }
};

TEST_F(IconFixture, TheBoxFollowsSizeAspectPositionAndEnlargement) {
    struct Case {
        int iconWidth, iconHeight;
        double size;
        std::int32_t pos, effect, state;
        Box box;
    };
    const Case cases[] = {
        {32, 32, 30, 0, 0, 0, {5, 5, 30, 30}},
        {32, 32, 30, 0, 1, 1, {5, 2, 36, 36}},  // enlarged in the over state
        {32, 32, 30, 0, 1, 2, {5, 5, 30, 30}},  // but not when down
        {64, 32, 20, 0, 0, 0, {5, 10, 40, 20}},
        {32, 32, 30, 1, 0, 0, {35, 5, 30, 30}},
        {32, 32, 30, 2, 0, 0, {65, 5, 30, 30}},
        {32, 32, 20, 3, 0, 0, {40, 15, 20, 20}},
        {32, 32, 20, 4, 0, 0, {40, 10, 20, 20}},
    };
    for (const Case& c : cases) {
        show(iconFile(c.iconWidth, c.iconHeight), c.size, c.pos);
        button.SetIconEffect(c.effect);
        button.DrawButtonIcon(button.work(), c.state);
        EXPECT_EQ(boxOf(button), c.box) << c.iconWidth << "x" << c.iconHeight << " pos " << c.pos
                                        << " effect " << c.effect << " state " << c.state;
        // The measure leaves what the painter leaves.
        button.engine().IconLeft = button.engine().IconWidth = 0;
        button.MeasureIcon(button.work(), c.state);
        EXPECT_EQ(boxOf(button), c.box) << "measured";
    }
}

TEST_F(IconFixture, TheVerticalOffsetMovesTheIconDown) {
    show(iconFile(32, 32));
    button.engine().UpMotionOffset = -1.4f;
    button.DrawButtonIcon(button.work(), 0);
    EXPECT_FLOAT_EQ(float(button.State().IconTop), 3.6f);
}

TEST_F(IconFixture, APositionOutsideTheFiveKeepsTheLastPlace) {
    show(iconFile(32, 32), 20, 2);
    button.DrawButtonIcon(button.work(), 0);
    const Box right = boxOf(button);
    button.SetButtonIconPos(7);
    button.DrawButtonIcon(button.work(), 0);
    EXPECT_EQ(boxOf(button), right);
}

TEST_F(IconFixture, TheIconFilesLargeEntryIsDrawnWithoutItsTopLeftColour) {
    // A 16 x 16 entry of one colour and the 32 x 32 test icon: the 32 x 32 one is asked for.
    RgbaImage small = test::MakeTestIcon(16, 16);
    for (std::size_t i = 0; i < small.pixels.size(); i += 4) {
        small.pixels[i] = 0;
        small.pixels[i + 1] = 255;
        small.pixels[i + 2] = 0;
    }
    const auto file = test::IconFileBytes(
        {test::PngBytes(scratch, small), test::PngBytes(scratch, test::MakeTestIcon(32, 32))},
        {16, 16 * 2});
    show(test::PutFile(scratch, "two.ico", file), 32);
    button.SetButtonIconShadow(false);
    test::FillBackground(button);  // the setter's redraw painted the button's own background
    button.DrawButtonIcon(button.work(), 0);
    const RgbaImage drawn = PixelsOf(button.work());

    // The blue block of the large entry at 1:1 (icon at (5, 4)), no green anywhere, and the
    // magenta background gone.
    const std::uint8_t* block = drawn.at(5 + 10, 4 + 10);
    EXPECT_EQ((std::array{block[0], block[1], block[2]}),
              (std::array<std::uint8_t, 3>{30, 80, 230}));
    const std::uint8_t* corner = drawn.at(5, 4);
    EXPECT_EQ((std::array{corner[0], corner[1], corner[2]}),
              (std::array<std::uint8_t, 3>{0x30, 0x40, 0x60}));
    for (int y = 0; y < drawn.height; ++y)
        for (int x = 0; x < drawn.width; ++x)
            ASSERT_FALSE(drawn.at(x, y)[1] == 255 && drawn.at(x, y)[0] == 0) << x << "," << y;
}

TEST_F(IconFixture, TheButtonsPictureServesWithoutAFile) {
    // A bitmap picture, white with a black block at the bottom right: white goes transparent.
    const host::PicturePtr picture = test::BitmapPicture(32, 32);
    {
        const gdi::OwnedDC dc = gdi::OwnedDC::CompatibleWithScreen();
        const gdi::Selection selected(dc.get(), picture->Handle());
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                gdi::SetPixelV(dc.get(), x, y, x >= 16 && y >= 16 ? 0x000000 : 0xFFFFFF);
    }
    button.SetButtonIcon(picture);
    show("", 32);
    button.SetButtonIconShadow(false);
    test::FillBackground(button);  // the setter's redraw painted the button's own background
    button.DrawButtonIcon(button.work(), 0);
    const RgbaImage drawn = PixelsOf(button.work());
    EXPECT_EQ(drawn.at(5 + 24, 4 + 24)[0], 0);   // the black block
    EXPECT_EQ(drawn.at(5 + 8, 4 + 8)[0], 0x30);  // the background where white was
    EXPECT_EQ(boxOf(button), (Box{5, 4, 32, 32}));
}

TEST_F(IconFixture, AnIconFileThatCannotBeReadDrawsNothing) {
    for (const std::string& path :
         {scratch.path("missing.png"),
          test::PutFile(scratch, "broken.png", std::vector<std::uint8_t>(200, 0x5A))}) {
        show(path);
        const RgbaImage before = PixelsOf(button.work());
        button.DrawButtonIcon(button.work(), 1);
        EXPECT_EQ(DifferingPixels(PixelsOf(button.work()), before), 0) << path;
    }
}

TEST_F(IconFixture, WithoutAnyPictureTheBlankImageStillGivesTheBox) {
    show("", 30);
    button.MeasureIcon(button.work(), 0);
    EXPECT_FLOAT_EQ(float(button.State().IconAspect), 102.0f / 42.0f);
    EXPECT_DOUBLE_EQ(button.State().IconHeight, 30);
}

TEST_F(IconFixture, RawStoredSizesDrawWithinBoundsOrNotAtAll) {
    const std::string path = iconFile(32, 32);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Sizes that do not convert draw nothing; one far too large is held to the largest size the
    // setter allows, negative ones mirror.
    for (const double size : {1e30, 1e7, -40.0, nan, 0.0}) {
        show(path);
        button.raw().ButtonIconSize = float(size);
        button.SetIconEffect(size == 1e7 ? 0 : 9);
        button.DrawButtonIcon(button.work(), 1);
        button.MeasureIcon(button.work(), 1);
    }
    // A size of 0 draws no icon (not one at the picture's own size), and no shadow of one.
    test::FillBackground(button);
    const RgbaImage before = PixelsOf(button.work());
    button.DrawButtonIcon(button.work(), 0);
    EXPECT_EQ(DifferingPixels(PixelsOf(button.work()), before), 0);
}

TEST_F(IconFixture, AStoredSizePastItsSetterDrawsAsTheLargestTheSetterAllows) {
    const std::string path = iconFile(32, 32);
    // The over state's drop shadow and the small shadow under every icon are made at the
    // icon's size: what a settings string stored decides what one draw costs.
    const auto drawn = [&](float stored) {
        show(path);
        button.raw().ButtonIconSize = stored;
        button.SetIconEffect(IconEffectDropShadow);
        button.DrawButtonIcon(button.work(), 1);
        return std::pair(boxOf(button), PixelsOf(button.work()));
    };
    for (const float largest : {1000.0f, -1000.0f}) {
        SCOPED_TRACE(largest);
        const auto [box, pixels] = drawn(largest);
        EXPECT_EQ(box.height, largest);
        for (const float stored : {largest * 16777.215f, largest * 3e35f}) {
            const auto [storedBox, storedPixels] = drawn(stored);
            EXPECT_EQ(storedBox, box) << stored;
            EXPECT_EQ(DifferingPixels(storedPixels, pixels), 0) << stored;
            EXPECT_EQ(button.ButtonIconSize(), stored) << "kept as stored";
        }
    }
}

TEST_F(IconFixture, TheIconShadowIsLeftOutWhileAFadeRuns) {
    show(iconFile(32, 32));
    const auto draw = [&](bool shadow, bool fading) {
        button.SetButtonIconShadow(shadow);
        button.fadeTimer().SetEnabled(fading);
        test::FillBackground(button);
        button.DrawButtonIcon(button.work(), 0);
        button.fadeTimer().SetEnabled(false);
        return PixelsOf(button.work());
    };
    const RgbaImage plain = draw(false, false);
    EXPECT_GT(DifferingPixels(draw(true, false), plain), 0);
    EXPECT_EQ(DifferingPixels(draw(true, true), plain), 0);
}

TEST_F(IconFixture, LooksOfTheTenEffectsInTheThreeStates) {
    show(iconFile(32, 32), 24);
    RgbaImage sheet;
    for (std::int32_t effect = 0; effect <= 9; ++effect) {
        button.SetIconEffect(effect);
        for (std::int32_t state = 0; state <= 2; ++state) {
            test::FillBackground(button);
            button.DrawButtonIcon(button.work(), state);
            test::Paste(sheet, PixelsOf(button.work()), state * 101, effect * 41);
        }
    }
    EXPECT_GOLDEN("button_icon_effects", sheet);
}

TEST_F(IconFixture, LooksOfTheFivePositions) {
    const std::string path = iconFile(32, 32);
    RgbaImage sheet;
    for (std::int32_t pos = 0; pos <= 4; ++pos) {
        show(path, 24, pos);
        button.DrawButtonIcon(button.work(), 0);
        test::Paste(sheet, PixelsOf(button.work()), 0, pos * 41);
    }
    EXPECT_GOLDEN("button_icon_positions", sheet);
}

}  // namespace
}  // namespace zx::button
