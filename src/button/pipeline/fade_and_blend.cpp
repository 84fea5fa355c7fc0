// The cross-fade and the two small routines that the fade, the hover effects and the layers
// share: one constant-alpha blend of a rectangle, and one frame shown from the fade buffer.
#include "button/core/draw_bounds.h"
#include "button/engine/button_engine.h"
#include "drawing/color_helpers.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"
#include "platform/host/user_control.h"

namespace zx::button {

namespace {

int pixels(float side) {
    return host::RoundToInt32(side);
}

}  // namespace

void ButtonEngine::FadeTick() {
    s_.FadeLevel += FadeStep(f_.FadeDelay);
    if (s_.FadeLevel >= 255) {
        tmrFade_.SetEnabled(false);
        s_.FadeLevel = 255;
    }
    // Each tick blends into what the last one left, so the picture nears pic sooner than the
    // level alone says.
    AlphaBlendArea(pic2_.hDC(), 0, 0, pixels(pic2_.ScaleWidth()), pixels(pic2_.ScaleHeight()),
                   pic_.hDC(), 0, 0, pixels(pic_.ScaleWidth()), pixels(pic_.ScaleHeight()),
                   host::RoundToInt32(s_.FadeLevel), 0);
    RepaintFromBuffer();
}

void ButtonEngine::AlphaBlendArea(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                                  std::int32_t wDest, std::int32_t hDest, gdi::HDC hdcSrc,
                                  std::int32_t xSrc, std::int32_t ySrc, std::int32_t wSrc,
                                  std::int32_t hSrc, std::int32_t alpha, std::int32_t perPixel) {
    s_.BlendOp = gdi::AC_SRC_OVER;
    s_.BlendFlags = 0;
    s_.SourceConstantAlpha = std::uint8_t(drawing::Clamp(alpha, 0, 255));
    s_.AlphaFormat = std::uint8_t(drawing::Clamp(perPixel, 0, 1));
    const gdi::BLENDFUNCTION blend{s_.BlendOp, s_.BlendFlags, s_.SourceConstantAlpha,
                                   s_.AlphaFormat};
    // A source rectangle that leaves the source makes the platform refuse the whole blend; the
    // texture layer counts on that, so the result is not looked at.
    gdi::AlphaBlend(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc, hSrc, blend);
}

void ButtonEngine::RepaintFromBuffer() {
    host::UserControl& surface = Surface();
    gdi::BitBlt(surface.hDC(), 0, 0, surface.PixelWidth(), surface.PixelHeight(), pic2_.hDC(), 0, 0,
                gdi::SRCCOPY);
    RepaintOverlays();
    surface.Refresh();
}

}  // namespace zx::button
