// A picture box's image as a picture of its own: a copy of every pixel in a new bitmap, which
// later drawing into the box does not change. The frozen states keep these as the state
// pictures; a hover effect shows one as the buffer's background picture.
#pragma once

#include "platform/host/picture_box.h"
#include "platform/host/property_bag.h"

namespace zx::button {

// Null when the bitmap cannot be made.
host::PicturePtr SnapshotPicture(const host::PictureBox& box);

}  // namespace zx::button
