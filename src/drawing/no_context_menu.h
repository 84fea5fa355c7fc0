// A window procedure that keeps the context menu off a window (the number boxes use it).
#pragma once

#include "platform/host/window_proc.h"

namespace zx::drawing {

// A window procedure that suppresses the context menu: WM_CONTEXTMENU answers 0 and goes no
// further; WM_NCDESTROY first puts the stored procedure back on the window; everything else
// goes to the stored procedure. All windows that use it share one stored procedure, so they
// must all have had the same one before.
host::LRESULT NoContextMenuProc(host::HWND hwnd, host::UINT msg, host::WPARAM wParam,
                                host::LPARAM lParam);
// Puts NoContextMenuProc in front of the window's procedure and stores the one it replaces.
// False for a window the host does not know.
bool InstallNoContextMenu(host::HWND hwnd);

}  // namespace zx::drawing
