/*
 * Lists the 32 fields of the theme string in the order the string holds them. CaptionColor and
 * MaskColor go through special fields, and the other entries go through ButtonFields members.
 */
#include "button/persistence/theme_fields.h"

namespace zx::button {

using F = ButtonFields;

// The i-th value of a theme string, kBuiltInTheme included, goes to entry i. Reordering entries
// changes how every stored theme loads.
const std::array<LineField, 32> kThemeFields{{
    Member("ArrowColor", &F::ArrowColor),
    Member("BorderColor1", &F::BorderColor1),
    Member("BorderColor2", &F::BorderColor2),
    Member("BorderSize", &F::BorderSize),
    Member("BorderStyle", &F::BorderStyle),
    Member("ButtonColorBlendSize", &F::ButtonColorBlendSize),
    Member("ButtonColorDown1", &F::ButtonColorDown1),
    Member("ButtonColorDown2", &F::ButtonColorDown2),
    Member("ButtonColorExtra1", &F::ButtonColorExtra1),
    Member("ButtonColorExtra2", &F::ButtonColorExtra2),
    Member("ButtonColorNormal1", &F::ButtonColorNormal1),
    Member("ButtonColorNormal2", &F::ButtonColorNormal2),
    Member("ButtonColorOver1", &F::ButtonColorOver1),
    Member("ButtonColorOver2", &F::ButtonColorOver2),
    Member("ButtonColorSplitSize", &F::ButtonColorSplitSize),
    Member("ButtonStyleDown", &F::ButtonStyleDown),
    Member("ButtonStyleNormal", &F::ButtonStyleNormal),
    Member("ButtonStyleOver", &F::ButtonStyleOver),
    {"CaptionColor", FieldKind::Long, SpecialField::CaptionColor},
    Member("CaptionShadowColor", &F::CaptionShadowColor),
    Member("CustomPic", &F::CustomPic),
    {"MaskColor", FieldKind::Long, SpecialField::MaskColor},
    Member("RoundHeight", &F::RoundHeight),
    Member("RoundSizeAuto", &F::RoundSizeAuto),
    Member("RoundWidth", &F::RoundWidth),
    Member("ShadowColor", &F::ShadowColor),
    Member("ShadowSize", &F::ShadowSize),
    Member("ShadowStyle", &F::ShadowStyle),
    Member("Tint", &F::Tint),
    Member("TintBright", &F::TintBright),
    Member("TintHue", &F::TintHue),
    Member("TintSaturation", &F::TintSaturation),
}};

}  // namespace zx::button
