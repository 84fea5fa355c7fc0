/*
 * Builds the table that reads and writes the 76 fields of a control's settings string, one entry
 * per field in the order the string holds them. Most entries tie a key to a ButtonFields member
 * through Member. Caption, CaptionColor, Height, MaskColor, Width and the four font entries name a
 * SpecialField and a FieldKind instead, so the code that runs the table handles them itself. The
 * dialect changes only the Freeze entry; every other entry is the same for both controls.
 */
#include "button/persistence/settings_fields.h"

namespace zx::button {

// Builds a new array on each call. Its size is fixed at kSettingsFieldCount, so an extra entry in
// the list fails to compile, while a missing one would leave a value-initialized entry at the end
// and shift no error into view.
std::array<LineField, kSettingsFieldCount> SettingsFields(SettingsDialect dialect) {
    using F = ButtonFields;
    // The only use of the dialect is the choice of the Freeze entry below.
    const bool web = dialect == SettingsDialect::WebButton;
    // Both controls copy a loaded caption into the caption label, which measures it for the
    // layout; without the copy the layout would go on measuring the old caption.
    const LineField caption{"Caption", FieldKind::Text, SpecialField::CaptionText};
    // The web button reads Freeze with the NumberAsBoolean kind; the push button's Member entry
    // uses whatever kind Member gives the member.
    const LineField freeze = web ? LineField{"Freeze", FieldKind::NumberAsBoolean, &F::Freeze}
                                 : Member("Freeze", &F::Freeze);
    // The font's fields are skipped when they fail, whatever the mode.
    constexpr bool kTolerant = true;
    // An entry's position is its field's position in the string, so an entry must not be moved or
    // inserted without changing every string that is written or loaded.
    return {{
        Member("Alpha", &F::Alpha),
        Member("AlphaValue", &F::AlphaValue),
        Member("ArrowColor", &F::ArrowColor),
        Member("ArrowDirection", &F::ArrowDirection),
        Member("ArrowPosition", &F::ArrowPosition),
        Member("ArrowShow", &F::ArrowShow),
        Member("ArrowSize", &F::ArrowSize),
        Member("ArrowSplit", &F::ArrowSplit),
        Member("AutoSize", &F::AutoSize),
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
        Member("ButtonIconPos", &F::ButtonIconPos),
        Member("ButtonIconShadow", &F::ButtonIconShadow),
        Member("ButtonIconShow", &F::ButtonIconShow),
        Member("ButtonIconSize", &F::ButtonIconSize),
        Member("ButtonShape", &F::ButtonShape),
        Member("ButtonStyleDown", &F::ButtonStyleDown),
        Member("ButtonStyleNormal", &F::ButtonStyleNormal),
        Member("ButtonStyleOver", &F::ButtonStyleOver),
        Member("ButtonTheme", &F::ButtonTheme),
        caption,
        Member("CaptionAlignment", &F::CaptionAlignment),
        Member("CaptionAutoAlign", &F::CaptionAutoAlign),
        {"CaptionColor", FieldKind::Long, SpecialField::CaptionColor},
        Member("CaptionShadow", &F::CaptionShadow),
        Member("CaptionShadowColor", &F::CaptionShadowColor),
        Member("CustomPic", &F::CustomPic),
        Member("DoubleClickEnable", &F::DoubleClickEnable),
        Member("Effects", &F::Effects),
        Member("EnableEffects", &F::EnableEffects),
        Member("Fade", &F::Fade),
        Member("FadeDelay", &F::FadeDelay),
        freeze,
        {"Height", FieldKind::Single, SpecialField::Height},
        {"MaskColor", FieldKind::Long, SpecialField::MaskColor},
        Member("RoundHeight", &F::RoundHeight),
        Member("RoundSizeAuto", &F::RoundSizeAuto),
        Member("RoundWidth", &F::RoundWidth),
        Member("Shadow", &F::Shadow),
        Member("ShadowColor", &F::ShadowColor),
        Member("ShadowSize", &F::ShadowSize),
        Member("ShadowStyle", &F::ShadowStyle),
        Member("Sound", &F::Sound),
        Member("SoundClick", &F::SoundClick),
        Member("SoundCustom1", &F::SoundCustom1),
        Member("SoundCustom2", &F::SoundCustom2),
        Member("SoundDown", &F::SoundDown),
        Member("SoundIn", &F::SoundIn),
        Member("SoundOut", &F::SoundOut),
        Member("SoundUp", &F::SoundUp),
        Member("Texture", &F::Texture),
        Member("TextureAlpha", &F::TextureAlpha),
        Member("TextureType", &F::TextureType),
        Member("Tint", &F::Tint),
        Member("TintBright", &F::TintBright),
        Member("TintHue", &F::TintHue),
        Member("TintSaturation", &F::TintSaturation),
        Member("UpMotion", &F::UpMotion),
        Member("UserDrag", &F::UserDrag),
        {"Width", FieldKind::Single, SpecialField::Width},
        {"FontName", FieldKind::Text, SpecialField::FontName, kTolerant},
        {"FontSize", FieldKind::Single, SpecialField::FontSize, kTolerant},
        {"FontBold", FieldKind::Boolean, SpecialField::FontBold, kTolerant},
        {"FontItalic", FieldKind::Boolean, SpecialField::FontItalic, kTolerant},
    }};
}

}  // namespace zx::button
