/*
 * Maps each of the 34 positions of the frame settings string to the kind of value it holds and
 * where that value lands: a pointer to a FrameFields member, or a FrameSettingsSpecial marker for
 * values that have no member of their own. The local helper `field` works out the kind from the
 * member's type at compile time, so the table cannot pair a member with the wrong kind.
 * ReadFrameSettingsField uses a position's kind to turn its text into a FieldValue, or into
 * nothing when the text does not convert. It only reads the text; applying the value is left to
 * the caller.
 */
#include "controls/frame/frame_settings_fields.h"

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "button/persistence/field_text.h"
#include "controls/frame/frame_field_text.h"
#include "platform/host/rounding.h"

namespace zx::controls {

namespace {

// Picks the kind from the member's type: bool gives Boolean, int16_t gives Integer, int32_t gives
// Long, and every other type gives Single. For example, &F::BorderSize is an int16_t, so it
// becomes an Integer field.
template <typename T>
constexpr FrameSettingsField field(T FrameFields::*member) {
    // With if constexpr, only the branch that matches T is compiled, so each return builds the
    // slot variant from the exact member-pointer type.
    if constexpr (std::is_same_v<T, bool>)
        return {FrameSettingsKind::Boolean, member};
    else if constexpr (std::is_same_v<T, std::int16_t>)
        return {FrameSettingsKind::Integer, member};
    else if constexpr (std::is_same_v<T, std::int32_t>)
        return {FrameSettingsKind::Long, member};
    else
        return {FrameSettingsKind::Single, member};
}

using F = FrameFields;

}  // namespace

// In the string's order: alphabetical by member, 18 kept empty.
const std::array<FrameSettingsField, kFrameSettingsFieldCount> kFrameSettingsFields = {
    FrameSettingsField{FrameSettingsKind::Long, FrameSettingsSpecial::BackColor},
    field(&F::BarStyle),
    field(&F::BarTheme),
    field(&F::BodyTextColor),
    field(&F::BodyTextShadow),
    field(&F::BodyTextShadowColor),
    field(&F::BorderColor1),
    field(&F::BorderColor2),
    field(&F::BorderShow),
    field(&F::BorderSides),
    field(&F::BorderSize),
    field(&F::BorderStyle),
    field(&F::CaptionColor),
    field(&F::CaptionShadow),
    field(&F::CaptionShadowColor),
    field(&F::CaptionStyle),
    field(&F::Effects),
    field(&F::EffectsInterval),
    FrameSettingsField{FrameSettingsKind::Reserved, FrameSettingsSpecial::Reserved},
    field(&F::GradientColor1),
    field(&F::GradientColor2),
    field(&F::GradientColor3),
    field(&F::GradientColor4),
    field(&F::GradientFill),
    field(&F::GradientSize),
    field(&F::GradientType),
    field(&F::RoundBorder),
    field(&F::RoundSize),
    field(&F::Texture),
    field(&F::TextureAlpha),
    field(&F::TextureStyle),
    field(&F::UseCustomColor),
    FrameSettingsField{FrameSettingsKind::FontName, FrameSettingsSpecial::CaptionFont},
    FrameSettingsField{FrameSettingsKind::FontName, FrameSettingsSpecial::BodyTextFont},
};

std::optional<button::FieldValue> ReadFrameSettingsField(std::size_t index, std::string_view text) {
    // Refuses any position from kFrameSettingsFieldCount (34) upward instead of reading past the
    // table.
    if (index >= kFrameSettingsFields.size()) return std::nullopt;
    switch (kFrameSettingsFields[index].kind) {
        case FrameSettingsKind::Boolean:
            if (auto b = button::TextToBoolean(text)) return button::FieldValue(*b);
            return std::nullopt;
        case FrameSettingsKind::Integer:
            // The leading number is rounded by the checked helper, which gives nothing when the
            // result falls outside int16_t. So "40000" is refused, not wrapped.
            if (auto v = host::CheckedRoundToInt16(FrameLeadingNumber(text)))
                return button::FieldValue(*v);
            return std::nullopt;
        case FrameSettingsKind::Long:
            if (auto v = host::CheckedRoundToInt32(FrameLeadingNumber(text)))
                return button::FieldValue(*v);
            return std::nullopt;
        case FrameSettingsKind::Single: {
            // NaN, infinities and magnitudes above float's maximum are refused before the
            // narrowing cast, so the cast cannot overflow. For example, "1e39" gives nothing.
            const double v = FrameLeadingNumber(text);
            if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max()))
                return std::nullopt;
            return button::FieldValue(float(v));
        }
        case FrameSettingsKind::Reserved:
            // Read as a number and dropped: any text will do.
            return button::FieldValue(std::int32_t(0));
        case FrameSettingsKind::FontName:
            // The font name is copied exactly as given, with no trimming or case change.
            return button::FieldValue(std::string(text));
    }
    // Reached only when the kind holds a value outside the enumerators the switch handles.
    return std::nullopt;
}

}  // namespace zx::controls
