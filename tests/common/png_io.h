// PNG files for tests, through libpng (a reference codec, never used by the program itself).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zx::test {

// Straight RGBA, 8 bits per channel, rows top to bottom.
struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4
    std::uint8_t* at(int x, int y) { return pixels.data() + (std::size_t(y) * width + x) * 4; }
    const std::uint8_t* at(int x, int y) const {
        return pixels.data() + (std::size_t(y) * width + x) * 4;
    }
};

// Any PNG, expanded to 8-bit RGBA (16-bit channels keep their high byte). False on failure.
bool readPng(const std::filesystem::path& file, RgbaImage* image, std::string* error = nullptr);
bool writePng(const std::filesystem::path& file, const RgbaImage& image, bool withAlpha = true);

}  // namespace zx::test
