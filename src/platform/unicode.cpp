/*
 * Converts between UTF-8, code points and UTF-16. DecodeUtf8 reads a lead byte to learn the
 * sequence length and gathers six bits from each continuation byte. It rejects cut, overlong,
 * surrogate and out-of-range results by emitting U+FFFD and moving on one byte. Utf8ToUtf16
 * decodes first and splits points above U+FFFF into surrogate pairs; Utf16ToUtf8 joins pairs back,
 * replaces unpaired surrogates and writes one to four bytes per point.
 */
#include "platform/unicode.h"

namespace zx::platform {

void DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        const unsigned char b = s[i];
        if (b < 0x80) {
            out.push_back(b);
            ++i;
            continue;
        }
        int length = 0;
        char32_t c = 0;
        char32_t least = 0;
        // Continuation bytes 0x80 to 0xBF, and bytes from 0xF8 up, match no lead pattern and leave
        // length 0.
        if ((b & 0xE0) == 0xC0) {
            length = 2, c = b & 0x1F, least = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            length = 3, c = b & 0x0F, least = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            length = 4, c = b & 0x07, least = 0x10000;
        }
        // A sequence cut off by the end of the text fails here.
        bool ok = length > 0 && i + std::size_t(length) <= n;
        for (int k = 1; ok && k < length; ++k) {
            if ((s[i + std::size_t(k)] & 0xC0) != 0x80) ok = false;
            c = (c << 6) | (s[i + std::size_t(k)] & 0x3F);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not characters.
        if (ok && (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))) ok = false;
        // For example, C0 80 builds 0, below its least value 0x80, so it is an overlong form.
        if (ok) {
            out.push_back(c);
            i += std::size_t(length);
        } else {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so the rest are read again: E2 82 41 gives U+FFFD, U+FFFD,
            // A.
            ++i;
        }
    }
}

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u32string points;
    DecodeUtf8(text, points);
    std::u16string out;
    out.reserve(points.size());
    for (const char32_t c : points) {
        if (c < 0x10000) {
            out.push_back(char16_t(c));
        } else {
            // U+1F600: 0xF600 >> 10 = 0x3D gives 0xD83D, and 0xF600 & 0x3FF = 0x200 gives 0xDE00.
            out.push_back(char16_t(0xD800 + ((c - 0x10000) >> 10)));
            out.push_back(char16_t(0xDC00 + ((c - 0x10000) & 0x3FF)));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // The inverse of the split in Utf8ToUtf16: 0xD83D, 0xDE00 gives back U+1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            // It is then written as the three bytes EF BF BD.
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.push_back(char(c));
        } else if (c < 0x800) {
            out.push_back(char(0xC0 | (c >> 6)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(char(0xE0 | (c >> 12)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (c >> 18)));
            out.push_back(char(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(char(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace zx::platform
