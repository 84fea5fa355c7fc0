// The clock: local time, UTC and the millisecond tick count, with an override that fixes all
// three for tests.
#pragma once

#include <optional>

#include "platform/kernel/types.h"

namespace zx::kernel {

struct SYSTEMTIME {
    WORD wYear = 0;
    WORD wMonth = 0;      // 1..12
    WORD wDayOfWeek = 0;  // 0 = Sunday
    WORD wDay = 0;        // 1..31
    WORD wHour = 0;
    WORD wMinute = 0;
    WORD wSecond = 0;
    WORD wMilliseconds = 0;
    friend bool operator==(const SYSTEMTIME&, const SYSTEMTIME&) = default;
};
static_assert(sizeof(SYSTEMTIME) == 16);

void GetLocalTime(SYSTEMTIME* time);
void GetSystemTime(SYSTEMTIME* time);  // UTC
// Milliseconds since the system started, wrapping after about 49.7 days.
DWORD GetTickCount();

// A clock that stands still: UTC, the local time's offset from it, and the tick count. Its
// day of week is worked out from the date; the one given is ignored.
struct FixedClock {
    SYSTEMTIME utc;
    int utcOffsetMinutes = 0;  // local = UTC + offset (east of Greenwich is positive)
    DWORD tickCount = 0;
};

// Fixes the clock, or lets it run again with nullopt. False, changing nothing, for a date or
// time that does not exist (years 1601..30827 only) or an offset beyond +-24 hours.
BOOL SetClock(std::optional<FixedClock> clock);
std::optional<FixedClock> GetClock();

// For tests: fixes the clock for its lifetime, then puts back what was there before.
class ScopedClock {
  public:
    explicit ScopedClock(const FixedClock& clock);
    ~ScopedClock();
    ScopedClock(const ScopedClock&) = delete;
    ScopedClock& operator=(const ScopedClock&) = delete;

    // False when the clock given does not exist and so was not fixed.
    bool ok() const { return ok_; }
    // Moves the fixed time and the tick count forward.
    void advance(DWORD milliseconds);

  private:
    std::optional<FixedClock> previous_;
    bool ok_ = false;
};

}  // namespace zx::kernel
