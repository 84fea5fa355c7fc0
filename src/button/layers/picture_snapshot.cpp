/*
 * Copies a picture box's current image into a new compatible bitmap through a scratch DC, then
 * wraps that bitmap in a picture object.
 */
#include "button/layers/picture_snapshot.h"

#include "platform/gdi/gdi.h"
#include "platform/gdi/owned.h"
#include "platform/host/picture_box.h"
#include "platform/host/rounding.h"
#include "platform/picture/picture.h"

namespace zx::button {

host::PicturePtr SnapshotOf(const host::PictureBox& box) {
    const int w = host::RoundToInt32(box.ScaleWidth()), h = host::RoundToInt32(box.ScaleHeight());
    const gdi::HBITMAP copy = gdi::CreateCompatibleBitmap(box.hDC(), w, h);
    if (!copy) return nullptr;
    {
        // Scoped so the scratch DC and its selection are released, and the bitmap deselected,
        // before the picture wraps it.
        const gdi::OwnedDC scratch(gdi::CreateCompatibleDC(box.hDC()));
        const gdi::Selection into(scratch.get(), copy);
        gdi::BitBlt(scratch.get(), 0, 0, w, h, box.hDC(), 0, 0, gdi::SRCCOPY);
    }
    host::PicturePtr picture = picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, copy, true);
    // On failure the bitmap is freed here; on success it is handed to the picture with the
    // ownership flag set.
    if (!picture) gdi::DeleteObject(copy);
    return picture;
}

}  // namespace zx::button
