// The file of the frame's settings dump (Ctrl+Alt and a right click): the instance's name,
// "(" index ")" for a member of a control array, "-", the caption and ".nfs", in the current
// folder. The caption is the user's text: what would make it a path or an unusable name becomes
// "_", as in the web button's dump; spaces and parentheses stay.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zx::controls {

std::string FrameDumpFileName(std::string_view name, std::optional<int> index,
                              std::string_view caption);

}  // namespace zx::controls
