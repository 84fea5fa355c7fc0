// The name of a settings dump's file: the instance's name, "(" index ")" for a member of a
// control array, "-", the caption and ".ncs", in the current folder. The caption is the user's
// text, so what would make it a path or an unusable name is replaced by "_": separators, the
// characters the platform's file names refuse, control characters, and "..".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zx::button {

std::string SafeFileNamePart(std::string_view text);

std::string SettingsDumpFileName(std::string_view name, std::optional<int> index,
                                 std::string_view caption);

}  // namespace zx::button
