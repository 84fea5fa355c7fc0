// Sleep: the thread waits, processing nothing. Tests install a handler that advances the fixed
// clock instead of waiting and records what was asked.
#pragma once

#include <functional>

#include "platform/kernel/types.h"

namespace zx::kernel {

// Waits the given milliseconds through the installed handler; without one, really waits.
void Sleep(DWORD milliseconds);

using SleepHandler = std::function<void(DWORD milliseconds)>;
// Installs a handler (an empty one removes it) and returns the previous one.
SleepHandler SetSleepHandler(SleepHandler handler);

}  // namespace zx::kernel
