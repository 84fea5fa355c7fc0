// The window system behind windows.h: what the window table cannot know itself (where the
// pointer is, how a move loop follows it, how pending messages are processed) and where what
// changes in the table is shown. ScriptedHost installs a headless one; the Qt side a real one.
#pragma once

#include <memory>

#include "platform/host/windows.h"
#include "platform/kernel/types.h"

namespace zx::host {

// What changed about a window, for WindowChanged.
enum class WindowChange {
    Created,
    Destroyed,
    Geometry,    // position or size
    Visibility,  // shown or hidden
    Enabled,
    Shape,    // SetWindowRgn
    Opacity,  // layered alpha
    Cursor,   // mouse pointer or its icon
    ZOrder,
};

class WindowSystem {
  public:
    virtual ~WindowSystem() = default;

    virtual POINT CursorPos() = 0;
    // The window under a screen point; by default the window table's answer.
    virtual HWND WindowFromPoint(POINT screenPoint) { return TopmostWindowAt(screenPoint); }
    // Moves the window with the pointer until the mouse button is released, then returns: a
    // child within its parent, a top-level window on the screen. It must return even when no
    // release comes (the window system decides how: a test script that runs out, a timeout).
    virtual void RunMoveLoop(HWND window) = 0;
    // Processes what is pending (input, timers due, repaints) once and returns.
    virtual void DoEvents() = 0;
    // The table changed; show it.
    virtual void WindowChanged(HWND window, WindowChange what) {}
    // The window's surface holds new pixels; show them (at once: a loop that draws frames
    // without yielding expects each to reach the screen).
    virtual void Present(HWND window) {}
    // The window's surface was drawn on and the window does not show it yet: repaint it when
    // the program is next idle, as the platform repaints a window with a persistent image; many
    // drawings before then make one repaint.
    virtual void Invalidate(HWND window) {}
    // Mouse capture moved to `window` (0: released).
    virtual void CaptureChanged(HWND window) {}
};

// Installs the window system (null removes it) and returns the previous one.
std::shared_ptr<WindowSystem> SetWindowSystem(std::shared_ptr<WindowSystem> system);
WindowSystem* CurrentWindowSystem();

// Processes pending messages once: the window system's DoEvents, or without one the timers that
// are due now.
void DoEvents();

}  // namespace zx::host
