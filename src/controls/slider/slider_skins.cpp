/*
 * Loads skin `style` from bitmap resource 401 + style; a style outside 0..7 returns null without
 * loading.
 */
#include "controls/slider/slider_skins.h"

#include "platform/picture/picture.h"

namespace zx::controls {

std::shared_ptr<const picture::Picture> LoadSliderSkin(int style) {
    if (style < 0 || style >= kSliderSkinCount) return nullptr;
    return picture::LoadResPicture(kSliderSkinResource + style, picture::RES_BITMAP);
}

}  // namespace zx::controls
