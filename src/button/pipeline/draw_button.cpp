// The state pipeline: one state of the button composed layer by layer in the work picture, its
// shape cut, and the picture shown at once or through the cross-fade. Every step runs under a
// guard of its own, so a step that fails ends there and the next one runs; nothing leaves
// DrawButton.
#include "button/engine/button_engine.h"
#include "drawing/picture_adjust.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"
#include "platform/host/user_control.h"
#include "platform/picture/picture.h"

namespace zx::button {

using host::RunStep;

void ButtonEngine::DrawButton(std::int32_t state) {
    s_.CurrentState = state;
    LogDraw(state);

    if (!f_.CustomPic) {
        RunStep([&] { DrawBackground(state); });
        RunStep([&] { DrawBorder(); });
    } else {
        RunStep([&] {
            chooseCustomPicture(state);
            paintCustomPicture();
        });
    }
    RunStep([&] { drawShapeMask(); });

    // Frozen state pictures carry these layers already.
    if (!f_.Freeze) {
        if (f_.Tint)
            RunStep(
                [&] { drawing::TintPicture(pic_, f_.TintBright, f_.TintHue, f_.TintSaturation); });
        if (f_.ArrowShow) RunStep([&] { DrawArrow(); });
        if (f_.Texture) RunStep([&] { DrawTextureOverlay(); });
        if (f_.Shadow) RunStep([&] { DrawShadow(); });
        if (f_.Alpha) RunStep([&] { DrawAlpha(); });
    }
    RunStep([&] { DrawButtonIcon(pic_, state); });
    RunStep([&] { DrawCaption(); });
    RunStep([&] { presentState(state); });
    if (f_.EnableEffects && state == 1) RunStep([&] { DrawEffect(state); });
    // After a drop shadow the mask picture holds the button as it was before the shadow, and
    // that is the shape the control takes.
    RunStep([&] { Surface().SetMaskPicture(picTemp_.Image().Handle); });
    s_.LastDrawnState = state;
}

void ButtonEngine::chooseCustomPicture(std::int32_t state) {
    if (!f_.CustomPic) return;
    // Over lifts the icon and down lowers it by a hundredth of the control's width and height.
    const float motion = float(Surface().PixelWidth() + Surface().PixelHeight()) / 100.0f;
    switch (state) {
        case 0:
            s_.CurrentPicture = f_.picNormal;
            s_.UpMotionOffset = 0;
            break;
        case 1:
            s_.CurrentPicture = f_.picOver;
            if (f_.UpMotion) s_.UpMotionOffset = -motion;
            break;
        case 2:
            s_.CurrentPicture = f_.picDown;
            if (f_.UpMotion) s_.UpMotionOffset = motion;
            break;
        default:
            break;  // the picture chosen last stays
    }
}

void ButtonEngine::paintCustomPicture() {
    const PicturePtr& picture = s_.CurrentPicture;
    host::Require(picture && picture->Type() != picture::PICTYPE_NONE);
    pic_.PaintPicture(*picture, 0, 0, pic_.ScaleWidth(), pic_.ScaleHeight());
}

void ButtonEngine::presentState(std::int32_t state) {
    if (f_.Fade && state != s_.lastDrawn()) {
        // The timer shows the frames, from whatever the buffer holds now.
        s_.FadeLevel = 0;
        tmrFade_.SetEnabled(true);
        return;
    }
    // The same state again: a fade still running stops where it is.
    if (f_.Fade) tmrFade_.SetEnabled(false);
    showWorkPicture();
}

void ButtonEngine::showWorkPicture() {
    host::UserControl& surface = Surface();
    gdi::SetStretchBltMode(surface.hDC(), gdi::HALFTONE);
    gdi::StretchBlt(surface.hDC(), 0, 0, surface.PixelWidth(), surface.PixelHeight(), pic_.hDC(), 0,
                    0, host::RoundToInt32(pic_.ScaleWidth()),
                    host::RoundToInt32(pic_.ScaleHeight()), gdi::SRCCOPY);
    surface.Refresh();
}

}  // namespace zx::button
