/*
 * Encodes byte by byte: a byte the caller's test accepts is copied, and any other becomes "%" and
 * two hexadecimal digits, so a space (0x20) gives "%20".
 */
#include "designer/services/percent_encoding.h"

namespace zx::designer {

bool IsUnreservedInAddress(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

std::string PercentEncode(std::string_view text, bool (*keep)(unsigned char)) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    // Three output bytes per input byte is the most the result can need, so it never grows again.
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (keep(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        }
    }
    return out;
}

}  // namespace zx::designer
