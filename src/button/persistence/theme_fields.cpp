#include "button/persistence/theme_fields.h"

#include <type_traits>

#include "button/engine/button_engine.h"
#include "button/persistence/field_text.h"

namespace zx::button {

using F = ButtonFields;

const std::array<ThemeField, 32> kThemeFields{{
    {"ArrowColor", &F::ArrowColor},
    {"BorderColor1", &F::BorderColor1},
    {"BorderColor2", &F::BorderColor2},
    {"BorderSize", &F::BorderSize},
    {"BorderStyle", &F::BorderStyle},
    {"ButtonColorBlendSize", &F::ButtonColorBlendSize},
    {"ButtonColorDown1", &F::ButtonColorDown1},
    {"ButtonColorDown2", &F::ButtonColorDown2},
    {"ButtonColorExtra1", &F::ButtonColorExtra1},
    {"ButtonColorExtra2", &F::ButtonColorExtra2},
    {"ButtonColorNormal1", &F::ButtonColorNormal1},
    {"ButtonColorNormal2", &F::ButtonColorNormal2},
    {"ButtonColorOver1", &F::ButtonColorOver1},
    {"ButtonColorOver2", &F::ButtonColorOver2},
    {"ButtonColorSplitSize", &F::ButtonColorSplitSize},
    {"ButtonStyleDown", &F::ButtonStyleDown},
    {"ButtonStyleNormal", &F::ButtonStyleNormal},
    {"ButtonStyleOver", &F::ButtonStyleOver},
    {"CaptionColor", CaptionColorField{}},
    {"CaptionShadowColor", &F::CaptionShadowColor},
    {"CustomPic", &F::CustomPic},
    {"MaskColor", MaskColorField{}},
    {"RoundHeight", &F::RoundHeight},
    {"RoundSizeAuto", &F::RoundSizeAuto},
    {"RoundWidth", &F::RoundWidth},
    {"ShadowColor", &F::ShadowColor},
    {"ShadowSize", &F::ShadowSize},
    {"ShadowStyle", &F::ShadowStyle},
    {"Tint", &F::Tint},
    {"TintBright", &F::TintBright},
    {"TintHue", &F::TintHue},
    {"TintSaturation", &F::TintSaturation},
}};

std::vector<std::string_view> SplitFields(std::string_view line, std::string_view separator) {
    std::vector<std::string_view> fields;
    if (line.empty()) return fields;
    for (;;) {
        const std::size_t at = line.find(separator);
        fields.push_back(line.substr(0, at));
        if (at == std::string_view::npos) return fields;
        line.remove_prefix(at + separator.size());
    }
}

bool ButtonEngine::StoreThemeField(const ThemeField& field, std::string_view text) {
    const auto put = [&](auto member, auto value) {
        if (value) f_.*member = *value;
        return value.has_value();
    };
    return std::visit(
        [&](auto ref) {
            using Ref = decltype(ref);
            if constexpr (std::is_same_v<Ref, MaskColorField>) {
                const auto v = TextToLong(text);
                if (v) SetMaskColor(*v);
                return v.has_value();
            } else if constexpr (std::is_same_v<Ref, CaptionColorField>) {
                if (!put(&ButtonFields::CaptionColor, TextToLong(text))) return false;
                lblCap_.SetForeColor(gdi::OLE_COLOR(f_.CaptionColor));
                return true;
            } else if constexpr (std::is_same_v<Ref, bool ButtonFields::*>) {
                return put(ref, TextToBoolean(text));
            } else if constexpr (std::is_same_v<Ref, std::int16_t ButtonFields::*>) {
                return put(ref, TextToInteger(text));
            } else if constexpr (std::is_same_v<Ref, std::int32_t ButtonFields::*>) {
                return put(ref, TextToLong(text));
            } else {
                return put(ref, TextToSingle(text));
            }
        },
        field.field);
}

bool ButtonEngine::LoadButtonTheme(std::string_view FileName, std::string_view themeString) {
    // The first line of FileName is read by the theme files' work; until then a file name
    // only chooses the tolerant mode.
    const std::string_view line = themeString;
    const bool tolerant = !FileName.empty();
    const auto fields = SplitFields(line, kThemeSeparator);
    for (std::size_t i = 0; i < fields.size() && i < kThemeFields.size(); ++i)
        if (!StoreThemeField(kThemeFields[i], fields[i]) && !tolerant) return false;
    DrawButton(0);
    return true;
}

}  // namespace zx::button
