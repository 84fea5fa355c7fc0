// The colour picker's frame on the headless host, with its painter and fields in reach, and a
// sheet that lays several renderings side by side for one golden picture.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/golden.h"
#include "common/picture_box_pixels.h"
#include "controls/picker_frame/nimbi_frame_ncp.h"
#include "platform/host/scripted_host.h"

namespace zx::controls::test {

using zx::test::BoxPixels;
using zx::test::RgbaImage;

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

// Renderings in rows of `perRow`, two magenta pixels apart.
class Sheet {
  public:
    explicit Sheet(int perRow) : perRow_(perRow) {}
    void add(const BoxPixels& pixels) { cells_.push_back(pixels); }
    RgbaImage image() const {
        int cellW = 0, cellH = 0;
        for (const BoxPixels& c : cells_) {
            cellW = std::max(cellW, c.width());
            cellH = std::max(cellH, c.height());
        }
        const int rows = (int(cells_.size()) + perRow_ - 1) / perRow_;
        RgbaImage out;
        out.width = perRow_ * (cellW + 2);
        out.height = rows * (cellH + 2);
        out.pixels.assign(std::size_t(out.width) * out.height * 4, 0);
        for (int y = 0; y < out.height; ++y)
            for (int x = 0; x < out.width; ++x) {
                std::uint8_t* o = out.at(x, y);
                o[0] = 255, o[1] = 0, o[2] = 255, o[3] = 255;
            }
        for (std::size_t i = 0; i < cells_.size(); ++i) {
            const RgbaImage cell = cells_[i].rgba();
            const int ox = int(i % perRow_) * (cellW + 2), oy = int(i / perRow_) * (cellH + 2);
            for (int y = 0; y < cell.height; ++y)
                for (int x = 0; x < cell.width; ++x) {
                    const std::uint8_t* p = cell.at(x, y);
                    std::uint8_t* o = out.at(ox + x, oy + y);
                    o[0] = p[0], o[1] = p[1], o[2] = p[2], o[3] = 255;
                }
        }
        return out;
    }

  private:
    int perRow_;
    std::vector<BoxPixels> cells_;
};

}  // namespace zx::controls::test
