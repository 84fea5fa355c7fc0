// A Qt picture as the RGBA image the golden comparisons take.
#pragma once

#include <QImage>
#include <cstring>

#include "common/png_io.h"

namespace zx::test {

inline RgbaImage ToRgba(const QImage& image) {
    const QImage rgba = image.convertToFormat(QImage::Format_RGBA8888);
    RgbaImage out;
    out.width = rgba.width();
    out.height = rgba.height();
    out.pixels.resize(std::size_t(out.width) * out.height * 4);
    for (int y = 0; y < out.height; ++y)
        std::memcpy(out.at(0, y), rgba.constScanLine(y), std::size_t(out.width) * 4);
    return out;
}

}  // namespace zx::test
