// The toolkit's LoadPicture of a file: the file's bytes through the picture service's loader
// (picture.h: JPEG, GIF, BMP, icons and cursors).
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/picture/picture.h"

namespace zx::picture {

// The largest file the loader reads; a larger one is refused before anything is allocated.
constexpr std::int64_t kMaxPictureFileBytes = std::int64_t(1) << 30;

// nullptr when the file cannot be opened or read, is empty or larger than
// kMaxPictureFileBytes, or holds no picture the loader reads.
std::unique_ptr<Picture> LoadPictureFile(std::string_view path);

}  // namespace zx::picture
