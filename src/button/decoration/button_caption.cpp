// The caption. Still a seam.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::DrawCaption() {}

}  // namespace zx::button
