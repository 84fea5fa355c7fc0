#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "common/canvas.h"
#include "platform/adjust/adjust.h"
#include "platform/kernel/library.h"

namespace zx::adjust {
namespace {

using test::Canvas;

// A few colours that show each operation's direction, alpha 255 to see it kept.
constexpr std::uint32_t kColours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFF808080,
                                      0xFF204060, 0xFFFFFFFF, 0xFF000000, 0x80402010};

void paint(Canvas& c) {
    for (int x = 0; x < c.width(); ++x)
        c.px(x, 0) = kColours[x];
}

TEST(ImageAdjustment, NeutralAmountsChangeNothing) {
    Canvas c(8, 1);
    paint(c);
    std::int32_t result = 0;
    EXPECT_EQ(GPX_Saturation(c.dc(), c.dc(), 0, &result), 1);
    EXPECT_EQ(GPX_Hue(c.dc(), c.dc(), 175, &result), 1);
    EXPECT_EQ(GPX_Brightness(c.dc(), c.dc(), 0, &result), 1);
    EXPECT_EQ(result, 1);
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(c.px(x, 0), kColours[x]) << x;
}

TEST(ImageAdjustment, FullDesaturationGivesGreyAndKeepsAlpha) {
    Canvas c(8, 1);
    paint(c);
    GPX_Saturation(c.dc(), c.dc(), -255, nullptr);
    for (int x = 0; x < 8; ++x) {
        const std::uint32_t p = c.px(x, 0);
        EXPECT_EQ(p & 0xFF, (p >> 8) & 0xFF) << x;
        EXPECT_EQ(p & 0xFF, (p >> 16) & 0xFF) << x;
        EXPECT_EQ(p >> 24, kColours[x] >> 24) << x;
    }
    EXPECT_EQ(c.px(0, 0) & 0xFF, 77u * 255 / 256) << "red's luma";
}

TEST(ImageAdjustment, DirectionOfEachOperation) {
    Canvas c(1, 1);
    const auto run = [&](std::uint32_t start, auto op, int amount) {
        c.px(0, 0) = start;
        op(c.dc(), c.dc(), amount, nullptr);
        return c.px(0, 0);
    };
    // Brightness adds and clamps.
    EXPECT_EQ(run(0xFF204060, GPX_Brightness, 50), 0xFF527292u);
    EXPECT_EQ(run(0xFFF0F0F0, GPX_Brightness, 100), 0xFFFFFFFFu);
    EXPECT_EQ(run(0xFF101010, GPX_Brightness, -255), 0xFF000000u);
    // More saturation moves channels away from grey.
    const std::uint32_t more = run(0xFF806040, GPX_Saturation, 256);
    EXPECT_GT((more >> 16) & 0xFF, 0x80u);
    EXPECT_LT(more & 0xFF, 0x40u);
    // A half turn of the hue makes red cyan-ish: green and blue above red.
    const std::uint32_t turned = run(0xFFC02020, GPX_Hue, 350);
    EXPECT_LT((turned >> 16) & 0xFF, (turned >> 8) & 0xFF);
    EXPECT_LT((turned >> 16) & 0xFF, turned & 0xFF);
}

// Every channel value, with amounts across the range and beyond it, on rows of a length that
// leaves pixels over after steps of four, in place and from one picture into another of other
// sizes: each colour channel becomes c + amount limited to 0..255, alpha what the source had.
TEST(ImageAdjustment, BrightnessAddsToEveryChannelValueExactly) {
    const auto start = [](int x, int y) {
        const std::uint32_t v = std::uint32_t(x + 3 * y);
        return (v & 0xFF) | (((255 - v) & 0xFF) << 8) | (((v * 7) & 0xFF) << 16) |
               (((v * 13) & 0xFF) << 24);
    };
    const auto expected = [](std::uint32_t p, int amount) {
        std::uint32_t out = p & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const int c =
                std::clamp(int((p >> shift) & 0xFF) + std::clamp(amount, -255, 255), 0, 255);
            out |= std::uint32_t(c) << shift;
        }
        return out;
    };
    for (const int amount : {-300, -255, -100, -1, 0, 1, 37, 200, 255, 300}) {
        Canvas same(259, 3), from(259, 3), into(262, 2, 0x11223344);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 259; ++x)
                same.px(x, y) = from.px(x, y) = start(x, y);
        GPX_Brightness(same.dc(), same.dc(), amount, nullptr);
        GPX_Brightness(from.dc(), into.dc(), amount, nullptr);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 259; ++x) {
                ASSERT_EQ(same.px(x, y), expected(start(x, y), amount)) << amount << " " << x;
                if (y < 2) ASSERT_EQ(into.px(x, y), expected(start(x, y), amount)) << amount;
            }
        for (int x = 259; x < 262; ++x)
            ASSERT_EQ(into.px(x, 0), 0x11223344u) << "beyond the source";
    }
}

TEST(ImageAdjustment, FoundByNameAndSwitchedOffLikeAMissingLibrary) {
    const kernel::HMODULE lib = kernel::LoadLibrary(kLibraryName);
    ASSERT_NE(lib, 0u);
    auto op = reinterpret_cast<GpxOperation>(kernel::GetProcAddress(lib, "GPX_Brightness"));
    ASSERT_NE(op, nullptr);
    Canvas c(1, 1, 0xFF101010);
    std::int32_t result = 0;
    op(c.dc(), c.dc(), 16, &result);
    EXPECT_EQ(c.px(0, 0), 0xFF202020u);
    EXPECT_TRUE(kernel::FreeLibrary(lib));

    kernel::SetLibraryEnabled(kLibraryName, false);
    EXPECT_EQ(kernel::LoadLibrary(kLibraryName), 0u);
    kernel::SetLibraryEnabled(kLibraryName, true);
}

TEST(ImageAdjustment, RefusesDcsWithoutAUsableBitmap) {
    const gdi::HDC empty = gdi::CreateCompatibleDC(0);  // only the 1x1 one-bit stock bitmap
    std::int32_t result = 7;
    EXPECT_EQ(GPX_Hue(empty, empty, 10, &result), 0);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(GPX_Hue(0, 0, 10, nullptr), 0);
    gdi::DeleteDC(empty);
}

}  // namespace
}  // namespace zx::adjust
