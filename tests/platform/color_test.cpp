/*
 * Checks the system colour table and OleTranslateColor against fixed expectations. Listed indices
 * give their colours and unknown indices give 0. An OLE colour either passes through as a plain
 * colour or names a system index to translate, and anything else fails with E_INVALIDARG while
 * leaving the output as it was.
 */
#include <gtest/gtest.h>

#include "platform/gdi/color.h"

namespace zx::gdi {
namespace {

TEST(SystemColors, TheColoursTheControlsDrawWith) {
    const std::pair<int, COLORREF> cases[] = {
        {COLOR_WINDOW, RGB(255, 255, 255)},       {COLOR_BTNFACE, RGB(240, 240, 240)},
        {COLOR_BTNSHADOW, RGB(160, 160, 160)},    {COLOR_BTNTEXT, RGB(0, 0, 0)},
        {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)}, {COLOR_HIGHLIGHT, RGB(0, 120, 215)},
        {COLOR_WINDOWTEXT, RGB(0, 0, 0)},
    };
    for (const auto& [index, color] : cases)
        EXPECT_EQ(GetSysColor(index), color) << index;
    // These indices name no colour, and each reads as 0 rather than reporting an error.
    for (const int unknown : {-1, 25, 31, 1000})
        EXPECT_EQ(GetSysColor(unknown), 0u) << unknown;
}

TEST(SystemColors, OleTranslateColorPassesPlainColoursAndTranslatesKnownIndices) {
    // Seeded into the output before each call, so a failed call that writes nothing can be told
    // apart from one that writes 0.
    constexpr COLORREF untouched = 0x12345678;
    struct Case {
        OLE_COLOR value;
        HRESULT result;
        COLORREF color;
    };
    // A high byte of 0x80 marks a system index in the low bits. Any other high byte, an unknown
    // index, or stray bits above the index, as in 0x80010005, must fail.
    const Case cases[] = {
        {RGB(1, 2, 3), S_OK, RGB(1, 2, 3)},
        {0x00FFFFFF, S_OK, 0x00FFFFFF},
        {0, S_OK, 0},
        {0x80000000u | COLOR_BTNFACE, S_OK, RGB(240, 240, 240)},
        {0x80000000u | COLOR_WINDOW, S_OK, RGB(255, 255, 255)},
        {0x80000000u | COLOR_MENUBAR, S_OK, GetSysColor(COLOR_MENUBAR)},
        {0x80000019, E_INVALIDARG, untouched},  // index 25 names no colour
        {0x8000001F, E_INVALIDARG, untouched},
        {0x80010005, E_INVALIDARG, untouched},
        {0x01000005, E_INVALIDARG, untouched},  // palette index
        {0xFF000000, E_INVALIDARG, untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "value 0x" << std::hex << c.value);
        COLORREF result = untouched;
        EXPECT_EQ(OleTranslateColor(c.value, 0, &result), c.result);
        EXPECT_EQ(result, c.color);
        // The same result is expected with a null output, so validation does not depend on having
        // somewhere to write.
        EXPECT_EQ(OleTranslateColor(c.value, 0, nullptr), c.result) << "validates alone";
    }
}

}  // namespace
}  // namespace zx::gdi
