/*
 * Keeps one process-wide map from each registered window to its current procedure. SetWindowLong
 * swaps the entry and hands back the old one for chaining through CallWindowProc, and SendMessage
 * calls whatever entry is current.
 */
#include "platform/host/window_proc.h"

#include <map>

#include "platform/host/windows.h"

namespace zx::host {

namespace {

std::map<HWND, WNDPROC>& procedures() {
    static std::map<HWND, WNDPROC> table;
    return table;
}

}  // namespace

void RegisterWindow(HWND window, WNDPROC procedure) {
    // A null window or procedure is ignored.
    if (window && procedure) procedures()[window] = procedure;
}

void UnregisterWindow(HWND window) {
    procedures().erase(window);
}

LONG_PTR SetWindowLong(HWND window, int index, LONG_PTR value) {
    if (index == GWL_EXSTYLE) return SetWindowLongExStyle(window, value);
    const auto it = procedures().find(window);
    // The window must be registered, the index GWL_WNDPROC and the value non-null.
    if (it == procedures().end() || index != GWL_WNDPROC || value == 0) return 0;
    const WNDPROC previous = it->second;
    it->second = reinterpret_cast<WNDPROC>(value);
    return reinterpret_cast<LONG_PTR>(previous);
}

LRESULT CallWindowProc(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return procedure ? procedure(window, message, wParam, lParam) : 0;
}

LRESULT SendMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    const auto it = procedures().find(window);
    return it == procedures().end() ? 0 : it->second(window, message, wParam, lParam);
}

}  // namespace zx::host
