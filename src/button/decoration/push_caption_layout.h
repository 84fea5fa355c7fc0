// Where the push button's caption goes: the rectangle and text format of each of the nine fixed
// alignments, one text line high, and of the automatic alignment beside the icon or across the
// button. The caption moves with UpMotion; beside a top icon, whose box already moved, it moves
// twice as far.
#pragma once

#include <cstdint>
#include <optional>

#include "button/decoration/caption_layout.h"
#include "button/decoration/push_icon_geometry.h"

namespace zx::button {

struct PushCaptionMeasures {
    std::int32_t width = 0, height = 0;    // the control, in whole pixels
    double textWidth = 0, textHeight = 0;  // the caption on one line, as the label measures it
    float offset = 0;                      // UpMotionOffset
};

// The caption's rectangle before it is moved one pixel up and left for drawing. An icon
// position outside 0..4 lays the caption out beside a left icon, and an alignment outside 0..8
// as alignment 0, so the rectangle never depends on the one drawn before. Nothing when a value
// does not convert.
std::optional<CaptionLayout> LayOutPushCaption(const CaptionAlign& align,
                                               const PushCaptionMeasures& m,
                                               const PushIconBox& icon);

}  // namespace zx::button
