// The settings action. Still a seam.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::SettingsAction(std::int32_t action) {}

}  // namespace zx::button
