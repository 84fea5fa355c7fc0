// The settings action: what assigning a number to Settings does. Every action goes through the
// file named by SettingsFile, so its loads are tolerant and it reports nothing; an empty file
// name writes nothing and reads an empty line.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::SettingsAction(std::int32_t action) {
    const std::string file = f_.SettingsFile;
    switch (action) {
        case 1:
            SaveButtonSettings(file);
            break;
        case 2:
            LoadButtonSettings(file);
            break;
        case 3:
            SaveButtonTheme(file);
            break;
        case 4:
            LoadButtonTheme(file);
            break;
        case 5:
            // Back to a new instance, SettingsFile, caption, size, font and pictures included.
            InitProperties();
            DrawButton(0);
            break;
        default:
            break;
    }
}

}  // namespace zx::button
