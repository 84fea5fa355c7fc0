// Whether GDI+ may be used: its library must export the start-up call, and a start-up (shut
// down again at once) must succeed.
#include "imaging/file_helpers.h"
#include "imaging/image.h"

namespace zx::imaging {

// The start-up half belongs to the GDI+ binding (cGdipBinding::isGDIplusOk with token 0,
// not keeping the start-up, on the held helper or a temporary one). Until the binding is part
// of this library no start-up can be made, so GDI+ counts as absent and every caller takes its
// own path; the binding replaces this body when it lands.
bool cImage32::ProbeGDIplus() {
    if (!IsDllFunctionAvailable("gdiplus.dll", "GdiplusStartup")) return false;
    return false;
}

}  // namespace zx::imaging
