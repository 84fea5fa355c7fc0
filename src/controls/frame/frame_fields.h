// What a frame keeps in fields of its own: every member that does not live on the surface
// (BackColor, ForeColor, Enabled, Font, Picture, MouseIcon, MousePointer) or in the scratch
// picture (BodyTextFont).
//
// The initialisers are the values of a new frame. The property store and the frame settings
// string assign these fields straight, past the setters' limits, so a painter that divides by
// a size or loops over one bounds it where it uses it.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/color_helpers.h"
#include "platform/host/property_bag.h"

namespace zx::controls {

using drawing::ColorValue;
using host::PicturePtr;

struct FrameFields {
    std::int32_t FrameStyle = 19;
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
    ColorValue BorderColor1 = 0xFFFFFF;
    float GradientSize = 3;
    bool BorderShow = true;
    std::int16_t BorderSize = 1;
    std::int32_t BorderSides = 0;
    std::int32_t Alignment = 0;
    ColorValue CaptionColor = 0;
    bool CaptionShadow = false;
    ColorValue CaptionShadowColor = 0x999999;
    bool CaptionShow = true;
    bool UserDrag = false;
    ColorValue GradientColor3 = 0;
    ColorValue GradientColor4 = 0;
    bool Alpha = false;
    std::int16_t AlphaValue = 100;
    std::string BodyText;
    ColorValue BodyTextColor = 0;
    std::int32_t BodyTextAlign = 0;
    bool BodyTextShadow = true;
    ColorValue BodyTextShadowColor = 0xE0E0E0;
    bool BarTheme = false;
    std::int32_t BarStyle = 0;
    bool Texture = false;
    std::int32_t TextureStyle = 0;
    std::int32_t PictureEffect = 0;
    float PictureSize = 100;
    std::int16_t TextureAlpha = 75;
    bool EffectsOn = false;
    std::int16_t EffectsInterval = 500;
    std::int32_t Effects = 0;
    std::int32_t Settings = 0;
    std::string SettingsFile = "NimbiFrame.nfs";
    ColorValue BorderColor2 = 0;
    std::int32_t PicturePosition = 0;
    PicturePtr TextureImage;  // a new frame holds an empty picture here (InitProperties)
};

}  // namespace zx::controls
