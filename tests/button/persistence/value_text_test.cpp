// The text forms the strings write: reals that read back exactly, with "." always, and texts
// that can neither end the line nor shift the fields after them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "button/persistence/field_text.h"
#include "button/persistence/value_text.h"

namespace zx::button {
namespace {

TEST(ValueText, RealsAreTheShortestTextThatReadsBack) {
    struct Case {
        float value;
        const char* text;
    };
    // As the platform writes them: plain digits while seven significant digits show the number
    // without an exponent.
    const Case cases[] = {
        {75.0f, "75"},           {0.5f, "0.5"},
        {-2.25f, "-2.25"},       {0.1f, "0.1"},
        {1234567.0f, "1234567"}, {12345678.0f, "12345678"},
        {1e30f, "1e+30"},        {0.0f, "0"},
        {100000.0f, "100000"},   {1000000.0f, "1000000"},
        {0.0001f, "0.0001"},     {-0.00025f, "-0.00025"},
        {1e7f, "1e+07"},         {0.00001f, "1e-05"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SingleText(c.value), c.text) << c.value;
    // Values that need more than seven significant digits still read back exactly.
    for (const float v :
         {16777215.0f, 0.1f + 0.2f, std::nextafter(1.0f, 2.0f), std::numeric_limits<float>::max(),
          std::numeric_limits<float>::min(), std::numeric_limits<float>::denorm_min()}) {
        const std::string text = SingleText(v);
        EXPECT_EQ(TextToSingle(text), v) << text;
        EXPECT_EQ(text.find(','), std::string::npos);
    }
}

TEST(ValueText, TextsCannotCutTheirFieldOrTheLine) {
    struct Case {
        const char* text;
        const char* webField;   // between "$$"
        const char* pushField;  // between "##"
    };
    const Case cases[] = {
        {"a\nb\rc\r\n", "a b c ", "a b c "},
        {"#1 ##2##", "#1 ##2##", "#1 #2"},
        {"plain", "plain", "plain"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FieldSafeText(c.text, "$$"), c.webField) << c.text;
        EXPECT_EQ(FieldSafeText(c.text, "##"), c.pushField) << c.text;
    }
}

TEST(ValueText, HexadecimalNumbersAreRead) {
    EXPECT_EQ(LeadingNumber("&HFF"), 255);
    EXPECT_EQ(LeadingNumber("&h10 or more"), 16);
    // Blanks are passed over, so the "a" after them is one more digit.
    EXPECT_EQ(LeadingNumber("&h10 and more"), 0x10A);
    EXPECT_EQ(LeadingNumber("&H80000012"), -2147483630.0);  // a system colour
    EXPECT_EQ(TextToLong("&H123456789"), std::nullopt);
    EXPECT_EQ(LeadingNumber("&H"), 0);
    EXPECT_EQ(TextToBoolean("&H0"), false);
    EXPECT_EQ(WholeTextNumber(" 3 "), 3);
    EXPECT_EQ(WholeTextNumber("3a"), std::nullopt);
}

}  // namespace
}  // namespace zx::button
