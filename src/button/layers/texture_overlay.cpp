// The texture overlay: the texture stretched over a layer picture, then laid over the button in
// one of four blends. The web button lays it in the scratch picture, which keeps its own fixed
// size, so a blend that reads a scratch-sized rectangle from the button finds it only on a
// button at least that large; on a smaller one the platform refuses that blend and it changes
// nothing. The push button lays it in its fade buffer, which is the button's own size.
#include <cmath>

#include "button/engine/button_engine.h"
#include "drawing/picture_adjust.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"
#include "platform/picture/picture.h"

namespace zx::button {

using host::Require;

void ButtonEngine::DrawTextureOverlay() {
    layTexture(picShadow_, [](host::PictureBox& layer) {
        drawing::AdjustPictureColors(layer, 0, 0, -100);
        return true;
    });
}

void ButtonEngine::layTexture(host::PictureBox& layer, bool (*makeGrey)(host::PictureBox&)) {
    const PicturePtr& texture = f_.TextureImage;
    Require(texture && texture->Type() != picture::PICTYPE_NONE);
    layer.PaintPicture(*texture, 0, 0, layer.ScaleWidth(), layer.ScaleHeight());

    const std::int32_t w = host::RoundToInt32(pic_.ScaleWidth());
    const std::int32_t h = host::RoundToInt32(pic_.ScaleHeight());
    const std::int32_t wl = host::RoundToInt32(layer.ScaleWidth());
    const std::int32_t hl = host::RoundToInt32(layer.ScaleHeight());
    const double alpha = f_.TextureAlpha;
    const auto intoLayer = [&](double a, std::int32_t perPixel) {
        AlphaBlendArea(layer.hDC(), 0, 0, w, h, pic_.hDC(), 0, 0, wl, hl,
                       Require(host::CheckedRoundToInt32(a)), perPixel);
    };
    const auto overButton = [&](std::int32_t perPixel) {
        AlphaBlendArea(pic_.hDC(), 0, 0, w, h, layer.hDC(), 0, 0, wl, hl,
                       Require(host::CheckedRoundToInt32(alpha)), perPixel);
    };
    switch (f_.TextureType) {
        case 0:
            intoLayer(std::fabs(255.0 - alpha), 0);
            overButton(0);
            break;
        case 1:
            overButton(0);
            break;
        case 2:
            // With the per-pixel flag the layer's alpha of 0 makes both blends add.
            intoLayer(alpha, 1);
            overButton(1);
            break;
        case 3:
            Require(makeGrey(layer));
            overButton(0);
            break;
        default:
            break;
    }
}

}  // namespace zx::button
