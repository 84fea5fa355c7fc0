/*
 * Sleep hands the wait to a process-wide handler slot when one is set, and otherwise blocks the
 * calling thread.
 */
#include "platform/kernel/sleep.h"

#include <chrono>
#include <thread>
#include <utility>

namespace zx::kernel {

namespace {

SleepHandler& handler() {
    static SleepHandler h;
    return h;
}

}  // namespace

void Sleep(DWORD milliseconds) {
    // The handler is copied before the call, so a handler that replaces itself keeps running on
    // its copy.
    if (const SleepHandler h = handler()) {
        h(milliseconds);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

SleepHandler SetSleepHandler(SleepHandler h) {
    return std::exchange(handler(), std::move(h));
}

}  // namespace zx::kernel
