#include "designer/window/window_drag.h"

#include "platform/host/control.h"
#include "platform/host/user_control.h"
#include "platform/host/windows.h"

namespace zx::designer {

void DragWindowBy(const host::Control& control) {
    // The container's window stands for the whole window on the screen: moving it moves the
    // window it lies in.
    const platform::HWND window = control.Extender().Container().ContainerWindow();
    host::ReleaseCapture();
    host::SendMessageA(window, host::WM_NCLBUTTONDOWN, host::HTCAPTION, 0);
}

}  // namespace zx::designer
