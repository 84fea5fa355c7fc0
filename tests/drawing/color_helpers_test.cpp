// The colour helpers: the rounding they share, clamping, mixing and shifting colours, and the
// small routines of the designer (random names, the digit filter).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "drawing/color_helpers.h"
#include "platform/gdi/color.h"
#include "platform/gdi/types.h"
#include "platform/host/random.h"

namespace zx::drawing {
namespace {

using gdi::RGB;

// Builds the ColorValue that a case expects from three channel values, so that each expectation
// reads as a plain triple.
ColorValue rgb(int r, int g, int b) {
    return ColorValue(RGB(r, g, b));
}

// Each case is computed when the table is built and only compared in the loop, with its label
// naming it on failure. Shifts clamp each channel on its own: 250 + 10 stops at 255 while 10 + 10
// gives 20, and a shift of INT32_MAX still gives white rather than wrapping.
TEST(ColorHelpers, MixShiftAndInvertRoundAndClampPerChannel) {
    struct Case {
        const char* what;
        ColorValue actual, expected;
    };
    // Inverting gives 255 minus each channel and then adds the lift, clamped. 0, 128, 255 become
    // 255, 127, 0, and with a lift of 10 they become 255 (held there), 137, 10. Per channel, 100 +
    // 200 is held at 255 and 100 - 200 at 0.
    const Case cases[] = {
        // 127.5 goes to the even 128; 1.5 to 2; 2.5 to 2; 254.5 to 254.
        {"black and white", MixColors(rgb(0, 0, 0), rgb(255, 255, 255)), rgb(128, 128, 128)},
        {"1 and 2", MixColors(rgb(1, 1, 1), rgb(2, 2, 2)), rgb(2, 2, 2)},
        {"2 and 3", MixColors(rgb(2, 2, 2), rgb(3, 3, 3)), rgb(2, 2, 2)},
        {"254 and 255", MixColors(rgb(254, 10, 0), rgb(255, 20, 1)), rgb(254, 15, 0)},
        {"shift up", ShiftColor(rgb(250, 10, 128), 10), rgb(255, 20, 138)},
        {"shift down", ShiftColor(rgb(250, 10, 128), -20), rgb(230, 0, 108)},
        {"shift far", ShiftColor(rgb(1, 2, 3), INT32_MAX), rgb(255, 255, 255)},
        {"shift per channel", ShiftColorRGB(rgb(100, 100, 100), 200, -200, 5), rgb(255, 0, 105)},
        {"invert", InvertColor(rgb(0, 128, 255), 0), rgb(255, 127, 0)},
        {"invert and lift", InvertColor(rgb(0, 128, 255), 10), rgb(255, 137, 10)},
        // A system colour is taken apart as a number, not translated: -2147483633 / 256 and
        // / 65536 truncate toward zero (-8388607 and -32767), so green and blue are 1, where a
        // shift would give 0.
        {"untranslated system colour", ShiftColor(ColorValue(0x8000000F), 0), rgb(15, 1, 1)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;
}

// With lo above hi, the order of the two tests decides the result. 5 in 10..0 is above hi and
// gives 0. -5 is not above hi but is below lo, so it gives 10.
TEST(ColorHelpers, ClampTestsTheUpperBoundFirst) {
    struct Case {
        std::int32_t v, lo, hi, expected;
    };
    const Case cases[] = {{5, 0, 10, 5}, {-5, 0, 10, 0},  {15, 0, 10, 10},
                          {5, 10, 0, 0}, {-5, 10, 0, 10}, {INT32_MIN, -1, 1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(Clamp(c.v, c.lo, c.hi), c.expected) << c.v << " in " << c.lo << ".." << c.hi;
    for (const auto& [v, expected] : {std::pair{256, 255}, {255, 255}, {0, 0}, {-1, 0}, {77, 77}})
        EXPECT_EQ(ClampByte(v), expected) << v;
}

// The result is v times the output span over the input span, rounded half to even, with neither
// minimum used. So 50 of 0..100 into 100..255 gives 50 * 155 / 100 = 77.5, which becomes 78, not
// 177.5. Equal input bounds give 0.
TEST(ColorHelpers, ScaleRangeUsesOnlyTheSpansOfItsBounds) {
    struct Case {
        std::int32_t v, inMin, inMax, outMin, outMax, expected;
    };
    const Case cases[] = {
        {50, 0, 100, 100, 255, 78},                          // 77.5 goes to the even 78
        {5, 3, 3, 0, 1, 0},                                  // equal input bounds
        {10, 5, 15, 0, 100, 100},                            // inMin is not subtracted from v
        {1, 0, 2, 0, 5, 2},                                  // 2.5 goes to the even 2
        {-1, 0, 2, 0, 5, -2},                                // -2.5 to -2
        {3, 0, 2, 0, 5, 8},                                  // 7.5 to 8
        {INT32_MAX, 0, 1, INT32_MIN, INT32_MAX, INT32_MAX},  // spans beyond 32 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScaleRange(c.v, c.inMin, c.inMax, c.outMin, c.outMax), c.expected)
            << c.v << " of " << c.inMin << ".." << c.inMax;
}

// Only a value with the 0x80 high byte and an index the system knows becomes that system colour. A
// plain colour, an unknown index (0xFF) and a different high byte come back unchanged.
TEST(ColorHelpers, TranslateOleColorKeepsWhatItCannotTranslate) {
    EXPECT_EQ(TranslateOleColor(ColorValue(0x80000000 | gdi::COLOR_BTNFACE)),
              ColorValue(gdi::GetSysColor(gdi::COLOR_BTNFACE)));
    EXPECT_EQ(TranslateOleColor(rgb(1, 2, 3)), rgb(1, 2, 3));
    EXPECT_EQ(TranslateOleColor(ColorValue(0x800000FF)), ColorValue(0x800000FF));  // no such index
    EXPECT_EQ(TranslateOleColor(ColorValue(0x01000000)), ColorValue(0x01000000));
}

TEST(ColorHelpers, DigitFilterAndCheckValue) {
    // Every key code from -1 to 300 is tried: '0' to '9' pass through and all others give 0.
    for (std::int16_t key = -1; key <= 300; ++key)
        EXPECT_EQ(DigitsOnly(key), key >= '0' && key <= '9' ? key : 0) << key;
    EXPECT_EQ(BoolToCheck(true), 1);
    EXPECT_EQ(BoolToCheck(false), 0);
}

TEST(RandomName, LettersAndDigitsOfTheAskedLength) {
    // A fixed seed makes the run the same on every test run.
    host::Randomize(1);
    EXPECT_EQ(RandomName(0), "");
    EXPECT_EQ(RandomName(-3), "");
    std::set<char> seen;
    // 200 names of 5 give 1000 characters, enough to expect each of the 26 lowercase letters and
    // 10 digits at least once.
    for (int i = 0; i < 200; ++i) {
        const std::string name = RandomName(5);
        ASSERT_EQ(name.size(), 5u);
        for (char c : name) {
            ASSERT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << name;
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), 36u) << "every character of the alphabet turns up";
}

TEST(RandomName, BackToBackCallsDoNotRepeatAndASeedRepeatsTheRun) {
    const auto run = [] {
        std::vector<std::string> names;
        for (int i = 0; i < 100; ++i)
            names.push_back(RandomName(5));
        return names;
    };
    // The same seed before each run must give the same 100 names, and within one run no name may
    // repeat.
    host::Randomize(2024);
    const std::vector<std::string> names = run();
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 100u);
    host::Randomize(2024);
    EXPECT_EQ(run(), names);
}

}  // namespace
}  // namespace zx::drawing
