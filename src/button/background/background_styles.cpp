// The 25 background styles of a state. Still a seam.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::DrawBackground(std::int32_t state) {}

}  // namespace zx::button
