// Reading the pictures the picture service hands back, for its tests.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "common/png_io.h"
#include "platform/gdi/types.h"
#include "platform/picture/picture.h"

namespace zx::test {

std::unique_ptr<picture::Picture> loadBytes(const std::vector<std::uint8_t>& bytes);

// What GetObject says about a picture's DIB section, plus its colour table.
struct DibInfo {
    int width = 0;
    int height = 0;
    int bitsPixel = 0;
    bool bottomUp = false;
    std::vector<gdi::RGBQUAD> colors;
};
DibInfo dibInfo(const picture::Picture& picture);

// The picture's pixels, rows from the top, as straight RGBA: colour-table entries for palette
// pixels, the stored alpha byte of 32-bit pixels, 255 otherwise.
RgbaImage pictureRgba(const picture::Picture& picture);

// The colour indices of an 8-bit picture, rows from the top.
std::vector<std::uint8_t> pictureIndices(const picture::Picture& picture);

}  // namespace zx::test
