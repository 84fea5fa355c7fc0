/*
 * Reads the whole file, up to kMaxPictureFileBytes, and hands its bytes to LoadPicture; an
 * unreadable or empty file gives nullptr.
 */
#include "platform/picture/load_picture_file.h"

#include "platform/kernel/files.h"

namespace zx::picture {

std::unique_ptr<Picture> LoadPictureFile(std::string_view path) {
    const auto bytes = kernel::ReadFileContents(path, kMaxPictureFileBytes);
    if (!bytes || bytes->empty()) return nullptr;
    return LoadPicture(*bytes);
}

}  // namespace zx::picture
