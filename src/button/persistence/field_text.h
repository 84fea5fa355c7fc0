// Values of the theme and settings strings read back from their text. A number is taken from
// the text's leading number, with "." as the only decimal point, or from "&H" and hexadecimal
// digits (text without one reads 0, never a failure); whole-number members take it rounded to
// the nearest, halves to even, and a result outside the member's range (infinities included)
// is a failure. A Boolean is "True" or "False" in any letter case, or a number and nothing
// else (0 is false); any other text is a failure.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zx::button {

// The leading number: blanks, tabs and line feeds anywhere in the text passed over ("1 2" reads
// 12), then either an optional sign, digits with an optional "." and fraction and an optional
// exponent (E or D), or "&H" and hexadecimal digits (eight or fewer read as a signed 32-bit
// pattern); 0 when there is none.
double LeadingNumber(std::string_view text);
// The text without the blanks, tabs and line feeds that reading a leading number passes over.
std::string WithoutNumberBlanks(std::string_view text);
// The number when the whole text, blanks around it aside, is one; nothing otherwise.
std::optional<double> WholeTextNumber(std::string_view text);

std::optional<std::int32_t> TextToLong(std::string_view text);
std::optional<std::int16_t> TextToInteger(std::string_view text);
// Nothing when the number lies beyond the 32-bit float range.
std::optional<float> TextToSingle(std::string_view text);
std::optional<bool> TextToBoolean(std::string_view text);

}  // namespace zx::button
