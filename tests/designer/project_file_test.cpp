// The project file model on its own: what the writer puts on each line, what the reader
// accepts, and the files it refuses whole.
#include "designer/project/project_file.h"

#include <gtest/gtest.h>

#include "button/controls/vur_uzirur.h"
#include "platform/host/scripted_host.h"
#include "platform/kernel/text_lines.h"

namespace zx::designer {
namespace {

// A settings string the strict load takes: its first fields only (missing ones keep their
// values), enough for the reader's check.
const std::string kGoodSettings = "False$$100$$16777215";

ProjectFile ThreeButtons() {
    ProjectFile p;
    p.selection = Selection::Index(2);
    p.Gap = 12;
    p.Layout = "V";
    p.exportOptions = {1, 0, 1, 0, "/home/u/Exports", "PNG (*.png)"};
    p.htmlOptions = {1, 0, "menu.html", "pics/"};
    p.Buttons = {kGoodSettings, "True$$50", "False"};
    return p;
}

ProjectStamp Stamp() {
    return {"ann", "desk", "Sistema basado en XP / NT", "2024-03-15 12:00:00"};
}

TEST(ProjectFile, WritesEveryLineInItsPlaceAndReadsItBack) {
    const ProjectFile p = ThreeButtons();
    const auto lines = ProjectFileLines(p, Stamp());
    // The file has 20 fixed lines, then one line per button: 20 + 3 = 23.
    ASSERT_EQ(lines.size(), 23u);
    // In 1-based lines: 1 is the header, 3 to 6 are the stamp, 7 is the button count, 8 is the
    // selection, 9 is the gap, 10 is the layout, 11 to 16 are the export options and 17 to 20 are
    // the HTML options.
    const std::vector<std::string> head{"Zentrix - Project",
                                        " 1 ",
                                        "ann",
                                        "desk",
                                        "Sistema basado en XP / NT",
                                        "2024-03-15 12:00:00",
                                        " 3 ",
                                        " 2 ",
                                        " 12 ",
                                        "V",
                                        " 1 ",
                                        " 0 ",
                                        " 1 ",
                                        " 0 ",
                                        "/home/u/Exports",
                                        "PNG (*.png)",
                                        " 1 ",
                                        " 0 ",
                                        "menu.html",
                                        "pics/"};
    // Only the fixed part is compared here; the three settings lines are covered by the read-back
    // below.
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 20), head);
    const ProjectReadResult read = ParseProjectLines(lines);
    ASSERT_TRUE(read.project) << read.problem;
    EXPECT_EQ(*read.project, p);
}

TEST(ProjectFile, NumbersTakeTheirPrintForm) {
    // A non-negative number gets a space in the sign's place, and every number gets a trailing
    // space: 3 gives " 3 " and -15 gives "-15 ". INT64_MIN is printed in full, without
    // overflowing.
    EXPECT_EQ(PrintNumber(3), " 3 ");
    EXPECT_EQ(PrintNumber(0), " 0 ");
    EXPECT_EQ(PrintNumber(-15), "-15 ");
    EXPECT_EQ(PrintNumber(INT64_MIN), "-9223372036854775808 ");
}

TEST(ProjectFile, ReadsWhatTheProgramWritesAndForgivesTheInformationalLines) {
    ProjectFile all = ThreeButtons();
    all.selection = Selection::All();
    auto lines = ProjectFileLines(all, Stamp());
    EXPECT_EQ(lines[7], "All");
    // The header line, the second line and extra lines after the buttons are not checked, so this
    // file still reads.
    lines[0] = "something else entirely";
    lines[1] = "x";
    lines.push_back("a line after the buttons");
    // Inside a settings string a number is read by its leading digits, as buttons read them.
    lines[20] = "False$$6x00$$16777215";
    ProjectReadResult read = ParseProjectLines(lines);
    ASSERT_TRUE(read.project) << read.problem;
    // "All" opens with button 0 selected.
    EXPECT_EQ(read.project->selection, Selection::Index(0));
    // The settings are kept as written, and the button they are applied to reads 6.
    ASSERT_EQ(read.project->Buttons.size(), 3u);
    // The string is kept exactly as written, "6x00" included; only its use on a button interprets
    // it.
    EXPECT_EQ(read.project->Buttons[0], lines[20]);
    host::ScriptedHost host;
    auto& button = host.Add<button::VurUzirur>("WB");
    ASSERT_TRUE(button.LoadButtonSettings({}, read.project->Buttons[0]));
    EXPECT_FALSE(button.Alpha());
    // Reading "6x00" by its leading digits yields 6.
    EXPECT_EQ(button.AlphaValue(), 6.0f);
    EXPECT_EQ(button.ArrowColor(), 16777215);

    ProjectFile none = ThreeButtons();
    none.Buttons.clear();
    none.selection = Selection::Index(0);
    // With no buttons the file is its 20 fixed lines with a count of " 0 ", and it reads back with
    // an empty list.
    read = ParseProjectLines(ProjectFileLines(none, Stamp()));
    ASSERT_TRUE(read.project) << read.problem;
    EXPECT_TRUE(read.project->Buttons.empty());
}

TEST(ProjectFile, TheSelectionLineIsReadAsTheProgramReadsNumbersAndClamped) {
    struct Case {
        const char* line;
        int selected;
    };
    // Each case traced: " 1 " gives 1, "2.7" truncates to 2, and "abc" reads as 0. " 99 " and
    // "1e999" clamp to the last index, 2, and "-4" clamps to 0.
    for (const Case& c : {Case{" 1 ", 1}, Case{"2.7", 2}, Case{"abc", 0}, Case{" 99 ", 2},
                          Case{"-4", 0}, Case{"1e999", 2}}) {
        auto lines = ProjectFileLines(ThreeButtons(), Stamp());
        lines[7] = c.line;
        const ProjectReadResult read = ParseProjectLines(lines);
        ASSERT_TRUE(read.project) << c.line << ": " << read.problem;
        EXPECT_EQ(read.project->selection, Selection::Index(c.selected)) << c.line;
    }
}

TEST(ProjectFile, RefusesAFileWithAnyBadValueAndSaysWhichLine) {
    struct Case {
        const char* what;
        int line;  // 1-based; 0 cuts the file after `cut` lines instead
        std::string text;
        std::size_t cut;
        const char* named;
    };
    const Case cases[] = {
        {"count out of range", 7, " 99 ", 0, "Line 7"},
        {"count negative", 7, "-1 ", 0, "Line 7"},
        {"count not a number", 7, "three", 0, "Line 7"},
        {"count followed by letters", 7, " 3x", 0, "Line 7"},
        {"gap not a number", 9, "wide", 0, "Line 9"},
        {"layout", 10, "D", 0, "Line 10"},
        {"check box 2", 12, " 2 ", 0, "Line 12"},
        {"html check box", 18, "yes", 0, "Line 18"},
        {"settings with a bad value", 22, "maybe$$100", 0, "Line 22"},
        {"settings with a number its member cannot hold", 21, "False$$100$$4294967296", 0,
         "Line 21"},
        {"empty settings", 23, "", 0, "Line 23"},
        {"cut after line 20", 0, "", 20, "line 20"},
        {"cut after line 22", 0, "", 22, "line 22"},
        {"cut in the options", 0, "", 12, "line 12"},
        {"empty file", 0, "", 0, "line 0"},
    };
    for (const Case& c : cases) {
        auto lines = ProjectFileLines(ThreeButtons(), Stamp());
        // The case's 1-based line is turned into a vector index.
        if (c.line > 0)
            lines[std::size_t(c.line - 1)] = c.text;
        else
            lines.resize(c.cut);
        const ProjectReadResult read = ParseProjectLines(lines);
        EXPECT_FALSE(read.project) << c.what;
        // The message only has to contain the line name, not equal it.
        EXPECT_NE(read.problem.find(c.named), std::string::npos) << c.what << ": " << read.problem;
    }
}

// A button's sides are at most what the panels allow: a larger button, which only a file can
// hold, would keep the program drawing for minutes.
TEST(ProjectFile, ButtonsLargerThanThePanelsAllowAreRefusedWithTheirLine) {
    host::ScriptedHost host;
    auto& button = host.Add<button::VurUzirur>("WB");
    // Places the button at the given size and returns the settings it writes, so width and height
    // reach the file as the button records them.
    const auto sized = [&](int width, int height) {
        host.Place(button, 0, 0, width, height);
        return button.SaveButtonSettings();
    };
    struct Case {
        int width, height;
        const char* refusal;  // nullptr: read
    };
    const Case cases[] = {
        {kMaxButtonSide, kMaxButtonSide, nullptr},
        {1, 1, nullptr},
        {kMaxButtonSide + 1, 40, "Line 22 holds settings of button 2 with a width of 1001 pixels"},
        {100, 4096, "Line 22 holds settings of button 2 with a height of 4096 pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ProjectFile p = ThreeButtons();
        p.Buttons[1] = sized(c.width, c.height);
        const ProjectReadResult read = ParseProjectLines(ProjectFileLines(p, Stamp()));
        if (!c.refusal) {
            EXPECT_TRUE(read.project) << read.problem;
            continue;
        }
        EXPECT_FALSE(read.project);
        // rfind at position 0 returns 0 only when the problem starts with the refusal text.
        EXPECT_EQ(read.problem.rfind(c.refusal, 0), 0u) << read.problem;
    }
}

TEST(ProjectFile, ANameGetsItsExtensionUnlessItEndsInExactlyTheSmallOne) {
    using namespace std::string_literals;
    struct Case {
        std::string given, written;
    };
    // Only the exact lower-case ".zxp" counts, so "MENU.ZXP" gets another extension. The embedded
    // NUL is dropped, giving "menu.zxp". A bare ".zxp" already counts as having the extension.
    for (const Case& c : {Case{"/p/menu", "/p/menu.zxp"}, Case{"/p/menu.zxp", "/p/menu.zxp"},
                          Case{"/p/MENU.ZXP", "/p/MENU.ZXP.zxp"},
                          Case{"/p/me\0nu.zxp"s, "/p/menu.zxp"}, Case{".zxp", ".zxp"}})
        EXPECT_EQ(ProjectFileName(c.given), c.written) << c.given;
    EXPECT_TRUE(HasProjectExtension("a.zxp"));
    EXPECT_FALSE(HasProjectExtension("a.ZXP"));
    EXPECT_FALSE(HasProjectExtension("zxp"));
    // Both '/' and '\\' end a folder part.
    EXPECT_EQ(FileNamePart("/p/q/menu.zxp"), "menu.zxp");
    EXPECT_EQ(FileNamePart("C:\\Work\\menu.zxp"), "menu.zxp");
    EXPECT_EQ(FileNamePart("menu"), "menu");
}

TEST(ProjectFile, ALineBreakInAValueCannotShiftTheLinesAfterIt) {
    ProjectFile p = ThreeButtons();
    p.exportOptions.Folder = "/a\r\nV";
    const auto lines = ProjectFileLines(p, Stamp());
    EXPECT_EQ(lines.size(), 23u);
    EXPECT_EQ(lines[14], "/a");
}

}  // namespace
}  // namespace zx::designer
