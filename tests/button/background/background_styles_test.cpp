// The 25 background styles with the built-in theme's colours: each its own picture, all three
// states of each against a reviewed sheet, and the drawing state they leave to later layers.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "button/background/background_probe.h"
#include "common/golden.h"
#include "common/picture_box_pixels.h"
#include "common/sheet.h"
#include "platform/host/random.h"

namespace zx::button {
namespace {

using gdi::COLORREF;
using gdi::RGB;
using test::BackgroundProbe;
using test::Colourful;
using test::Colours;
using test::ProbeOnHost;
using zx::test::BoxPixels;

constexpr int kWidth = 120, kHeight = 30, kStyles = 25;

// The built-in theme with two extra colours of its own, so that every recipe that uses them
// shows them.
void BuiltInLook(BackgroundProbe& b, std::int32_t style) {
    b.SetButtonTheme(4);
    b.Raw().ButtonColorExtra1 = RGB(255, 225, 120);
    b.Raw().ButtonColorExtra2 = RGB(40, 70, 170);
    b.SetLook(style);
    // The blend size sets the period of the bands and waves; the theme's 1 would make the
    // bands of styles 21 and 22 both plain C1.
    if (style >= 21) b.Raw().ButtonColorBlendSize = 3;
}

TEST(BackgroundStyles, EachStyleOfTheBuiltInThemeIsAPictureOfItsOwn) {
    ProbeOnHost on(kWidth, kHeight);
    BackgroundProbe& b = on.button;
    std::vector<std::vector<COLORREF>> pictures;
    for (std::int32_t style = 0; style < kStyles; ++style) {
        BuiltInLook(b, style);
        host::Randomize(1);
        b.PaintFresh(0);
        const auto colours = Colours(b.pic());
        const COLORREF mask = COLORREF(b.MaskColor());
        std::size_t painted = 0;
        for (const COLORREF c : colours)
            painted += c != mask;
        EXPECT_GT(painted, colours.size() * 9 / 10) << style;
        for (std::size_t other = 0; other < pictures.size(); ++other)
            EXPECT_NE(colours, pictures[other]) << style << " looks like " << other;
        pictures.push_back(colours);
    }
    for (const std::int32_t outside : {25, 100, -1}) {
        BuiltInLook(b, outside);
        b.PaintFresh(0);
        for (const COLORREF c : Colours(b.pic()))
            ASSERT_EQ(c, COLORREF(b.MaskColor())) << outside;
    }
}

TEST(BackgroundStyles, TheThreeStatesOfEveryStyleMatchTheSheet) {
    constexpr int kGap = 4;
    zx::test::RgbaImage sheet;
    sheet.width = 3 * kWidth + 4 * kGap;
    sheet.height = kStyles * kHeight + (kStyles + 1) * kGap;
    sheet.pixels.assign(std::size_t(sheet.width) * std::size_t(sheet.height) * 4, 96);

    ProbeOnHost on(kWidth, kHeight);
    BackgroundProbe& b = on.button;
    for (std::int32_t style = 0; style < kStyles; ++style) {
        BuiltInLook(b, style);
        for (std::int32_t state = 0; state < 3; ++state) {
            host::Randomize(std::uint32_t(10 * style + state));
            b.PaintFresh(state);
            const zx::test::RgbaImage one = BoxPixels(b.pic()).rgba();
            const int left = kGap + state * (kWidth + kGap);
            const int top = kGap + style * (kHeight + kGap);
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x)
                    std::copy_n(one.at(x, y), 4, sheet.at(left + x, top + y));
        }
    }
    EXPECT_GOLDEN("button_background_styles", sheet);
}

TEST(BackgroundStyles, TheRadialStyleLeavesAWiderPenToTheLinesAfterIt) {
    ProbeOnHost on(kWidth, kHeight);
    BackgroundProbe& b = on.button;
    BuiltInLook(b, 9);
    b.PaintFresh(0);
    const auto thin = Colours(b.pic());

    b.SetLook(16);
    b.PaintFresh(0);
    EXPECT_EQ(b.pic().DrawWidth(), 2);
    b.SetLook(9);
    b.Paint(0);
    EXPECT_EQ(b.pic().DrawWidth(), 2);
    EXPECT_NE(Colours(b.pic()), thin);
}

// The nested frames (style 1) draw with the line width the work picture has, which a wide border
// drawn before may leave, and the split size counts them, as many as the store holds. Pinned
// while the frames ran up to as far as the pen reaches.
TEST(BackgroundStyles, NestedFramesUnderAPenWiderThanThePicture) {
    ProbeOnHost on(60, 24);
    BackgroundProbe& b = on.button;
    Colourful(b, 1);
    zx::test::Sheet sheet(4);
    for (const std::int32_t split : {3, 300, 1000000})
        for (const int pen : {1, 20, 140, 2000}) {
            b.Raw().ButtonColorSplitSize = split;
            b.Work().SetDrawWidth(pen);
            b.Paint(0);
            sheet.add(BoxPixels(b.Work()));
        }
    EXPECT_GOLDEN("button_background_frames_with_a_wide_pen", sheet.image());
}

// The brightened bands of styles 4 and 5 (a quarter of the split size of them, each taller
// than the last) and the darkened edges of style 17, at splits from two bands to far more than
// the picture has rows: bands that round to no rows (100, and every one at 14536131), bands
// that reach past the picture's edges (488, as many as the picture is long), and on the tall
// picture style 5's bands narrowing to a negative width.
TEST(BackgroundStyles, BrightenedBandsAtEverySplit) {
    const std::pair<int, int> shapes[] = {{120, 30}, {30, 120}};
    const char* names[] = {"button_background_brightened_bands_wide",
                           "button_background_brightened_bands_tall"};
    for (int shape = 0; shape < 2; ++shape) {
        ProbeOnHost on(shapes[shape].first, shapes[shape].second);
        BackgroundProbe& b = on.button;
        zx::test::Sheet sheet(5);
        for (const std::int32_t style : {4, 5, 17}) {
            Colourful(b, style);
            for (const std::int32_t split : {8, 50, 100, 488, 14536131}) {
                b.Raw().ButtonColorSplitSize = split;
                b.PaintFresh(0);
                sheet.add(BoxPixels(b.pic()));
            }
        }
        EXPECT_GOLDEN(names[shape], sheet.image());
    }
}

}  // namespace
}  // namespace zx::button
