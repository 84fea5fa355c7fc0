#include "button/persistence/field_text.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "button/core/checked_math.h"
#include "platform/host/rounding.h"

namespace zx::button {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isHexDigit(char c) {
    return isDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexDigitValue(char c) {
    if (isDigit(c)) return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// The leading number and where it ends; `found` is false when the text has none.
struct Leading {
    double value = 0.0;
    bool found = false;
    std::size_t end = 0;
};

// Too large for a double: the infinity of its sign, which no member takes.
double parseDecimal(const std::string& number) {
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error == std::errc::result_out_of_range)
        return number[0] == '-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
    return value;
}

// "&H" and hexadecimal digits. Eight digits or fewer are a 32-bit pattern, so a colour written
// in hexadecimal with its system-colour bit set reads as the negative number it is stored as;
// longer numbers keep their size, which no whole-number member takes.
Leading hexadecimalAt(std::string_view text, std::size_t i) {
    std::size_t j = i + 2;
    double value = 0.0;
    while (j < text.size() && isHexDigit(text[j]))
        value = value * 16.0 + hexDigitValue(text[j++]);
    if (j == i + 2) return Leading{};
    if (value >= 2147483648.0 && value <= 4294967295.0) value -= 4294967296.0;
    return Leading{value, true, j};
}

Leading leadingOf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    if (i + 1 < text.size() && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h'))
        return hexadecimalAt(text, i);
    std::string number;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') number += '-';
        ++i;
    }
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) {
        number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        number += text[i++];
        while (i < text.size() && isDigit(text[i])) {
            number += text[i++];
            digits = true;
        }
    }
    if (!digits) return Leading{};
    // An exponent counts only with at least one digit after it; "D" is read as "E".
    if (i < text.size() && std::strchr("EeDd", text[i])) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t firstDigit = j;
        while (j < text.size() && isDigit(text[j]))
            exponent += text[j++];
        if (j > firstDigit) {
            number += exponent;
            i = j;
        }
    }
    return Leading{parseDecimal(number), true, i};
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

std::string WithoutNumberBlanks(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (const char c : text)
        if (c != ' ' && c != '\t' && c != '\n') packed += c;
    return packed;
}

double LeadingNumber(std::string_view text) {
    return leadingOf(WithoutNumberBlanks(text)).value;
}

std::optional<std::int32_t> TextToLong(std::string_view text) {
    return host::CheckedRoundToInt32(LeadingNumber(text));
}

std::optional<std::int16_t> TextToInteger(std::string_view text) {
    return host::CheckedRoundToInt16(LeadingNumber(text));
}

std::optional<float> TextToSingle(std::string_view text) {
    const double v = LeadingNumber(text);
    if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
        return std::nullopt;
    return float(v);
}

std::optional<double> WholeTextNumber(std::string_view text) {
    std::size_t last = text.size();
    while (last > 0 && isBlank(text[last - 1]))
        --last;
    const Leading leading = leadingOf(text.substr(0, last));
    if (!leading.found || leading.end != last) return std::nullopt;
    return leading.value;
}

std::optional<bool> TextToBoolean(std::string_view text) {
    std::size_t first = 0, last = text.size();
    while (first < last && isBlank(text[first]))
        ++first;
    while (last > first && isBlank(text[last - 1]))
        --last;
    const std::string_view word = text.substr(first, last - first);
    const std::string lower = lowered(word);
    if (lower == "true") return true;
    if (lower == "false") return false;
    // A number, and nothing but a number.
    const std::optional<double> number = WholeTextNumber(word);
    if (!number) return std::nullopt;
    return *number != 0.0;
}

}  // namespace zx::button
