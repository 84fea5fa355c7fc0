#include "controls/frame/nimbi_frame.h"

namespace zx::controls {

void NimbiFrame::InitProperties() {}

void NimbiFrame::ReadProperties(host::PropertyBag& PropBag) {}

void NimbiFrame::WriteProperties(host::PropertyBag& PropBag) {}

}  // namespace zx::controls
