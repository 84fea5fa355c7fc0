// Golden pictures: a rendering compared with a reviewed PNG in tests/golden/.
//
// ZENTRIX_UPDATE_GOLDEN=1 rewrites the file instead of comparing (look at it before committing).
// On a mismatch the actual picture and a difference picture (changed pixels in red, scaled by
// the size of the change) are written to <build>/golden-failures/.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "common/canvas.h"
#include "common/png_io.h"

namespace zx::test {

enum class GoldenChannels {
    Rgb,   // colour only: alpha is ignored and the file is opaque (drawing that writes alpha 0)
    Rgba,  // all four bytes as they are in memory (premultiplied colour stays premultiplied)
};

struct GoldenOptions {
    int tolerance = 0;  // largest difference of one channel that still matches
    GoldenChannels channels = GoldenChannels::Rgb;
    // Pixels that may still differ beyond the tolerance: what blinks on screen, such as a text
    // caret, which a photograph catches or not.
    long allowedPixels = 0;
};

testing::AssertionResult matchesGolden(const std::string& name, const RgbaImage& actual,
                                       GoldenOptions options = {});
// A 32-bit or 24-bit canvas as it is in memory (B, G, R, A).
testing::AssertionResult matchesGolden(const std::string& name, const Canvas& canvas,
                                       GoldenOptions options = {});
RgbaImage toRgba(const Canvas& canvas);

}  // namespace zx::test

#define EXPECT_GOLDEN(name, picture, ...) \
    EXPECT_TRUE(::zx::test::matchesGolden(name, picture, ##__VA_ARGS__))
