// The push button's blend, and what its fade and hover frames draw over the buffer. Its blend
// takes the low byte of the alpha it is given instead of limiting it, so a painter that computes
// an alpha past a byte gets it wrapped: the layered drop shadow's deepest layers, whose
// 255 - i * i runs negative from the sixteenth on, blend at 255, 222, 187... where the web
// button's do nothing.
#include "button/controls/nimbi_click.h"
#include "platform/gdi/gdi.h"
#include "platform/host/step_guard.h"

namespace zx::button {

void NimbiClick::AlphaBlendArea(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                                std::int32_t wDest, std::int32_t hDest, gdi::HDC hdcSrc,
                                std::int32_t xSrc, std::int32_t ySrc, std::int32_t wSrc,
                                std::int32_t hSrc, std::int32_t alpha, std::int32_t perPixel) {
    s_.BlendOp = gdi::AC_SRC_OVER;
    s_.BlendFlags = 0;
    // Conversion to an unsigned byte keeps the low eight bits, two's complement.
    s_.SourceConstantAlpha = std::uint8_t(alpha);
    s_.AlphaFormat = std::uint8_t(perPixel);
    const gdi::BLENDFUNCTION blend{s_.BlendOp, s_.BlendFlags, s_.SourceConstantAlpha,
                                   s_.AlphaFormat};
    gdi::AlphaBlend(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc, hSrc, blend);
}

void NimbiClick::RepaintOverlays() {
    // The icon goes into the work picture (its key colour makes that repeatable); the caption
    // onto the surface. A painter that fails ends itself; the frame is shown all the same.
    host::RunStep([&] { DrawButtonIcon(pic_, 0); });
    host::RunStep([&] { DrawCaption(); });
}

}  // namespace zx::button
