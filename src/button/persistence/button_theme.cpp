// The theme string: the same 32 fields, separator and text forms in both controls, so that a
// theme line passes from a push button to a web button unchanged.
#include "button/engine/button_engine.h"
#include "button/persistence/theme_fields.h"

namespace zx::button {

std::string ButtonEngine::SaveButtonTheme(std::string_view FileName, bool* fileWritten) {
    return SaveLine(FileName, fileWritten, kThemeFields, kThemeSeparator);
}

bool ButtonEngine::LoadButtonTheme(std::string_view FileName, std::string_view themeString) {
    return LoadLine(FileName, themeString, kThemeFields, kThemeSeparator, nullptr);
}

}  // namespace zx::button
