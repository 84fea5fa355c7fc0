#include "button/persistence/settings_check.h"

#include "platform/host/user_control.h"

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

namespace {

std::vector<std::string_view> FieldTexts(std::string_view line, SettingsDialect dialect) {
    const std::string_view separator =
        dialect == SettingsDialect::WebButton ? kWebSettingsSeparator : kPushSettingsSeparator;
    return SplitFields(line, separator, kSettingsFieldCount);
}

}  // namespace

bool SettingsStringLoads(std::string_view line, SettingsDialect dialect) {
    const auto fields = SettingsFields(dialect);
    // The fields after the shared ones (the web button's own) are skipped when they fail.
    const auto texts = FieldTexts(line, dialect);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const LineField& field = fields[i];
        if (field.alwaysTolerant) continue;
        const std::optional<FieldValue> value = ReadFieldText(field.kind, texts[i]);
        if (!value || !FieldValueAccepted(field.slot, *value)) return false;
    }
    return true;
}

SettingsSize SettingsStringSize(std::string_view line, SettingsDialect dialect) {
    const auto fields = SettingsFields(dialect);
    const auto texts = FieldTexts(line, dialect);
    SettingsSize size;
    for (std::size_t i = 0; i < texts.size(); ++i) {
        const auto* special = std::get_if<SpecialField>(&fields[i].slot);
        if (!special || (*special != SpecialField::Width && *special != SpecialField::Height))
            continue;
        const std::optional<FieldValue> value = ReadFieldText(fields[i].kind, texts[i]);
        const float* twips = value ? std::get_if<float>(&*value) : nullptr;
        if (!twips) continue;
        (*special == SpecialField::Width ? size.width : size.height) = host::TwipsToPixels(*twips);
    }
    return size;
}

}  // namespace zx::button
