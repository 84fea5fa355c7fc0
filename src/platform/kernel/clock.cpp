/*
 * Answers the kernel's time calls from the system clocks, or from a fixed clock that tests install
 * with SetClock or ScopedClock. Every fixed time is held as UTC milliseconds, so getting a time,
 * moving it forward and applying the local offset are all integer arithmetic. fromMilliseconds and
 * toMilliseconds convert between those milliseconds and SYSTEMTIME. One mutex guards the optional
 * fixed clock. Each reader copies the clock under that lock and then works on the copy.
 */
#include "platform/kernel/clock.h"

#include <time.h>

#include <chrono>
#include <cstdint>
#include <mutex>

namespace zx::kernel {
namespace {

using namespace std::chrono;

// A fixed clock is held as milliseconds since 1970 (UTC), which makes advancing it and
// applying the offset plain arithmetic.
struct Fixed {
    std::int64_t utcMilliseconds = 0;
    int utcOffsetMinutes = 0;
    DWORD tickCount = 0;
};

struct ClockState {
    std::mutex mutex;
    std::optional<Fixed> fixed;
};

ClockState& clockState() {
    // Allocated once and never freed, so the state outlives every static destructor that might
    // still read the clock.
    static ClockState* s = new ClockState;
    return *s;
}

std::optional<std::int64_t> toMilliseconds(const SYSTEMTIME& t) {
    // Rejects values that chrono would accept or wrap. For example, hour 24 would roll over into
    // the next day.
    if (t.wYear < 1601 || t.wYear > 30827 || t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 ||
        t.wMilliseconds > 999)
        return std::nullopt;
    const year_month_day date{year(t.wYear), month(t.wMonth), day(t.wDay)};
    // ok() catches a month outside 1..12 and a day the month lacks, such as 2024-02-30.
    if (!date.ok()) return std::nullopt;
    const sys_days days{date};
    return duration_cast<milliseconds>(days.time_since_epoch()).count() +
           ((t.wHour * 60 + t.wMinute) * 60 + t.wSecond) * std::int64_t(1000) + t.wMilliseconds;
}

SYSTEMTIME fromMilliseconds(std::int64_t ms) {
    const sys_time<milliseconds> point{milliseconds(ms)};
    // floor rather than truncation, so that -1 ms is 23:59:59.999 on 1969-12-31 and not a time of
    // day below zero.
    const sys_days days = floor<std::chrono::days>(point);
    const year_month_day date{days};
    const hh_mm_ss<milliseconds> time{point - days};
    SYSTEMTIME t;
    t.wYear = WORD(int(date.year()));
    t.wMonth = WORD(unsigned(date.month()));
    t.wDay = WORD(unsigned(date.day()));
    // c_encoding numbers Sunday 0, which matches wDayOfWeek.
    t.wDayOfWeek = WORD(weekday(days).c_encoding());
    t.wHour = WORD(time.hours().count());
    t.wMinute = WORD(time.minutes().count());
    t.wSecond = WORD(time.seconds().count());
    t.wMilliseconds = WORD(time.subseconds().count());
    return t;
}

std::optional<Fixed> fixedClock() {
    std::lock_guard lock(clockState().mutex);
    return clockState().fixed;
}

}  // namespace

void GetSystemTime(SYSTEMTIME* time) {
    if (!time) return;
    if (const auto fixed = fixedClock()) {
        *time = fromMilliseconds(fixed->utcMilliseconds);
        return;
    }
    const auto now = time_point_cast<milliseconds>(system_clock::now());
    *time = fromMilliseconds(now.time_since_epoch().count());
}

void GetLocalTime(SYSTEMTIME* time) {
    if (!time) return;
    if (const auto fixed = fixedClock()) {
        *time = fromMilliseconds(fixed->utcMilliseconds + fixed->utcOffsetMinutes * 60000LL);
        return;
    }
    const std::int64_t now =
        time_point_cast<milliseconds>(system_clock::now()).time_since_epoch().count();
    // Floors toward minus infinity for instants before 1970: -1500 ms gives second -2, not -1.
    const time_t seconds = time_t(now >= 0 ? now / 1000 : (now - 999) / 1000);
    tm local{};
    // Without a local zone, UTC is returned unchanged.
    if (!::localtime_r(&seconds, &local)) {
        *time = fromMilliseconds(now);
        return;
    }
    // The zone's offset at this instant, so the local date comes out of the same arithmetic.
    *time = fromMilliseconds(now + std::int64_t(local.tm_gmtoff) * 1000);
}

DWORD GetTickCount() {
    if (const auto fixed = fixedClock()) return fixed->tickCount;
    timespec ts{};
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    // The DWORD cast keeps only the low 32 bits, which gives the wrap the header describes.
    return DWORD(std::uint64_t(ts.tv_sec) * 1000 + std::uint64_t(ts.tv_nsec) / 1000000);
}

BOOL SetClock(std::optional<FixedClock> clock) {
    std::optional<Fixed> fixed;
    if (clock) {
        const std::optional<std::int64_t> ms = toMilliseconds(clock->utc);
        // Both checks happen before the lock is taken, so a rejected clock leaves the current one
        // untouched.
        if (!ms || clock->utcOffsetMinutes < -24 * 60 || clock->utcOffsetMinutes > 24 * 60)
            return 0;
        fixed = Fixed{*ms, clock->utcOffsetMinutes, clock->tickCount};
    }
    std::lock_guard lock(clockState().mutex);
    clockState().fixed = fixed;
    return 1;
}

std::optional<FixedClock> GetClock() {
    const std::optional<Fixed> fixed = fixedClock();
    if (!fixed) return std::nullopt;
    return FixedClock{fromMilliseconds(fixed->utcMilliseconds), fixed->utcOffsetMinutes,
                      fixed->tickCount};
}

ScopedClock::ScopedClock(const FixedClock& clock) : previous_(GetClock()) {
    ok_ = SetClock(clock) != 0;
}

ScopedClock::~ScopedClock() {
    SetClock(previous_);
}

// Does nothing while the clock runs freely. The DWORD tick count wraps exactly as a real one
// would.
void ScopedClock::advance(DWORD milliseconds) {
    std::lock_guard lock(clockState().mutex);
    if (auto& fixed = clockState().fixed) {
        fixed->utcMilliseconds += milliseconds;
        fixed->tickCount += milliseconds;
    }
}

}  // namespace zx::kernel
