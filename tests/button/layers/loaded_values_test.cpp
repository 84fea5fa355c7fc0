// Values that only a loaded settings string can hold, past the setters' limits: each fails or
// is bounded inside its own layer, and the layers after it still run. The opacity layer at 255
// is the witness: when it ran, the work picture shows only the container.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "button/pipeline/open_button.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::BoxPixels;
using test::OpenButton;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Case {
    const char* what;
    std::function<void(ButtonFields&)> load;
};

TEST(LoadedValues, EndOnlyTheirOwnLayer) {
    const Case cases[] = {
        {"border 1 of 0.4", [](ButtonFields& f) { f.BorderStyle = 1, f.BorderSize = 0.4f; }},
        {"border 2 of 0", [](ButtonFields& f) { f.BorderStyle = 2, f.BorderSize = 0; }},
        {"border 4 of 0", [](ButtonFields& f) { f.BorderStyle = 4, f.BorderSize = 0; }},
        {"border 5 of 0", [](ButtonFields& f) { f.BorderStyle = 5, f.BorderSize = 0; }},
        {"border 2 of 1e9", [](ButtonFields& f) { f.BorderStyle = 2, f.BorderSize = 1e9f; }},
        {"border 4 of 1e9", [](ButtonFields& f) { f.BorderStyle = 4, f.BorderSize = 1e9f; }},
        {"border 5 of 3e38", [](ButtonFields& f) { f.BorderStyle = 5, f.BorderSize = 3e38f; }},
        {"border 5 of NaN", [](ButtonFields& f) { f.BorderStyle = 5, f.BorderSize = kNaN; }},
        {"border 3 of inf", [](ButtonFields& f) { f.BorderStyle = 3, f.BorderSize = kInf; }},
        {"border 4 of -inf", [](ButtonFields& f) { f.BorderStyle = 4, f.BorderSize = -kInf; }},
        {"border 2 of 40.5", [](ButtonFields& f) { f.BorderStyle = 2, f.BorderSize = 40.5f; }},
        {"round sizes of 1e30, shape 3",
         [](ButtonFields& f) {
             f.ButtonShape = 3, f.RoundSizeAuto = false, f.RoundWidth = 1e30f, f.BorderStyle = 1;
         }},
        {"round sizes of NaN, shape 1",
         [](ButtonFields& f) { f.ButtonShape = 1, f.RoundSizeAuto = false, f.RoundHeight = kNaN; }},
        {"arrow of 1e30", [](ButtonFields& f) { f.ArrowShow = true, f.ArrowSize = 1e30f; }},
        {"arrow of 1e9 pointing up",
         [](ButtonFields& f) {
             f.ArrowShow = true, f.ArrowSize = 1e9f, f.ArrowDirection = 1, f.ArrowSplit = false;
         }},
        {"arrow of 1e6 to the left, centred",
         [](ButtonFields& f) {
             f.ArrowShow = true, f.ArrowSize = 1e6f, f.ArrowDirection = 3, f.ArrowPosition = 4;
         }},
        {"arrow of NaN", [](ButtonFields& f) { f.ArrowShow = true, f.ArrowSize = kNaN; }},
        {"arrow of -1e9", [](ButtonFields& f) { f.ArrowShow = true, f.ArrowSize = -1e9f; }},
        {"texture alpha 1e12", [](ButtonFields& f) { f.Texture = true, f.TextureAlpha = 1e12f; }},
        {"texture alpha NaN, type 2",
         [](ButtonFields& f) { f.Texture = true, f.TextureAlpha = kNaN, f.TextureType = 2; }},
        {"shadow 0 of 1e30", [](ButtonFields& f) { f.Shadow = true, f.ShadowSize = 1e30f; }},
        {"shadow 0 of 1e6", [](ButtonFields& f) { f.Shadow = true, f.ShadowSize = 1e6f; }},
        {"shadow 1 of 1e9",
         [](ButtonFields& f) { f.Shadow = true, f.ShadowStyle = 1, f.ShadowSize = 1e9f; }},
        {"shadow 2 of 2e9",
         [](ButtonFields& f) { f.Shadow = true, f.ShadowStyle = 2, f.ShadowSize = 2e9f; }},
        {"shadow 3 of -1e9",
         [](ButtonFields& f) { f.Shadow = true, f.ShadowStyle = 3, f.ShadowSize = -1e9f; }},
        {"shadow 0 of NaN", [](ButtonFields& f) { f.Shadow = true, f.ShadowSize = kNaN; }},
        {"shadow 9 of inf",
         [](ButtonFields& f) { f.Shadow = true, f.ShadowStyle = 9, f.ShadowSize = kInf; }},
    };
    const gdi::COLORREF container = gdi::RGB(12, 150, 99);
    for (const Case& c : cases) {
        ScriptedHost host;
        OpenButton& b = test::PlainButton(host, 81, 33);
        host.Form().Surface().SetBackColor(container);
        b.fields().TextureImage = test::BitmapPicture(16, 16);
        c.load(b.fields());
        b.fields().Alpha = true;
        b.fields().AlphaValue = 255;
        b.DrawButton(0);
        const BoxPixels p(b.work());
        EXPECT_EQ(p.color(40, 16), container) << c.what;
        EXPECT_EQ(p.color(3, 3), container) << c.what;
        EXPECT_EQ(b.State().LastDrawnState, 0) << c.what;
        EXPECT_TRUE(b.Surface().HasMaskPicture()) << c.what;
    }
}

TEST(LoadedValues, CornersPastTheirSettersDrawAsTheLargestTheSettersAllow) {
    // Corner arcs are drawn point by point along their length, so a loaded corner far past the
    // setter's 0..1000 once cost seconds a draw (the benchmarks measure it). Each draws as the
    // largest the setter allows, its sign kept, wherever the corners are drawn: mask, border,
    // shadow and background; shape 3 reaches below the picture by the larger corner, which a
    // corner past 16 bits would not let it draw at all.
    struct Case {
        std::int32_t shape, borderStyle, shadowStyle, backgroundStyle;
    };
    const Case cases[] = {{1, 2, -1, 6}, {3, 1, -1, 0}, {1, 4, 3, 6}};
    const auto drawn = [](const Case& c, float corner) {
        ScriptedHost host;
        OpenButton& b = test::PlainButton(host, 81, 33);
        ButtonFields& f = b.fields();
        f.ButtonShape = c.shape;
        f.RoundSizeAuto = false;
        f.RoundWidth = f.RoundHeight = corner;
        f.BorderStyle = c.borderStyle;
        f.BorderSize = 3;
        f.Shadow = c.shadowStyle >= 0;
        f.ShadowStyle = c.shadowStyle;
        f.ButtonStyleNormal = c.backgroundStyle;
        b.DrawButton(0);
        return std::pair(BoxPixels(b.work()).rgba().pixels, BoxPixels(b.mask()).rgba().pixels);
    };
    for (const Case& c : cases)
        for (const float largest : {1000.0f, -1000.0f}) {
            SCOPED_TRACE(testing::Message()
                         << "shape " << c.shape << ", border " << c.borderStyle << ", shadow "
                         << c.shadowStyle << ", corners of " << largest);
            const auto expected = drawn(c, largest);
            for (const float stored : {largest * 100, largest * 1e6f}) {
                const auto got = drawn(c, stored);
                EXPECT_TRUE(got.first == expected.first) << "work picture, " << stored;
                EXPECT_TRUE(got.second == expected.second) << "mask, " << stored;
            }
        }
}

}  // namespace
}  // namespace zx::button
