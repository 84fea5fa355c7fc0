/*
 * Reads the number at the start of a channel box's text and converts colours between one packed
 * value and three channels. LeadingNumber scans the text once by index, taking either the "&H"
 * hexadecimal form or a signed decimal. SplitColor translates system colours before unpacking, and
 * MakeColor rounds and limits each channel before packing.
 */
#include "controls/color_picker/picker_math.h"

#include <algorithm>
#include <cmath>

#include "platform/gdi/color.h"
#include "platform/host/rounding.h"

namespace zx::controls {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// A return of -1 marks a character that is not a hex digit; the "&H" loop stops on it.
int hexDigit(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Not a number fails the `>= 0` test and gives 0; otherwise 127.5 rounds to 128, 128.5 to 128
// (half to even), and 300 is held at 255.
int byteOf(double value) {
    if (!(value >= 0)) return 0;
    return int(std::min(255.0, host::RoundHalfEven(value)));
}

}  // namespace

double LeadingNumber(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    // The hex form takes no sign and no fraction; "&H" with no digits after it gives 0, and "
    // &hff" gives 255.
    if (i + 1 < text.size() && text[i] == '&' && (text[i + 1] == 'H' || text[i + 1] == 'h')) {
        double value = 0;
        for (i += 2; i < text.size() && hexDigit(text[i]) >= 0; ++i)
            value = value * 16 + hexDigit(text[i]);
        return value;
    }
    double sign = 1;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) {
        if (text[i] == '-') sign = -1;
        ++i;
    }
    double value = 0;
    for (; i < text.size() && isDigit(text[i]); ++i) value = value * 10 + (text[i] - '0');
    if (i < text.size() && text[i] == '.') {
        // Each fraction digit is worth a tenth of the one before it: "-1.25" builds 1, then 1.2,
        // then 1.25, and the sign gives -1.25.
        double scale = 0.1;
        for (++i; i < text.size() && isDigit(text[i]); ++i, scale /= 10)
            value += (text[i] - '0') * scale;
    }
    return sign * value;
}

ColorChannels SplitColor(std::int32_t colour) {
    gdi::COLORREF c = 0;
    // A nonzero result means the translation failed, and the colour becomes black.
    if (gdi::OleTranslateColor(gdi::OLE_COLOR(colour), 0, &c) != 0) c = 0;
    return ColorChannels{int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)};
}

std::int32_t MakeColor(double red, double green, double blue) {
    return std::int32_t(byteOf(red) | (byteOf(green) << 8) | (byteOf(blue) << 16));
}

}  // namespace zx::controls
