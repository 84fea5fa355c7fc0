// The toolkit's timer: an interval in milliseconds and an enabled switch; while both allow it,
// its tick runs periodically, always from the event loop (ScriptedHost::Advance, DoEvents, the
// Qt host's loop), never from inside another call.
//
// Rules of this stand-in, where the platform leaves them open:
// - A timer runs while it is enabled and its interval is above 0.
// - It ticks every Period() ms: the interval, but no less than kTimerResolution (15 ms), as the
//   platform's timers do (an interval of 1 ticks every 15 ms).
// - Starting it (enabling it, or giving a running timer an interval) counts from that moment:
//   the first tick comes one period later. Setting the interval of a running timer restarts the
//   count; enabling a timer that already runs changes nothing.
// - Ticks are not queued up: a loop that comes late runs a due timer once and counts the next
//   period from then. ScriptedHost, whose clock only moves when a test says so, stops at every
//   due time on the way, so a virtual timer never comes late.
// - A timer does not tick again while its own tick runs (DoEvents inside a tick runs the other
//   timers). A tick may stop, restart or change any timer, itself included, or destroy another.
// - The clock is kernel::GetTickCount, so kernel::ScopedClock drives timers in tests.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/kernel/types.h"

namespace zx::host {

constexpr std::uint32_t kTimerResolution = 15;

class Timer {
  public:
    using Tick = std::function<void()>;

    // A stopped timer with interval 0.
    explicit Timer(Tick onTick = {});
    Timer(std::uint32_t interval, bool enabled, Tick onTick = {});
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    std::uint32_t Interval() const { return interval_; }
    void SetInterval(std::uint32_t milliseconds);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    void SetOnTick(Tick onTick);

    bool Running() const { return enabled_ && interval_ > 0; }
    // The time between two ticks: the interval, at least kTimerResolution.
    std::uint32_t Period() const;
    // Ticks run so far.
    std::uint64_t TickCount() const { return ticks_; }

  private:
    friend struct TimerScheduler;
    void restart();

    Tick onTick_;
    std::uint32_t interval_ = 0;
    bool enabled_ = false;
    bool ticking_ = false;
    kernel::DWORD due_ = 0;       // tick count of the next tick, while running
    std::uint64_t sequence_ = 0;  // order among timers due at the same time
    std::uint64_t ticks_ = 0;
};

// ---- the event loop's side ------------------------------------------------------------------

// Milliseconds from `now` (a kernel::GetTickCount value) until the first running timer is due;
// 0 when one is due already; nullopt when no timer runs.
std::optional<std::uint32_t> MillisecondsToNextTimer(kernel::DWORD now);
// Runs, in order of due time, the tick of every timer due at `now`, each once. Returns how many
// ticked.
int RunDueTimers(kernel::DWORD now);
// Called after any timer starts, stops or changes its interval, so that a loop can re-arm its
// wake-up; returns the listener it replaces.
using TimerScheduleListener = std::function<void()>;
TimerScheduleListener SetTimerScheduleListener(TimerScheduleListener listener);

}  // namespace zx::host
