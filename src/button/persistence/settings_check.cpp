#include "button/persistence/settings_check.h"

namespace zx::button {

namespace {

// The largest font the toolkit's font object takes, in points.
constexpr float kMaxFontPoints = 2160.0f;

}  // namespace

bool FieldValueAccepted(const FieldSlot& slot, const FieldValue& value) {
    const auto* special = std::get_if<SpecialField>(&slot);
    if (!special) return true;
    switch (*special) {
        case SpecialField::Height:
        case SpecialField::Width: {
            // A control has no negative size.
            const float* twips = std::get_if<float>(&value);
            return twips && *twips >= 0.0f;
        }
        // Any name: the platform's fonts stand in for a face they lack, the empty name included.
        case SpecialField::FontSize: {
            const float* points = std::get_if<float>(&value);
            return points && *points > 0.0f && *points <= kMaxFontPoints;
        }
        default:
            return true;
    }
}

bool SettingsStringLoads(std::string_view line, SettingsDialect dialect) {
    const auto fields = SettingsFields(dialect);
    const std::string_view separator =
        dialect == SettingsDialect::WebButton ? kWebSettingsSeparator : kPushSettingsSeparator;
    // The fields after the shared ones (the web button's own) are skipped when they fail.
    const auto texts = SplitFields(line, separator, fields.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const LineField& field = fields[i];
        if (field.alwaysTolerant) continue;
        const std::optional<FieldValue> value = ReadFieldText(field.kind, texts[i]);
        if (!value || !FieldValueAccepted(field.slot, *value)) return false;
    }
    return true;
}

}  // namespace zx::button
