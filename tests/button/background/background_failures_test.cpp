// Backgrounds from values no setter lets through, as theme and settings strings store them:
// each failing step ends the background there, keeping what it drew, and returns to the
// painter that called it; loops stay as long as the picture is large, whatever the sizes say.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>

#include "button/background/background_probe.h"
#include "button/background/background_styles.h"
#include "common/picture_box_pixels.h"
#include "platform/adjust/adjust.h"
#include "platform/kernel/library.h"

namespace zx::button {
namespace {

using gdi::COLORREF;
using gdi::RGB;
using test::BackgroundProbe;
using test::ProbeOnHost;
using zx::test::BoxPixels;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

class AdjustmentLibraryOff {
  public:
    AdjustmentLibraryOff() { kernel::SetLibraryEnabled(adjust::kLibraryName, false); }
    ~AdjustmentLibraryOff() { kernel::SetLibraryEnabled(adjust::kLibraryName, true); }
};

std::vector<COLORREF> Pixels(const host::PictureBox& pic) {
    return test::Colours(pic);
}

// The picture of `style` on a 120 x 30 button with `set` applied (and `off` switching the
// image-adjustment library off around the paint).
std::vector<COLORREF> PictureOf(std::int32_t style, const std::function<void(ButtonFields&)>& set,
                                bool libraryOff = false) {
    ProbeOnHost on(120, 30);
    test::Colourful(on.button, style);
    if (set) set(on.button.Raw());
    if (libraryOff) {
        const AdjustmentLibraryOff off;
        on.button.PaintFresh(0);
    } else {
        on.button.PaintFresh(0);
    }
    return Pixels(on.button.pic());
}

TEST(BackgroundFailures, AFailingStepKeepsWhatWasDrawnBeforeIt) {
    const auto split = [](std::int32_t s) {
        return [s](ButtonFields& f) { f.ButtonColorSplitSize = s; };
    };
    const auto border = [](float b) { return [b](ButtonFields& f) { f.BorderSize = b; }; };
    const std::vector<COLORREF> maskOnly(120 * 30, test::kProbeMask);
    struct Case {
        const char* what;
        std::vector<COLORREF> failing, expected;
    };
    const Case cases[] = {
        {"style 7 with no upper part: its first gradient fails at once", PictureOf(7, split(0)),
         maskOnly},
        {"style 17 with no lower part: style 7's second gradient ends it",
         PictureOf(17, split(100)), PictureOf(7, split(100))},
        {"style 4 without the adjustment library: its gradients only", PictureOf(4, nullptr, true),
         PictureOf(4, split(3))},
        {"style 5 without the adjustment library: its gradient only", PictureOf(5, nullptr, true),
         PictureOf(12, nullptr)},
        {"style 17 without the adjustment library: style 7 only", PictureOf(17, nullptr, true),
         PictureOf(7, nullptr)},
        {"style 21 with blend size 0: the bands fail at the first row",
         PictureOf(21, [](ButtonFields& f) { f.ButtonColorBlendSize = 0; }), maskOnly},
        {"style 0 with a border size of no number: the plain fill only", PictureOf(0, border(kNaN)),
         PictureOf(1, split(0))},
        {"style 4 with a border beyond 32 bits: its gradients only", PictureOf(4, border(1e30f)),
         PictureOf(4, split(3))},
        {"style 5 with an infinite border: its gradient only", PictureOf(5, border(kInf)),
         PictureOf(12, nullptr)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.failing, c.expected) << c.what;
}

TEST(BackgroundFailures, TheRoundedRampEndsWithTheFillStyleItHadSet) {
    ProbeOnHost on(120, 30);
    BackgroundProbe& b = on.button;
    test::Colourful(b, 6);
    b.Raw().RoundWidth = kNaN;
    b.PaintFresh(0);
    // The first rectangle's corner size has no whole number: the fill is solid and in the
    // ramp's first colour, and nothing of the ramp was drawn.
    EXPECT_EQ(b.pic().FillStyle(), host::vbFSSolid);
    EXPECT_EQ(b.pic().FillColor(), b.pic().ForeColor());
    EXPECT_EQ(Pixels(b.pic()), PictureOf(12, nullptr));
}

TEST(BackgroundFailures, TheStepsAfterAFailedBackgroundStillRun) {
    ProbeOnHost on(120, 30);
    BackgroundProbe& b = on.button;
    test::Colourful(b, 7);
    b.Raw().ButtonColorSplitSize = 0;  // the first gradient has no height
    b.Raw().Fade = false;
    b.Raw().EnableEffects = false;
    b.Draw(1);
    // The shape mask, drawn after the layers, is the filled box of white less the mask colour.
    EXPECT_EQ(BoxPixels(b.picTemp()).color(60, 15), RGB(254, 253, 252));
    EXPECT_EQ(b.State().lastDrawn(), 1);
}

// Every style, in every state, from sizes no setter allows: no sanitizer report, no hang, and
// the next background in range paints as if nothing had happened.
TEST(BackgroundFailures, EveryStyleCopesWithRawSizes) {
    const auto huge = std::numeric_limits<std::int32_t>::max();
    const auto least = std::numeric_limits<std::int32_t>::min();
    const std::function<void(ButtonFields&)> loads[] = {
        [&](ButtonFields& f) { f.ButtonColorSplitSize = huge; },
        [&](ButtonFields& f) { f.ButtonColorSplitSize = least; },
        [](ButtonFields& f) { f.ButtonColorSplitSize = -1000; },
        [](ButtonFields& f) { f.ButtonColorSplitSize = 100000; },
        [&](ButtonFields& f) { f.ButtonColorBlendSize = huge; },
        [&](ButtonFields& f) { f.ButtonColorBlendSize = least; },
        [](ButtonFields& f) { f.ButtonColorBlendSize = -10; },
        [](ButtonFields& f) { f.ButtonColorBlendSize = 0; },
        [](ButtonFields& f) { f.BorderSize = -1e30f; },
        [](ButtonFields& f) { f.BorderSize = 5000; },
        [](ButtonFields& f) { f.RoundWidth = kInf; },
        [](ButtonFields& f) { f.RoundHeight = -1e9f; },
    };
    const auto good = PictureOf(12, nullptr);
    ProbeOnHost on(120, 30);
    BackgroundProbe& b = on.button;
    test::Colourful(b, 12);
    const ButtonFields kept = b.Raw();
    for (std::int32_t style = 0; style < kBackgroundStyleCount; ++style)
        for (const auto& load : loads)
            for (std::int32_t state = 0; state < 3; ++state) {
                b.SetLook(style);
                load(b.Raw());
                EXPECT_NO_THROW(b.PaintFresh(state)) << style;
                b.Raw() = kept;
            }
    b.PaintFresh(0);
    EXPECT_EQ(Pixels(b.pic()), good);
}

}  // namespace
}  // namespace zx::button
