// Where the slider puts its parts, and how it looks: numbers where the layout gives numbers,
// reviewed pictures for the presets, the thumb styles and the eight skins.
#include <gtest/gtest.h>

#include "common/golden.h"
#include "slider_driver.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;
using test::Id;
using test::SliderDriver;

struct Rect {
    double left, top, width, height;
};
// Copies a part's left, top, width and height into a plain Rect, so the layout cases can compare
// numbers without holding the part itself.
Rect Place(const NimbiScrollerV& s, Id id) {
    const ScrollerPart& p = s.Part(id);
    return {p.Left(), p.Top(), p.Width(), p.Height()};
}

TEST(SliderLayout, TheThumbOfATallDrawnSlider) {
    ScriptedHost host;
    SliderDriver s(host, 17, 324);
    s->SetValueTop(-5);
    s->SetValueBottom(200);
    s->SetValueLargeChange(25);
    s->SetValue(0);
    // 324 less two 15-pixel boxes leaves 294 pixels, and 294 × 25 / 206 ≈ 35.68, where 206 counts
    // the values from -5 to 200 and 25 is the large change.
    EXPECT_NEAR(s->ThumbLength(), 35.7, 0.05);
    EXPECT_NEAR(324 - s->ThumbLength() - 30, 258.3, 0.05);
    // The value 0 is 5 units below the top end -5, and 5/205 of the 258.3 free pixels is about
    // 6.3, added to the 15 of the up box.
    EXPECT_NEAR(s->ThumbTop(), 21.3, 0.05);
    // Read back through the value mapping, the place gives the same value.
    EXPECT_EQ(*LimitedValueAtThumbTop({-5, 200}, 324, s->ThumbLength(), s->ThumbTop(), 15), 0);
}

TEST(SliderLayout, DrawnAndSkinnedPartsAndTheThumbAtTheEnds) {
    struct Case {
        std::int32_t mode;
        int width;
        double box, downTop, downHeight, thumbLeft, thumbWidth, gapAtBottom;
    };
    // Mode 0 is drawn: an up box 15 high, a down box 13 high at 107, and the thumb inset by 1
    // pixel. Mode 1 is skinned, with 17-pixel boxes. The thumb's travel reserves the up box's
    // height at both ends, so at the bottom end its bottom stops at 120 - 15 = 105, 2 pixels above
    // the down box. Skinned, it stops at 103, 1 pixel above the down box at 104.
    const Case cases[] = {
        {0, 17, 15, 120 - 13, 13, 1, 15, 2},
        {1, 17, 17, 120 - 16, 17, 0, 17, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        ScriptedHost host;
        SliderDriver s(host, c.width, 120);
        s->SetBarMode(c.mode);
        const NimbiScrollerV& v = s.slider();
        const Rect up = Place(v, Id::Box1), down = Place(v, Id::Box2), back = Place(v, Id::Back);
        EXPECT_EQ(up.height, c.box);
        EXPECT_EQ(up.width, c.mode == 0 ? 16 : 17);
        EXPECT_EQ(down.top, c.downTop);
        EXPECT_EQ(down.height, c.downHeight);
        EXPECT_EQ(back.width, 17);
        EXPECT_EQ(back.height, 120);
        EXPECT_EQ(Place(v, Id::Bar).left, c.thumbLeft);
        EXPECT_EQ(Place(v, Id::Bar).width, c.thumbWidth);

        // 100 is the default top end.
        s->SetValue(100);
        EXPECT_DOUBLE_EQ(v.ThumbTop(), c.box);  // right under the up box
        s->SetValue(0);
        EXPECT_DOUBLE_EQ(down.top - (v.ThumbTop() + v.ThumbLength()), c.gapAtBottom);
        s->SetValue(-40);  // beyond the bottom end: against the down box
        EXPECT_DOUBLE_EQ(v.ThumbTop() + v.ThumbLength(), down.top);
        // Past the top end the thumb stays under the up box, the same place as the top end itself.
        // Past the bottom end, by contrast, it moves on and closes the gap.
        s->SetValue(140);
        EXPECT_DOUBLE_EQ(v.ThumbTop(), c.box);
    }
}

// With 1000 values and a large change of 1, the proportional length would be well under a pixel.
// The thumb is held to 10 pixels when drawn and 20 when skinned.
TEST(SliderLayout, TheThumbHasAMinimumLength) {
    for (const std::int32_t mode : {0, 1}) {
        ScriptedHost host;
        SliderDriver s(host, 17, 200);
        s->SetBarMode(mode);
        s->SetValueBottom(1000);
        s->SetValueTop(0);
        s->SetValueLargeChange(1);
        EXPECT_EQ(s->ThumbLength(), mode == 0 ? 10 : 20);
    }
}

// The 40-pixel width asked for is overridden by skin mode. The second host checks that, with 15
// container units per pixel, the width is still 17 device pixels, not 17 units.
TEST(SliderLayout, SkinModeMakesTheControlSeventeenPixelsWide) {
    ScriptedHost host;
    SliderDriver s(host, 40, 150);
    s->SetBarMode(1);
    EXPECT_EQ(s->Surface().PixelWidth(), 17);
    EXPECT_EQ(s->Surface().PixelHeight(), 150);
    // In a container that measures in twips as well.
    ScriptedHost::Options twips;
    twips.unitsPerPixel = 15;
    ScriptedHost host2(twips);
    SliderDriver t(host2, 40, 150);
    t->SetBarMode(1);
    EXPECT_EQ(t->Surface().PixelWidth(), 17);
}

// Rows of the up box holding the arrow colour.
int ArrowRows(const NimbiScrollerV& s) {
    // Counts rows of the up box holding at least one pixel of the arrow colour, so the count is
    // the arrow's height in rows.
    const zx::test::BoxPixels up(s.Part(Id::Box1).Box());
    int rows = 0;
    for (int y = 0; y < up.height(); ++y) {
        bool found = false;
        // OR-ing across the row makes a row count once, however many arrow pixels it holds.
        for (int x = 0; x < up.width(); ++x)
            found = found || up.color(x, y) == gdi::RGB(255, 0, 255);
        rows += found;
    }
    return rows;
}

// The step from five rows to six lies between widths 19 and 20.
TEST(SliderLayout, ArrowsHaveFiveRowsUpToNineteenPixelsAndSixFromTwenty) {
    for (const auto& [width, rows] : {std::pair{15, 5}, std::pair{17, 5}, std::pair{19, 5},
                                      std::pair{20, 6}, std::pair{30, 6}}) {
        ScriptedHost host;
        SliderDriver s(host, width, 100);
        // Style 10 is used because, unlike the presets, it keeps colours set by hand, so the
        // magenta arrow colour survives the layout.
        s->SetBarColorStyle(10);
        s->SetBarColor3(gdi::RGB(255, 0, 255));
        EXPECT_EQ(ArrowRows(s.slider()), rows) << width;
    }
}

// Mode 2 is neither the drawn nor the skinned mode: the track is only filled with dark grey.
TEST(SliderLayout, AnotherBarModeOnlyClearsTheParts) {
    ScriptedHost host;
    SliderDriver s(host, 17, 100);
    s->SetBarMode(2);
    const zx::test::BoxPixels back(s->Part(Id::Back).Box());
    EXPECT_EQ(back.color(8, 50), gdi::RGB(0x40, 0x40, 0x40));
}

// Theme numbers are clamped to the range 0 to 7. So 9 draws the same picture as 7, and -3 the same
// as 0, while 0 and 7 differ.
TEST(SliderLayout, ASkinNumberOutsideTheEightDrawsTheNearest) {
    ScriptedHost host;
    SliderDriver s(host, 17, 100);
    s->SetBarMode(1);
    s->SetBarThemeStyle(7);
    const auto seven = s.Picture();
    s->SetBarThemeStyle(9);
    EXPECT_EQ(s.Picture().pixels, seven.pixels);
    s->SetBarThemeStyle(0);
    const auto zero = s.Picture();
    s->SetBarThemeStyle(-3);
    EXPECT_EQ(s.Picture().pixels, zero.pixels);
    EXPECT_NE(zero.pixels, seven.pixels);
}

// The skins' holder is 20 × 67 in its own scale. Rows 0 and 19 differ, which shows a picture is
// loaded even before skin mode is chosen.
TEST(SliderLayout, TheSkinsAreTwentyBySixtySevenPictures) {
    ScriptedHost host;
    SliderDriver s(host, 17, 100);
    const host::PictureBox& holder = s->PicDup();
    EXPECT_EQ(holder.ScaleWidth(), 20);
    EXPECT_EQ(holder.ScaleHeight(), 67);
    // It starts with skin 1: the glows and the flash read it in the drawn mode too.
    ASSERT_NE(holder.Picture(), nullptr);
    EXPECT_NE(zx::test::BoxPixels(holder).at(8, 19), zx::test::BoxPixels(holder).at(8, 0));
}

// ---- the look --------------------------------------------------------------------------------

// Pictures side by side on a neutral ground, 6 pixels apart.
class Strip {
  public:
    void add(const zx::test::RgbaImage& image) { cells_.push_back(image); }
    // Each cell is placed 6 pixels after the previous one, with a 6-pixel margin on all sides. Two
    // 17 × 140 cells give a strip 6 + 23 + 23 = 52 wide and 140 + 12 = 152 high.
    zx::test::RgbaImage image() const {
        int w = 6, h = 0;
        for (const auto& c : cells_) {
            w += c.width + 6;
            h = std::max(h, c.height);
        }
        zx::test::RgbaImage out;
        out.width = w;
        out.height = h + 12;
        out.pixels.assign(std::size_t(out.width) * out.height * 4, 0);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                std::uint8_t* p = out.at(x, y);
                // An opaque off-white ground fills everything, so the gaps and the area below
                // shorter cells show up in the golden image.
                p[0] = 250, p[1] = 250, p[2] = 246, p[3] = 255;
            }
        int left = 6;
        for (const auto& c : cells_) {
            for (int y = 0; y < c.height; ++y)
                for (int x = 0; x < c.width; ++x)
                    std::copy_n(c.at(x, y), 4, out.at(left + x, 6 + y));
            left += c.width + 6;
        }
        return out;
    }

  private:
    std::vector<zx::test::RgbaImage> cells_;
};

// Puts presets 0 to 9 side by side in one golden image, so a change in any preset's colours
// changes the comparison.
TEST(SliderLook, ColourPresets) {
    Strip strip;
    for (std::int32_t preset = 0; preset <= 9; ++preset) {
        ScriptedHost host;
        SliderDriver s(host, 17, 140);
        s->SetBarColorStyle(preset);
        s->SetValueLargeChange(25);
        s->SetValue(60);
        strip.add(s.Picture());
    }
    EXPECT_GOLDEN("slider_colour_presets", strip.image());
}

// Custom colours under style 10 keep the palette fixed, so the seven cells differ only in bar
// style. The 24-pixel width leaves room for each style to show.
TEST(SliderLook, BarStylesOnAWideSlider) {
    Strip strip;
    for (std::int32_t style = 0; style <= 6; ++style) {
        ScriptedHost host;
        SliderDriver s(host, 24, 140);
        s->SetBarColorStyle(10);
        s->SetBarColor1(0xCD9165);
        s->SetBarColor2(0x3C6EB4);
        s->SetBarColor3(0xFFFFFF);
        s->SetBarStyle(style);
        s->SetValueLargeChange(30);
        s->SetValue(55);
        strip.add(s.Picture());
    }
    EXPECT_GOLDEN("slider_bar_styles", strip.image());
}

// With a large change of 1 the thumb falls to its 20-pixel minimum, while 40 gives a long thumb.
// That makes 16 cells, eight skins at each length.
TEST(SliderLook, EightSkinsWithShortAndLongThumbs) {
    Strip strip;
    for (const std::int32_t large : {1, 40})
        for (std::int32_t skin = 0; skin <= 7; ++skin) {
            ScriptedHost host;
            SliderDriver s(host, 17, 150);
            s->SetBarMode(1);
            s->SetBarThemeStyle(skin);
            s->SetValueLargeChange(large);
            s->SetValue(large == 1 ? 70 : 40);
            strip.add(s.Picture());
        }
    EXPECT_GOLDEN("slider_skins", strip.image());
}

}  // namespace
}  // namespace zx::controls
