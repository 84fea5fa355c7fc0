// The opacity layer: what lies under the control in its container, blended over the work
// picture at AlphaValue (0 leaves the button, 255 shows only the background).
#include "button/engine/button_engine.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"
#include "platform/host/user_control.h"

namespace zx::button {

using host::Require;

void ButtonEngine::DrawAlpha() {
    const host::ControlExtender& extender = Surface().Extender();
    const gdi::HDC container = extender.Container().ContainerDC();
    Require(container != 0);
    // The position as the host reports it, in the container's units.
    const std::int32_t left = Require(host::CheckedRoundToInt32(extender.Left()));
    const std::int32_t top = Require(host::CheckedRoundToInt32(extender.Top()));
    const int w2 = host::RoundToInt32(pic2_.ScaleWidth()),
              h2 = host::RoundToInt32(pic2_.ScaleHeight());
    gdi::StretchBlt(pic2_.hDC(), 0, 0, w2, h2, container, left, top, Surface().PixelWidth(),
                    Surface().PixelHeight(), gdi::SRCCOPY);
    pic2_.Refresh();

    // A value past a byte, which only a loaded settings string can hold, ends the layer here:
    // the buffer already holds the background, the button stays unblended.
    s_.BlendOp = gdi::AC_SRC_OVER;
    s_.BlendFlags = 0;
    s_.SourceConstantAlpha = Require(host::CheckedRoundToByte(f_.AlphaValue));
    s_.AlphaFormat = 0;
    const gdi::BLENDFUNCTION blend{s_.BlendOp, s_.BlendFlags, s_.SourceConstantAlpha, 0};
    gdi::AlphaBlend(pic_.hDC(), 0, 0, host::RoundToInt32(pic_.ScaleWidth()),
                    host::RoundToInt32(pic_.ScaleHeight()), pic2_.hDC(), 0, 0, w2, h2, blend);
}

}  // namespace zx::button
