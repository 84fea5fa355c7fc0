// Hover poll, effects, mouse and keys: seams until they are built.
#include "controls/frame/nimbi_frame.h"

namespace zx::controls {

void NimbiFrame::DrawEffects() {}

std::int32_t NimbiFrame::GetMousePosition(std::int32_t X, std::int32_t Y) {
    return 5;
}

void NimbiFrame::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {}

void NimbiFrame::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {}

void NimbiFrame::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {}

void NimbiFrame::Click() {}

void NimbiFrame::DblClick() {}

void NimbiFrame::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {}

void NimbiFrame::KeyPress(std::int16_t& KeyAscii) {}

void NimbiFrame::KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {}

bool NimbiFrame::IsMouseOver() {
    return false;
}

void NimbiFrame::OverTimerTick() {}

void NimbiFrame::tmrAnimateTick() {}

void NimbiFrame::tmrFadeTick() {}

void NimbiFrame::SettingsDump() {}

}  // namespace zx::controls
