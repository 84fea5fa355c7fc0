// The shape mask: the control's visible and clickable area, drawn into the mask picture in the
// colour opposite the mask colour (white for the default black) over a picture of the mask
// colour itself, so that the mask colour marks what is cut away whatever colour it is.
#include "button/engine/button_engine.h"
#include "button/layers/shape_outline.h"
#include "platform/host/step_guard.h"
#include "platform/host/user_control.h"
#include "platform/picture/picture.h"

namespace zx::button {

using host::Require;

void ButtonEngine::drawShapeMask() {
    const double wm = picTemp_.ScaleWidth(), hm = picTemp_.ScaleHeight();
    // The colour the control's region cuts with, whatever value the mask colour holds (a system
    // colour stands for its colour, one that does not translate for its low 24 bits).
    const ColorValue cut = ColorValue(host::MaskCutColor(Surface().MaskColor()));
    const ColorValue color = 0xFFFFFF - cut;

    if (f_.ButtonShape != 0) {
        // All of the mask cut away first, a picture left by a drop shadow included.
        picTemp_.Line(0, 0, float(wm), float(hm), gdi::OLE_COLOR(cut), host::LineForm::FilledBox);
        // Unknown shapes leave nothing of the control.
        if (f_.ButtonShape < 1 || f_.ButtonShape > 5) return;
        DrawShapeCut(picTemp_, Require(OutlineOfShape(f_, wm, hm)), cut);
        return;
    }
    if (f_.CustomPic) {
        // The custom picture is its own mask.
        const PicturePtr& picture = s_.CurrentPicture;
        Require(picture && picture->Type() != picture::PICTYPE_NONE);
        picTemp_.PaintPicture(*picture, 0, 0, float(wm), float(hm));
        return;
    }
    picTemp_.Line(0, 0, float(Surface().PixelWidth()), float(Surface().PixelHeight()),
                  gdi::OLE_COLOR(color), host::LineForm::FilledBox);
}

}  // namespace zx::button
