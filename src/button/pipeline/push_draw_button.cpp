// The push button's state pipeline. Base picture, shape mask and layers are composed as the web
// button composes them; the icon goes into the work picture only when the picture is shown (or
// in each fade frame), and the caption is written on the control's surface after the picture,
// never into it. Every step runs under a guard of its own; nothing leaves DrawButton.
#include "button/controls/nimbi_click.h"
#include "platform/host/step_guard.h"
#include "platform/host/user_control.h"

namespace zx::button {

using host::RunStep;

void NimbiClick::DrawButton(std::int32_t state) {
    s_.CurrentState = state;
    LogDraw(state);

    drawStateBase(state);
    // Frozen state pictures show background and border only, and stay that way.
    if (!f_.Freeze) drawLayers();

    if (f_.Fade && state != s_.lastDrawn()) {
        // The fade's frames show the new state, icon and caption included.
        s_.FadeLevel = 0;
        tmrFade_.SetEnabled(true);
    } else {
        // The same state again: a fade still running stops where it is.
        if (f_.Fade) tmrFade_.SetEnabled(false);
        RunStep([&] { DrawButtonIcon(pic_, state); });
        RunStep([&] { stretchWorkPicture(); });
        RunStep([&] { DrawCaption(); });
        RunStep([&] { Surface().Refresh(); });
    }
    // A new effect runs to its end at once; the fade goes on from the level it leaves.
    if (f_.EnableEffects && state == 1) RunStep([&] { DrawEffect(); });
    RunStep([&] { Surface().SetMaskPicture(picTemp_.Image().Handle); });
    s_.LastDrawnState = state;
}

}  // namespace zx::button
