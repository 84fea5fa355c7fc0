// The text forms in which the theme and settings strings write their values: Booleans as
// "True" or "False", whole numbers and colours in signed decimal, reals with "." whatever the
// regional settings, and texts made safe to stand between the string's separators.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zx::button {

std::string BooleanText(bool value);

// A float as the platform writes it, in a text that the strings' reader (field_text.h) turns
// back into the same float: seven significant digits where those suffice and up to nine where
// they do not, without trailing zeros, so whole values have no fraction ("75"). Plain digits
// from 0.0001 to below 10^7 ("100000", "0.0001"), and for numbers below 10^9 that need eight or
// nine digits ("16777215"); an exponent beyond ("1e+07", "1e-05").
std::string SingleText(float value);

// A text value as it is written between `separator`s, a run of one character ("##", "$$"):
// line breaks become spaces, so the string stays one line; every run of the separator's
// character becomes one such character, and one at the text's end is dropped, so that no
// field boundary appears inside the text or where it meets the next separator.
std::string FieldSafeText(std::string_view text, std::string_view separator);

}  // namespace zx::button
