// AlphaStyle: the window-opacity helper, a control without a visible surface at run time. A
// window that holds one makes itself translucent (SetAlpha), plays one of six fades on itself
// (AlphaLoadStyle) or gives itself a soft drop shadow (SetShadow).
//
// Rules:
// - Opacity is 0 (transparent) to 255 (opaque); a percentage p becomes round(p * 255 / 100).
//   Setting an opacity makes the window layered (WS_EX_LAYERED, which stays) and sets its
//   constant alpha. A step whose call fails (the window is no window) shows one message box,
//   "<description> Source : AlphaStyle", and the caller goes on with its next step.
// - A fade holds its caller until it ends, pausing between steps: a pause sleeps (kernel Sleep)
//   and then lets pending events run (host DoEvents), so timers and input run meanwhile. Every
//   fade ends with the window fully opaque (255), the fade-out too.
// - A window that closes during a fade ends the fade at once: after each pause the fade makes
//   sure its window still exists, and never calls the platform for it once it is gone. (A fade
//   given a handle that was never a window runs its steps, each failing with its box.)
// - The window is taken as its handle when the call starts, so an object that dies during the
//   fade is never touched again.
// - SetShadow: this platform lets no window paint on the screen outside itself, so the window
//   gives up a margin of its own, the last 4 columns and rows of its client area, and casts the
//   shadow into it: four bands, 1 to 4 pixels out from the body (the rest), each shifted one
//   pixel further down (right band) or right (bottom band), blended from RGB(120,120,100)
//   towards what the window's own drawing has there, IniAlpha + 55 * k of 255 for band k (the
//   inner band darkest). The window's shape is set to the body plus the bands, so the screen
//   shows through the margin's corners that no band covers. The shadow lives in the window's
//   own drawing and goes wherever the window redraws it.
#pragma once

#include <concepts>
#include <cstdint>
#include <optional>

#include "platform/base_types.h"
#include "platform/host/control.h"

namespace zx::controls {

// Anything the program passes as a window: a form, a control's extender, a hosted window.
template <typename W>
concept WindowObject = requires(const W& w) {
    { w.hWnd() } -> std::convertible_to<platform::HWND>;
};

class AlphaStyle : public host::Control {
  public:
    // The size it keeps on a form, in pixels.
    static constexpr int kDesignWidth = 50;
    static constexpr int kDesignHeight = 38;

    explicit AlphaStyle(host::UserControl& surface);

    // Stored and persisted; the methods do not look at it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Limited to 0..255 when set. SetAlpha without a percentage takes it as one.
    std::int32_t AlphaValue() const { return alphaValue_; }
    void SetAlphaValue(std::int32_t value);

    // The window that holds this control casts its shadow into its own margin (see above).
    void SetShadow(std::int16_t IniAlpha);

    // The window's opacity from a percentage, limited to 0..100. A missing or 0 percentage
    // takes AlphaValue as the percentage, so the default 200 makes the window opaque.
    void SetAlpha(platform::HWND window, std::optional<std::int32_t> AlphaPercentage = {});
    template <WindowObject W>
    void SetAlpha(const W& obj, std::optional<std::int32_t> AlphaPercentage = {}) {
        SetAlpha(platform::HWND(obj.hWnd()), AlphaPercentage);
    }

    // Runs fade `Style` on the window and returns when it has ended, the window opaque:
    //   0 fade in, 1 fade out, 2 noisy fade in, 3 in, out and in again, 4 layered rise,
    //   5 flicker. Any other style does nothing. The effect percentage (missing, 0 or negative
    //   count as 50; at most 100) sets the step of styles 0, 1, 2 and 4 and the flicker's
    //   strength.
    void AlphaLoadStyle(platform::HWND window, std::int32_t Style,
                        std::optional<std::int32_t> EffectPercentage = {});
    template <WindowObject W>
    void AlphaLoadStyle(const W& obj, std::int32_t Style,
                        std::optional<std::int32_t> EffectPercentage = {}) {
        AlphaLoadStyle(platform::HWND(obj.hWnd()), Style, EffectPercentage);
    }

    // ---- life cycle ---------------------------------------------------------------------------
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(host::PropertyBag& PropBag) override;
    void WriteProperties(host::PropertyBag& PropBag) override;
    void Resize() override;
    void Show() override;

  private:
    class Fade;
    // Makes the window layered with opacity `alpha` (its low 8 bits); a failure shows its box.
    void setLayeredAlpha(platform::HWND window, std::int32_t alpha);

    bool enabled_ = false;
    std::int32_t alphaValue_ = 200;
    // The opacity step of the last counted run; kept between calls.
    std::int32_t level_ = 0;
};

}  // namespace zx::controls
