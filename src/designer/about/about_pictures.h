// The About window's pictures, compiled into the program (tools/make_about_pictures.py draws
// them). A picture that cannot be read comes back empty, and the window shows without it.
#pragma once

#include <QImage>

#include "platform/host/property_bag.h"

namespace zx::designer {

// The 400 x 300 picture of the program.
QImage AboutImage();
// Picture button `which` (0 About, 1 Update, 2 Feedback, 3 Visit) in `state` (0 normal, 1 over,
// 2 down), 120 x 60.
host::PicturePtr AboutButtonPicture(int which, int state);
// The close button's cross; its top-left pixel is the colour left out.
host::PicturePtr AboutClosePicture();

}  // namespace zx::designer
