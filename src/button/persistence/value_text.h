// The text forms in which the theme and settings strings write their values: Booleans as
// "True" or "False", whole numbers and colours in signed decimal, reals with "." whatever the
// regional settings, and texts made safe to stand between the string's separators.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zx::button {

std::string BooleanText(bool value);

// The shortest decimal text that the strings' reader (field_text.h) turns back into the same
// float: whole values without a fraction ("75"), others with seven significant digits where
// those suffice and up to nine where they do not; an exponent where it is shorter ("1e+30").
std::string SingleText(float value);

// A text value as it is written between `separator`s, a run of one character ("##", "$$"):
// line breaks become spaces, so the string stays one line; every run of the separator's
// character becomes one such character, and one at the text's end is dropped, so that no
// field boundary appears inside the text or where it meets the next separator.
std::string FieldSafeText(std::string_view text, std::string_view separator);

}  // namespace zx::button
