// What a button keeps: the stored value of every member that has a field of its own (the
// enabled state, font, mouse icon and mask colour live on the control's surface instead), and
// the engine's internal state that the painters and the input handlers share.
//
// The initialisers are the values of a new web button; the push button differs in
// ButtonIconSize and AlphaValue (ButtonKind). The property store and the settings strings
// assign these fields straight, past the setters' limits, so every reader of a size bounds it
// at draw time (core/draw_bounds.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "drawing/color_helpers.h"
#include "platform/gdi/types.h"
#include "platform/host/property_bag.h"

namespace zx::button {

using drawing::ColorValue;
using host::PicturePtr;

// The members in the order of the control's interface.
struct ButtonFields {
    std::int32_t BorderStyle = 0;
    ColorValue CaptionColor = 0xFFFFFF;  // also the caption label's text colour
    std::int16_t TintBright = 0;
    PicturePtr picNormal, picOver, picDown;
    bool CustomPic = false;
    PicturePtr ButtonIcon;
    bool ButtonIconShow = false;
    std::int16_t ButtonIconPos = 0;  // an Int32 member kept in 16 bits
    bool UpMotion = false;
    bool UserDrag = false;
    bool Fade = true;
    float FadeDelay = 75;
    bool CaptionShadow = false;
    ColorValue CaptionShadowColor = 0x404040;
    bool AutoSize = false;
    std::int32_t Effects = 0;
    bool EnableEffects = true;
    float ButtonIconSize = 50;
    bool Alpha = false;
    float AlphaValue = 100;
    float RoundWidth = 5, RoundHeight = 5;
    bool RoundSizeAuto = true;
    bool ArrowShow = false;
    std::int32_t ArrowDirection = 0;
    ColorValue ArrowColor = 0xFFFFFF;
    std::int32_t ArrowPosition = 0;
    float ArrowSize = 5;
    bool CaptionAutoAlign = true;
    std::int32_t CaptionAlignment = 0;
    bool ArrowSplit = true;
    bool DoubleClickEnable = false;
    bool Texture = false;
    PicturePtr TextureImage;
    float TextureAlpha = 100;
    std::int32_t TextureType = 0;
    std::int32_t SoundClick = 0, SoundIn = 0, SoundOut = 0, SoundDown = 0, SoundUp = 0;
    std::string SoundCustom1, SoundCustom2;
    bool Sound = false;
    std::int32_t Settings = 0;
    std::string SettingsFile = "NimbiClick.ncs";
    float BorderSize = 1;
    bool Shadow = false;
    ColorValue ShadowColor = 0;
    float ShadowSize = 6;
    std::int32_t ShadowStyle = 0;
    bool ButtonIconShadow = true;
    std::string Caption = "Nimbi Click";
    ColorValue BorderColor1 = 0, BorderColor2 = 0;
    ColorValue ButtonColorNormal1 = 0, ButtonColorNormal2 = 0;
    ColorValue ButtonColorOver1 = 0, ButtonColorOver2 = 0;
    ColorValue ButtonColorDown1 = 0, ButtonColorDown2 = 0;
    ColorValue ButtonColorExtra1 = 0, ButtonColorExtra2 = 0;
    std::int32_t ButtonTheme = 0;
    std::int32_t ButtonStyleNormal = 0, ButtonStyleOver = 0, ButtonStyleDown = 0;
    std::int32_t ButtonColorBlendSize = 1;
    std::int32_t ButtonColorSplitSize = 50;
    bool Freeze = false;
    bool Tint = false;
    std::int16_t TintSaturation = 0, TintHue = 0;
    std::int32_t ButtonShape = 0;
};

// The engine's own state, private to the controls: what the state pipeline, the fade, the hover
// poll and the press handlers leave for one another.
struct EngineState {
    // ---- the state pipeline --------------------------------------------------------------------
    std::int32_t CurrentState = 0;
    // The state drawn last; empty at creation, which compares equal to 0.
    std::optional<std::int32_t> LastDrawnState;
    std::int32_t lastDrawn() const { return LastDrawnState.value_or(0); }
    // The fade's opacity, and the loop counter of several painters and of the hover effect.
    double FadeLevel = 0;
    // The custom picture drawn last; what AutoSize measures.
    PicturePtr CurrentPicture;
    // Added to the icon's top (and the push button's caption) while CustomPic moves it.
    float UpMotionOffset = 0;
    // The icon geometry of the last icon painting or measure, in pixels of its target.
    double IconAspect = 0, IconWidth = 0, IconHeight = 0, IconLeft = 0, IconTop = 0;
    gdi::RECT CaptionRect;
    // The blend description of the last blend: operation, flags, constant alpha, alpha format.
    std::uint8_t BlendOp = 0, BlendFlags = 0, SourceConstantAlpha = 0, AlphaFormat = 0;
    // The arrow's centre and the boundary of its hit zone.
    double ArrowCenterX = 0, ArrowCenterY = 0;
    float ArrowSplitPosition = 0;

    // ---- input ---------------------------------------------------------------------------------
    // The pointer was last seen outside the control; MouseIn comes only while it is set.
    bool CursorOutFlag = false;
    bool RightButtonFlag = false;
    bool ArrowHitFlag = false;
    bool DragActive = false;
    float DragStartX = 0, DragStartY = 0;
    // Where built-in sound cues are written before they play; set when the control is loaded.
    std::string SoundFolder;
};

}  // namespace zx::button
