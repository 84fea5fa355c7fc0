// Conversions between the program's text (UTF-8, this platform's code page) and the wide text
// (UTF-16) of exchange formats such as dropped file lists.
#pragma once

#include <string>
#include <string_view>

namespace zx::platform {

// UTF-8 to code points; each malformed byte becomes one U+FFFD.
void DecodeUtf8(std::string_view text, std::u32string& out);
// Malformed UTF-8 bytes become U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
// An unpaired surrogate becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace zx::platform
