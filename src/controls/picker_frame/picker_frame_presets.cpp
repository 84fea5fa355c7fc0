// The eight built-in looks of FrameStyle:
//   0 a white panel, blue caption in a rounded group box of one light ring
//   1 radial grey-to-black, white caption on a black slanted tab
//   2 grey-to-black stripes every ten pixels, white caption with an orange shadow on an orange tab
//   3 vertical white-to-pale-grey, grey caption on a pale tab
//   4 radial orange-to-dark-red, white caption on an orange band inside a seven-pixel ring
//   5 white panel with blue lines at top and bottom only, white caption on a blue tab
//   6 vertical light-blue gradient, one white ring, plain white caption
//   7 flat beige panel in the system's relief colours, plain black caption
// A value a look leaves out (nullopt) keeps what the control holds.
#include <array>
#include <optional>

#include "controls/picker_frame/nimbi_frame_ncp.h"
#include "platform/host/user_control.h"

namespace zx::controls {

namespace {

struct Preset {
    bool CaptionShadow;
    std::optional<ColorValue> CaptionShadowColor;
    ColorValue CaptionColor;
    ColorValue BackColor;
    std::int32_t BorderSides;
    std::int16_t BorderSize;
    std::optional<float> Gradients2ize;
    ColorValue BorderColor;
    bool GradientFill;
    std::optional<std::int32_t> GradientType;
    std::optional<ColorValue> GradientColor1;
    std::optional<ColorValue> GradientColor2;
    bool RoundBorder;
    std::optional<float> RoundSize;
    bool UseCustomColor;
    std::int32_t BorderStyle;
    std::int32_t CaptionStyle;
    const char* fontName;
    float fontSize;
    bool fontBold;
    bool fontItalic;
};

constexpr auto none = std::nullopt;

// clang-format off
const std::array<Preset, 8> kPresets{{
    {false, none,     0xD54600, 0xFFFFFF, 0, 1, none, 0xE5DFD5, false, none, none,     none,     true,  30.0f, true,  4, 4, "MS Sans Serif", 8, false, false},
    {false, 0x9B9B9B, 0xFFFFFF, 0,        0, 1, 3.0f, 0,        true,  2,    0x646464, 0,        false, none,  true,  1, 3, "Arial",         8, true,  false},
    {true,  0x73EB,   0xFFFFFF, 0,        0, 1, 10.f, 0x80FF,   true,  3,    0x646464, 0,        false, none,  true,  1, 3, "Arial",         9, true,  false},
    {true,  0xDEDAD6, 0x808080, 0,        0, 1, 3.0f, 0xF3EFF1, true,  1,    0xFFFFFF, 0xF3EFF1, false, none,  true,  0, 3, "MS Sans Serif", 8, false, false},
    {true,  0x4080,   0xFFFFFF, 0,        0, 7, 5.0f, 0x197F1,  true,  2,    0x80FF,   0xC0,     false, none,  true,  5, 2, "Arial",         8, true,  false},
    {false, none,     0xFFFFFF, 0xFFFFFF, 5, 1, 3.0f, 0xFF7744, false, none, none,     none,     false, none,  true,  0, 3, "Arial",         9, true,  false},
    {false, none,     0xFFFFFF, 0xFFFFFF, 0, 1, 4.0f, 0xFFFFFF, true,  1,    0xECCAB2, 0xCD9165, false, none,  true,  4, 0, "Arial",         8, true,  false},
    {false, 0x999999, 0,        0xD8E9EC, 0, 1, 3.0f, 0xFFFFFF, false, 0,    0x646464, 0,        false, none,  false, 1, 0, "Arial",         8, false, false},
}};
// clang-format on

template <typename T>
void keepOr(T& field, const std::optional<T>& value) {
    if (value) field = *value;
}

}  // namespace

void NimbiFrameNCP::SetFrameStyle(std::int32_t value) {
    f_.FrameStyle = value;
    if (value >= 0 && value < std::int32_t(kPresets.size())) applyPreset(value);
    PaintFrame();
    PropertyChanged("FrameStyle");
}

// The values go straight into the fields, unannounced; only BackColor goes through its setter,
// which repaints once with the look half applied, as the final repaint then corrects.
void NimbiFrameNCP::applyPreset(std::int32_t preset) {
    const Preset& p = kPresets[std::size_t(preset)];
    f_.CaptionShadow = p.CaptionShadow;
    keepOr(f_.CaptionShadowColor, p.CaptionShadowColor);
    f_.CaptionColor = p.CaptionColor;
    SetBackColor(p.BackColor);
    f_.BorderSides = p.BorderSides;
    f_.BorderSize = p.BorderSize;
    keepOr(f_.Gradients2ize, p.Gradients2ize);
    f_.BorderColor = p.BorderColor;
    f_.GradientFill = p.GradientFill;
    keepOr(f_.GradientType, p.GradientType);
    keepOr(f_.GradientColor1, p.GradientColor1);
    keepOr(f_.GradientColor2, p.GradientColor2);
    f_.RoundBorder = p.RoundBorder;
    keepOr(f_.RoundSize, p.RoundSize);
    f_.UseCustomColor = p.UseCustomColor;
    f_.BorderStyle = p.BorderStyle;
    f_.CaptionStyle = p.CaptionStyle;
    // The font is changed in place: underline and strike-out stay.
    host::StdFont font = Surface().Font();
    font.Name = p.fontName;
    font.Size = p.fontSize;
    font.Bold = p.fontBold;
    font.Italic = p.fontItalic;
    Surface().SetFont(font);
    f_.Alignment = 1;
}

}  // namespace zx::controls
