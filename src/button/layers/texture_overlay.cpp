// The texture overlay: the texture stretched over the scratch picture, then laid over the button
// in one of four blends. The scratch keeps its own fixed size, so a blend that reads a
// scratch-sized rectangle from the button finds it only on a button at least that large; on a
// smaller one the platform refuses that blend and it changes nothing.
#include <cmath>

#include "button/engine/button_engine.h"
#include "drawing/picture_adjust.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"
#include "platform/picture/picture.h"

namespace zx::button {

using host::Require;

void ButtonEngine::DrawTextureOverlay() {
    const PicturePtr& texture = f_.TextureImage;
    Require(texture && texture->Type() != picture::PICTYPE_NONE);
    picShadow_.PaintPicture(*texture, 0, 0, picShadow_.ScaleWidth(), picShadow_.ScaleHeight());

    const std::int32_t w = host::RoundToInt32(pic_.ScaleWidth());
    const std::int32_t h = host::RoundToInt32(pic_.ScaleHeight());
    const std::int32_t ws = host::RoundToInt32(picShadow_.ScaleWidth());
    const std::int32_t hs = host::RoundToInt32(picShadow_.ScaleHeight());
    const double alpha = f_.TextureAlpha;
    const auto intoScratch = [&](double a, std::int32_t perPixel) {
        AlphaBlendArea(picShadow_.hDC(), 0, 0, w, h, pic_.hDC(), 0, 0, ws, hs,
                       Require(host::CheckedRoundToInt32(a)), perPixel);
    };
    const auto overButton = [&](std::int32_t perPixel) {
        AlphaBlendArea(pic_.hDC(), 0, 0, w, h, picShadow_.hDC(), 0, 0, ws, hs,
                       Require(host::CheckedRoundToInt32(alpha)), perPixel);
    };
    switch (f_.TextureType) {
        case 0:
            intoScratch(std::fabs(255.0 - alpha), 0);
            overButton(0);
            break;
        case 1:
            overButton(0);
            break;
        case 2:
            // With the per-pixel flag the scratch's alpha of 0 makes both blends add.
            intoScratch(alpha, 1);
            overButton(1);
            break;
        case 3:
            drawing::AdjustPictureColors(picShadow_, 0, 0, -100);
            overButton(0);
            break;
        default:
            break;
    }
}

}  // namespace zx::button
