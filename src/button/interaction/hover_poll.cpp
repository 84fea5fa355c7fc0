// The pointer poll. Still a seam.
#include "button/engine/button_engine.h"

namespace zx::button {

void ButtonEngine::HoverPoll() {}

}  // namespace zx::button
