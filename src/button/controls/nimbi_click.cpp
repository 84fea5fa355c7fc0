#include "button/controls/nimbi_click.h"

namespace zx::button {

NimbiClick::NimbiClick(host::UserControl& surface) : ButtonEngine(surface, kPushButtonKind) {
    f_.ButtonIconSize = kPushButtonKind.ButtonIconSizeDefault;
    f_.AlphaValue = kPushButtonKind.AlphaValueDefault;
}

// A seam: the hover effects come with the push button's pipeline.
void NimbiClick::DrawEffect() {}

}  // namespace zx::button
