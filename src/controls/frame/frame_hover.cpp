// The hover poll: OverTimer watches the pointer while it is over the frame and raises MouseOut
// once it has left (then stops), MouseIn when a move brought it back. The frame's window must
// be the one under the pointer: over a control or a part lying on the frame, the pointer is
// outside it.
#include "controls/frame/nimbi_frame.h"
#include "platform/host/windows.h"

namespace zx::controls {

bool NimbiFrame::IsMouseOver() {
    host::GetCursorPos(&pointerPos_);
    return host::WindowFromPoint(pointerPos_) == hWnd();
}

void NimbiFrame::OverTimerTick() {
    if (!IsMouseOver()) {
        // Raised at every tick that finds the pointer gone, whether or not MouseIn came
        // before: the first tick of a frame made away from the pointer raises it too.
        RaiseEvent("MouseOut");
        OverTimer_.SetEnabled(false);
        pointerOutside_ = true;
    } else if (pointerOutside_) {
        RaiseEvent("MouseIn");
        pointerOutside_ = false;
    }
}

}  // namespace zx::controls
