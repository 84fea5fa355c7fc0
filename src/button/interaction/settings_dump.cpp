/*
 * Builds the dump's file name from the extender's name, its control-array index when it has one,
 * and the caption with unsafe characters replaced, then hands the name to SaveButtonSettings; the
 * replacing goes left to right, one character or one pair of dots at a time.
 */
#include "button/interaction/settings_dump.h"

#include <cstring>

#include "button/engine/button_engine.h"

namespace zx::button {

namespace {

bool unsafeInFileName(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F || std::strchr("/\\:*?\"<>|", c) != nullptr;
}

}  // namespace

std::string SafeFileNamePart(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (unsafeInFileName(out[i])) {
            out[i] = '_';
        } else if (out[i] == '.' && i + 1 < out.size() && out[i + 1] == '.') {
            // Both dots of a pair become underscores and the second is skipped, so "..." becomes
            // "__." and "...." becomes "____".
            out[i] = out[i + 1] = '_';
            ++i;
        }
    }
    return out;
}

std::string SettingsDumpFileName(std::string_view name, std::optional<int> index,
                                 std::string_view caption) {
    std::string file(name);
    if (index) file += "(" + std::to_string(*index) + ")";
    file += "-";
    file += SafeFileNamePart(caption);
    file += ".ncs";
    return file;
}

void ButtonEngine::SettingsDump() {
    const host::ControlExtender& extender = Extender();
    // The press goes on whether the file could be written or not.
    SaveButtonSettings(SettingsDumpFileName(extender.Name(), extender.Index(), f_.Caption));
}

}  // namespace zx::button
