// Text files: lines of UTF-8 with a Windows-1252 fallback per line, every line end, the size
// limit, and writing with CR LF that keeps the old file when it fails.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/scratch_folder.h"
#include "platform/kernel/files.h"
#include "platform/kernel/text_lines.h"

namespace zx::kernel {
namespace {

using Lines = std::vector<std::string>;

TEST(TextLines, EachLineIsUtf8OrElseWindows1252) {
    struct Case {
        const char* bytes;
        const char* utf8;
    };
    const Case cases[] = {
        {"plain", "plain"},
        {"Caf\xC3\xA9", "Caf\xC3\xA9"},                                // valid UTF-8 stays
        {"Caf\xE9", "Caf\xC3\xA9"},                                    // é in Windows-1252
        {"\x80 \x93q\x94", "\xE2\x82\xAC \xE2\x80\x9Cq\xE2\x80\x9D"},  // €, quotes
        {"\x81", "\xC2\x81"},                                  // unassigned: the control character
        {"\xC3\x28", "\xC3\x83("},                             // a broken sequence falls back whole
        {"\xE0\x80\x80", "\xC3\xA0\xE2\x82\xAC\xE2\x82\xAC"},  // overlong: not UTF-8
        {"\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC"},      // a surrogate: not UTF-8
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},              // four bytes
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeTextLine(c.bytes), c.utf8) << c.bytes;
    // Line by line: one line's fallback leaves the others as they are.
    EXPECT_EQ(SplitTextLines("Caf\xC3\xA9\r\nCaf\xE9\r\n"), (Lines{"Caf\xC3\xA9", "Caf\xC3\xA9"}));
}

TEST(TextLines, LinesEndAtCrLfLfOrCr) {
    EXPECT_EQ(SplitTextLines(""), Lines{});
    EXPECT_EQ(SplitTextLines("a\r\nb\nc\rd"), (Lines{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitTextLines("a\r\n\r\nb\r\n"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitTextLines("a\n\rb"), (Lines{"a", "", "b"}));
    EXPECT_EQ(SplitTextLines("\xEF\xBB\xBFone\r\ntwo", 1), Lines{"one"});
}

TEST(TextLines, FilesAreWrittenWithCrLfAndReadBack) {
    const test::ScratchFolder scratch("zx_text_lines");
    const std::string path = scratch.path("settings.ncs");
    const Lines lines{"first line", "Caf\xC3\xA9"};
    ASSERT_TRUE(WriteTextLines(path, lines));
    EXPECT_EQ(scratch.contents("settings.ncs"), "first line\r\nCaf\xC3\xA9\r\n");
    EXPECT_EQ(ReadTextLines(path), lines);
    EXPECT_EQ(ReadFirstTextLine(path), "first line");

    scratch.put("empty.ncs", "");
    EXPECT_EQ(ReadFirstTextLine(scratch.path("empty.ncs")), "");
    EXPECT_EQ(ReadFirstTextLine(scratch.path("missing.ncs")), std::nullopt);
    EXPECT_EQ(OpenFileCount(), 0u);
}

TEST(TextLines, AFailedWriteKeepsTheOldFile) {
    const test::ScratchFolder scratch("zx_text_lines");
    const std::string path = scratch.path("kept.ncs");
    scratch.put("kept.ncs", "old\r\n");
    ASSERT_TRUE(SetFileAttributes(path, FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(WriteTextLines(path, Lines{"new"}));
    EXPECT_EQ(scratch.contents("kept.ncs"), "old\r\n");
    EXPECT_FALSE(WriteTextLines(scratch.path("no folder/x.ncs"), Lines{"new"}));
}

TEST(TextLines, AFileBeyondTheLimitIsRefusedUnread) {
    const test::ScratchFolder scratch("zx_text_lines");
    const std::string path = scratch.path("huge.zxp");
    scratch.put("huge.zxp", "a line\r\n");
    // Sparse: no disk is spent on it.
    std::filesystem::resize_file(path, kMaxTextFileBytes + 1);
    EXPECT_EQ(ReadTextLines(path), std::nullopt);
    std::filesystem::resize_file(path, 8);
    EXPECT_EQ(ReadTextLines(path), Lines{"a line"});
}

}  // namespace
}  // namespace zx::kernel
