// The settings strings of both buttons and the theme string: what a new button writes, the
// round trip, all-or-nothing strict loads, tolerant loads, short lines, the web button's own
// readings, and the settings file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "button/button_test_support.h"
#include "button/persistence/line_fields.h"
#include "button/persistence/theme_fields.h"
#include "common/scratch_folder.h"

namespace zx::button {
namespace {

using host::ScriptedHost;

// The fields are copied into strings because the views point into line, which is often a temporary
// result of SaveButtonSettings that ends with the full expression.
std::vector<std::string> fieldsOf(std::string_view line, std::string_view separator) {
    std::vector<std::string> out;
    for (const std::string_view f : SplitFields(line, separator))
        out.emplace_back(f);
    return out;
}

// The separator goes only between fields, so joined(fieldsOf(x, s), s) rebuilds x when no field
// holds s. An empty vector gives an empty line.
std::string joined(const std::vector<std::string>& fields, std::string_view separator) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? std::string(separator) : std::string()) + fields[i];
    return line;
}

// The line with field `number` (counted from 1) replaced.
std::string withField(std::string_view line, std::string_view separator, std::size_t number,
                      std::string text) {
    // Numbers count from 1. A number of 0 wraps to the largest size_t and, like a number past the
    // last field, makes at() throw.
    auto fields = fieldsOf(line, separator);
    fields.at(number - 1) = std::move(text);
    return joined(fields, separator);
}

TEST(SettingsString, ANewButtonWritesEveryFieldInOrder) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    const auto w = fieldsOf(web.SaveButtonSettings(), "$$");
    // A new web button's line has 82 fields split on $$. The indices below count from 0, one less
    // than the numbers withField takes, so w[44] is field 45.
    ASSERT_EQ(w.size(), 82u);
    EXPECT_EQ(w[0], "False");  // Alpha
    EXPECT_EQ(w[1], "100");    // AlphaValue
    EXPECT_EQ(w[7], "True");   // ArrowSplit
    EXPECT_EQ(w[8], "False");  // AutoSize
    EXPECT_EQ(w[32], "Nimbi Click");
    EXPECT_EQ(w[37], "4210752");  // CaptionShadowColor
    EXPECT_EQ(w[45], "495");      // Height in twips
    EXPECT_EQ(w[71], "1215");     // Width
    EXPECT_EQ(w[72], web.Font().Name);
    EXPECT_EQ(w[79], "#");  // WebLink
    EXPECT_EQ(w[81], "");   // TexturePath

    auto& push = host.Add<NimbiClick>("cmdOk");
    const std::string line = push.SaveButtonSettings();
    // The other type's line holds no $$ at all: it is split on ## into 76 fields.
    EXPECT_EQ(line.find("$$"), std::string::npos);
    const auto p = fieldsOf(line, "##");
    ASSERT_EQ(p.size(), 76u);
    EXPECT_EQ(p[1], "150");  // the push button's AlphaValue
    EXPECT_EQ(p[26], "80");  // and ButtonIconSize
}

TEST(SettingsString, WrittenAndReadBackItIsTheSameStringSaveTheWebButtonsFreeze) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    // A UTF-8 é, an ampersand and spaces, to check that the caption survives the string and
    // reaches the label.
    web.SetCaption("Caf\xC3\xA9 & more");
    web.SetShadowSize(2.75f);
    web.SetBorderColor1(std::int32_t(0x80000012u));  // a system colour, stored as such
    web.SetTintHue(-40);
    web.SetFadeDelay(33);
    web.SetSoundCustom1("C:\\sounds\\in.wav");
    web.SetWebLink("page.html?a=1");
    web.SetIconEffect(7);
    web.SetFreeze(true);
    host::StdFont font = web.Font();
    font.Name = "$";  // written as an empty name, which must load back
    web.SetFont(font);
    // Placing the button gives it a size other than a new one's, so the size fields differ from
    // their defaults.
    host.Place(web, 0, 0, 120, 40);
    const std::string written = web.SaveButtonSettings();

    auto& copy = host.Add<VurUzirur>("WB2");
    ASSERT_TRUE(copy.LoadButtonSettings({}, written));
    EXPECT_EQ(copy.Caption(), "Caf\xC3\xA9 & more");
    EXPECT_EQ(copy.lblCap().Caption(), "Caf\xC3\xA9 & more");
    EXPECT_FALSE(copy.Freeze());  // "True" is no number
    // Field 45 is Freeze. The web button writes True but reads it as a number, so the copy writes
    // False there while every other field matches.
    EXPECT_EQ(copy.SaveButtonSettings(), withField(written, "$$", 45, "False"));

    auto& push = host.Add<NimbiClick>("cmd");
    push.SetCaption("Push ##1");
    push.SetFreeze(true);
    push.SetArrowSize(12.5);
    const std::string pushWritten = push.SaveButtonSettings();
    auto& pushCopy = host.Add<NimbiClick>("cmd2");
    // This type reads its own True back, so its copy writes the exact same line.
    ASSERT_TRUE(pushCopy.LoadButtonSettings({}, pushWritten));
    EXPECT_TRUE(pushCopy.Freeze());
    EXPECT_EQ(pushCopy.SaveButtonSettings(), pushWritten);
}

TEST(SettingsString, TextFieldsAreWrittenSoTheyKeepTheirPlace) {
    struct Case {
        const char* caption;
        const char* web;
        const char* push;
    };
    // Each case gives the caption set, then what the web and push lines hold in the caption field.
    // The field counts stay 82 and 76, so no caption adds or removes a field. For example, $$$
    // vanishes from the web line but stays whole in the push line, and CR LF becomes one space in
    // both.
    const Case cases[] = {
        {"A$$B", "A$B", "A$$B"},
        {"C#", "C#", "C"},
        {"$$$", "", "$$$"},
        {"Home\r\nPage", "Home Page", "Home Page"},
    };
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    auto& push = host.Add<NimbiClick>("cmd");
    for (const Case& c : cases) {
        web.SetCaption(c.caption);
        push.SetCaption(c.caption);
        const auto w = fieldsOf(web.SaveButtonSettings(), "$$");
        const auto p = fieldsOf(push.SaveButtonSettings(), "##");
        ASSERT_EQ(w.size(), 82u) << c.caption;
        ASSERT_EQ(p.size(), 76u) << c.caption;
        EXPECT_EQ(w[32], c.web);
        EXPECT_EQ(p[32], c.push);
    }
}

TEST(SettingsString, TheBuiltInThemeRoundTripsByteForByte) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    web.SetButtonTheme(4);
    EXPECT_EQ(web.SaveButtonTheme(), kBuiltInTheme);
    auto& push = host.Add<NimbiClick>("cmd");
    // Theme 4 written by one type is loaded by the other and written out again with every byte the
    // same.
    ASSERT_TRUE(push.LoadButtonTheme({}, web.SaveButtonTheme()));
    EXPECT_EQ(push.SaveButtonTheme(), kBuiltInTheme);
}

TEST(SettingsString, AStrictLoadWithABadFieldChangesNothingAndSaysSo) {
    struct Case {
        std::size_t field;
        const char* text;
    };
    // Field numbers count from 1, and each bad text sits in a field that would otherwise load.
    const Case cases[] = {
        {24, "40000"},               // ButtonIconPos beyond 16 bits
        {3, "1e10"},                 // ArrowColor beyond 32 bits
        {2, "1e39"},                 // AlphaValue beyond a float
        {12, "1e999"},               // BorderSize infinite
        {1, "maybe"},                // Alpha, no Boolean
        {1, ""},       {46, "-15"},  // Height: no control is that small
    };
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    const std::string before = web.SaveButtonSettings();
    // BorderStyle 4 and a mask colour would show whether anything got through.
    const std::string changed = withField(withField(before, "$$", 13, "4"), "$$", 47, "255");
    for (const Case& c : cases) {
        // Cleared on each pass, so the empty-log check sees only this load's draws.
        web.ClearDrawLog();
        EXPECT_FALSE(web.LoadButtonSettings({}, withField(changed, "$$", c.field, c.text)))
            << c.field << " " << c.text;
        // The whole line is unchanged, not just the bad field's member.
        EXPECT_EQ(web.SaveButtonSettings(), before) << c.field << " " << c.text;
        EXPECT_TRUE(web.DrawLog().empty());
    }
    // The same line without the bad field applies.
    EXPECT_TRUE(web.LoadButtonSettings({}, changed));
    EXPECT_EQ(web.BorderStyle(), 4);
    EXPECT_EQ(web.MaskColor(), 255);
}

TEST(SettingsString, AShortLineKeepsTheMembersOfTheMissingFields) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    web.SetTintHue(40);
    web.SetWebLink("kept.html");
    auto fields = fieldsOf(web.SaveButtonSettings(), "$$");
    // Only the first 40 of the 82 fields remain. Field 1 (Alpha) becomes True to show that the
    // short line still loads.
    fields.resize(40);
    fields[0] = "True";
    web.ClearDrawLog();
    ASSERT_TRUE(web.LoadButtonSettings({}, joined(fields, "$$")));
    EXPECT_TRUE(web.Alpha());
    EXPECT_EQ(web.TintHue(), 40);
    EXPECT_EQ(web.WebLink(), "kept.html");
    // A successful load draws once, with argument 0.
    EXPECT_EQ(web.DrawLog(), std::vector<std::int32_t>{0});
}

TEST(SettingsString, ATolerantLoadSkipsTheBadFieldAndAppliesTheRest) {
    ScriptedHost host;
    auto& push = host.Add<NimbiClick>("cmd");
    const std::string line =
        withField(withField(push.SaveButtonSettings(), "##", 1, "maybe"), "##", 13, "4");
    // The call differs from the strict test only in the file name, which names no file. The load
    // returns true, leaves Alpha at False where the field said maybe, and applies BorderStyle 4.
    EXPECT_TRUE(push.LoadButtonSettings("no such file.ncs", line));
    EXPECT_FALSE(push.Alpha());
    EXPECT_EQ(push.BorderStyle(), 4);
    // The font's fields are skipped in either mode.
    const std::string badFont = withField(line, "##", 74, "-3");
    // Field 74, a font field, gets -3, yet the load still succeeds and the font size stays
    // positive. TRUE in capitals reads as Boolean true.
    EXPECT_TRUE(push.LoadButtonSettings({}, withField(badFont, "##", 1, "TRUE")));
    EXPECT_TRUE(push.Alpha());
    EXPECT_GT(push.Font().Size, 0.0f);
}

TEST(SettingsString, TheWebButtonReadsFreezeAsANumberAndItsIconEffectWhole) {
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    const std::string line = web.SaveButtonSettings();
    // 1 reads as true, while True, as the web button's own save writes it, reads as false.
    ASSERT_TRUE(web.LoadButtonSettings({}, withField(line, "$$", 45, "1")));
    EXPECT_TRUE(web.Freeze());
    ASSERT_TRUE(web.LoadButtonSettings({}, withField(line, "$$", 45, "True")));
    EXPECT_FALSE(web.Freeze());

    ASSERT_TRUE(web.LoadButtonSettings({}, withField(line, "$$", 78, "3")));
    EXPECT_EQ(web.IconEffect(), 3);
    // Skipped, not failed: the rest still loads.
    const std::string bad = withField(withField(line, "$$", 78, "4a"), "$$", 3, "&HFF");
    ASSERT_TRUE(web.LoadButtonSettings({}, bad));
    EXPECT_EQ(web.IconEffect(), 3);
    EXPECT_EQ(web.ArrowColor(), 255);
}

TEST(SettingsString, SettingsFilesHoldOneLineWrittenOrNotTheStringComesBack) {
    const zx::test::ScratchFolder scratch("zx_settings_file");
    ScriptedHost host;
    auto& web = host.Add<VurUzirur>("WB");
    web.SetCaption("Home");
    bool written = false;
    const std::string line = web.SaveButtonSettings(scratch.path("home.ncs"), &written);
    EXPECT_TRUE(written);
    EXPECT_EQ(scratch.contents("home.ncs"), line + "\r\n");
    // An unwritable path still returns the line, with the flag set to false.
    EXPECT_EQ(web.SaveButtonSettings(scratch.path("no folder/x.ncs"), &written), line);
    EXPECT_FALSE(written);

    auto& other = host.Add<VurUzirur>("WB2");
    ASSERT_TRUE(other.LoadButtonSettings(scratch.path("home.ncs")));
    EXPECT_EQ(other.Caption(), "Home");
    // A given string wins over the file's line.
    ASSERT_TRUE(other.LoadButtonSettings(scratch.path("home.ncs"), withField(line, "$$", 33, "X")));
    EXPECT_EQ(other.Caption(), "X");
    // An 8-bit line from elsewhere reads as Windows-1252.
    scratch.put("old.ncs", withField(line, "$$", 33, "Caf\xE9") + "\r\nsecond line\r\n");
    ASSERT_TRUE(other.LoadButtonSettings(scratch.path("old.ncs")));
    // The byte E9 arrives as the two-byte UTF-8 é.
    EXPECT_EQ(other.Caption(), "Caf\xC3\xA9");
}

TEST(SettingsString, TheSettingsActionSavesLoadsAndResets) {
    const zx::test::ScratchFolder scratch("zx_settings_action");
    const std::string file = scratch.path("NimbiClick.ncs");
    ScriptedHost host;
    auto& a = host.Add<NimbiClick>("cmdA");
    auto& b = host.Add<NimbiClick>("cmdB");
    a.SetSettingsFile(file);
    b.SetSettingsFile(file);
    a.SetCaption("Copied");
    a.SetArrowShow(true);

    // Action 1 saves the settings line to SettingsFile, and Settings reads 0 afterwards. Action 2
    // on the other button loads that line.
    a.SetSettings(1);
    EXPECT_EQ(a.Settings(), 0);
    EXPECT_EQ(scratch.contents("NimbiClick.ncs"), a.SaveButtonSettings() + "\r\n");
    b.SetSettings(2);
    EXPECT_EQ(b.Caption(), "Copied");
    EXPECT_TRUE(b.ArrowShow());

    a.SetButtonTheme(4);
    // Action 3 writes the theme line in place of the settings line, and action 4 on a web button
    // loads it.
    a.SetSettings(3);
    EXPECT_EQ(scratch.contents("NimbiClick.ncs"), std::string(kBuiltInTheme) + "\r\n");
    auto& web = host.Add<VurUzirur>("WB");
    web.SetSettingsFile(file);
    web.SetSettings(4);
    EXPECT_EQ(web.SaveButtonTheme(), kBuiltInTheme);

    host.Site(b).ClearChangedProperties();
    // Action 7 changes nothing, but it still reports Settings to the host as changed.
    b.SetSettings(7);
    EXPECT_EQ(b.Caption(), "Copied");
    EXPECT_EQ(b.Settings(), 0);
    EXPECT_EQ(host.Site(b).ChangedProperties(), std::vector<std::string>{"Settings"});

    // Action 5 resets the button to a new one's state, SettingsFile included, so its string then
    // equals a fresh button's.
    b.SetSettings(5);
    EXPECT_EQ(b.Caption(), "Nimbi Click");
    EXPECT_EQ(b.SettingsFile(), "NimbiClick.ncs");
    EXPECT_FALSE(b.ArrowShow());
    auto& fresh = host.Add<NimbiClick>("cmdC");
    EXPECT_EQ(b.SaveButtonSettings(), fresh.SaveButtonSettings());
}

}  // namespace
}  // namespace zx::button
