#include "controls/window_fades/alpha_style.h"

#include <algorithm>
#include <string>

#include "controls/window_fades/fade_math.h"
#include "platform/application_title.h"
#include "platform/host/user_control.h"
#include "platform/host/window_proc.h"
#include "platform/host/windows.h"
#include "platform/kernel/message_box.h"

namespace zx::controls {

AlphaStyle::AlphaStyle(host::UserControl& surface) : host::Control(surface) {}

void AlphaStyle::Initialize() {
    Surface().Resize(kDesignWidth, kDesignHeight);
}

void AlphaStyle::InitProperties() {
    enabled_ = false;
    alphaValue_ = 200;
}

void AlphaStyle::ReadProperties(host::PropertyBag& PropBag) {
    enabled_ = PropBag.ReadBoolean("Enabled", false);
    alphaValue_ = std::clamp<std::int32_t>(PropBag.ReadLong("AlphaValue", 200), 0, 255);
}

void AlphaStyle::WriteProperties(host::PropertyBag& PropBag) {
    PropBag.WriteBoolean("Enabled", enabled_, false);
    PropBag.WriteLong("AlphaValue", alphaValue_, 200);
}

// On a form it keeps its size, whatever it is given.
void AlphaStyle::Resize() {
    host::UserControl& surface = Surface();
    if (surface.PixelWidth() != kDesignWidth || surface.PixelHeight() != kDesignHeight)
        surface.Resize(kDesignWidth, kDesignHeight);
}

// Nothing of it shows at run time: its window stays hidden and takes no input.
void AlphaStyle::Show() {
    host::ShowWindow(Surface().hWnd(), host::SW_HIDE);
}

void AlphaStyle::SetEnabled(bool enabled) {
    enabled_ = enabled;
    PropertyChanged("Enabled");
}

void AlphaStyle::SetAlphaValue(std::int32_t value) {
    alphaValue_ = std::clamp<std::int32_t>(value, 0, 255);
    PropertyChanged("AlphaValue");
}

void AlphaStyle::SetAlpha(platform::HWND window, std::optional<std::int32_t> AlphaPercentage) {
    // AlphaValue is on the 0..255 scale but stands in for a percentage here, so anything from
    // 100 up makes the window opaque.
    const std::int32_t wanted =
        AlphaPercentage && *AlphaPercentage != 0 ? *AlphaPercentage : alphaValue_;
    setLayeredAlpha(window, PercentToOpacity(std::clamp<std::int32_t>(wanted, 0, 100)));
}

void AlphaStyle::setLayeredAlpha(platform::HWND window, std::int32_t alpha) {
    const host::LONG_PTR style = host::GetWindowLong(window, host::GWL_EXSTYLE);
    host::SetWindowLong(window, host::GWL_EXSTYLE, style | host::WS_EX_LAYERED);
    if (host::SetLayeredWindowAttributes(window, 0, host::BYTE(alpha & 0xFF), host::LWA_ALPHA))
        return;
    const std::string text = std::string("Invalid window handle.") + " Source : " + "AlphaStyle";
    kernel::MessageBox(0, text, platform::kApplicationTitle, kernel::MB_OK);
}

}  // namespace zx::controls
