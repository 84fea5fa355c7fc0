// The stored settings of the main window's skinned frames, as the form keeps them: each frame
// starts from a property store holding these values (ReadProperties), so it loads them as a
// saved form would, without setters, limits or presets.
#pragma once

#include <string_view>

#include "platform/host/property_bag.h"

namespace zx::designer {

// One value into a store as a saved form holds it. Every value is written, even one equal to
// the control's own default: a picture default of another kind never compares equal.
void PutStored(host::PropertyBag& bag, std::string_view key, host::PropertyValue value);
host::StdFont StoredFont(const char* name, float size, bool bold);

// The background frame nfBack: no caption, the vertical gradient with a texture of alpha 15.
host::PropertyBag BackFrameStore();
// A property panel: the glass caption band, one border ring and the vertical gradient from
// &HECCAB2 to &HCD9165, caption in dark grey with a white shadow.
host::PropertyBag PanelFrameStore(std::string_view caption);
// The busy banner over the canvas while an export runs: the panels' look with its own caption.
host::PropertyBag BusyFrameStore();

}  // namespace zx::designer
