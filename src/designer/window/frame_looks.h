// The stored settings of the skinned frames of the main window and of the windows that share its
// look, as the forms keep them: each frame starts from a property store holding these values
// (ReadProperties), so it loads them as a saved form would, without setters, limits or presets.
#pragma once

#include <cstdint>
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
// The background frame of a window of its own (About, HTML code): the panels' look with a black
// fore colour, `caption` on the band by which the window is dragged, and its texture at
// `textureAlpha`. The window adds what only it has.
host::PropertyBag WindowBackFrameStore(std::string_view caption, std::int16_t textureAlpha);

}  // namespace zx::designer
