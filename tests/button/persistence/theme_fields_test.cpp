// Reading the theme string's fields: numbers from their leading digits, Booleans by name or
// number, the strict and the tolerant load, and short or long lines.
#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string>

#include "button/button_test_support.h"
#include "button/persistence/field_text.h"
#include "button/persistence/theme_fields.h"

namespace zx::button {
namespace {

using host::ScriptedHost;

TEST(ThemeFields, NumbersComeFromTheLeadingNumber) {
    struct Case {
        const char* text;
        double number;
    };
    const Case cases[] = {
        {"16777215", 16777215},
        {"  -42", -42},
        {"12.5abc", 12.5},
        {"1,5", 1},
        {"abc", 0},
        {"", 0},
        {".5", 0.5},
        {"-3e2", -300},
        {"2D1", 20},
        {"7e", 7},
        {"+8", 8},
        {"-", 0},
        // Blanks inside the number are passed over, in the exponent and "&H" too.
        {"1 2", 12},
        {"- 1 2 . 5 x", -12.5},
        {"1 e 2", 100},
        {"\t3\n4", 34},
        {"& H 1 F", 31},
        {"7 e x", 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LeadingNumber(c.text), c.number) << '"' << c.text << '"';
    EXPECT_EQ(LeadingNumber("1e999"), std::numeric_limits<double>::infinity());
}

TEST(ThemeFields, WholeNumbersRoundHalfToEvenAndFailOutsideTheirRange) {
    EXPECT_EQ(TextToLong("2.5"), 2);
    EXPECT_EQ(TextToLong("3.5"), 4);
    EXPECT_EQ(TextToLong("-4210752"), -4210752);
    EXPECT_EQ(TextToLong("none"), 0);
    EXPECT_EQ(TextToLong("1e10"), std::nullopt);
    EXPECT_EQ(TextToInteger("-100"), -100);
    EXPECT_EQ(TextToInteger("40000"), std::nullopt);
    EXPECT_EQ(TextToSingle("2.75"), 2.75f);
    EXPECT_EQ(TextToSingle("1e39"), std::nullopt);
}

TEST(ThemeFields, BooleansAreTrueFalseOrANumber) {
    struct Case {
        const char* text;
        std::optional<bool> value;
    };
    const Case cases[] = {
        {"True", true},     {"FALSE", false},     {"tRuE", true},          {"0", false},
        {"-1", true},       {"2.5", true},        {" False ", false},      {"yes", std::nullopt},
        {"", std::nullopt}, {"1x", std::nullopt}, {"Truth", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToBoolean(c.text), c.value) << '"' << c.text << '"';
}

TEST(ThemeFields, TheLineIsCutAtEverySeparator) {
    using Fields = std::vector<std::string_view>;
    EXPECT_EQ(SplitFields("", "##"), Fields{});
    EXPECT_EQ(SplitFields("a", "##"), Fields{"a"});
    EXPECT_EQ(SplitFields("a####b##", "##"), (Fields{"a", "", "b", ""}));
    EXPECT_EQ(SplitFields(kBuiltInTheme, kThemeSeparator).size(), kThemeFields.size());
}

TEST(ThemeFields, AStrictLoadThatFailsChangesNothingATolerantOneSkipsTheField) {
    // Field 21, CustomPic, is no Boolean; field 22 would set the mask colour.
    const std::string line =
        "1##2##3##4##5##6##7##8##9##10##11##12##13##14##15##16##17##18##19##20##maybe##255##"
        "23##True##25##26##27.5##28##True##-5##6##7";
    ScriptedHost host;
    auto& strict = host.Add<VurUzirur>("strict");
    const std::string before = strict.SaveButtonTheme();
    strict.ClearDrawLog();
    EXPECT_FALSE(strict.LoadButtonTheme({}, line));
    EXPECT_EQ(strict.SaveButtonTheme(), before);  // not even the fields before it
    EXPECT_EQ(strict.lblCap().ForeColor(), 0xFFFFFFu);
    EXPECT_TRUE(strict.DrawLog().empty());  // and nothing is redrawn

    auto& tolerant = host.Add<VurUzirur>("tolerant");
    tolerant.ClearDrawLog();
    EXPECT_TRUE(tolerant.LoadButtonTheme("no such theme.zxt", line));
    EXPECT_EQ(tolerant.CaptionColor(), 19);
    EXPECT_EQ(tolerant.lblCap().ForeColor(), 19u);
    EXPECT_FALSE(tolerant.CustomPic());
    EXPECT_EQ(tolerant.MaskColor(), 255);
    EXPECT_EQ(tolerant.ShadowSize(), 27.5f);  // straight in, past no limit
    EXPECT_EQ(tolerant.RoundWidth(), 25.0f);
    EXPECT_EQ(tolerant.TintBright(), -5);
    EXPECT_EQ(tolerant.TintSaturation(), 7);
    // The mask colour's setter, then the closing redraw.
    EXPECT_EQ(tolerant.DrawLog(), (std::vector<std::int32_t>{0, 0}));
}

TEST(ThemeFields, FieldsMissingFromAShortLineStayAndThoseBeyondThirtyTwoAreIgnored) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    web.SetTintHue(40);
    EXPECT_TRUE(web.LoadButtonTheme({}, "255##7"));
    EXPECT_EQ(web.ArrowColor(), 255);
    EXPECT_EQ(web.BorderColor1(), 7);
    EXPECT_EQ(web.BorderColor2(), 0);
    EXPECT_EQ(web.TintHue(), 40);

    EXPECT_TRUE(web.LoadButtonTheme({}, std::string(kBuiltInTheme) + "##99##junk"));
    EXPECT_EQ(web.TintSaturation(), 0);
    web.ClearDrawLog();
    // An empty line has no fields: only the redraw.
    EXPECT_TRUE(web.LoadButtonTheme());
    EXPECT_EQ(web.DrawLog(), std::vector<std::int32_t>{0});
}

}  // namespace
}  // namespace zx::button
