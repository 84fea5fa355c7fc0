// The frame's own small colour and number helpers. They differ from the button's on purpose:
// the frame's ClampByte keeps fractions (its callers round when they build a colour), and its
// channels are taken from the colour value as it stands, so an untranslated system colour comes
// apart like any other number.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/gdi/types.h"

namespace zx::controls {

// The three channels of a colour value: R = c And 255, G = (c \ 256) And 255,
// B = (c \ 65536) And 255, the divisions truncating toward zero.
struct FrameChannels {
    std::int32_t red = 0, green = 0, blue = 0;
};
constexpr FrameChannels ChannelsOf(std::int32_t c) {
    return FrameChannels{c & 255, (c / 256) & 255, (c / 65536) & 255};
}

// A value that rounds above 255 gives 255 (255.5 does, 255.4 does not); below 0, or not a
// number, gives 0; anything else comes back unchanged, fraction and all.
float ClampByte(float value);

// RGB(r, g, b) with each channel rounded to the nearest whole number, halves to even. The
// channels must already lie in 0..255 (ClampByte's results do); others are limited to it.
gdi::COLORREF RgbOfChannels(double red, double green, double blue);

// Each channel the average of the two, rounded half to even (255 and 0 give 128).
gdi::COLORREF MixColors(std::int32_t colour1, std::int32_t colour2);

// The high limit is tested first: ClampValue(7, 10, 5) is 5.
std::int32_t ClampValue(std::int32_t value, std::int32_t low, std::int32_t high);

// The text as the text call takes it: our DrawText takes UTF-8 as it is, so every character of
// the property reaches it unchanged.
std::string ToWideBytes(std::string_view text);

// A colour value with system colours replaced by what they name now; a value that does not
// translate comes back as it is.
std::int32_t TranslatedColor(std::int32_t colour);

}  // namespace zx::controls
