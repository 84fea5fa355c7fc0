// The program's text files (settings files, projects, themes): lines of UTF-8 ended by CR LF.
//
// Reading takes each line as UTF-8 where it is valid UTF-8 and as Windows-1252 where it is not,
// line by line, so that files written on the platform the program was first made for (8-bit
// text in that code page) still open, and a file mixing both keeps every line readable. The
// lines come back as UTF-8 either way, without their line ends.
//
// Rules of this reader:
// - A line ends at CR LF, at LF alone or at CR alone. The text after the last line end is one
//   more line when it is not empty; an empty file has no lines.
// - A UTF-8 byte-order mark at the very start is dropped.
// - Windows-1252's five unassigned bytes (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control
//   characters of the same number, as the platform's own conversion has them.
// - A file larger than kMaxTextFileBytes is refused before anything is allocated; its size is
//   taken in 64 bits.
//
// Writing puts each line followed by CR LF as the file's whole new content, through
// ReplaceFileContents: the old file stays as it was when the write fails. Line breaks inside a
// line are the caller's to avoid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zx::kernel {

constexpr std::uint64_t kMaxTextFileBytes = std::uint64_t(64) << 20;

// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, nothing past
// U+10FFFF).
bool IsValidUtf8(std::string_view text);

// One line's bytes as UTF-8: unchanged when valid UTF-8, else decoded as Windows-1252.
std::string DecodeTextLine(std::string_view bytes);

// The text's lines by the rules above, at most `maxLines` of them.
std::vector<std::string> SplitTextLines(
    std::string_view text, std::size_t maxLines = std::numeric_limits<std::size_t>::max());

// The file's lines; nullopt when it cannot be opened or read or is too large.
std::optional<std::vector<std::string>> ReadTextLines(
    std::string_view path, std::size_t maxLines = std::numeric_limits<std::size_t>::max());

// The file's first line: empty for an empty file; nullopt as for ReadTextLines.
std::optional<std::string> ReadFirstTextLine(std::string_view path);

// Each line followed by CR LF, as the file's whole content; false when the file could not be
// written (the old one, if any, is then unchanged).
bool WriteTextLines(std::string_view path, std::span<const std::string> lines);

}  // namespace zx::kernel
