// Where the caption goes: the rectangle and text format of each of the nine fixed alignments, and
// of the automatic alignment beside the icon (or across the button without one), from the work
// picture's size, the line height and the caption's width in the drawing font.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gdi/types.h"

namespace zx::button {

struct CaptionMeasures {
    double width = 0;         // the work picture's width
    std::int32_t height = 0;  // its height, rounded
    std::int32_t line = 0;    // the line height: the font's whole points plus 5, as pixels
    double textWidth = 0;     // the caption's width in the drawing font
};

struct IconBox {
    double left = 0, top = 0, width = 0, height = 0;
};

struct CaptionAlign {
    bool autoAlign = true;
    bool beside = false;  // automatic alignment keeps clear of the icon (ButtonIconShow)
    std::int32_t iconPosition = 0;
    std::int32_t alignment = 0;  // CaptionAlignment, when not automatic
};

struct CaptionLayout {
    gdi::RECT rect{};
    gdi::UINT format = 0;  // DT_ flags; word break always, so the text starts at the top
};

// The caption's rectangle before it is moved one pixel up and left for drawing. An icon position
// outside 0..4 lays the caption out as beside a left icon, and an alignment whose row is not
// one of the three as a middle row (with no text format for an unknown column), so the
// rectangle never depends on the one drawn before. Nothing when a value does not convert.
std::optional<CaptionLayout> LayOutCaption(const CaptionAlign& align, const CaptionMeasures& m,
                                           const IconBox& icon);

}  // namespace zx::button
