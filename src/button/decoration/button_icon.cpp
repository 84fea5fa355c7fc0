// The icon. Still a seam.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::DrawButtonIcon(host::PictureBox& target, std::int32_t state) {}

}  // namespace zx::button
