// The six fades of AlphaLoadStyle.
#include <cmath>

#include "controls/window_fades/alpha_style.h"
#include "controls/window_fades/fade_math.h"
#include "platform/host/random.h"
#include "platform/host/rounding.h"
#include "platform/host/window_system.h"
#include "platform/host/windows.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/sleep.h"

namespace zx::controls {

// One running fade: its window, the steps that set and pause, and whether the window is gone.
class AlphaStyle::Fade {
  public:
    Fade(AlphaStyle& owner, platform::HWND window)
        : owner_(owner), window_(window), wasWindow_(host::IsWindow(window)) {}

    // False once the window has closed; nothing is set on it then.
    bool set(double opacity) {
        if (closed()) return false;
        owner_.setLayeredAlpha(window_, host::RoundToInt32(opacity));
        return true;
    }
    // Sleeps, lets pending events run, and says whether the window is still there.
    bool pause(kernel::DWORD milliseconds) {
        kernel::Sleep(milliseconds);
        host::DoEvents();
        return !closed();
    }
    // A counted run of the level from `from` to `to` (included when a step lands on it) by
    // `step`, upwards or downwards; false when the window closed on the way. The level is left
    // one step past the end, where a finished run leaves its counter.
    template <typename Body>
    bool run(std::int32_t from, std::int32_t to, std::int32_t step, Body&& body) {
        std::int32_t& level = owner_.level_;
        for (level = from; step > 0 ? level <= to : level >= to; level += step)
            if (!body(level)) return false;
        return true;
    }
    // A run that sets each level and pauses after it.
    bool ramp(std::int32_t from, std::int32_t to, std::int32_t step, kernel::DWORD pauseMs) {
        return run(from, to, step,
                   [&](std::int32_t level) { return set(level) && pause(pauseMs); });
    }

  private:
    bool closed() const { return wasWindow_ && !host::IsWindow(window_); }

    AlphaStyle& owner_;
    platform::HWND window_;
    bool wasWindow_;
};

void AlphaStyle::AlphaLoadStyle(platform::HWND window, std::int32_t Style,
                                std::optional<std::int32_t> EffectPercentage) {
    if (Style < 0 || Style > 5) return;
    const std::int32_t p =
        controls::EffectPercentage(EffectPercentage.value_or(0), EffectPercentage.has_value());
    const std::int32_t fine = 500 / p, medium = 200 / p, coarse = 100 / p;
    const double peak = p * 255.0 / 100.0;
    Fade fade(*this, window);

    bool ran = true;
    switch (Style) {
        case 0:
            ran = fade.ramp(0, 255, fine, 3);
            break;
        case 1:
            ran = fade.ramp(255, 0, -fine, 3);
            break;
        case 2:
            host::Randomize(kernel::GetTickCount());
            ran = fade.run(0, 1000, fine, [&](std::int32_t level) {
                return fade.set(ClampByte(level - host::Rnd() * 255.0)) && fade.pause(5);
            });
            break;
        case 3:
            ran = fade.ramp(0, 255, 15, 3) && fade.ramp(255, 0, -25, 3) && fade.ramp(0, 255, 10, 3);
            break;
        case 4:
            ran = fade.ramp(0, 100, medium, 3) && fade.ramp(50, 155, medium, 4) &&
                  fade.ramp(100, 255, coarse, 3);
            break;
        case 5: {
            host::Randomize(kernel::GetTickCount());
            // The fade-in steps by 10 and the rest counts every one of its 200 pauses, whatever
            // fades ran before.
            ran = fade.ramp(0, 255, 10, 5);
            for (int rest = 1; ran && rest <= 200; ++rest)
                ran = fade.pause(3);
            for (int flicker = 0; ran && flicker < 20; ++flicker)
                ran = fade.set(ClampByte(host::Rnd() * peak + 50)) && fade.pause(5);
            ran = ran && fade.ramp(host::RoundToInt32(peak), 255, 1, 3);
            break;
        }
    }
    if (ran) fade.set(255);
}

}  // namespace zx::controls
