// The push button's frozen states: each state's background and border, nothing else. Its
// icon and caption are drawn over the picture at every showing, so a frozen push button looks
// like a live one without its layers.
#include "button/controls/nimbi_click.h"
#include "button/layers/picture_snapshot.h"
#include "platform/host/step_guard.h"

namespace zx::button {

using host::RunStep;

void NimbiClick::FreezeStates(bool freeze) {
    if (!freeze) {
        ButtonEngine::FreezeStates(false);
        return;
    }
    PicturePtr* const kept[] = {&f_.picNormal, &f_.picOver, &f_.picDown};
    for (const std::int32_t state : {0, 1, 2}) {
        RunStep([&] { pic_.Cls(); });
        RunStep([&] { DrawBackground(state); });
        RunStep([&] { DrawBorder(); });
        *kept[state] = SnapshotOf(pic_);
    }
    pic_.Cls();
    SetCustomPic(true);
}

}  // namespace zx::button
