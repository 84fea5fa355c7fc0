/*
 * Takes the task bar off the desktop to give the area a maximised window fills: the desktop is
 * first made no less than empty, the bar is classed by whether it spans the desktop's width or
 * height, and the result is clamped again so that it cannot turn inside out.
 */
#include "designer/layout/work_area.h"

#include <algorithm>

namespace zx::designer {

WorkArea WorkAreaFrom(const WorkArea& desktop, const std::optional<WorkArea>& taskBar) {
    WorkArea area = desktop;
    area.right = std::max(area.left, area.right);
    area.bottom = std::max(area.top, area.bottom);
    if (!taskBar) return area;
    const WorkArea& bar = *taskBar;
    // A bar that spans both directions or neither lies on no edge and leaves the area whole.
    const bool spansWidth = bar.left <= area.left && bar.right >= area.right;
    const bool spansHeight = bar.top <= area.top && bar.bottom >= area.bottom;
    if (spansWidth && !spansHeight) {
        // Desktop 0,0,1920,1080 with bar 0,1040,1920,1080: the bar spans the width only, reaches
        // the bottom and starts below the top, so the bottom becomes 1040.
        if (bar.bottom >= area.bottom && bar.top > area.top)
            area.bottom = bar.top;  // along the bottom
        else if (bar.top <= area.top && bar.bottom < area.bottom)
            area.top = bar.bottom;  // along the top
    } else if (spansHeight && !spansWidth) {
        if (bar.right >= area.right && bar.left > area.left)
            area.right = bar.left;  // along the right
        else if (bar.left <= area.left && bar.right < area.right)
            area.left = bar.right;  // along the left
    }
    area.right = std::max(area.left, area.right);
    area.bottom = std::max(area.top, area.bottom);
    return area;
}

}  // namespace zx::designer
