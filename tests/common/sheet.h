// Several renderings side by side for one golden picture: rows of `perRow` cells, each cell as
// large as the largest rendering, two magenta pixels apart (after the last cell too).
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/picture_box_pixels.h"
#include "common/png_io.h"

namespace zx::test {

inline RgbaImage MagentaSheet(const std::vector<RgbaImage>& cells, int perRow) {
    int cellW = 0, cellH = 0;
    for (const RgbaImage& c : cells) {
        cellW = std::max(cellW, c.width);
        cellH = std::max(cellH, c.height);
    }
    const int rows = (int(cells.size()) + perRow - 1) / perRow;
    RgbaImage out;
    out.width = perRow * (cellW + 2);
    out.height = rows * (cellH + 2);
    out.pixels.assign(std::size_t(out.width) * out.height * 4, 0);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            std::uint8_t* o = out.at(x, y);
            o[0] = 255, o[1] = 0, o[2] = 255, o[3] = 255;
        }
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const RgbaImage& cell = cells[i];
        const int ox = int(i % perRow) * (cellW + 2), oy = int(i / perRow) * (cellH + 2);
        for (int y = 0; y < cell.height; ++y)
            for (int x = 0; x < cell.width; ++x) {
                const std::uint8_t* p = cell.at(x, y);
                std::uint8_t* o = out.at(ox + x, oy + y);
                o[0] = p[0], o[1] = p[1], o[2] = p[2], o[3] = 255;
            }
    }
    return out;
}

// Picture boxes' images collected one by one into a magenta sheet.
class Sheet {
  public:
    explicit Sheet(int perRow) : perRow_(perRow) {}
    void add(const BoxPixels& pixels) { cells_.push_back(pixels.rgba()); }
    RgbaImage image() const { return MagentaSheet(cells_, perRow_); }

  private:
    int perRow_;
    std::vector<RgbaImage> cells_;
};

}  // namespace zx::test
