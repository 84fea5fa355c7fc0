// The push button's state pipeline. Base picture, shape mask and layers are composed as the web
// button composes them; the icon goes into the work picture only when the picture is shown (or
// in each fade frame), and the caption is written on the control's surface after the picture,
// never into it. Every step runs under a guard of its own; nothing leaves DrawButton.
#include "button/controls/nimbi_click.h"
#include "drawing/picture_adjust.h"
#include "platform/gdi/gdi.h"
#include "platform/host/rounding.h"
#include "platform/host/step_guard.h"
#include "platform/host/user_control.h"

namespace zx::button {

using host::RunStep;

void NimbiClick::DrawButton(std::int32_t state) {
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

    // Frozen state pictures show background and border only, and stay that way.
    if (!f_.Freeze) {
        if (f_.Tint)
            RunStep(
                [&] { drawing::TintPicture(pic_, f_.TintBright, f_.TintHue, f_.TintSaturation); });
        if (f_.ArrowShow) RunStep([&] { DrawArrow(); });
        if (f_.Texture) RunStep([&] { DrawTextureOverlay(); });
        if (f_.Shadow) RunStep([&] { DrawShadow(); });
        if (f_.Alpha) RunStep([&] { DrawAlpha(); });
    }

    if (f_.Fade && state != s_.lastDrawn()) {
        // The fade's frames show the new state, icon and caption included.
        s_.FadeLevel = 0;
        tmrFade_.SetEnabled(true);
    } else {
        // The same state again: a fade still running stops where it is.
        if (f_.Fade) tmrFade_.SetEnabled(false);
        RunStep([&] { DrawButtonIcon(pic_, state); });
        RunStep([&] {
            host::UserControl& surface = Surface();
            gdi::SetStretchBltMode(surface.hDC(), gdi::HALFTONE);
            gdi::StretchBlt(surface.hDC(), 0, 0, surface.PixelWidth(), surface.PixelHeight(),
                            pic_.hDC(), 0, 0, host::RoundToInt32(pic_.ScaleWidth()),
                            host::RoundToInt32(pic_.ScaleHeight()), gdi::SRCCOPY);
        });
        RunStep([&] { DrawCaption(); });
        RunStep([&] { Surface().Refresh(); });
    }
    // A new effect runs to its end at once; the fade goes on from the level it leaves.
    if (f_.EnableEffects && state == 1) RunStep([&] { DrawEffect(); });
    RunStep([&] { Surface().SetMaskPicture(picTemp_.Image().Handle); });
    s_.LastDrawnState = state;
}

}  // namespace zx::button
