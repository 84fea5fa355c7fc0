// Seams of the state pipeline. DrawButton keeps the pipeline's bookkeeping (the current state,
// the record of what was drawn, the state drawn last); composing the picture, the shape mask,
// the layers, the icon and caption, the cross-fade and the hover effect are added by the work
// on the pipeline and its painters, as are the timers' ticks, the pre-rendered states of Freeze
// and the settings actions.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::DrawButton(std::int32_t state) {
    s_.CurrentState = state;
    drawLog_.push_back(state);
    s_.LastDrawnState = state;
}

void ButtonEngine::FadeTick() {}

void ButtonEngine::HoverPoll() {}

void ButtonEngine::FreezeStates(bool freeze) {}

void ButtonEngine::SettingsAction(std::int32_t action) {}

}  // namespace zx::button
