#include "platform/host/window_system.h"

#include <utility>

#include "platform/host/timer.h"
#include "platform/kernel/clock.h"

namespace zx::host {

namespace {

std::shared_ptr<WindowSystem>& installed() {
    static std::shared_ptr<WindowSystem> system;
    return system;
}

}  // namespace

std::shared_ptr<WindowSystem> SetWindowSystem(std::shared_ptr<WindowSystem> system) {
    return std::exchange(installed(), std::move(system));
}

WindowSystem* CurrentWindowSystem() {
    return installed().get();
}

void DoEvents() {
    // Held for the call: a handler run from here may install another window system.
    const std::shared_ptr<WindowSystem> system = installed();
    if (system)
        system->DoEvents();
    else
        RunDueTimers(kernel::GetTickCount());
}

}  // namespace zx::host
