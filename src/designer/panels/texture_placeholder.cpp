/*
 * Loads the placeholder bitmap from the program's resources by its resource number.
 */
#include "designer/panels/texture_placeholder.h"

namespace zx::designer {

std::shared_ptr<const picture::Picture> LoadTexturePlaceholder() {
    return picture::LoadResPicture(kTexturePlaceholderResource, picture::RES_BITMAP);
}

}  // namespace zx::designer
