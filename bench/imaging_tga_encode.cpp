// The Targa writer's whole save into memory: a photograph-like picture, where runs are rare and
// the encoder must give up on run-length packets, and a button as the designer exports it, where
// runs and a small palette pay.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "imaging/formats/tga_writer.h"
#include "imaging/image/image.h"

namespace {

using zx::imaging::cImage32;

std::uint32_t Next(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return std::uint32_t(state >> 32);
}

void Put(cImage32& image, int x, int y, int b, int g, int r, int a) {
    std::uint8_t* p =
        image.BitsPointer() + (std::ptrdiff_t(image.Height() - 1 - y) * image.Width() + x) * 4;
    p[0] = std::uint8_t(b * a / 255);
    p[1] = std::uint8_t(g * a / 255);
    p[2] = std::uint8_t(r * a / 255);
    p[3] = std::uint8_t(a);
}

// 640 x 480, gradients with sensor noise, opaque.
void Photo(cImage32& image) {
    image.InitializeDIB(640, 480);
    std::uint64_t state = 7;
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const int noise = int(Next(state) % 16) - 8;
            Put(image, x, y, std::clamp(200 - y / 3 + noise, 0, 255),
                std::clamp(100 + x / 8 + noise, 0, 255), std::clamp(60 + y / 4 + noise, 0, 255),
                255);
        }
    }
    image.Alpha(zx::imaging::AlphaNone);
}

// 160 x 48: a gradient face in a few dozen steps, a border and transparent corners.
void Button(cImage32& image, bool transparent) {
    image.InitializeDIB(160, 48);
    for (int y = 0; y < 48; ++y) {
        for (int x = 0; x < 160; ++x) {
            const bool corner =
                std::hypot(std::min(x, 159 - x) - 8.0, std::min(y, 47 - y) - 8.0) > 8 &&
                (std::min(x, 159 - x) < 8 && std::min(y, 47 - y) < 8);
            const bool border = x == 0 || y == 0 || x == 159 || y == 47;
            const int shade = 180 - y * 2;
            if (transparent && corner)
                Put(image, x, y, 0, 0, 0, 0);
            else if (border)
                Put(image, x, y, 40, 40, 90, 255);
            else
                Put(image, x, y, shade, shade / 2 + 60, 30, 255);
        }
    }
    image.Alpha(transparent ? zx::imaging::AlphaSimple : zx::imaging::AlphaNone);
}

void Save(benchmark::State& state, cImage32& image, bool compress, bool reduce) {
    zx::imaging::ByteArray out;
    for (auto _ : state) {
        zx::imaging::SaveAsTGA("", &out, &image, false, compress, reduce);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * image.Width() * image.Height() * 4);
    state.counters["file"] = double(out.size());
}

void BM_TgaPhoto(benchmark::State& state) {
    cImage32 image;
    Photo(image);
    Save(state, image, state.range(0) != 0, false);
}
BENCHMARK(BM_TgaPhoto)->Arg(0)->Arg(1)->ArgName("compress");

void BM_TgaButton(benchmark::State& state) {
    cImage32 image;
    Button(image, state.range(0) != 0);
    Save(state, image, true, true);
}
BENCHMARK(BM_TgaButton)->Arg(0)->Arg(1)->ArgName("transparent");

}  // namespace
