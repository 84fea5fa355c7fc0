#include "drawing/no_context_menu.h"

namespace zx::drawing {

namespace {

// The procedure the number boxes had before; one for all of them, for the program's life.
host::WNDPROC& storedProcedure() {
    static host::WNDPROC stored = nullptr;
    return stored;
}

}  // namespace

host::LRESULT NoContextMenuProc(host::HWND hwnd, host::UINT msg, host::WPARAM wParam,
                                host::LPARAM lParam) {
    if (msg == host::WM_CONTEXTMENU) return 0;
    if (msg == host::WM_NCDESTROY)
        host::SetWindowLong(hwnd, host::GWL_WNDPROC,
                            reinterpret_cast<host::LONG_PTR>(storedProcedure()));
    return host::CallWindowProc(storedProcedure(), hwnd, msg, wParam, lParam);
}

bool InstallNoContextMenu(host::HWND hwnd) {
    const host::LONG_PTR previous = host::SetWindowLong(
        hwnd, host::GWL_WNDPROC, reinterpret_cast<host::LONG_PTR>(&NoContextMenuProc));
    if (previous == 0) return false;
    storedProcedure() = reinterpret_cast<host::WNDPROC>(previous);
    return true;
}

}  // namespace zx::drawing
