// The push button's texture layer: the texture stretched once, to the button's own size, into
// the fade buffer, and blended from there in the web button's four ways; the grey type takes
// the strongest saturation cut of the tint helper. What the layer leaves in the buffer is where
// the next cross-fade starts, unless the shadow or opacity layer writes the buffer after it.
#include <cmath>

#include "button/controls/nimbi_click.h"
#include "drawing/picture_adjust.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"
#include "platform/picture/picture.h"

namespace zx::button {

using host::Require;

void NimbiClick::DrawTextureOverlay() {
    const PicturePtr& texture = f_.TextureImage;
    Require(texture && texture->Type() != picture::PICTYPE_NONE);
    pic2_.PaintPicture(*texture, 0, 0, pic2_.ScaleWidth(), pic2_.ScaleHeight());

    const std::int32_t w = host::RoundToInt32(pic_.ScaleWidth());
    const std::int32_t h = host::RoundToInt32(pic_.ScaleHeight());
    const std::int32_t wt = host::RoundToInt32(pic2_.ScaleWidth());
    const std::int32_t ht = host::RoundToInt32(pic2_.ScaleHeight());
    const double alpha = f_.TextureAlpha;
    const auto intoTexture = [&](double a, std::int32_t perPixel) {
        AlphaBlendArea(pic2_.hDC(), 0, 0, wt, ht, pic_.hDC(), 0, 0, w, h,
                       Require(host::CheckedRoundToInt32(a)), perPixel);
    };
    const auto overButton = [&](std::int32_t perPixel) {
        AlphaBlendArea(pic_.hDC(), 0, 0, w, h, pic2_.hDC(), 0, 0, wt, ht,
                       Require(host::CheckedRoundToInt32(alpha)), perPixel);
    };
    switch (f_.TextureType) {
        case 0:
            intoTexture(std::fabs(255.0 - alpha), 0);
            overButton(0);
            break;
        case 1:
            overButton(0);
            break;
        case 2:
            intoTexture(alpha, 1);
            overButton(1);
            break;
        case 3:
            // Without the adjustment library the layer ends here, leaving the button bare.
            Require(drawing::TintPicture(pic2_, 0, 0, -100));
            overButton(0);
            break;
        default:
            break;
    }
}

}  // namespace zx::button
