/*
 * Reads the About window's pictures from the program's BITMAP resources by name; a missing
 * resource gives an empty QImage or a null picture pointer rather than an error.
 */
#include "designer/about/about_pictures.h"

#include <string>

#include "platform/kernel/resources.h"
#include "platform/picture/picture.h"

namespace zx::designer {

namespace {

host::PicturePtr Load(const std::string& name) {
    const auto bytes = kernel::FindResourceBytes("BITMAP", name);
    if (!bytes) return nullptr;
    return host::PicturePtr(picture::LoadPicture(*bytes));
}

}  // namespace

QImage AboutImage() {
    const auto bytes = kernel::FindResourceBytes("BITMAP", "ABOUT");
    if (!bytes) return QImage();
    return QImage::fromData(reinterpret_cast<const uchar*>(bytes->data()), int(bytes->size()),
                            "BMP");
}

host::PicturePtr AboutButtonPicture(int which, int state) {
    // The name is built from both numbers: which 2 in state 1 gives ABOUTBUTTON2_1.
    return Load("ABOUTBUTTON" + std::to_string(which) + "_" + std::to_string(state));
}

host::PicturePtr AboutClosePicture() {
    return Load("ABOUTCLOSE");
}

}  // namespace zx::designer
