// The push button's texture layer: the texture stretched once, to the button's own size, into
// the fade buffer, and blended from there in the web button's four ways; the grey type takes
// the strongest saturation cut of the tint helper. What the layer leaves in the buffer is where
// the next cross-fade starts, unless the shadow or opacity layer writes the buffer after it.
#include "button/controls/nimbi_click.h"
#include "drawing/picture_adjust.h"

namespace zx::button {

void NimbiClick::DrawTextureOverlay() {
    // Without the adjustment library the grey type ends the layer, leaving the button bare.
    layTexture(pic2_,
               [](host::PictureBox& layer) { return drawing::TintPicture(layer, 0, 0, -100); });
}

}  // namespace zx::button
