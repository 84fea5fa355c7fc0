/*
 * Compares a rendering with a PNG under tests/golden. A canvas is first turned into R, G, B, A
 * bytes. Then each pixel's largest channel difference is checked against the tolerance. A failing
 * run leaves the actual picture and a difference picture to inspect.
 */
#include "common/golden.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "common/corpus.h"

namespace zx::test {

namespace fs = std::filesystem;

RgbaImage toRgba(const Canvas& canvas) {
    RgbaImage image;
    image.width = canvas.width();
    image.height = canvas.height();
    image.pixels.resize(std::size_t(image.width) * image.height * 4);
    const int bytes = canvas.bitsPixel() / 8;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = canvas.row(y);
        for (int x = 0; x < image.width; ++x) {
            const std::uint8_t* p = row + x * bytes;
            std::uint8_t* q = image.at(x, y);
            // Memory holds B, G, R, so red and blue swap places. A 24-bit canvas has no alpha
            // byte, so it reads as opaque.
            q[0] = p[2];
            q[1] = p[1];
            q[2] = p[0];
            q[3] = bytes == 4 ? p[3] : 255;
        }
    }
    return image;
}

testing::AssertionResult matchesGolden(const std::string& name, const RgbaImage& actualIn,
                                       GoldenOptions options) {
    RgbaImage actual = actualIn;
    const bool rgb = options.channels == GoldenChannels::Rgb;
    // Setting alpha to 255 on the copy keeps alpha differences out of the comparison.
    if (rgb)
        for (std::size_t i = 3; i < actual.pixels.size(); i += 4)
            actual.pixels[i] = 255;

    const fs::path golden = sourceDir() / "tests" / "golden" / (name + ".png");
    const char* update = std::getenv("ZENTRIX_UPDATE_GOLDEN");
    // Only the exact value 1 rewrites the file; any other value compares as usual.
    if (update && std::string(update) == "1") {
        // Alpha is written only in Rgba mode.
        if (!writePng(golden, actual, !rgb))
            return testing::AssertionFailure() << "cannot write " << golden;
        return testing::AssertionSuccess() << "rewrote " << golden;
    }

    RgbaImage expected;
    std::string error;
    if (!readPng(golden, &expected, &error))
        return testing::AssertionFailure()
               << "no golden picture " << golden << " (" << error
               << "); make it with ZENTRIX_UPDATE_GOLDEN=1 and look at it";

    const fs::path failures = fs::path(ZX_BINARY_DIR) / "golden-failures";
    // When the sizes differ, no per-pixel difference can be made, so only the actual picture is
    // written.
    if (expected.width != actual.width || expected.height != actual.height) {
        writePng(failures / (name + ".actual.png"), actual, !rgb);
        return testing::AssertionFailure()
               << name << ": size " << actual.width << "x" << actual.height << ", golden "
               << expected.width << "x" << expected.height;
    }

    RgbaImage diff = actual;
    int worst = 0;
    long bad = 0;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x) {
            const std::uint8_t* a = actual.at(x, y);
            const std::uint8_t* e = expected.at(x, y);
            int d = 0;
            for (int c = 0; c < 4; ++c)
                d = std::max(d, std::abs(int(a[c]) - int(e[c])));
            worst = std::max(worst, d);
            std::uint8_t* q = diff.at(x, y);
            if (d > options.tolerance) {
                ++bad;
                // The red grows with the difference: a difference of 10 gives 64 + 40 = 104, and
                // 48 or more reaches 255.
                q[0] = std::uint8_t(std::min(255, 64 + d * 4));
                q[1] = q[2] = 0;
            } else {
                // Matching pixels as faint grey so the picture stays recognisable.
                const int grey = (e[0] + e[1] + e[2]) / 12 + 160;
                // The grey runs from 160 for a black golden pixel to 765 / 12 + 160 = 223 for a
                // white one.
                q[0] = q[1] = q[2] = std::uint8_t(grey);
            }
            q[3] = 255;
        }
    // With the default allowedPixels of 0, a single pixel beyond the tolerance fails the match.
    if (bad <= options.allowedPixels) return testing::AssertionSuccess();
    writePng(failures / (name + ".actual.png"), actual, !rgb);
    writePng(failures / (name + ".diff.png"), diff, false);
    return testing::AssertionFailure()
           << name << ": " << bad << " pixel(s) differ by more than " << options.tolerance
           << " (worst " << worst << "); see " << failures;
}

testing::AssertionResult matchesGolden(const std::string& name, const Canvas& canvas,
                                       GoldenOptions options) {
    return matchesGolden(name, toRgba(canvas), options);
}

}  // namespace zx::test
