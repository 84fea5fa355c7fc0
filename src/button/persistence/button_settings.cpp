// The settings string: the control's layout (the push button's here; the web button adds its
// own fields) written and read through the one line codec.
#include "button/engine/button_engine.h"
#include "button/persistence/settings_fields.h"

namespace zx::button {

ButtonEngine::SettingsLayout ButtonEngine::SettingsFormat() const {
    static const auto fields = SettingsFields(SettingsDialect::PushButton);
    return {kPushSettingsSeparator, fields};
}

FieldValue ButtonEngine::OwnFieldValue(int) const {
    return FieldValue{};
}

void ButtonEngine::PutOwnFieldValue(int, FieldValue) {}

std::string ButtonEngine::SaveButtonSettings(std::string_view FileName, bool* fileWritten) {
    const SettingsLayout layout = SettingsFormat();
    return SaveLine(FileName, fileWritten, layout.fields, layout.separator);
}

bool ButtonEngine::LoadButtonSettings(std::string_view FileName, std::string_view SettingsStr) {
    const SettingsLayout layout = SettingsFormat();
    return LoadLine(FileName, SettingsStr, layout.fields, layout.separator,
                    &ButtonEngine::AfterSettingsFields);
}

}  // namespace zx::button
