/*
 * Wraps existing bitmap and icon handles in Picture objects and converts their pixel sizes to
 * HIMETRIC. CreatePictureIndirect looks up each handle in the GDI layer to take its pixel size,
 * and the destructor releases the handle, with DestroyIcon or DeleteObject by kind, only when the
 * picture owns it.
 */
#include "platform/picture/picture.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/icon.h"
#include "platform/gdi/icon_draw.h"
#include "platform/gdi/objects.h"

namespace zx::picture {

std::int32_t PixelsToHimetric(std::int32_t pixels) {
    // 2540 hundredths of a millimetre per inch, 96 pixels per inch; halves round away from 0.
    const std::int64_t scaled = std::int64_t(pixels) * 2540;
    // Adding 48, half of 96, before truncating division rounds to nearest: 3 pixels give 7620,
    // then 7668 / 96 = 79 (exact 79.375); the negative branch mirrors it, so -3 gives -79.
    const std::int64_t rounded = scaled >= 0 ? (scaled + 48) / 96 : -((-scaled + 48) / 96);
    return std::int32_t(rounded);
}

Picture::~Picture() {
    // Unowned pictures and empty ones leave the handle alone.
    if (!own_ || !handle_) return;
    if (type_ == PICTYPE_ICON)
        gdi::DestroyIcon(handle_);
    else
        gdi::DeleteObject(handle_);
}

std::unique_ptr<Picture> CreatePictureIndirect(PictureType type, gdi::HANDLE handle, bool own) {
    // PICTYPE_NONE returns this as it is: no handle, zero size.
    std::unique_ptr<Picture> picture(new Picture());
    switch (type) {
        case PICTYPE_NONE:
            return picture;
        case PICTYPE_BITMAP: {
            const gdi::detail::Bitmap* bitmap = gdi::detail::findBitmap(handle);
            // An unknown handle fails before anything is stored, so the caller keeps it.
            if (!bitmap) return nullptr;
            picture->type_ = PICTYPE_BITMAP;
            picture->handle_ = handle;
            picture->own_ = own;
            picture->pixelWidth_ = bitmap->width;
            picture->pixelHeight_ = bitmap->height;
            picture->himetricWidth_ = PixelsToHimetric(bitmap->width);
            picture->himetricHeight_ = PixelsToHimetric(bitmap->height);
            return picture;
        }
        case PICTYPE_ICON: {
            const gdi::detail::Icon* icon = gdi::detail::findIcon(handle);
            if (!icon) return nullptr;
            const gdi::detail::IconRows pixels(*icon);
            // An icon whose rows cannot be read is refused; its size comes from those rows.
            if (!pixels.valid()) return nullptr;
            picture->type_ = PICTYPE_ICON;
            picture->handle_ = handle;
            picture->own_ = own;
            picture->pixelWidth_ = pixels.width();
            picture->pixelHeight_ = pixels.height();
            picture->himetricWidth_ = PixelsToHimetric(pixels.width());
            picture->himetricHeight_ = PixelsToHimetric(pixels.height());
            return picture;
        }
        case PICTYPE_METAFILE:
        case PICTYPE_ENHMETAFILE:
        default:
            return nullptr;
    }
}

}  // namespace zx::picture
