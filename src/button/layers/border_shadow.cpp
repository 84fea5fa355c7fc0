// The border and the drop shadow. Still seams.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::DrawBorder() {}

void ButtonEngine::DrawShadow() {}

}  // namespace zx::button
