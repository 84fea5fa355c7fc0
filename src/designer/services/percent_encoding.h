// Percent-encoding for the addresses the program builds: the page's picture paths and the values
// it sends to the maker's site.
#pragma once

#include <string>
#include <string_view>

namespace zx::designer {

// Letters, digits, "-", ".", "_" and "~": what no part of an address ever needs encoded.
bool IsUnreservedInAddress(unsigned char c);

// `text` with every byte that `keep` refuses written as "%XX" (upper-case hexadecimal).
std::string PercentEncode(std::string_view text, bool (*keep)(unsigned char));

}  // namespace zx::designer
