// The texture overlay and the drop-down arrow. Still seams.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::DrawTextureOverlay() {}

void ButtonEngine::DrawArrow() {}

}  // namespace zx::button
