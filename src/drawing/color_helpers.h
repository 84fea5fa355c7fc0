// Small routines on colour values and numbers shared by the button painters and the designer.
//
// A colour value is the platform's 32-bit colour held as a signed number: red in the low byte,
// then green, then blue. Channels are taken apart as red = c AND 255, green = (c / 256) AND 255,
// blue = (c / 65536) AND 255 with division truncating toward zero, so a negative value (an
// untranslated system colour) comes apart by the same rule and is not translated first.
// Fractional results go to the nearest integer, halves to the even neighbour.
#pragma once

#include <cstdint>
#include <string>

namespace zx::drawing {

using ColorValue = std::int32_t;

// `count` random characters from "a".."z" then "0".."9", drawn from the program's one random
// source (seeded once per process). The empty text for a count of 0 or less.
std::string RandomName(std::int16_t count);

// The key filter of the number boxes: `KeyAscii` for the ten digits (48..57), else 0 (the key
// is dropped; Backspace too).
std::int16_t DigitsOnly(std::int16_t KeyAscii);

// 1 for true, 0 for false: the value of a check box.
std::int16_t BoolToCheck(bool b);

// 255 above 255, 0 below 0, else `v`.
std::int32_t ClampByte(std::int32_t v);

// `hi` above `hi`, else `lo` below `lo`, else `v`. The upper bound is tested first, so with
// lo > hi a value above hi gives hi.
std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi);

// v / (inMax - inMin) * (outMax - outMin), rounded; 0 when inMax = inMin. The lower bounds act
// only through the two differences. A result beyond the 32-bit range is limited to it.
std::int32_t ScaleRange(std::int32_t v, std::int32_t inMin, std::int32_t inMax, std::int32_t outMin,
                        std::int32_t outMax);

// A system colour becomes the colour it names; any other value, and one that does not
// translate, comes back unchanged.
ColorValue TranslateOleColor(ColorValue c);

// The channel-wise average, each (a + b) / 2 rounded.
ColorValue MixColors(ColorValue c1, ColorValue c2);

// `d` added to each channel, each limited to 0..255.
ColorValue ShiftColor(ColorValue c, std::int32_t d);
ColorValue ShiftColorRGB(ColorValue c, std::int32_t dr, std::int32_t dg, std::int32_t db);

// Each channel 255 - channel + k, limited to 0..255.
ColorValue InvertColor(ColorValue c, std::int32_t k);

}  // namespace zx::drawing
