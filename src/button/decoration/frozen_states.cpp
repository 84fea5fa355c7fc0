// The pre-rendered states of Freeze. Still a seam.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::FreezeStates(bool freeze) {}

}  // namespace zx::button
