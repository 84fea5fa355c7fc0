// Costs of the image effects: the drop shadow at its smallest and largest depth (it should not
// grow with depth), grey scale and lightness on a large picture against a plain copy of the
// same pixels (the aim is within four times the copy), and a button caption drawn as text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/image/image.h"
#include "imaging/render/pixel_kernels.h"
#include "platform/gdi/gdi.h"

namespace {

using zx::imaging::AlphaPartial;
using zx::imaging::ByteArray;
using zx::imaging::cImage32;

// A picture with opaque, partly transparent and transparent pixels, premultiplied.
void MakePicture(cImage32& image, int width, int height) {
    image.InitializeDIB(width, height);
    std::uint8_t* p = image.BitsPointer();
    std::uint32_t state = 12345;
    for (int i = 0; i < width * height; ++i, p += 4) {
        state = state * 1103515245u + 12345u;
        const std::uint8_t a = (i % 7 == 0) ? 0 : (i % 3 == 0) ? std::uint8_t(state >> 24) : 255;
        p[0] = std::uint8_t(((state >> 8) & 0xFF) * a / 255);
        p[1] = std::uint8_t(((state >> 16) & 0xFF) * a / 255);
        p[2] = std::uint8_t((i & 0xFF) * a / 255);
        p[3] = a;
    }
    image.Alpha(AlphaPartial);
}

void BM_CreateDropShadow(benchmark::State& state) {
    cImage32 image;
    MakePicture(image, 256, 256);
    const int depth = int(state.range(0));
    for (auto _ : state) {
        auto shadow = image.CreateDropShadow(depth, 0);
        benchmark::DoNotOptimize(shadow.get());
    }
    state.SetItemsProcessed(state.iterations() * 256 * 256);
}
BENCHMARK(BM_CreateDropShadow)->Arg(1)->Arg(10);

constexpr int kSide = 1024;

void BM_PlainCopy1024(benchmark::State& state) {
    cImage32 image;
    MakePicture(image, kSide, kSide);
    const std::size_t bytes = std::size_t(kSide) * kSide * 4;
    std::vector<std::uint8_t> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), image.BitsPointer(), bytes);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}
BENCHMARK(BM_PlainCopy1024);

// Argument 1: 256-bit vectors where the processor has them; 0: the 128-bit loops only.
void BM_MakeGrayScale1024(benchmark::State& state) {
    zx::imaging::detail::AllowWideVectors(state.range(0) != 0);
    cImage32 image;
    MakePicture(image, kSide, kSide);
    for (auto _ : state) {
        image.MakeGrayScale(0);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide * 4);
    zx::imaging::detail::AllowWideVectors(true);
}
BENCHMARK(BM_MakeGrayScale1024)->Arg(1)->Arg(0);

// Lightness as the effect uses it: a lightened copy of the whole picture.
void BM_AdjustLightness1024(benchmark::State& state) {
    zx::imaging::detail::AllowWideVectors(state.range(0) != 0);
    cImage32 image;
    MakePicture(image, kSide, kSide);
    for (auto _ : state) {
        ByteArray copy;
        int x = 0, y = 0;
        cImage32::AdjustLightness(&image, 25, copy, x, y, kSide, kSide);
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide * 4);
    zx::imaging::detail::AllowWideVectors(true);
}
BENCHMARK(BM_AdjustLightness1024)->Arg(1)->Arg(0);

void BM_MakeLighterDarker1024(benchmark::State& state) {
    cImage32 image;
    MakePicture(image, kSide, kSide);
    for (auto _ : state) {
        image.MakeLighterDarker(state.iterations() % 2 ? 15 : -15);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(kSide) * kSide * 4);
}
BENCHMARK(BM_MakeLighterDarker1024);

void BM_DrawTextCaption(benchmark::State& state) {
    cImage32 button;
    MakePicture(button, 160, 40);
    zx::gdi::LOGFONT lf;
    lf.lfHeight = -13;
    lf.lfWeight = 700;
    lf.lfQuality = zx::gdi::CLEARTYPE_NATURAL_QUALITY;
    std::strcpy(lf.lfFaceName, "Tahoma");
    const zx::gdi::HFONT font = zx::gdi::CreateFontIndirect(&lf);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            button.DrawText_hFont(font, "Order now", zx::gdi::TA_CENTER, 80, 12, 0, 0, 0xFFFFFF));
    }
    zx::gdi::DeleteObject(font);
}
BENCHMARK(BM_DrawTextCaption);

}  // namespace
