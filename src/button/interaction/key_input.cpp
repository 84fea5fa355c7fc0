// Keys pass through as events with the platform's arguments; they draw no state and play no
// cue.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
    RaiseEvent("KeyDown", {&KeyCode, &Shift});
}

void ButtonEngine::KeyPress(std::int16_t& KeyAscii) {
    RaiseEvent("KeyPress", {&KeyAscii});
}

void ButtonEngine::KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
    RaiseEvent("KeyUp", {&KeyCode, &Shift});
}

}  // namespace zx::button
