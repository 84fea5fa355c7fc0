// The colour picker's plain arithmetic: the number a channel box holds, and colours taken apart
// into channels and put together again.
#pragma once

#include <cstdint>
#include <string_view>

namespace zx::controls {

// The leading number of a text, as the toolkit's number reading takes it: spaces skipped, then
// "&H" and hexadecimal digits, or an optional sign, decimal digits and a fraction; 0 when the
// text starts with neither.
double LeadingNumber(std::string_view text);

struct ColorChannels {
    int Red = 0, Green = 0, Blue = 0;
    friend bool operator==(const ColorChannels&, const ColorChannels&) = default;
};

// The three channels of a colour (red in the low byte). A system colour (high bit set) is
// translated to the colour it stands for first, so that the boxes show what the swatch shows;
// one the system does not know gives black.
ColorChannels SplitColor(std::int32_t colour);
// A colour from three numbers, each rounded half to even and held to 0..255.
std::int32_t MakeColor(double red, double green, double blue);

}  // namespace zx::controls
