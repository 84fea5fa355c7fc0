// The shape mask that both buttons draw: whatever the mask colour, everything outside the
// outline is that colour, so the control is cut to its shape on the screen and for the pointer.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "button/pipeline/open_button.h"
#include "button/pipeline/open_push_button.h"
#include "platform/gdi/color.h"
#include "platform/host/windows.h"

namespace zx::button {
namespace {

using host::ScriptedHost;
using test::BoxPixels;

constexpr int kWidth = 60, kHeight = 24;

template <class Button>
Button& MakeButton(ScriptedHost& host);
template <>
test::OpenButton& MakeButton(ScriptedHost& host) {
    return test::PlainButton(host, kWidth, kHeight);
}
template <>
test::OpenPushButton& MakeButton(ScriptedHost& host) {
    return test::PlainPushButton(host, kWidth, kHeight);
}

// The mask colours to cut with: the default black, the magenta of the shipped themes, a system
// colour as a stored form may hold it (the setter translates it, the store does not), and values
// that do not translate, as a project or theme file may carry them (the setter keeps them as they
// are), which cut with their low 24 bits as the control's region reads them.
struct MaskColour {
    const char* what;
    gdi::OLE_COLOR stored;
    bool throughSetter;
    gdi::COLORREF cut;
};
const MaskColour kMaskColours[] = {
    {"black", 0x000000, true, 0x000000},
    {"magenta", 16711935, true, 0xFF00FF},
    {"the button face's system colour", 0x8000000F, false, gdi::GetSysColor(gdi::COLOR_BTNFACE)},
    {"-1", 0xFFFFFFFF, true, 0xFFFFFF},
    {"&H01000000", 0x01000000, true, 0x000000},
    {"an unknown system colour", 0x800000FF, true, 0x0000FF},
};

template <class Button>
void UseMaskColour(Button& b, const MaskColour& m) {
    if (m.throughSetter)
        b.SetMaskColor(ColorValue(m.stored));
    else
        b.Surface().SetMaskColor(m.stored);
}

template <class Button>
bool TakesThePointerAt(ScriptedHost& host, Button& b, int x, int y) {
    return host::WindowFromPoint(host.At(b, float(x), float(y))) == b.Surface().hWnd();
}

template <class Button>
class ShapeMaskCut : public ::testing::Test {};
using Buttons = ::testing::Types<test::OpenButton, test::OpenPushButton>;
TYPED_TEST_SUITE(ShapeMaskCut, Buttons);

TYPED_TEST(ShapeMaskCut, EveryShapeCutsItsCornersInAnyMaskColour) {
    struct Shape {
        std::int32_t shape;
        bool lowerCornersCut;  // the rounded top runs its sides to the last row
    };
    for (const Shape s :
         {Shape{1, true}, Shape{2, true}, Shape{3, false}, Shape{4, true}, Shape{5, true}}) {
        for (const MaskColour& m : kMaskColours) {
            SCOPED_TRACE("shape " + std::to_string(s.shape) + ", " + m.what);
            ScriptedHost host;
            TypeParam& b = MakeButton<TypeParam>(host);
            b.fields().ButtonShape = s.shape;
            UseMaskColour(b, m);
            b.DrawButton(0);

            const gdi::COLORREF cut = m.cut;
            const BoxPixels mask(b.mask());
            EXPECT_EQ(mask.color(0, 0), cut);
            EXPECT_EQ(mask.color(kWidth - 1, 0), cut);
            EXPECT_EQ(mask.color(kWidth / 2, kHeight / 2), 0xFFFFFF - cut);
            EXPECT_EQ(mask.color(kWidth - 1, kHeight - 1) == cut, s.lowerCornersCut);

            EXPECT_FALSE(TakesThePointerAt(host, b, 0, 0));
            EXPECT_FALSE(TakesThePointerAt(host, b, kWidth - 1, 0));
            EXPECT_TRUE(TakesThePointerAt(host, b, kWidth / 2, kHeight / 2));
            EXPECT_EQ(TakesThePointerAt(host, b, kWidth - 1, kHeight - 1), !s.lowerCornersCut);
        }
    }
}

// The outline's smoothed edge blends from the mask colour towards its opposite. Whatever the mask
// colour, the same pixels show and take the pointer: a pixel the edge does not cover keeps the
// mask colour exactly, and one it covers moves off it.
TYPED_TEST(ShapeMaskCut, TheOutlineIsTheSameInEveryMaskColour) {
    for (std::int32_t shape = 1; shape <= 5; ++shape) {
        SCOPED_TRACE("shape " + std::to_string(shape));
        std::vector<bool> black;
        for (const MaskColour& m : kMaskColours) {
            SCOPED_TRACE(m.what);
            ScriptedHost host;
            TypeParam& b = MakeButton<TypeParam>(host);
            b.fields().ButtonShape = shape;
            UseMaskColour(b, m);
            b.DrawButton(0);
            const BoxPixels mask(b.mask());
            std::vector<bool> shown;
            int disagree = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    shown.push_back(TakesThePointerAt(host, b, x, y));
                    disagree += shown.back() == (mask.color(x, y) == m.cut);
                }
            EXPECT_EQ(disagree, 0) << "the region reads the mask as it was drawn";
            if (black.empty()) {
                black = shown;
                EXPECT_GT(std::count(black.begin(), black.end(), true), kWidth * kHeight / 2);
                EXPECT_LT(std::count(black.begin(), black.end(), true), kWidth * kHeight);
                continue;
            }
            int differ = 0;
            for (std::size_t i = 0; i < shown.size(); ++i)
                differ += shown[i] != black[i];
            EXPECT_EQ(differ, 0);
        }
    }
}

TYPED_TEST(ShapeMaskCut, AShapeOutsideTheKnownOnesLeavesNothingOfTheControl) {
    for (const std::int32_t shape : {6, -1}) {
        for (const MaskColour& m : kMaskColours) {
            SCOPED_TRACE("shape " + std::to_string(shape) + ", " + m.what);
            ScriptedHost host;
            TypeParam& b = MakeButton<TypeParam>(host);
            b.fields().ButtonShape = shape;
            UseMaskColour(b, m);
            b.DrawButton(0);
            const BoxPixels mask(b.mask());
            int kept = 0, taking = 0;
            for (int y = 0; y < kHeight; ++y)
                for (int x = 0; x < kWidth; ++x) {
                    kept += mask.color(x, y) != m.cut;
                    taking += TakesThePointerAt(host, b, x, y);
                }
            EXPECT_EQ(kept, 0);
            EXPECT_EQ(taking, 0);
        }
    }
}

// A drop shadow leaves the button's picture in the mask picture; once the shadow is off, the
// shape is cut from a clean mask again, not over that picture.
TYPED_TEST(ShapeMaskCut, APictureLeftByADropShadowDoesNotFillTheCorners) {
    for (const MaskColour& m : kMaskColours) {
        SCOPED_TRACE(m.what);
        ScriptedHost host;
        TypeParam& b = MakeButton<TypeParam>(host);
        b.fields().ButtonShape = 2;
        UseMaskColour(b, m);
        b.fields().Shadow = true;
        b.DrawButton(0);
        b.fields().Shadow = false;
        b.DrawButton(0);
        EXPECT_EQ(BoxPixels(b.mask()).color(0, 0), m.cut);
        EXPECT_FALSE(TakesThePointerAt(host, b, 0, 0));
        EXPECT_TRUE(TakesThePointerAt(host, b, kWidth / 2, kHeight / 2));
    }
}

}  // namespace
}  // namespace zx::button
