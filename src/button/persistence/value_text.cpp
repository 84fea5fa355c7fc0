#include "button/persistence/value_text.h"

#include <array>
#include <charconv>

#include "button/persistence/field_text.h"

namespace zx::button {

namespace {

// What the reader makes of a written number, compared as the reader stores it.
bool readsBackAs(std::string_view text, float value) {
    const std::optional<float> back = TextToSingle(text);
    return back && *back == value;
}

}  // namespace

std::string BooleanText(bool value) {
    return value ? "True" : "False";
}

std::string SingleText(float value) {
    std::array<char, 64> buffer{};
    // As the platform writes a float: seven significant digits, trailing zeros dropped, plain
    // digits while the decimal exponent lies from -4 to 6 ("general" with that precision). Where
    // seven digits do not read back, nine (plain up to an exponent of 8), and in the last resort
    // the value exactly as a double.
    std::string text;
    for (const int precision : {7, 9, 17}) {
        const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), double(value),
                                     std::chars_format::general, precision);
        text.assign(buffer.data(), r.ptr);
        if (readsBackAs(text, value)) break;
    }
    return text;
}

std::string FieldSafeText(std::string_view text, std::string_view separator) {
    const char mark = separator.empty() ? '\0' : separator.front();
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            // CR LF is one line break, one space.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            out += ' ';
        } else if (c == mark && !out.empty() && out.back() == mark) {
            continue;
        } else {
            out += c;
        }
    }
    if (!out.empty() && out.back() == mark) out.pop_back();
    return out;
}

}  // namespace zx::button
