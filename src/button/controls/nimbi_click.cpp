#include "button/controls/nimbi_click.h"

#include "platform/gdi/dc.h"
#include "platform/host/user_control.h"

namespace zx::button {

NimbiClick::NimbiClick(host::UserControl& surface) : ButtonEngine(surface, kPushButtonKind) {
    f_.ButtonIconSize = kPushButtonKind.ButtonIconSizeDefault;
    f_.AlphaValue = kPushButtonKind.AlphaValueDefault;
}

NimbiClick::~NimbiClick() {
    // The surface outlives its control: it gets its own font back before the caption's goes.
    if (captionFont_ && gdi::GetCurrentObject(Surface().hDC(), gdi::OBJ_FONT) == captionFont_.get())
        Surface().SetFont(Surface().Font());
}

}  // namespace zx::button
