// The area a maximised main window fills: the desktop less the task bar. A pure function of
// the two rectangles, so that the window takes them from the screen and the tests inject them.
//
// The task bar is taken off the edge it stands at: a bar along the bottom or the top (as wide as
// the desktop) shortens the area, one along the left or the right (as high as the desktop)
// narrows it. A bar that lies on no edge, or none at all, leaves the whole desktop. The area is
// never less than empty: its right is never left of its left, its bottom never above its top.
#pragma once

#include <optional>

namespace zx::designer {

// Left, top, right and bottom in pixels.
struct WorkArea {
    int left = 0, top = 0, right = 0, bottom = 0;
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    bool operator==(const WorkArea&) const = default;
};

WorkArea WorkAreaFrom(const WorkArea& desktop, const std::optional<WorkArea>& taskBar);

}  // namespace zx::designer
