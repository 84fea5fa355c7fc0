#include "platform/host/timer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/kernel/clock.h"

namespace zx::host {

// The timers that exist, and the loop's listener. One user-interface thread: no locks.
struct TimerScheduler {
    std::vector<Timer*> timers;
    TimerScheduleListener listener;
    std::uint64_t nextSequence = 1;

    static TimerScheduler& get() {
        static TimerScheduler s;
        return s;
    }
    void changed() {
        if (listener) listener();
    }
    // Signed distance from `now` to `due`, so that tick counts that wrap still compare.
    static std::int64_t until(kernel::DWORD due, kernel::DWORD now) {
        return std::int32_t(due - now);
    }
    static bool isDue(const Timer& t, kernel::DWORD now) {
        return t.Running() && !t.ticking_ && until(t.due_, now) <= 0;
    }
    static std::optional<std::uint32_t> next(kernel::DWORD now);
    static int run(kernel::DWORD now);
};

Timer::Timer(Tick onTick) : Timer(0, false, std::move(onTick)) {}

Timer::Timer(std::uint32_t interval, bool enabled, Tick onTick)
    : onTick_(std::move(onTick)), interval_(interval), enabled_(enabled) {
    TimerScheduler::get().timers.push_back(this);
    if (Running()) restart();
}

Timer::~Timer() {
    auto& timers = TimerScheduler::get().timers;
    timers.erase(std::remove(timers.begin(), timers.end(), this), timers.end());
    if (Running()) TimerScheduler::get().changed();
}

std::uint32_t Timer::Period() const {
    return std::max(interval_, kTimerResolution);
}

void Timer::restart() {
    due_ = kernel::GetTickCount() + Period();
    sequence_ = TimerScheduler::get().nextSequence++;
    TimerScheduler::get().changed();
}

void Timer::SetInterval(std::uint32_t milliseconds) {
    const bool wasRunning = Running();
    interval_ = milliseconds;
    if (Running())
        restart();
    else if (wasRunning)
        TimerScheduler::get().changed();
}

void Timer::SetEnabled(bool enabled) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (Running())
        restart();
    else if (interval_ > 0)
        TimerScheduler::get().changed();
}

void Timer::SetOnTick(Tick onTick) {
    onTick_ = std::move(onTick);
}

std::optional<std::uint32_t> TimerScheduler::next(kernel::DWORD now) {
    std::optional<std::int64_t> best;
    for (const Timer* t : TimerScheduler::get().timers) {
        if (!t->Running() || t->ticking_) continue;
        const std::int64_t wait = std::max<std::int64_t>(0, TimerScheduler::until(t->due_, now));
        if (!best || wait < *best) best = wait;
    }
    if (!best) return std::nullopt;
    return std::uint32_t(*best);
}

int TimerScheduler::run(kernel::DWORD now) {
    auto& scheduler = get();
    // The timers due now, earliest first; each runs once even if its tick makes it due again.
    std::vector<std::pair<std::pair<std::int64_t, std::uint64_t>, Timer*>> due;
    for (Timer* t : scheduler.timers)
        if (TimerScheduler::isDue(*t, now))
            due.push_back({{TimerScheduler::until(t->due_, now), t->sequence_}, t});
    std::sort(due.begin(), due.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    int ran = 0;
    for (const auto& entry : due) {
        Timer* t = entry.second;
        // An earlier tick may have destroyed, stopped or restarted this one.
        const auto& live = scheduler.timers;
        if (std::find(live.begin(), live.end(), t) == live.end()) continue;
        if (!TimerScheduler::isDue(*t, now) || t->sequence_ != entry.first.second) continue;
        // The next tick counts from this one's due time, or from now when the loop came late.
        kernel::DWORD next = t->due_ + t->Period();
        if (TimerScheduler::until(next, now) <= 0) next = now + t->Period();
        t->due_ = next;
        ++t->ticks_;
        ++ran;
        if (t->onTick_) {
            t->ticking_ = true;
            Timer::Tick tick = t->onTick_;  // the tick may replace its own handler
            try {
                tick();
            } catch (...) {
                // A failing tick ends itself; the timer keeps running, as the toolkit's does.
            }
            // The timer may be gone now.
            if (std::find(live.begin(), live.end(), t) != live.end()) t->ticking_ = false;
        }
    }
    if (ran) scheduler.changed();
    return ran;
}

std::optional<std::uint32_t> MillisecondsToNextTimer(kernel::DWORD now) {
    return TimerScheduler::next(now);
}

int RunDueTimers(kernel::DWORD now) {
    return TimerScheduler::run(now);
}

TimerScheduleListener SetTimerScheduleListener(TimerScheduleListener listener) {
    return std::exchange(TimerScheduler::get().listener, std::move(listener));
}

}  // namespace zx::host
