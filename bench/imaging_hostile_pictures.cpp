// Small files that claim huge pictures, found by the fuzzers, through the readers that once spent
// seconds and gigabytes on them: a 31-byte GIF with an 18104 x 14648 screen through the load chain
// with GDI+, a 555-byte RLE4 BMP declaring 3997823 x 64 pixels through GDI+ and through the load
// chain. Each is refused by the limit on pictures: goal, well under a millisecond and no growth
// of memory. Beside them pictures within the limit: a 31-byte GIF whose 18104 x 3384 screen
// lies just under it (245 MB of pixels, loaded and kept as PNG source bytes), and a 4096 x 4096
// RGBA PNG (64 MB decoded) read through GDI+, whose peak shows how many full copies of its pixels
// the load holds at once (copies: goal at most 2, the decoded picture and the image).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "imaging/image/image.h"
#include "peak_memory.h"
#include "platform/gdiplus/gdiplus.h"
#include "reference_png.h"

namespace {

using namespace zx;
using Bytes = std::vector<std::uint8_t>;

Bytes Seed(const char* fuzzer, const char* name) {
    std::ifstream in(std::filesystem::path(ZX_SOURCE_DIR) / "fuzz" / "seeds" / fuzzer / name,
                     std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// A load chain fuzzer's input: its mode byte (GDI+ on, source bytes kept, the slice from byte 1,
// icon size 16), then the file.
void LoadChainSeed(benchmark::State& state, const char* name) {
    const Bytes seed = Seed("load_chain", name);
    const Bytes file(seed.begin() + 1, seed.end());
    const bench::PeakMemory peak;
    for (auto _ : state) {
        imaging::cImage32 image;
        image.isGDIplusEnabled(true);
        benchmark::DoNotOptimize(image.LoadPicture_Stream(file, 16, 16, 1, 0, true, 40));
    }
    peak.Report(state);
}

void BM_HugeGifScreenThroughTheLoadChain(benchmark::State& state) {
    LoadChainSeed(state, "gif_huge_screen.gif");
}
BENCHMARK(BM_HugeGifScreenThroughTheLoadChain)->Unit(benchmark::kMicrosecond);

void BM_GifScreenUnderTheLimitThroughTheLoadChain(benchmark::State& state) {
    LoadChainSeed(state, "gif_screen_under_limit.gif");
}
BENCHMARK(BM_GifScreenUnderTheLimitThroughTheLoadChain)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

void BM_HugeRle4BmpThroughGdiplus(benchmark::State& state) {
    const Bytes file = Seed("gdiplus_load", "rle4_huge_width.bmp");
    gdiplus::ULONG_PTR token = 0;
    gdiplus::GdiplusStartupInput input;
    gdiplus::GdiplusStartup(&token, &input, nullptr);
    const bench::PeakMemory peak;
    for (auto _ : state) {
        gdiplus::GpImage* image = nullptr;
        benchmark::DoNotOptimize(gdiplus::GdipLoadImageFromStream(file, &image));
        if (image) gdiplus::GdipDisposeImage(image);
    }
    peak.Report(state);
    gdiplus::GdiplusShutdown(token);
}
BENCHMARK(BM_HugeRle4BmpThroughGdiplus)->Unit(benchmark::kMicrosecond);

void BM_HugeRle4BmpThroughTheLoadChain(benchmark::State& state) {
    const Bytes file = Seed("gdiplus_load", "rle4_huge_width.bmp");
    const bench::PeakMemory peak;
    for (auto _ : state) {
        imaging::cImage32 image;
        image.isGDIplusEnabled(true);
        benchmark::DoNotOptimize(image.LoadPicture_Stream(file));
    }
    peak.Report(state);
}
BENCHMARK(BM_HugeRle4BmpThroughTheLoadChain)->Unit(benchmark::kMicrosecond);

// A 4096 x 4096 RGBA PNG with every alpha, so that GDI+ hands back straight colour that must be
// premultiplied on its way into the image.
Bytes LargePng() {
    constexpr int side = 4096;
    Bytes rgba(std::size_t(side) * side * 4);
    for (std::size_t i = 0; i < rgba.size(); i += 4) {
        const std::size_t pixel = i / 4;
        rgba[i] = std::uint8_t(pixel);
        rgba[i + 1] = std::uint8_t(pixel >> 8);
        rgba[i + 2] = std::uint8_t(pixel >> 16);
        rgba[i + 3] = std::uint8_t(pixel * 7);
    }
    return bench::ReferencePng(rgba, side, side);
}

void BM_LargePngThroughGdiplus(benchmark::State& state) {
    const Bytes file = LargePng();
    const double decodedMb = 4096.0 * 4096.0 * 4.0 / (1024.0 * 1024.0);
    const bench::PeakMemory peak;
    for (auto _ : state) {
        imaging::cImage32 image;
        image.isGDIplusEnabled(true);
        if (!image.LoadPicture_Stream(file)) state.SkipWithError("the PNG did not load");
    }
    peak.Report(state);
    state.counters["copies"] = peak.GrowthMb() / decodedMb;
}
BENCHMARK(BM_LargePngThroughGdiplus)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
