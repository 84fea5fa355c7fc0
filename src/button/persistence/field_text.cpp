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

// The leading number's text in a form from_chars reads ("D" exponents become "e"), and where
// it ends; no digit at all gives an empty text.
struct Leading {
    std::string number;
    std::size_t end = 0;
};

Leading leadingOf(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && isBlank(text[i]))
        ++i;
    Leading out;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        if (text[i] == '-') out.number += '-';
        ++i;
    }
    bool digits = false;
    while (i < text.size() && isDigit(text[i])) {
        out.number += text[i++];
        digits = true;
    }
    if (i < text.size() && text[i] == '.') {
        out.number += text[i++];
        while (i < text.size() && isDigit(text[i])) {
            out.number += text[i++];
            digits = true;
        }
    }
    if (!digits) return Leading{};
    // An exponent counts only with at least one digit after it.
    if (i < text.size() && std::strchr("EeDd", text[i])) {
        std::size_t j = i + 1;
        std::string exponent = "e";
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) exponent += text[j++];
        const std::size_t firstDigit = j;
        while (j < text.size() && isDigit(text[j]))
            exponent += text[j++];
        if (j > firstDigit) {
            out.number += exponent;
            i = j;
        }
    }
    out.end = i;
    return out;
}

double parse(const std::string& number) {
    if (number.empty()) return 0.0;
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // Too large for a double: the infinity of its sign, which no member takes.
    if (error == std::errc::result_out_of_range)
        return number[0] == '-' ? -std::numeric_limits<double>::infinity()
                                : std::numeric_limits<double>::infinity();
    return value;
}

std::string lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

double LeadingNumber(std::string_view text) {
    return parse(leadingOf(text).number);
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
    const Leading leading = leadingOf(word);
    if (leading.number.empty() || leading.end != word.size()) return std::nullopt;
    return parse(leading.number) != 0.0;
}

}  // namespace zx::button
