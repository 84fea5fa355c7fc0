/*
 * Judges each line as UTF-8 or Windows-1252, turns it into UTF-8, and splits text at CR LF, LF or
 * CR. IsValidUtf8 gates DecodeTextLine, which SplitTextLines calls once per line. The file
 * functions wrap SplitTextLines for reading and ReplaceFileContents for writing.
 */
#include "platform/kernel/text_lines.h"

#include <array>

#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"

namespace zx::kernel {

namespace {

// Windows-1252's characters for the bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,  // 98..9F
};

// Writes values up to 0xFFFF in one to three bytes. For example, 0xE9 gives 0xC0|3 = 0xC3, then
// 0x80|0x29 = 0xA9.
void appendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | (c >> 6));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xE0 | (c >> 12));
        out += char(0x80 | ((c >> 6) & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

bool isContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t code = 0, least = 0;
        if ((c & 0xE0) == 0xC0) {
            length = 2, code = c & 0x1F, least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            length = 3, code = c & 0x0F, least = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            length = 4, code = c & 0x07, least = 0x10000;
        } else {
            return false;
        }
        // This is tested as a subtraction, which cannot wrap because i is below size. A sequence
        // that runs past the end is refused.
        if (length > text.size() - i) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if (!isContinuation(next)) return false;
            code = (code << 6) | (next & 0x3F);
        }
        // The lower bound for each length refuses overlong forms: C0 80 builds 0, which is below
        // 0x80, so it fails.
        if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

std::string DecodeTextLine(std::string_view bytes) {
    // The line is judged as a whole: one invalid byte sends every byte through Windows-1252, even
    // bytes that formed valid UTF-8.
    if (IsValidUtf8(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() * 2);
    for (const char b : bytes) {
        const auto c = static_cast<unsigned char>(b);
        appendUtf8(c >= 0x80 && c < 0xA0 ? kHighControls[c - 0x80] : char32_t(c), out);
    }
    return out;
}

std::vector<std::string> SplitTextLines(std::string_view text, std::size_t maxLines) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
    std::vector<std::string> lines;
    while (!text.empty() && lines.size() < maxLines) {
        // With no line end, end is npos, and substr takes the rest of the text as the last line.
        const std::size_t end = text.find_first_of("\r\n");
        lines.push_back(DecodeTextLine(text.substr(0, end)));
        if (end == std::string_view::npos) break;
        // A CR that is the last byte counts as a line end alone. "a\n" yields only "a", because
        // the loop stops on empty text; "a\n\n" yields "a" and one empty line.
        const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
        text.remove_prefix(end + (crlf ? 2 : 1));
    }
    return lines;
}

std::optional<std::vector<std::string>> ReadTextLines(std::string_view path, std::size_t maxLines) {
    const auto bytes = ReadFileContents(path, kMaxTextFileBytes);
    if (!bytes) return std::nullopt;
    return SplitTextLines(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), maxLines);
}

std::optional<std::string> ReadFirstTextLine(std::string_view path) {
    std::optional<std::vector<std::string>> lines = ReadTextLines(path, 1);
    if (!lines) return std::nullopt;
    // An empty vector means an empty file, which is returned as an empty string, not nullopt.
    return lines->empty() ? std::string() : std::move(lines->front());
}

bool WriteTextLines(std::string_view path, std::span<const std::string> lines) {
    std::string text;
    for (const std::string& line : lines) {
        // The last line also gets CR LF, and an empty span writes an empty file.
        text += line;
        text += "\r\n";
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return ReplaceFileContents(path, std::span<const std::uint8_t>(data, text.size())) != 0;
}

}  // namespace zx::kernel
