/*
 * Reads a frame number field's leading number: blanks are dropped first, then "&O" takes the octal
 * digits that follow it, and any other text goes to the button strings' reader.
 */
#include "controls/frame/frame_field_text.h"

#include <string>

#include "button/persistence/field_text.h"

namespace zx::controls {

double FrameLeadingNumber(std::string_view text) {
    const std::string packed = button::WithoutNumberBlanks(text);
    if (packed.size() >= 2 && packed[0] == '&' && (packed[1] == 'O' || packed[1] == 'o')) {
        double value = 0.0;
        for (std::size_t i = 2; i < packed.size() && packed[i] >= '0' && packed[i] <= '7'; ++i)
            value = value * 8.0 + (packed[i] - '0');
        // &O37777777777 (4294967295) reads as -1; values past 32 bits stay as read.
        if (value >= 2147483648.0 && value <= 4294967295.0) value -= 4294967296.0;
        return value;
    }
    return button::LeadingNumber(packed);
}

}  // namespace zx::controls
