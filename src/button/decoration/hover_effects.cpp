// The hover effects. Still a seam.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::DrawEffect(std::int32_t state) {}

}  // namespace zx::button
