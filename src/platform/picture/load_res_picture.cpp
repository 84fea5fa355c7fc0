// The program's picture resources: bitmaps stored as BMP files, icons and cursors as icon and
// cursor files, each turned into a picture that owns what it was made of.
#include "platform/gdi/icon.h"
#include "platform/kernel/errors.h"
#include "platform/kernel/resources.h"
#include "platform/picture/decoders.h"
#include "platform/picture/icon_file.h"
#include "platform/picture/picture.h"

namespace zx::picture {

std::unique_ptr<Picture> LoadResPicture(int id, int kind) {
    const char* resourceKind = nullptr;
    switch (kind) {
        case RES_BITMAP:
            resourceKind = "BITMAP";
            break;
        case RES_ICON:
            resourceKind = "ICON";
            break;
        case RES_CURSOR:
            resourceKind = "CURSOR";
            break;
        default:
            kernel::SetLastError(kernel::ERROR_INVALID_PARAMETER);
            return nullptr;
    }
    const auto bytes = kernel::FindResourceBytes(resourceKind, id);
    if (!bytes) return nullptr;  // FindResourceBytes has said why
    std::unique_ptr<Picture> picture =
        kind == RES_BITMAP ? detail::bitmapPicture(detail::decodeBmp(*bytes))
                           : detail::iconPicture(CreateIconFromFileBytes(
                                 *bytes, gdi::SYSTEM_ICON_SIZE, gdi::SYSTEM_ICON_SIZE));
    if (!picture) kernel::SetLastError(kernel::ERROR_INVALID_DATA);
    return picture;
}

}  // namespace zx::picture
