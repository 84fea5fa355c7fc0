/*
 * Small integer helpers for colours and key input. Colours are packed as red + 256 × green + 65536
 * × blue; they are unpacked into channels, adjusted, clamped to 0–255 and packed again. The file
 * also makes random names, filters keys to digits, clamps values and scales between ranges.
 */
#include "drawing/color_helpers.h"

#include <algorithm>

#include "platform/gdi/color.h"
#include "platform/host/random.h"
#include "platform/host/rounding.h"

namespace zx::drawing {

namespace {

struct Channels {
    // Held as 64-bit so that a channel plus any 32-bit offset cannot overflow before clamping.
    std::int64_t red, green, blue;
};

// Division truncates toward zero, so a negative value comes apart as the platform's integer
// division takes it apart.
Channels channelsOf(ColorValue c) {
    // For example, 0xFF80 gives red 128, green 255, blue 0.
    return Channels{c & 255, (c / 256) & 255, (c / 65536) & 255};
}

std::int32_t clampChannel(std::int64_t v) {
    return std::int32_t(std::clamp<std::int64_t>(v, 0, 255));
}

ColorValue compose(std::int32_t r, std::int32_t g, std::int32_t b) {
    return r + 256 * g + 65536 * b;
}

}  // namespace

std::string RandomName(std::int16_t count) {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string name;
    for (int i = 0; i < count; ++i) {
        const double r = host::Rnd();
        // The min keeps the index at 35 at most, even if Rnd returned exactly 1; a count of zero
        // or less gives an empty name.
        name += kAlphabet[std::min(int(36.0 * r), 35)];
    }
    return name;
}

std::int16_t DigitsOnly(std::int16_t KeyAscii) {
    // Only '0' to '9' (48–57) pass; any other key becomes 0, the value a key filter reads as
    // dropped.
    return KeyAscii >= 48 && KeyAscii <= 57 ? KeyAscii : 0;
}

std::int16_t BoolToCheck(bool b) {
    return b ? 1 : 0;
}

std::int32_t ClampByte(std::int32_t v) {
    if (v > 255) return 255;
    if (v < 0) return 0;
    return v;
}

std::int32_t Clamp(std::int32_t v, std::int32_t lo, std::int32_t hi) {
    if (v > hi) return hi;
    if (v < lo) return lo;
    return v;
}

std::int32_t ScaleRange(std::int32_t v, std::int32_t inMin, std::int32_t inMax, std::int32_t outMin,
                        std::int32_t outMax) {
    // An empty input span returns 0 rather than dividing by zero.
    if (inMax == inMin) return 0;
    const double inSpan = double(inMax) - double(inMin);
    const double outSpan = double(outMax) - double(outMin);
    // v itself is scaled by the ratio of the spans: ScaleRange(40, 0, 100, 0, 255) gives 102.
    return host::RoundToInt32(double(v) / inSpan * outSpan);
}

ColorValue TranslateOleColor(ColorValue c) {
    gdi::COLORREF translated = 0;
    // If the translation fails, the colour comes back unchanged.
    if (gdi::OleTranslateColor(gdi::OLE_COLOR(c), 0, &translated) != gdi::S_OK) return c;
    return ColorValue(translated);
}

ColorValue MixColors(ColorValue c1, ColorValue c2) {
    const Channels a = channelsOf(c1), b = channelsOf(c2);
    const auto mean = [](std::int64_t x, std::int64_t y) {
        // Channel by channel, 200 and 100 average to 150.
        return host::RoundToInt32(double(x + y) / 2.0);
    };
    return compose(mean(a.red, b.red), mean(a.green, b.green), mean(a.blue, b.blue));
}

ColorValue ShiftColor(ColorValue c, std::int32_t d) {
    return ShiftColorRGB(c, d, d, d);
}

ColorValue ShiftColorRGB(ColorValue c, std::int32_t dr, std::int32_t dg, std::int32_t db) {
    const Channels ch = channelsOf(c);
    return compose(clampChannel(ch.red + dr), clampChannel(ch.green + dg),
                   clampChannel(ch.blue + db));
}

ColorValue InvertColor(ColorValue c, std::int32_t k) {
    const Channels ch = channelsOf(c);
    // Each channel is inverted and then shifted by k before clamping: red 0 with k = 10 gives 265,
    // clamped to 255; red 200 with k = -10 gives 45.
    return compose(clampChannel(255 - ch.red + k), clampChannel(255 - ch.green + k),
                   clampChannel(255 - ch.blue + k));
}

}  // namespace zx::drawing
