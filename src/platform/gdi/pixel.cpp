// Single pixels: GetPixel, SetPixel, SetPixelV.
#include "platform/gdi/blit.h"
#include "platform/gdi/objects.h"

namespace zx::gdi {

using namespace detail;

namespace {

// The surface of `dc` when (x, y) lies on it and inside the DC's clip, else null.
Bitmap* reachable(HDC handle, int x, int y) {
    const DC* dc = findDC(handle);
    Bitmap* surface = dc ? surfaceOf(*dc) : nullptr;
    if (!surface || x < 0 || y < 0 || x >= surface->width || y >= surface->height) return nullptr;
    if (!dc->clip) return surface;
    for (const RECT& r : *dc->clip)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return surface;
    return nullptr;
}

}  // namespace

COLORREF GetPixel(HDC dc, int x, int y) {
    const Bitmap* surface = reachable(dc, x, y);
    return surface ? readColor(*surface, x, y) : CLR_INVALID;
}

// The colour actually stored is returned: on a surface of fewer than 24 bits it is the nearest
// the surface can hold.
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    Bitmap* surface = reachable(dc, x, y);
    if (!surface) return CLR_INVALID;
    writeColor(*surface, x, y, color & 0x00FFFFFF);
    return readColor(*surface, x, y);
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
    Bitmap* surface = reachable(dc, x, y);
    if (!surface) return false;
    writeColor(*surface, x, y, color & 0x00FFFFFF);
    return true;
}

}  // namespace zx::gdi
