// The program's icon on its windows: the icon group of the program's resources, at the
// system's large and small icon sizes, on a window and, when asked, on the top window of its
// owner chain too (the window its task-bar button belongs to).
#pragma once

#include <string_view>

class QWidget;

namespace zx::designer {

// Gives `window` the icon resource `resourceName` (kind "ICON"). With `alsoOwner`, the window's
// top owner (following the parents of the window's own window up to one without a parent)
// gets it first. A resource that cannot be loaded gives the windows no icon of their own, so
// they show the system's default one.
void SetWindowIcons(QWidget* window, std::string_view resourceName, bool alsoOwner);

}  // namespace zx::designer
