// PNG files for the benchmarks to read, written by libpng (the reference encoder) from 8-bit
// RGBA rows, so that what is measured is only the reading.
#pragma once

#include <png.h>

#include <cstdint>
#include <vector>

namespace zx::bench {

inline std::vector<std::uint8_t> ReferencePng(const std::vector<std::uint8_t>& rgba, int width,
                                              int height) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr);
    std::vector<std::uint8_t> out(size);
    png_image_write_to_memory(&image, out.data(), &size, 0, rgba.data(), 0, nullptr);
    out.resize(size);
    return out;
}

}  // namespace zx::bench
