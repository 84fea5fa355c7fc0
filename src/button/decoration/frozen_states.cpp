// The frozen states: the three state pictures pre-rendered from the members, which the button
// then shows instead of drawing its background and layers (and which the designer exports), or
// thrown away again.
//
// A state is composed as the pipeline composes it, with one difference: the caption comes
// before the icon, so the icon lies on top where they overlap. The icon is measured first so
// that the caption lays itself out beside the icon of the state being rendered. Every step
// runs on its own; one that fails is left out of the picture, which is kept in any case.
#include "button/engine/button_engine.h"
#include "button/layers/picture_snapshot.h"
#include "platform/host/step_guard.h"

namespace zx::button {

using host::RunStep;

void ButtonEngine::FreezeStates(bool freeze) {
    if (freeze) {
        for (const std::int32_t state : {0, 1, 2})
            RenderStateToPicture(state);
        pic_.Cls();
        SetCustomPic(true);
        return;
    }
    // Each setter redraws its own state, so an unfreeze passes through the over and down looks.
    SetPicNormal(nullptr);
    SetPicOver(nullptr);
    SetPicDown(nullptr);
    SetCustomPic(false);
}

void ButtonEngine::RenderStateToPicture(std::int32_t state) {
    RunStep([&] { pic_.Cls(); });
    RunStep([&] { DrawBackground(state); });
    RunStep([&] { DrawBorder(); });
    drawLayers();
    if (f_.ButtonIconShow) RunStep([&] { MeasureIcon(pic_, state); });
    RunStep([&] { DrawCaption(); });
    if (f_.ButtonIconShow) RunStep([&] { DrawButtonIcon(pic_, state); });

    PicturePtr* const kept = state == 0   ? &f_.picNormal
                             : state == 1 ? &f_.picOver
                             : state == 2 ? &f_.picDown
                                          : nullptr;
    if (kept) *kept = SnapshotOf(pic_);
}

}  // namespace zx::button
