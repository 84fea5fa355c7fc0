// Drop shadows: the alpha silhouette spread by a square box blur and filled with one colour.
// The blur keeps running sums along rows and then along columns, so its cost is the same for
// every depth.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <vector>

#include "imaging/image/image.h"

namespace zx::imaging {

namespace {

// n = d + 1 source pixels of a row summed into each of the w + d output positions: output X
// takes the pixels X - d .. X that exist.
void WindowSumsOfRow(const std::uint8_t* row, int width, int d, std::uint32_t* sums) {
    std::uint32_t s = 0;
    const int out = width + d;
    for (int x = 0; x < out; ++x) {
        if (x < width) s += row[std::ptrdiff_t(x) * 4 + 3];
        if (x - d - 1 >= 0) s -= row[std::ptrdiff_t(x - d - 1) * 4 + 3];
        sums[x] = s;
    }
}

// Exact truncating division by a divisor up to 441 of sums below 2^17, by multiplication.
struct Divider {
    std::uint64_t multiplier;
    explicit Divider(std::uint32_t divisor) : multiplier((std::uint64_t(1) << 32) / divisor + 1) {}
    std::uint32_t operator()(std::uint32_t n) const {
        return std::uint32_t((std::uint64_t(n) * multiplier) >> 32);
    }
};

}  // namespace

std::unique_ptr<cImage32> cImage32::CreateDropShadow(int blurDepth, std::int32_t color) {
    if (!bits_) return nullptr;
    blurDepth = std::clamp(blurDepth, 0, 10);
    const int k = 2 * blurDepth, n = k + 1;
    auto shadow = std::make_unique<cImage32>();
    shadow->gdiToken(gdiToken_);
    if (!shadow->InitializeDIB(width_ + k, height_ + k)) return nullptr;
    const int outWidth = width_ + k, outHeight = height_ + k;

    std::vector<std::uint32_t> entering, leaving, columns;
    try {
        entering.resize(std::size_t(outWidth));
        leaving.resize(std::size_t(outWidth));
        columns.assign(std::size_t(outWidth), 0);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }

    // Premultiplied colour for every alpha: the colour itself at 255, scaled below.
    const std::uint32_t c = std::uint32_t(color);
    const std::uint32_t red = c & 0xFF, green = (c >> 8) & 0xFF, blue = (c >> 16) & 0xFF;
    std::uint32_t pixelOf[256];
    for (std::uint32_t a = 0; a < 256; ++a) {
        pixelOf[a] =
            (a << 24) | ((a * red / 255) << 16) | ((a * green / 255) << 8) | (a * blue / 255);
    }

    // In memory rows (bottom-up) the window of output row m is source rows m - k .. m, just as
    // it is in picture rows counted from the top.
    const Divider divide(std::uint32_t(n * n));
    const std::ptrdiff_t stride = std::ptrdiff_t(width_) * 4;
    std::uint32_t* out = reinterpret_cast<std::uint32_t*>(shadow->bits_);
    for (int m = 0; m < outHeight; ++m, out += outWidth) {
        if (m < height_) {
            WindowSumsOfRow(bits_ + m * stride, width_, k, entering.data());
            for (int x = 0; x < outWidth; ++x)
                columns[std::size_t(x)] += entering[std::size_t(x)];
        }
        if (m - n >= 0 && m - n < height_) {
            WindowSumsOfRow(bits_ + (m - n) * stride, width_, k, leaving.data());
            for (int x = 0; x < outWidth; ++x)
                columns[std::size_t(x)] -= leaving[std::size_t(x)];
        }
        for (int x = 0; x < outWidth; ++x)
            out[x] = pixelOf[divide(columns[std::size_t(x)])];
    }
    shadow->alpha_ = AlphaPartial;
    shadow->imageType_ = itPremultipliedAlpha;
    return shadow;
}

bool cImage32::RenderDropShadow_JIT(gdi::HDC hdc, int X, int Y, int blurDepth, std::int32_t color,
                                    int Opacity, float LightAdjustment, cImage32* destHostDIB) {
    const std::unique_ptr<cImage32> shadow = CreateDropShadow(blurDepth, color);
    if (!shadow) return false;
    return shadow->Render(hdc, X, Y, 0, 0, 0, 0, 0, 0, Opacity, true, true, destHostDIB, -1,
                          LightAdjustment);
}

}  // namespace zx::imaging
