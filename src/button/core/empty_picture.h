// The empty picture: a picture object that holds no image, which a new button gives its
// picture members (a stored button that had none reads back no picture object at all).
#pragma once

#include "platform/host/property_bag.h"

namespace zx::button {

host::PicturePtr EmptyPicture();

}  // namespace zx::button
