/*
 * Keeps a process-wide table from window to input receiver, filled by RegisterInput and emptied by
 * UnregisterInput; FromWindow looks a window up, and OwnerSite climbs parents to a control's site.
 */
#include "platform/host/input_window.h"

#include <map>

#include "platform/host/control_site.h"
#include "platform/host/windows.h"

namespace zx::host {

namespace {

std::map<platform::HWND, InputWindow*>& inputs() {
    static std::map<platform::HWND, InputWindow*> i;
    return i;
}

}  // namespace

InputWindow* InputWindow::FromWindow(platform::HWND window) {
    const auto it = inputs().find(window);
    return it == inputs().end() ? nullptr : it->second;
}

ControlSite* InputWindow::OwnerSite(platform::HWND window) {
    // Child windows lie in their control's window, perhaps several deep.
    for (platform::HWND w = window; w && FromWindow(w); w = GetParent(w))
        if (ControlSite* site = ControlSite::FromWindow(w)) return site;
    return nullptr;
}

void InputWindow::RegisterInput(platform::HWND window, InputWindow* input) {
    inputs()[window] = input;
}

void InputWindow::UnregisterInput(platform::HWND window) {
    inputs().erase(window);
}

}  // namespace zx::host
