// The values the colour picker's frame keeps itself (its surface keeps the rest: back and fore
// colour, font, back style, picture, enabled state, pointer), each starting at the value a new
// instance gets.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/color_helpers.h"

namespace zx::controls {

using drawing::ColorValue;

struct PickerFrameFields {
    std::int32_t FrameStyle = 0;
    std::string Caption = "Nimbi Frame";
    std::int32_t CaptionStyle = 0;
    std::int32_t BorderStyle = 0;
    bool UseCustomColor = false;
    bool RoundBorder = false;
    float RoundSize = 10;
    bool GradientFill = false;
    std::int32_t GradientType = 0;
    ColorValue GradientColor1 = 0xFF00FF;
    ColorValue GradientColor2 = 0x400000;
    ColorValue BorderColor = 0xFFFFFF;
    float Gradients2ize = 3;
    bool ShowBorder = true;
    std::int16_t BorderSize = 1;
    std::int32_t BorderSides = 0;
    std::int32_t Alignment = 1;
    ColorValue CaptionColor = 0;
    bool CaptionShadow = false;
    ColorValue CaptionShadowColor = 0x999999;
    bool CaptionShow = true;
    bool UserDrag = false;

    friend bool operator==(const PickerFrameFields&, const PickerFrameFields&) = default;
};

}  // namespace zx::controls
