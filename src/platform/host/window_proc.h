// Window procedures: the message hook through which the program changes how one of its windows
// answers a message. The host registers each window it shows with the procedure that does the
// window's normal work; a routine may put its own procedure in front (SetWindowLong with
// GWL_WNDPROC returns the one it replaces) and pass on what it does not handle with
// CallWindowProc. The host asks a window through SendMessage, e.g. before it shows a context
// menu, and follows the answer.
#pragma once

#include <cstdint>

#include "platform/base_types.h"

namespace zx::host {

using platform::HWND;
using platform::UINT;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using LONG_PTR = std::intptr_t;
using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

constexpr int GWL_WNDPROC = -4;
constexpr UINT WM_NCDESTROY = 130;
constexpr UINT WM_CONTEXTMENU = 123;

// The host's side: a window and the procedure that does its normal work.
void RegisterWindow(HWND window, WNDPROC procedure);
void UnregisterWindow(HWND window);

// GWL_WNDPROC: puts `value` (a WNDPROC) in front and returns the procedure it replaces; 0 for
// an unknown window, another index or a null procedure. GWL_EXSTYLE (windows.h): sets the
// extended style and returns the previous one.
LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value);
LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the window's current procedure; 0 for an unknown window.
LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace zx::host
