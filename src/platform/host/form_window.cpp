/*
 * Creates a top-level host window and a surface of the same pixel size, lets the window system
 * read the surface's image, and passes each presentation of the surface on to the current window
 * system.
 */
#include "platform/host/form_window.h"

#include "platform/host/window_system.h"
#include "platform/host/windows.h"

namespace zx::host {

FormWindow::FormWindow(const gdi::RECT& screenBounds, float unitsPerPixel)
    : window_(CreateHostWindow(0, screenBounds)),
      surface_(screenBounds.right - screenBounds.left, screenBounds.bottom - screenBounds.top),
      unitsPerPixel_(unitsPerPixel) {
    const PictureBox* surface = &surface_;
    SetWindowSurface(window_, [surface] { return surface->Image().Handle; });
    surface_.SetPresenter([this](const PictureBox&) {
        if (WindowSystem* system = CurrentWindowSystem()) system->Present(window_);
    });
}

FormWindow::~FormWindow() {
    DestroyWindow(window_);
}

}  // namespace zx::host
