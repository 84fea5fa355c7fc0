// The shape mask: the control's visible and clickable area, drawn into the mask picture in the
// colour opposite the mask colour (white for the default black) over a picture of the mask
// colour itself, so that the mask colour marks what is cut away whatever colour it is.
#include "button/engine/button_engine.h"
#include "button/layers/shape_corners.h"
#include "drawing/round_rect.h"
#include "platform/host/rounding.h"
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
    const std::int32_t shape = f_.ButtonShape;

    if (shape != 0) {
        // All of the mask cut away first, a picture left by a drop shadow included. The outline's
        // smoothed edge blends from the mask colour: what it covers shows, and where a channel of
        // the mask colour is full, also a pixel it barely grazes.
        picTemp_.Line(0, 0, float(wm), float(hm), gdi::OLE_COLOR(cut), host::LineForm::FilledBox);
        // Unknown shapes leave nothing of the control.
        if (shape < 1 || shape > 5) return;
        const CornerSize round = RoundSizes(f_);
        const CornerSize corner =
            ShapeCorners(shape, f_.RoundSizeAuto, round.width, round.height, wm, hm);
        std::int32_t bottom = host::RoundToInt32(hm);
        if (shape == 3) {
            // The lower corners drop below the picture by the larger round size, so only the
            // upper ones stay round (whether or not the sizes are automatic).
            const double extra = round.width > round.height ? round.width : round.height;
            bottom += Require(host::CheckedRoundToInt16(extra));
        }
        drawing::DrawRoundRect(picTemp_, 0, 0, host::RoundToInt32(wm), bottom,
                               Require(host::CheckedRoundToInt32(corner.width)),
                               Require(host::CheckedRoundToInt32(corner.height)), color, true);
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
