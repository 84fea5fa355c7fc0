// Moving a borderless window by one of its controls (a title bar, a caption band): the window
// the control lies in follows the pointer through the window system's move loop until the
// mouse button is released, as a window with a system caption would.
#pragma once

namespace zx::host {
class Control;
}

namespace zx::designer {

// Call from the control's MouseDown: releases the capture and runs the move loop on the window
// that holds `control`; returns once the button is up (at once when none is held).
void DragWindowBy(const host::Control& control);

}  // namespace zx::designer
