#include "controls/frame/nimbi_frame.h"

namespace zx::controls {

void NimbiFrame::LoadSkinSheets() {}

}  // namespace zx::controls
