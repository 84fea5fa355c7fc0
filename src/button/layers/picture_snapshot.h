// A picture object holding a copy of a picture box's image as it is now: what the toolkit gives
// when one box's Picture is set from another's Image.
#pragma once

#include "platform/host/property_bag.h"

namespace zx::host {
class PictureBox;
}

namespace zx::button {

// Null when the copy cannot be made.
host::PicturePtr SnapshotOf(const host::PictureBox& box);

}  // namespace zx::button
