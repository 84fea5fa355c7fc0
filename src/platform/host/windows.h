// Windows as the window manager sees them: a tree of rectangles with visibility, an enabled
// state, a shape (SetWindowRgn), opacity, a pointer shape and a surface; the pointer and mouse
// capture; the caption-drag move loop. The program asks through the platform's calls below; a
// window system installed by the host (window_system.h: ScriptedHost headless, the Qt side for
// real) answers what only it knows (the pointer, the move loop) and shows what changes.
//
// Rules of this stand-in:
// - Coordinates are pixels. A child's rectangle is in its parent's client area; a top-level
//   window's is on the screen. Windows have no frame: the client area is the whole window.
// - Window handles are this table's own values, never 0; a destroyed handle fails as an unknown
//   one (0 or false). Destroying a window destroys its children.
// - Siblings stack in the order they were created, the latest on top, until BringWindowToTop.
// - WindowFromPoint finds the topmost visible, enabled window whose shape holds the point,
//   descending into children: a point outside a child's region or inside a hidden or disabled
//   child belongs to what lies below (a sibling underneath, else the parent). A hidden or
//   disabled top-level window is never found; no window at the point gives 0.
// - SetWindowRgn takes the region over (the caller must not use or delete it afterwards, as on
//   the platform), in the window's own coordinates; 0 gives the window its whole rectangle.
// - Layered opacity (WS_EX_LAYERED + SetLayeredWindowAttributes with LWA_ALPHA) is kept per
//   window and shown by the window system; it changes no hit test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gdi/types.h"
#include "platform/host/window_proc.h"

namespace zx::host {

using gdi::COLORREF;
using gdi::HBITMAP;
using gdi::HICON;
using gdi::HRGN;
using gdi::POINT;
using gdi::RECT;
using platform::BOOL;
using platform::BYTE;
using platform::DWORD;

constexpr int SW_HIDE = 0;
constexpr int SW_SHOW = 5;
constexpr int GWL_EXSTYLE = -20;
constexpr LONG_PTR WS_EX_LAYERED = 0x80000;
constexpr DWORD LWA_COLORKEY = 0x1;
constexpr DWORD LWA_ALPHA = 0x2;
constexpr UINT WM_NCLBUTTONDOWN = 161;
constexpr WPARAM HTCAPTION = 2;

// ---- the host's side: making windows -------------------------------------------------------

// A hidden window. `parent` 0 makes a top-level window placed on the screen. The procedure does
// the window's normal work for SendMessage (window_proc.h); null gives DefWindowProc. 0 for an
// unknown parent or a negative size.
HWND CreateHostWindow(HWND parent, const RECT& bounds, WNDPROC procedure = nullptr);
BOOL DestroyWindow(HWND window);
BOOL IsWindow(HWND window);

// What GetDC(window) draws on: the bitmap the getter returns at that moment (a control's
// persistent image, whose handle changes when it is resized). An empty getter removes it.
using WindowSurface = std::function<HBITMAP()>;
void SetWindowSurface(HWND window, WindowSurface surface);

// The pointer shape over a window: a MousePointer code (mouse_pointer.h) and, for vbCustom, the
// icon or cursor that shows.
void SetWindowCursor(HWND window, int mousePointer, HICON icon);
int GetWindowMousePointer(HWND window);
HICON GetWindowCursorIcon(HWND window);

// The normal work of a window: WM_NCLBUTTONDOWN with HTCAPTION runs the move loop (the window
// follows the pointer until the button is released, then the call returns); everything else
// answers 0.
LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// The platform's name for the message call the program uses.
inline LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return SendMessage(window, message, wParam, lParam);
}

// ---- the tree and geometry ------------------------------------------------------------------

HWND GetParent(HWND window);  // 0 for a top-level window
// The parent's children, bottom to top.
std::vector<HWND> GetChildWindows(HWND parent);
BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint);
BOOL GetWindowRect(HWND window, RECT* screenRect);
BOOL GetClientRect(HWND window, RECT* rect);  // (0, 0, width, height)
BOOL ClientToScreen(HWND window, POINT* point);
BOOL ScreenToClient(HWND window, POINT* point);
BOOL BringWindowToTop(HWND window);

// SW_HIDE hides, anything else shows; returns whether it was visible before.
BOOL ShowWindow(HWND window, int command);
// Visible itself and every ancestor visible.
BOOL IsWindowVisible(HWND window);
// Returns whether it was disabled before.
BOOL EnableWindow(HWND window, BOOL enable);
BOOL IsWindowEnabled(HWND window);

int SetWindowRgn(HWND window, HRGN region, BOOL redraw);  // nonzero on success
// Copies the window's region into `region` and returns its complexity; gdi::ERROR when it has
// none (its whole rectangle).
int GetWindowRgn(HWND window, HRGN region);

// GWL_EXSTYLE only; 0 for anything else.
LONG_PTR GetWindowLong(HWND window, int index);
// GWL_EXSTYLE here; GWL_WNDPROC goes to window_proc.h's SetWindowLong, which this extends.
LONG_PTR SetWindowLongExStyle(HWND window, LONG_PTR exStyle);
// False unless the window is layered. Only LWA_ALPHA is honoured; a colour key is kept, unused.
BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags);
BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags);
// The opacity the window shows with: its layered alpha, 255 when it is not layered.
BYTE WindowOpacity(HWND window);

// ---- pointer and capture ---------------------------------------------------------------------

// The pointer's position on the screen, from the window system; (0, 0) and false without one.
BOOL GetCursorPos(POINT* point);
HWND WindowFromPoint(POINT screenPoint);
// The window that gets the mouse whatever lies under the pointer; returns the previous one.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// ---- keyboard focus ----------------------------------------------------------------------------

// Moves the focus to the window (0: nowhere) and returns the window that had it; a hidden or
// disabled window does not take it (0, nothing changes). The control sites hear the move.
HWND SetFocus(HWND window);
HWND GetFocus();

// ---- for the window system and tests ----------------------------------------------------------

// The window-table answer to WindowFromPoint (the rules above), which the default window system
// gives and a real one may refine.
HWND TopmostWindowAt(POINT screenPoint);
// Whether the point, in the window's own coordinates, lies in its rectangle and its region.
bool WindowShapeContains(HWND window, POINT clientPoint);
// Live windows; tests count them to find leaks.
std::size_t LiveWindowCount();

}  // namespace zx::host
