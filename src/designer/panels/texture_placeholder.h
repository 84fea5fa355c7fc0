// The texture preview's picture until a texture is chosen: the starting texture cut to the
// preview's design size (96 x 65), compiled into the program.
#pragma once

#include <memory>

#include "platform/picture/picture.h"

namespace zx::designer {

// The bitmap resource that holds it (made by tools/make_textures.py).
constexpr int kTexturePlaceholderResource = 652;

// Null when the program was linked without the designer's resources.
std::shared_ptr<const picture::Picture> LoadTexturePlaceholder();

}  // namespace zx::designer
