/*
 * Copies the box's pixels into a new bitmap compatible with the box's DC and wraps that bitmap as
 * a picture.
 */
#include "button/decoration/picture_snapshot.h"

#include "platform/gdi/bitmap.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/owned.h"
#include "platform/picture/picture.h"

namespace zx::button {

host::PicturePtr SnapshotPicture(const host::PictureBox& box) {
    const int width = int(box.ScaleWidth()), height = int(box.ScaleHeight());
    gdi::OwnedObject bitmap(gdi::CreateCompatibleBitmap(box.hDC(), width, height));
    const gdi::OwnedDC copy = gdi::OwnedDC::CompatibleWithScreen();
    if (!bitmap || !copy) return nullptr;
    {
        // The selection ends with this block, so the bitmap is out of the copy DC before the
        // picture takes it.
        const gdi::Selection into(copy.get(), bitmap.get());
        if (!into || !gdi::BitBlt(copy.get(), 0, 0, width, height, box.hDC(), 0, 0, gdi::SRCCOPY))
            return nullptr;
    }
    host::PicturePtr picture =
        picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, bitmap.get(), true);
    // Ownership passes to the picture only when it exists; otherwise the owner deletes the bitmap.
    if (picture) bitmap.release();
    return picture;
}

}  // namespace zx::button
