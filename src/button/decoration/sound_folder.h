// Where the built-in sound cues are written before they play: a folder of this process's own,
// readable by its user only, made inside a base folder at the first cue that needs it and
// removed, with the cue files in it, when the process ends. So no two processes write the same
// file and nothing is left behind in the shared temporary folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace zx::button {

// The process's cue folder inside `base` (the system's temporary folder when `base` is empty),
// made on the first call for that base; nothing when it cannot be made.
std::optional<std::filesystem::path> SoundCueFolder(std::string_view base);

}  // namespace zx::button
