// Sound cues. Still a seam.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::PlaySoundCue(std::int16_t number, std::string_view name) {}

}  // namespace zx::button
