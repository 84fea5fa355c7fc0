// How the frame settings string reads a value's text. It follows the button strings' rules
// (button/persistence/field_text.h: blanks, tabs and line feeds anywhere in a number field are
// ignored, "1 2" reads 12) with one widening of its own: "&O" with octal digits is a number as
// "&H" with hexadecimal ones is (eleven digits or fewer read as a signed 32-bit pattern).
#pragma once

#include <string_view>

namespace zx::controls {

// The leading number of a number field by the rules above; 0 when there is none.
double FrameLeadingNumber(std::string_view text);

}  // namespace zx::controls
