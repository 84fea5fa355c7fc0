// The frame settings string, its presets and its file, and the Settings action.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "button/button_test_support.h"
#include "button/persistence/line_fields.h"
#include "common/scratch_folder.h"
#include "controls/controls_test_support.h"
#include "controls/frame/frame_presets.h"
#include "platform/kernel/files.h"

namespace zx::controls {
namespace {

using host::ScriptedHost;

// This splits a settings line on "##" into owned strings. An empty field between two separators
// stays as an empty string, as field 18 shows.
std::vector<std::string> fieldsOf(std::string_view line) {
    std::vector<std::string> out;
    for (const std::string_view f : button::SplitFields(line, "##"))
        out.emplace_back(f);
    return out;
}

// This is the inverse of fieldsOf: it joins with "##" and puts no separator before the first
// field, so joined(fieldsOf(x)) gives x back.
std::string joined(const std::vector<std::string>& fields) {
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "##" : "") + fields[i];
    return line;
}

// This replaces one field and rebuilds the line. at() throws std::out_of_range when the line has
// too few fields.
std::string withField(std::string_view line, std::size_t index, const std::string& text) {
    std::vector<std::string> fields = fieldsOf(line);
    fields.at(index) = text;
    return joined(fields);
}

// Every preset row is applied with SetFrameStyle. Each must cost one repaint, mark only
// FrameStyle, and save back as its own text.
TEST(FramePresets, EachPresetAppliedSavesAsItsRowAndRepaintsOnce) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    for (std::int32_t n = 0; n < kFramePresetCount; ++n) {
        // The one conversion: row 22 gives BorderColor2 in hexadecimal.
        std::string expected(FramePreset(n));
        // Field 7 holds BorderColor2, and the saver writes it in decimal, so the expected text is
        // the row with 14737632 in that field.
        if (n == 22) expected = withField(expected, 7, "14737632");
        const test::SetterTrace trace =
            test::Trace(host, frame, [&](NimbiFrame& f) { f.SetFrameStyle(n); });
        EXPECT_EQ(trace.repaints, 1u) << n;
        EXPECT_EQ(trace.changed, std::vector<std::string>{"FrameStyle"}) << n;
        EXPECT_EQ(frame.FrameStyle(), n);
        const std::string saved = frame.SaveFrameSettings();
        EXPECT_EQ(saved, expected) << n;
        // Each saved line has an empty field, which puts four separator characters in a row.
        EXPECT_NE(saved.find("####"), std::string::npos) << n;
    }
    // The fonts keep the face names they were given, whether or not this system has them.
    frame.SetFrameStyle(8);
    EXPECT_EQ(frame.Font().Name, "Courier");
    EXPECT_EQ(frame.BodyTextFont().Name, "Tahoma");
    // Preset 22 gives BorderColor2 14737632. Preset 10's body text colour has its high bit set and
    // is kept as a negative 32-bit value.
    frame.SetFrameStyle(22);
    EXPECT_EQ(frame.BorderColor2(), 14737632);
    frame.SetFrameStyle(10);
    EXPECT_EQ(frame.BodyTextColor(), std::int32_t(0x8000000Au));
}

// A FrameStyle outside the preset rows, here 25 or -1, is stored and read back. It costs no
// repaint and leaves the saved look as preset 3 left it.
TEST(FramePresets, ANumberOutsideTheRowsIsStoredAndChangesNoLook) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    frame.SetFrameStyle(3);
    const std::string look = frame.SaveFrameSettings();
    for (const std::int32_t n : {25, -1}) {
        const test::SetterTrace trace =
            test::Trace(host, frame, [&](NimbiFrame& f) { f.SetFrameStyle(n); });
        EXPECT_EQ(frame.FrameStyle(), n);
        EXPECT_EQ(trace.repaints, 0u);
        EXPECT_EQ(frame.SaveFrameSettings(), look);
    }
}

// The settings string holds 34 look fields. Caption, body text, effects state, size and FrameStyle
// are not among them, so loading a's line into b takes a's look while b keeps its own values for
// those.
TEST(FrameSettingsString, CopiesTheLookAndNothingElse) {
    ScriptedHost host;
    auto& a = host.Add<NimbiFrame>("nfA");
    auto& b = host.Add<NimbiFrame>("nfB");
    a.SetFrameStyle(15);
    a.SetRoundSize(2.5);  // made whole: 2
    // 0x8000000F read as a signed 32-bit value is -2147483633, which is how field 0 is written.
    a.SetBackColor(std::int32_t(0x8000000Fu));
    b.SetCaption("Mine");
    b.SetBodyText("Own text");
    b.SetEffectsOn(true);
    host.Place(b, 0, 0, 300, 200);
    const std::string line = a.SaveFrameSettings();
    const std::vector<std::string> fields = fieldsOf(line);
    ASSERT_EQ(fields.size(), 34u);
    EXPECT_EQ(fields[0], "-2147483633");
    EXPECT_EQ(fields[18], "");

    // An empty file name makes the given line the only source.
    ASSERT_TRUE(b.LoadFrameSettings({}, line));
    EXPECT_EQ(b.SaveFrameSettings(), line);
    EXPECT_EQ(b.BackColor(), std::int32_t(0x8000000Fu));
    EXPECT_EQ(b.Caption(), "Mine");
    EXPECT_EQ(b.BodyText(), "Own text");
    EXPECT_TRUE(b.EffectsOn());
    EXPECT_EQ(b.Surface().PixelWidth(), 300);
    EXPECT_EQ(b.FrameStyle(), 19);  // the string sets values, not the preset number
}

// Field 27 holds RoundSize. The loader stores 2.5 as it is, whereas SetRoundSize would make it 2,
// and the saver writes it back with a point.
TEST(FrameSettingsString, RealsAreWrittenWithAPointAndReadBackUnrounded) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    ASSERT_TRUE(frame.LoadFrameSettings({}, withField(FramePreset(0), 27, "2.5")));
    EXPECT_EQ(frame.RoundSize(), 2.5f);
    EXPECT_EQ(fieldsOf(frame.SaveFrameSettings())[27], "2.5");
    // The text forms read: hexadecimal and octal colours, blanks inside numbers, Booleans as
    // numbers or in any case.
    std::string line(FramePreset(0));
    line = withField(line, 3, "&H00E0E0E0&");
    line = withField(line, 5, "&O17");
    line = withField(line, 9, " 1 2 ");
    line = withField(line, 2, "fALSE");
    line = withField(line, 8, "0");
    // The loader reads field 3 as 0xE0E0E0, octal 17 in field 5 as 15, and " 1 2 " in field 9 as
    // 12 once the blanks are dropped. It reads fields 2 and 8 as false.
    ASSERT_TRUE(frame.LoadFrameSettings({}, line));
    EXPECT_EQ(frame.BodyTextColor(), 0xE0E0E0);
    EXPECT_EQ(frame.BodyTextShadowColor(), 15);
    EXPECT_EQ(frame.BorderSides(), 12);
    EXPECT_FALSE(frame.BarTheme());
    EXPECT_FALSE(frame.BorderShow());
}

// With no file name the load is strict: if any field fails to read, it returns false and applies
// nothing, so the saved look and the redraw count stay as they were.
TEST(FrameSettingsString, AStrictLoadThatFailsChangesNothingAndDoesNotRepaint) {
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    frame.SetFrameStyle(4);
    const std::string before = frame.SaveFrameSettings();
    const std::string good(FramePreset(7));
    const std::vector<std::string> bad = {
        "1##2",                        // missing fields
        withField(good, 31, "yes"),    // a Boolean that is no Boolean, in the last field
        withField(good, 10, "40000"),  // too large for 16 bits
        withField(good, 24, "1e39"),   // beyond a 32-bit real
        withField(good, 6, "&H1FFFFFFFF"),
    };
    // Each bad line is checked from the same starting look, since none of them changes it.
    for (const std::string& line : bad) {
        const std::uint64_t repaints = frame.RedrawCount();
        EXPECT_FALSE(frame.LoadFrameSettings({}, line)) << line;
        EXPECT_EQ(frame.SaveFrameSettings(), before) << line;
        EXPECT_EQ(frame.RedrawCount(), repaints) << line;
    }
    // Without the two font names the rest applies, and the fonts stay.
    const std::string fontless = good.substr(0, good.find("##Calibri"));
    // Cutting at the first "##Calibri" drops the font fields, so this short line is accepted where
    // "1##2" was refused. BarStyle 0 comes from preset 7.
    ASSERT_TRUE(frame.LoadFrameSettings({}, fontless));
    EXPECT_EQ(frame.BarStyle(), 0);
    EXPECT_EQ(frame.Font().Name, "Calibri");  // preset 4's
}

// Given a file name as well as a line, the load is tolerant: it returns true, applies each field
// it can read, skips the rest, and repaints once. The file need not exist, because the given line
// is used instead.
TEST(FrameSettingsFile, ATolerantLoadSkipsWhatFailsAndAppliesTheRest) {
    const zx::test::ScratchFolder scratch("zx_frame_settings");
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    const std::string none = scratch.path("none.nfs");
    const std::string before = frame.SaveFrameSettings();

    const std::uint64_t repaints = frame.RedrawCount();
    // "1##2" sets field 0, BackColor, to 1 and field 1, BarStyle, to 2. Field 3 and later fields
    // are left alone.
    EXPECT_TRUE(frame.LoadFrameSettings(none, "1##2"));
    EXPECT_EQ(frame.RedrawCount(), repaints + 1);
    EXPECT_EQ(frame.BackColor(), 1);
    EXPECT_EQ(frame.BarStyle(), 2);
    EXPECT_EQ(fieldsOf(frame.SaveFrameSettings())[3], fieldsOf(before)[3]);

    // "yes" in field 2 is no Boolean, so BarTheme keeps its false value while preset 6's other
    // fields apply.
    ASSERT_TRUE(frame.LoadFrameSettings(none, withField(FramePreset(6), 2, "yes")));
    EXPECT_FALSE(frame.BarTheme());  // kept
    EXPECT_EQ(frame.BarStyle(), 1);  // preset 6's
}

// Saving to a path writes the line plus CR LF and reports success through the flag. Loading from a
// file uses only its first line, whether that ends in LF, CR or CR LF, and ignores the preset 2
// line after it.
TEST(FrameSettingsFile, WrittenAsOneLineAndReadByItsFirstLineWhateverItsEnds) {
    const zx::test::ScratchFolder scratch("zx_frame_settings");
    ScriptedHost host;
    auto& a = host.Add<NimbiFrame>("nfA");
    auto& b = host.Add<NimbiFrame>("nfB");
    a.SetFrameStyle(13);
    bool written = false;
    const std::string line = a.SaveFrameSettings(scratch.path("look.nfs"), &written);
    EXPECT_TRUE(written);
    EXPECT_EQ(scratch.contents("look.nfs"), line + "\r\n");

    for (const char* end : {"\n", "\r", "\r\n"}) {
        scratch.put("ends.nfs", line + end + std::string(FramePreset(2)) + end);
        // Setting b to preset 0 before each load makes every load prove that it changed something.
        b.SetFrameStyle(0);
        ASSERT_TRUE(b.LoadFrameSettings(scratch.path("ends.nfs")));
        EXPECT_EQ(b.SaveFrameSettings(), line);
    }
    // A given string wins over the file's line.
    ASSERT_TRUE(b.LoadFrameSettings(scratch.path("look.nfs"), FramePreset(5)));
    EXPECT_EQ(b.SaveFrameSettings(), FramePreset(5));
    // A file that cannot be read: nothing changes, the frame repaints, and the caller hears.
    const std::uint64_t repaints = b.RedrawCount();
    // Unlike a failed strict string load, an unreadable file still costs one repaint while the
    // call returns false.
    EXPECT_FALSE(b.LoadFrameSettings(scratch.path("missing.nfs")));
    EXPECT_EQ(b.SaveFrameSettings(), FramePreset(5));
    EXPECT_EQ(b.RedrawCount(), repaints + 1);
}

// Settings 2 saves to SettingsFile. On a read-only file the save fails: the action reports it,
// Settings returns to 0, and the old contents stay.
TEST(FrameSettingsFile, AFailedWriteKeepsTheOldFileAndTheActionSaysSo) {
    const zx::test::ScratchFolder scratch("zx_frame_settings");
    ScriptedHost host;
    auto& frame = host.Add<NimbiFrame>("nfPanel");
    const std::string file = scratch.path("kept.nfs");
    scratch.put("kept.nfs", "old\r\n");
    ASSERT_TRUE(kernel::SetFileAttributes(file, kernel::FILE_ATTRIBUTE_READONLY));
    frame.SetSettingsFile(file);
    frame.SetSettings(2);
    EXPECT_FALSE(frame.LastSettingsActionSucceeded());
    EXPECT_EQ(frame.Settings(), 0);
    EXPECT_EQ(scratch.contents("kept.nfs"), "old\r\n");
    // Starting the flag at true shows that the save clears it. The line is still returned when the
    // folder does not exist.
    bool written = true;
    EXPECT_EQ(frame.SaveFrameSettings(scratch.path("no folder/x.nfs"), &written),
              frame.SaveFrameSettings());
    EXPECT_FALSE(written);
}

// Settings 2 saves a's look, 1 loads it into b, and 3 resets. Any other value, here 5, only marks
// the key and does not repaint. After an action Settings reads 0. Because a and b share one file,
// b's load copies a's look.
TEST(FrameSettingsAction, SavesLoadsResetsAndOtherwiseOnlyMarks) {
    const zx::test::ScratchFolder scratch("zx_frame_settings");
    const std::string file = scratch.path("NimbiFrame.nfs");
    ScriptedHost host;
    auto& a = host.Add<NimbiFrame>("nfA");
    auto& b = host.Add<NimbiFrame>("nfB");
    a.SetSettingsFile(file);
    b.SetSettingsFile(file);
    a.SetFrameStyle(17);

    a.SetSettings(2);
    EXPECT_TRUE(a.LastSettingsActionSucceeded());
    EXPECT_EQ(a.Settings(), 0);
    EXPECT_EQ(scratch.contents("NimbiFrame.nfs"), a.SaveFrameSettings() + "\r\n");
    b.SetSettings(1);
    EXPECT_TRUE(b.LastSettingsActionSucceeded());
    EXPECT_EQ(b.SaveFrameSettings(), a.SaveFrameSettings());

    const std::string look = b.SaveFrameSettings();
    const test::SetterTrace other = test::Trace(host, b, [](NimbiFrame& f) { f.SetSettings(5); });
    EXPECT_EQ(other.repaints, 0u);
    EXPECT_EQ(other.changed, std::vector<std::string>{"Settings"});
    EXPECT_EQ(b.SaveFrameSettings(), look);

    // A missing file: the frame stays as it was, repaints, and the action reports it.
    b.SetSettingsFile(scratch.path("missing.nfs"));
    b.SetSettings(1);
    // The missing file leaves b's look unchanged, and the action reports failure.
    EXPECT_FALSE(b.LastSettingsActionSucceeded());
    EXPECT_EQ(b.SaveFrameSettings(), look);

    // The reset: a new frame's size and defaults; the picture stays.
    const auto picture = button::test::BitmapPicture(8, 8);
    b.SetPicture(picture);
    // Placing b at 400 by 300 lets the reset prove that it restores the new-frame size of 100 by
    // 150.
    host.Place(b, 0, 0, 400, 300);
    b.SetSettings(3);
    EXPECT_EQ(b.Surface().PixelWidth(), 100);
    EXPECT_EQ(b.Surface().PixelHeight(), 150);
    EXPECT_EQ(b.Picture(), picture);
    EXPECT_EQ(b.SettingsFile(), "NimbiFrame.nfs");
    EXPECT_EQ(b.FrameStyle(), 19);
    // The body-text font is no default of a new frame: it keeps preset 17's.
    EXPECT_EQ(b.BodyTextFont().Name, "Tahoma");
    // The reset b must save what a new frame saves, with field 33, the body-text font, replaced by
    // Tahoma.
    auto& fresh = host.Add<NimbiFrame>("nfC");
    EXPECT_EQ(b.SaveFrameSettings(), withField(fresh.SaveFrameSettings(), 33, "Tahoma"));
}

}  // namespace
}  // namespace zx::controls
