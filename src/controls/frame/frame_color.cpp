/*
 * Provides the frame's colour arithmetic and small helpers. It holds channels to 0..255 while
 * keeping fractions, packs rounded channels, averages two colours, clamps integers, passes text
 * through unchanged, and translates system colours.
 */
#include "controls/frame/frame_color.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/color.h"
#include "platform/host/rounding.h"

namespace zx::controls {

float ClampByte(float value) {
    // NaN is tested explicitly, since a NaN would pass both comparisons and come back unchanged.
    if (std::isnan(value) || value < 0.0f) return 0.0f;
    // The top is tested on the whole number the channel will become: 255.4 stays as it is.
    if (host::RoundHalfEven(double(value)) > 255.0) return 255.0f;
    return value;
}

gdi::COLORREF RgbOfChannels(double red, double green, double blue) {
    const auto channel = [](double v) {
        // A channel that is not a number becomes 0.
        if (std::isnan(v)) return 0;
        return int(std::clamp(host::RoundHalfEven(v), 0.0, 255.0));
    };
    return gdi::RGB(channel(red), channel(green), channel(blue));
}

gdi::COLORREF MixColors(std::int32_t colour1, std::int32_t colour2) {
    const FrameChannels a = ChannelsOf(colour1), b = ChannelsOf(colour2);
    // Channels of 10 and 13 average 11.5, which rounds to 12.
    return RgbOfChannels((a.red + b.red) / 2.0, (a.green + b.green) / 2.0, (a.blue + b.blue) / 2.0);
}

std::int32_t ClampValue(std::int32_t value, std::int32_t low, std::int32_t high) {
    if (value > high) return high;
    if (value < low) return low;
    return value;
}

std::string ToWideBytes(std::string_view text) {
    return std::string(text);
}

std::int32_t TranslatedColor(std::int32_t colour) {
    gdi::COLORREF rgb = 0;
    // When translation fails, the colour is returned as given, so an unknown system colour stays
    // unchanged rather than becoming black.
    if (gdi::OleTranslateColor(gdi::OLE_COLOR(colour), 0, &rgb) != gdi::S_OK) return colour;
    return std::int32_t(rgb);
}

}  // namespace zx::controls
