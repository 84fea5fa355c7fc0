// The designer's three common dialogs and the shell's "open" verb: free functions that build a
// request, show it modally over the owner and return the chosen path, or "" when nothing was
// chosen. They keep no state and check nothing about the choice; callers decide what an empty
// result means. Paths have no length limit.
#pragma once

#include <string>
#include <string_view>

#include "platform/kernel/types.h"

namespace zx::designer {

// Filter texts: pairs of a description and its patterns ("*.jpg;*.gif"), each item followed by
// a NUL character. The first pair is preselected.
extern const std::string kProjectFilter;
extern const std::string kIconFilter;
extern const std::string kTextureFilter;

std::string OpenFileDialog(std::string_view Title, std::string_view Filter,
                           std::string_view InitialDir, kernel::HWND hwndOwner);
// The path as typed or chosen: no extension is added, and nothing is asked when it exists.
std::string SaveFileDialog(std::string_view Title, std::string_view Filter,
                           std::string_view InitialDir, kernel::HWND hwndOwner);
// The chosen folder without a trailing separator (unless it is the root).
std::string BrowseForFolder(kernel::HWND hwndOwner, std::string_view Title);
// Opens a file or a web address in its default program; reports nothing.
void ShellOpen(std::string_view Path);

}  // namespace zx::designer
