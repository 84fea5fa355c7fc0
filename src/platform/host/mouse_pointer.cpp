/*
 * Loads the program's hand pointer from its cursor resource as a shared picture.
 */
#include "platform/host/mouse_pointer.h"

#include "platform/picture/picture.h"

namespace zx::host {

std::shared_ptr<const picture::Picture> LoadHandCursor() {
    return picture::LoadResPicture(kHandCursorResource, picture::RES_CURSOR);
}

}  // namespace zx::host
