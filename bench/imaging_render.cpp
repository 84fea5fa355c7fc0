// Drawing an image object next to pixman doing the same work on the same pixels: Render of a
// button-sized picture at half opacity (AlphaBlend path and software path onto a DC), the
// software blender into another image, and bilinear enlargement by 4 against pixman's
// bilinear filter through a scale transform. GDI+ is switched off so that the program's own
// paths run.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <cstring>

#include "imaging/image/image.h"
#include "platform/gdi/gdi.h"
#include "platform/gdiplus/gdiplus.h"

namespace {

using zx::imaging::ByteArray;
using zx::imaging::cImage32;

// Every benchmark here uses this 300 x 120 area. The blend benchmarks report 36,000 items per
// iteration, and the enlargement benchmarks multiply that by kScale squared.
constexpr int kWidth = 300, kHeight = 120;
constexpr int kOpacityPercent = 50;
// Integer arithmetic truncates: 50 * 255 / 100 = 12750 / 100 = 127. So the pixman mask and
// BlendSoftware get the same 127 that Render derives from 50 percent.
constexpr std::uint8_t kOpacity = kOpacityPercent * 255 / 100;  // as Render converts it

// A button-like picture: premultiplied, with transparent, opaque and soft parts.
void fillPicture(std::uint32_t* bits, int width, int height) {
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Alpha ramps with x * 5 + y * 3 taken modulo 320, and remainders 256 to 319 become 0,
            // so each band ends in a fully transparent strip. For x = 10, y = 20 the sum is 110
            // and alpha is 110. For x = 60, y = 0 the sum is 300 and the pixel is transparent.
            const int a = (x * 5 + y * 3) % 320 > 255 ? 0 : (x * 5 + y * 3) % 320;
            // Scaling each channel by a / 255 keeps every colour channel at or below alpha, which
            // is the premultiplied form. With a = 110, a channel value of 200 becomes 86.
            const auto c = [a](int v) { return std::uint32_t(v * a / 255); };
            bits[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                (std::uint32_t(a) << 24) | (c((x * 7) & 255) << 16) | (c((y * 11) & 255) << 8) |
                c((x + y) & 255);
        }
    }
}

void fillBackground(std::uint32_t* bits, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        bits[i] = 0xFF000000u | std::uint32_t(i * 2654435761u >> 8);
}

std::uint32_t* pixelsOf(cImage32& image) {
    // Treats the image's byte buffer as one 32-bit word per pixel. The fill helpers and pixman
    // both index it with a row stride of width * 4 bytes.
    return reinterpret_cast<std::uint32_t*>(image.BitsPointer());
}

struct NoGdiplus {
    // Declared first in each benchmark that uses it, so GDI+ is reported unavailable before any
    // image is built or drawn.
    NoGdiplus() { zx::gdiplus::SetAvailable(false); }
};

void makeImages(cImage32& picture, cImage32& background, int width, int height) {
    picture.InitializeDIB(width, height);
    fillPicture(pixelsOf(picture), width, height);
    // Records AlphaPartial on the picture to match the in-between alpha values fillPicture writes.
    // The background gets no such call.
    picture.Alpha(zx::imaging::AlphaPartial);
    background.InitializeDIB(width, height);
    fillBackground(pixelsOf(background), std::size_t(width) * std::size_t(height));
}

void RenderOntoDC(benchmark::State& state, bool alphaBlend) {
    const NoGdiplus off;
    cImage32 picture, background;
    makeImages(picture, background, kWidth, kHeight);
    // Picks which of the two Render paths runs, and is set once before timing starts.
    picture.isAlphaBlendFriendly(alphaBlend);
    // The background is put into a DC once, outside the loop, and released by the call with false
    // after it, so only Render is timed.
    const zx::gdi::HDC dc = background.LoadDIBinDC(true);
    for (auto _ : state) {
        // Each iteration blends onto the result of the previous one, so the background's values
        // change over the run.
        picture.Render(dc, 0, 0, 0, 0, 0, 0, 0, 0, kOpacityPercent);
        benchmark::ClobberMemory();
    }
    background.LoadDIBinDC(false);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kWidth * kHeight);
}

void BM_Render_AlphaBlendPath(benchmark::State& state) {
    RenderOntoDC(state, true);
}
void BM_Render_SoftwarePath(benchmark::State& state) {
    RenderOntoDC(state, false);
}

void BM_BlendSoftware_IntoImage(benchmark::State& state) {
    const NoGdiplus off;
    cImage32 picture, background;
    makeImages(picture, background, kWidth, kHeight);
    for (auto _ : state) {
        ByteArray none;
        // A fresh empty ByteArray is used each iteration. Opacity is passed as the byte 127 rather
        // than as a percent, and the background image is the destination.
        picture.BlendSoftware(0, none, 0, 0, 0, 0, kWidth, kHeight, kOpacity, &background, -1, 0);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kWidth * kHeight);
}

void BM_Pixman_Over_SolidMask(benchmark::State& state) {
    cImage32 picture, background;
    makeImages(picture, background, kWidth, kHeight);
    pixman_image_t* s =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, pixelsOf(picture), kWidth * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight,
                                                 pixelsOf(background), kWidth * 4);
    // 127 * 257 = 32639 widens the 8-bit opacity to pixman's 16-bit channels, where 255 maps to
    // 65535. The colour components are zero, since only the mask's alpha takes part in OVER.
    const pixman_color_t opacity{0, 0, 0, std::uint16_t(kOpacity * 257)};
    pixman_image_t* mask = pixman_image_create_solid_fill(&opacity);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, s, mask, d, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    // The pixman images point into picture's and background's buffers. They are released here,
    // before those images go out of scope.
    pixman_image_unref(mask);
    pixman_image_unref(d);
    pixman_image_unref(s);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kWidth * kHeight);
}

BENCHMARK(BM_Render_AlphaBlendPath);
BENCHMARK(BM_Render_SoftwarePath);
BENCHMARK(BM_BlendSoftware_IntoImage);
BENCHMARK(BM_Pixman_Over_SolidMask);

// ---- bilinear enlargement by 4 -----------------------------------------------------------------

constexpr int kScale = 4;

void BM_Resize_Bilinear_x4(benchmark::State& state) {
    const NoGdiplus off;
    cImage32 picture, unused;
    makeImages(picture, unused, kWidth, kHeight);
    picture.HighQualityInterpolation(true);
    cImage32 working;
    for (auto _ : state) {
        // Copying is excluded from timing. Resize changes working's size, so each iteration must
        // start again from the 300 x 120 original.
        state.PauseTiming();
        picture.CopyImageTo(working);
        // Set on the copy as well, since working is the image Resize runs on.
        working.HighQualityInterpolation(true);
        state.ResumeTiming();
        // 300 x 120 grows to 1200 x 480, which is 576,000 output pixels, the count reported below.
        working.Resize(kWidth * kScale, kHeight * kScale);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kWidth * kHeight * kScale * kScale);
}

// The resampler alone, into an existing image of the new size.
void BM_ResampleImage_Bilinear_x4(benchmark::State& state) {
    const NoGdiplus off;
    cImage32 picture, unused, target;
    makeImages(picture, unused, kWidth, kHeight);
    picture.HighQualityInterpolation(true);
    target.InitializeDIB(kWidth * kScale, kHeight * kScale);
    for (auto _ : state) {
        // Buffers, sizes and the light value start fresh each iteration, so every call gets the
        // same inputs.
        ByteArray out, in;
        int w = 0, h = 0;
        float light = 0;
        picture.ResampleImage(out, in, &target, 0, 0, kWidth, kHeight, 0, 0, w, h, light);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kWidth * kHeight * kScale * kScale);
}

void BM_Pixman_Bilinear_x4(benchmark::State& state) {
    cImage32 picture, unused, target;
    makeImages(picture, unused, kWidth, kHeight);
    target.InitializeDIB(kWidth * kScale, kHeight * kScale);
    pixman_image_t* s =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, pixelsOf(picture), kWidth * 4);
    pixman_image_t* d = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth * kScale, kHeight * kScale,
                                                 pixelsOf(target), kWidth * 16);
    pixman_transform_t scale;
    // The transform maps destination coordinates back to source ones, so a factor of 1/4 enlarges
    // by 4. For example, destination x = 400 samples source x = 100.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(1.0 / kScale),
                                pixman_double_to_fixed(1.0 / kScale));
    pixman_image_set_transform(s, &scale);
    pixman_image_set_filter(s, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // PAD repeats edge pixels for samples that fall outside the source, so the last destination
    // rows and columns are not blended with transparent black.
    pixman_image_set_repeat(s, PIXMAN_REPEAT_PAD);
    for (auto _ : state) {
        // SRC replaces the destination instead of blending onto it, so every iteration writes the
        // same result.
        pixman_image_composite32(PIXMAN_OP_SRC, s, nullptr, d, 0, 0, 0, 0, 0, 0, kWidth * kScale,
                                 kHeight * kScale);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(d);
    pixman_image_unref(s);
    state.SetItemsProcessed(std::int64_t(state.iterations()) * kWidth * kHeight * kScale * kScale);
}

BENCHMARK(BM_Resize_Bilinear_x4);
BENCHMARK(BM_ResampleImage_Bilinear_x4);
BENCHMARK(BM_Pixman_Bilinear_x4);

}  // namespace
