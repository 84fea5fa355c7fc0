// The background styles at the points where their recipes turn: the state without colours,
// styles out of range, split sizes that empty or fill a part, the sample point of the rounded
// ramp outside a low button, the turning gradient at the edge, and the alphas of the strip
// blends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "button/background/background_probe.h"
#include "button/gradient/gradient_painter.h"
#include "common/picture_box_pixels.h"
#include "drawing/color_helpers.h"
#include "platform/host/random.h"
#include "platform/host/rounding.h"

namespace zx::button {
namespace {

using drawing::MixColors;
using drawing::ShiftColor;
using gdi::COLORREF;
using gdi::RGB;
using test::BackgroundProbe;
using test::ProbeOnHost;
using zx::test::BoxPixels;

using test::kProbeMask;

// Every pixel of the work picture is `colour`.
::testing::AssertionResult AllPixels(const BackgroundProbe& b, COLORREF colour) {
    // Stops at the first pixel that differs and reports its place and colour in hex.
    const BoxPixels p(b.pic());
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            if (p.color(x, y) != colour)
                return ::testing::AssertionFailure()
                       << "(" << x << ", " << y << ") is " << std::hex << p.color(x, y);
    return ::testing::AssertionSuccess();
}

// Compares the two pictures' colour lists as wholes.
bool SamePictures(const host::PictureBox& a, const host::PictureBox& b) {
    return test::Colours(a) == test::Colours(b);
}

// set runs after the colourful defaults so it can override them; check runs after the paint.
struct Case {
    const char* what;
    int width, height;
    std::int32_t style, state;
    std::function<void(ButtonFields&)> set;
    std::function<void(BackgroundProbe&)> check;
};

void RunCase(const Case& c) {
    // Names the case in every failure message below.
    SCOPED_TRACE(c.what);
    ProbeOnHost on(c.width, c.height);
    BackgroundProbe& b = on.button;
    // The checks use pixel coordinates, which holds only while the scale equals the pixel size.
    ASSERT_EQ(b.pic().ScaleWidth(), float(c.width));
    ASSERT_EQ(b.pic().ScaleHeight(), float(c.height));
    // Order matters: colours and style first, then the case's own fields, then a fresh paint in
    // the case's state.
    test::Colourful(b, c.style);
    if (c.set) c.set(b.Raw());
    b.PaintFresh(c.state);
    c.check(b);
}

// The picture of a plain vertical gradient from a to b over the whole of `like`.
void ExpectGradientOnly(const BackgroundProbe& b, COLORREF a, COLORREF z) {
    // The reference is built with the same gradient call over the probe's full scale size.
    host::PictureBox reference(int(b.pic().ScaleWidth()), int(b.pic().ScaleHeight()));
    ASSERT_TRUE(PaintButtonGradient(reference, 0, 0, int(b.pic().ScaleWidth()),
                                    int(b.pic().ScaleHeight()), std::int32_t(a), std::int32_t(z), 1,
                                    1));
    EXPECT_TRUE(SamePictures(b.pic(), reference));
}

TEST(BackgroundStyles, EdgeCasesOfTheRecipes) {
    const COLORREF c1 = test::kProbeC1, c2 = test::kProbeC2;
    const COLORREF e1 = test::kProbeE1, e2 = test::kProbeE2;
    const Case cases[] = {
        {"a state of its own paints style 0 in black", 100, 40, 9, 3, nullptr,
         [](BackgroundProbe& b) { EXPECT_TRUE(AllPixels(b, RGB(0, 0, 0))); }},
        {"style 25 leaves the mask colour", 100, 40, 25, 0, nullptr,
         [](BackgroundProbe& b) { EXPECT_TRUE(AllPixels(b, kProbeMask)); }},
        {"style -1 leaves the mask colour", 100, 40, -1, 1, nullptr,
         [](BackgroundProbe& b) { EXPECT_TRUE(AllPixels(b, kProbeMask)); }},
        {"style 1 without frames: only the plain fill", 100, 40, 1, 0,
         [](ButtonFields& f) { f.ButtonColorSplitSize = 0; },
         [&](BackgroundProbe& b) { EXPECT_TRUE(AllPixels(b, c1)); }},
        {"style 1, three frames from black at the edge to white", 100, 40, 1, 0,
         [](ButtonFields& f) {
             // Split 3 gives rings 0 to 3 from the edge; grey steps by 255 / 3 = 85, so ring 3 is
             // white like the inside.
             f.ButtonColorSplitSize = 3;
             f.ButtonColorNormal1 = RGB(255, 255, 255);
             f.ButtonColorNormal2 = RGB(0, 0, 0);
         },
         [](BackgroundProbe& b) {
             const BoxPixels p(b.pic());
             for (int inset = 0; inset <= 3; ++inset) {
                 const int grey = 85 * inset;
                 EXPECT_EQ(p.color(inset, 20), RGB(grey, grey, grey)) << inset;
                 EXPECT_EQ(p.color(50, inset), RGB(grey, grey, grey)) << inset;
                 // The right and lower frames lie at W - inset and H - inset.
                 if (inset == 0) continue;
                 EXPECT_EQ(p.color(100 - inset, 20), RGB(grey, grey, grey)) << inset;
                 EXPECT_EQ(p.color(50, 40 - inset), RGB(grey, grey, grey)) << inset;
             }
             // The centre, inside every ring, keeps Normal1.
             EXPECT_EQ(p.color(50, 20), RGB(255, 255, 255));
         }},
        {"style 2: lightened rows and three dark frames", 100, 40, 2, 0, nullptr,
         [&](BackgroundProbe& b) {
             const BoxPixels p(b.pic());
             // Rows 2 and 38 are lightened by 27 while rows 11 and 29 keep C1.
             EXPECT_EQ(p.color(0, 2), COLORREF(ShiftColor(c1, 27)));
             EXPECT_EQ(p.color(0, 11), c1);
             EXPECT_EQ(p.color(0, 38), COLORREF(ShiftColor(c1, 27)));  // next to the bottom
             EXPECT_EQ(p.color(0, 29), c1);
             // The three frames are the mix of E1 and C1 darkened by 16, 9 and 4 from the outside
             // in.
             const ColorValue frame = MixColors(e1, c1);
             EXPECT_EQ(p.color(1, 20), COLORREF(ShiftColor(frame, -16)));
             EXPECT_EQ(p.color(2, 20), COLORREF(ShiftColor(frame, -9)));
             EXPECT_EQ(p.color(3, 20), COLORREF(ShiftColor(frame, -4)));
             EXPECT_EQ(p.color(50, 3), COLORREF(ShiftColor(frame, -9)));  // the second's top
         }},
        {"style 4 with a split below 4: its two gradients only", 100, 40, 4, 0,
         [](ButtonFields& f) { f.ButtonColorSplitSize = 3; },
         [&](BackgroundProbe& b) {
             // With split 3 no frames are drawn: the top half runs from the mix of E1 and C1 to
             // C1, the bottom half from C2 to the mix of E2 and C2.
             host::PictureBox reference(100, 40);
             ASSERT_TRUE(
                 PaintButtonGradient(reference, 0, 0, 100, 20, MixColors(e1, c1), c1, 1, 1));
             ASSERT_TRUE(
                 PaintButtonGradient(reference, 0, 20, 100, 40, c2, MixColors(e2, c2), 1, 1));
             EXPECT_TRUE(SamePictures(b.pic(), reference));
         }},
        {"style 5 with a split below 4: its gradient only", 100, 40, 5, 0,
         [](ButtonFields& f) { f.ButtonColorSplitSize = 3; },
         [&](BackgroundProbe& b) { ExpectGradientOnly(b, c1, c2); }},
        {"style 6 with no lower part: its gradient only", 100, 40, 6, 0,
         [](ButtonFields& f) { f.ButtonColorSplitSize = 100; },
         [&](BackgroundProbe& b) {
             // A split of 100 leaves the lower part empty, so the picture equals one full-height
             // gradient and the fill stays transparent.
             ExpectGradientOnly(b, c1, c2);
             EXPECT_EQ(b.pic().FillStyle(), host::vbFSTransparent);
         }},
        {"style 6 on a low button samples outside: -1 mixes in as red", 100, 20, 6, 0,
         [](ButtonFields& f) { f.ButtonColorExtra1 = 0; },
         [&](BackgroundProbe& b) {
             // Mix((255, 0, 0), (0, 100, 50)) = (128, 50, 25), reached at row D = 10.
             const COLORREF end = RGB(128, 50, 25);
             // On a 20-high button the ramp's end colour is also left as fill and fore colour.
             EXPECT_EQ(b.pic().FillColor(), end);
             EXPECT_EQ(b.pic().ForeColor(), end);
             EXPECT_EQ(b.pic().FillStyle(), host::vbFSTransparent);
             const BoxPixels p(b.pic());
             EXPECT_EQ(p.color(50, 0), c1);                // the gradient's first row
             // A tenth of (128, 50, 25) is 12.8, 5 and 2.5, rounded half to even to 13, 5 and 2.
             EXPECT_EQ(p.color(50, 1), RGB(13, 5, 2));     // one tenth of the way
             EXPECT_EQ(p.color(50, 9), RGB(115, 45, 22));  // 22.5 goes to the even 22
             // The two outer columns on either side keep the gradient.
             EXPECT_EQ(p.color(1, 5), p.color(0, 5));
             EXPECT_EQ(p.color(98, 5), p.color(0, 5));
             // The middle of row 5 differs, showing the ramp was drawn over the gradient there.
             EXPECT_NE(p.color(50, 5), p.color(0, 5));
         }},
        {"style 7 over: the extras mixed with the state's colours", 100, 40, 7, 1,
         [](ButtonFields& f) {
             f.ButtonColorExtra1 = 0;
             f.ButtonColorOver1 = RGB(255, 255, 255);
         },
         [](BackgroundProbe& b) {
             // Black mixed with white gives 127.5 per channel, which rounds to 128.
             EXPECT_EQ(BoxPixels(b.pic()).color(10, 0), RGB(128, 128, 128));
         }},
        {"style 13 with split 0: one gradient, C2 at the left to C1 at the right", 100, 40, 13, 0,
         [](ButtonFields& f) { f.ButtonColorSplitSize = 0; },
         [&](BackgroundProbe& b) {
             const BoxPixels p(b.pic());
             // Every row starts at C2, so the gradient runs across, not down.
             for (int y = 0; y < 40; ++y)
                 EXPECT_EQ(p.color(0, y), c2) << y;
             const COLORREF right = p.color(99, 20);
             EXPECT_LT(std::abs(int(gdi::GetGValue(right)) - 120), 3);
         }},
        {"style 15 on a tall button: row blends at alpha D + 100", 100, 400, 15, 0, nullptr,
         [](BackgroundProbe& b) {
             // Only blends of one source row, one row high, count; on a 400-high button there are
             // 200 of them, laid down from row 1, each asking alpha 300.
             int rows = 0;
             for (const auto& call : b.blends)
                 if (call.ySrc == 1 && call.hSrc == 1) {
                     ++rows;
                     EXPECT_EQ(call.yDest, rows);
                     EXPECT_EQ(call.alpha, 300);  // the blend itself limits it to 255
                 }
             EXPECT_EQ(rows, 200);
         }},
    };
    // RunCase gives each case its own probe, so no case sees another's picture.
    for (const Case& c : cases)
        RunCase(c);
}

TEST(BackgroundStyles, HighlightsBlendRisingAlphasFromThreeQuartersDown) {
    // One alpha per highlight row, in drawing order from i = 15 down to i = 1.
    const int alphas[] = {0, 1, 2, 5, 9, 14, 20, 27, 35, 45, 55, 67, 79, 93, 108};
    struct Case {
        std::int32_t style;
        bool fromBottom;
    };
    // Styles 11 and 10 place the rows up from the bottom (30 - i), style 15 down from the top (i).
    for (const Case c : {Case{11, true}, Case{10, true}, Case{15, false}}) {
        ProbeOnHost on(120, 30);
        on.button.SetLook(c.style);
        on.button.PaintFresh(0);
        const auto& blends = on.button.blends;
        ASSERT_GE(blends.size(), 15u) << c.style;
        for (int k = 0; k < 15; ++k) {
            // The highlights are the last 15 blends painted.
            const auto& call = blends[blends.size() - 15 + std::size_t(k)];
            const int i = 15 - k;
            EXPECT_EQ(call.alpha, alphas[k]) << c.style << " " << i;
            EXPECT_EQ(call.yDest, c.fromBottom ? 30 - i : i) << c.style;
            EXPECT_EQ(call.ySrc, 22) << c.style;  // 3 x 30 / 4 = 22.5, to the even 22
            EXPECT_EQ(call.wDest, 120);
            // Each blend covers two rows across the full 120-pixel width.
            EXPECT_EQ(call.hDest, 2);
            EXPECT_EQ(call.perPixel, 1);
            EXPECT_TRUE(call.sameDC);
        }
    }
}

TEST(BackgroundStyles, StreaksOfStyle3DrawTwentyTwoRandomNumbers) {
    ProbeOnHost on(120, 30);
    on.button.SetLook(3);
    // Seed 7 is drawn 23 times beforehand; the paint must use exactly 22 numbers for the next draw
    // to equal the 23rd.
    host::Randomize(7);
    float numbers[23];
    for (float& n : numbers)
        n = host::Rnd();
    host::Randomize(7);
    on.button.PaintFresh(0);
    EXPECT_EQ(host::Rnd(), numbers[22]);

    const auto& blends = on.button.blends;
    // Fifteen highlight blends come first, then 11 left and right streak pairs for i = 0 to 10.
    ASSERT_EQ(blends.size(), 15u + 22u);
    for (int i = 0; i <= 10; ++i) {
        const auto& left = blends[15 + 2 * std::size_t(i)];
        const auto& right = blends[16 + 2 * std::size_t(i)];
        // Streak i starts at 12 i and is 5 i wide; its right twin mirrors it from 120 - 12 i,
        // reading source columns from 110.
        EXPECT_EQ(left.xDest, 12 * i);
        EXPECT_EQ(left.wDest, 5 * i);
        EXPECT_EQ(left.xSrc, 0);
        EXPECT_EQ(left.wSrc, 10);
        // Alpha is the random number times i squared over 5: with 0.5 and i = 10, 0.5 x 100 / 5 =
        // 10.
        EXPECT_EQ(left.alpha, host::RoundToInt32(double(numbers[2 * i]) * i * i / 5));
        EXPECT_EQ(right.xDest, 120 - 12 * i);
        EXPECT_EQ(right.xSrc, 110);
        EXPECT_EQ(right.alpha, host::RoundToInt32(double(numbers[2 * i + 1]) * i * i / 5));
    }
}

}  // namespace
}  // namespace zx::button
