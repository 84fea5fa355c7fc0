// The caption's font: the control's font made into a logical font of the caption's own, whose
// height comes from the whole points (9 points give -13 pixels, one more than the toolkit's
// -12), whose weight is 1000 (900 on the push button) or 100, antialiased.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/types.h"
#include "platform/host/picture_box.h"

namespace zx::button {

// The pixels the work picture reports for one point: 96 / 72 as a 32-bit float, a hair above
// 4/3, which is why whole points round up as they do.
inline constexpr float kPixelsPerPoint = 1.3333334f;

// The font's height in pixels, negative (an em height): -ceil(whole points x kPixelsPerPoint).
// Nothing for a size that does not convert.
std::optional<std::int32_t> CaptionFontHeight(float points);

// The weights of a bold caption: the web button's, and the push button's a step lighter.
inline constexpr gdi::LONG kCaptionBoldWeight = 1000;
inline constexpr gdi::LONG kPushCaptionBoldWeight = 900;

// The logical font the caption is drawn in, `boldWeight` when the font is bold; nothing when
// the height does not convert.
std::optional<gdi::LOGFONT> CaptionLogFont(const host::StdFont& font,
                                           gdi::LONG boldWeight = kCaptionBoldWeight);

// The line height of the caption layout: the whole points plus 5, taken as pixels.
std::optional<std::int32_t> CaptionLineHeight(float points);

// The caption as the text call takes it. Our text calls take UTF-8 as it is, so the caption is
// handed on unchanged, every character included.
inline std::string_view WidenText(std::string_view text) {
    return text;
}

}  // namespace zx::button
