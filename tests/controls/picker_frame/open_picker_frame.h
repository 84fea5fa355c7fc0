// The colour picker's frame on the headless host, with its painter and fields in reach, and a
// sheet that lays several renderings side by side for one golden picture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/golden.h"
#include "common/picture_box_pixels.h"
#include "common/sheet.h"
#include "controls/picker_frame/nimbi_frame_ncp.h"
#include "platform/host/scripted_host.h"

namespace zx::controls::test {

using zx::test::BoxPixels;
using zx::test::RgbaImage;
using zx::test::Sheet;

class OpenPickerFrame : public NimbiFrameNCP {
  public:
    using NimbiFrameNCP::ClampByte;
    using NimbiFrameNCP::NimbiFrameNCP;
    using NimbiFrameNCP::PaintFrame;
    using NimbiFrameNCP::PaintGradient;

    PickerFrameFields& fields() { return f_; }
    BoxPixels pixels() const { return BoxPixels(Surface()); }
};

// A new frame of width x height pixels at (0, 0) of the form.
inline OpenPickerFrame& NewFrame(host::ScriptedHost& host, int width, int height) {
    OpenPickerFrame& frame = host.Add<OpenPickerFrame>("ncp");
    host.Place(frame, 0, 0, width, height);
    return frame;
}

}  // namespace zx::controls::test
