/*
 * Reads the size of the bitmap selected into a device context, which bounds the scan lines sent.
 */
#include "button/gradient/scan_rows.h"

namespace zx::button {

gdi::SIZE SelectedBitmapSize(gdi::HDC hdc) {
    gdi::BITMAP bm;
    const gdi::HGDIOBJ bitmap = gdi::GetCurrentObject(hdc, gdi::OBJ_BITMAP);
    if (!bitmap || !gdi::GetObject(bitmap, sizeof bm, &bm)) return {};
    return gdi::SIZE{bm.bmWidth, bm.bmHeight};
}

}  // namespace zx::button
