/*
 * Each call makes a new picture object of the none type, which holds no image.
 */
#include "button/core/empty_picture.h"

#include "platform/picture/picture.h"

namespace zx::button {

host::PicturePtr EmptyPicture() {
    return picture::CreatePictureIndirect(picture::PICTYPE_NONE, 0, false);
}

}  // namespace zx::button
