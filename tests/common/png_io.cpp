/*
 * Reads and writes PNG files through libpng's simplified png_image interface. Reading always asks
 * for 8-bit RGBA, whatever the file holds. Writing passes the RGBA pixels as they are, or first
 * drops every fourth byte to write RGB when withAlpha is false.
 */
#include "common/png_io.h"

#include <png.h>

#include <cstdio>
#include <memory>

namespace zx::test {

namespace {
struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;
}  // namespace

bool readPng(const std::filesystem::path& file, RgbaImage* image, std::string* error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        if (error) *error = png.message;
        return false;
    }
    // The format is set only after begin_read has filled in the size. It tells finish_read what to
    // convert to, and PNG_IMAGE_SIZE below depends on it.
    png.format = PNG_FORMAT_RGBA;
    image->width = int(png.width);
    image->height = int(png.height);
    image->pixels.assign(PNG_IMAGE_SIZE(png), 0);
    // A row stride of 0 means rows are packed at width times 4 bytes, the RgbaImage layout.
    if (!png_image_finish_read(&png, nullptr, image->pixels.data(), 0, nullptr)) {
        if (error) *error = png.message;
        png_image_free(&png);
        return false;
    }
    return true;
}

bool writePng(const std::filesystem::path& file, const RgbaImage& image, bool withAlpha) {
    std::error_code ec;
    // Errors are ignored here: if the directory cannot be made, the write below fails and returns
    // false.
    std::filesystem::create_directories(file.parent_path(), ec);
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = png_uint_32(image.width);
    png.height = png_uint_32(image.height);
    png.format = PNG_FORMAT_RGBA;
    if (withAlpha)
        return png_image_write_to_file(&png, file.c_str(), 0, image.pixels.data(), 0, nullptr);
    std::vector<std::uint8_t> rgb;
    rgb.reserve(std::size_t(image.width) * image.height * 3);
    // The i + 3 bound stops at the last whole pixel. A 2 x 1 image of 8 bytes takes i = 0 and 4,
    // giving 6 RGB bytes.
    for (std::size_t i = 0; i + 3 < image.pixels.size(); i += 4)
        rgb.insert(rgb.end(), {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2]});
    png.format = PNG_FORMAT_RGB;
    return png_image_write_to_file(&png, file.c_str(), 0, rgb.data(), 0, nullptr);
}

}  // namespace zx::test
