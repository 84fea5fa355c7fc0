// The GIF writer's LZW compression against giflib's encoder (EGifPutLine) on the same palette
// indices, and the whole save of an image object for scale.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/formats/gif_codec.h"
#include "imaging/image/image.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Next(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return std::uint32_t(state >> 32);
}

struct Indexed {
    int width = 0;
    int height = 0;
    int bits = 8;
    Bytes indices;  // top row first
};

// A 640 x 480 photograph-like picture quantised to 256 colours (3 bits red, 3 green, 2 blue):
// broad gradients, soft shapes and sensor noise, so neighbouring pixels often differ.
Indexed Photo() {
    Indexed p{640, 480, 8, {}};
    std::uint64_t state = 99;
    p.indices.reserve(640 * 480);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const double sky = 1.0 - y / 480.0;
            const double hill = std::sin(x / 90.0) * 40 + 300;
            const bool ground = y > hill;
            const double sun = std::hypot(x - 480, y - 110) < 60 ? 80 : 0;
            const int noise = int(Next(state) % 24) - 12;
            int r = int(ground ? 70 + (y - hill) / 3 : 90 + 120 * sky + sun) + noise;
            int g = int(ground ? 120 + std::sin(x / 7.0) * 20 : 140 + 90 * sky + sun) + noise;
            int b = int(ground ? 40 : 200 + 50 * sky) + noise;
            r = std::clamp(r, 0, 255), g = std::clamp(g, 0, 255), b = std::clamp(b, 0, 255);
            p.indices.push_back(std::uint8_t((r >> 5) << 5 | (g >> 5) << 2 | (b >> 6)));
        }
    }
    return p;
}

// A 100 x 40 web button as the designer exports it: a rounded face with a vertical gradient of
// a few dozen steps, a border, a caption of blocky glyphs and the canvas colour outside.
Indexed Button() {
    Indexed p{100, 40, 6, {}};
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x) {
            const int dx = std::max({0, 6 - x, x - 93}), dy = std::max({0, 6 - y, y - 33});
            const int d2 = dx * dx + dy * dy;
            std::uint8_t index;
            if (d2 > 36) {
                index = 0;  // canvas
            } else if (d2 > 20 || x == 0 || y == 0 || x == 99 || y == 39) {
                index = 1;  // border
            } else if (y >= 14 && y < 26 && x >= 20 && x < 80 && ((x / 3 + y / 4) % 3 != 0)) {
                index = 2;  // caption
            } else {
                index = std::uint8_t(3 + y * 50 / 40);  // gradient
            }
            p.indices.push_back(index);
        }
    }
    return p;
}

int WriteToBytes(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<Bytes*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

void GiflibEncode(const Indexed& picture, Bytes& out, ColorMapObject* colors) {
    int error = 0;
    GifFileType* gif = EGifOpen(&out, WriteToBytes, &error);
    EGifPutScreenDesc(gif, picture.width, picture.height, picture.bits, 0, colors);
    EGifPutImageDesc(gif, 0, 0, picture.width, picture.height, false, nullptr);
    // giflib masks the line in place, so it gets a copy of each row.
    std::vector<GifPixelType> row(picture.width);
    for (int y = 0; y < picture.height; ++y) {
        const std::uint8_t* src = picture.indices.data() + std::size_t(y) * picture.width;
        std::copy(src, src + picture.width, row.begin());
        EGifPutLine(gif, row.data(), picture.width);
    }
    EGifCloseFile(gif, &error);
}

void RunOwn(benchmark::State& state, const Indexed& picture) {
    Bytes out;
    for (auto _ : state) {
        out.clear();
        zx::imaging::CompressLZW(picture.indices, picture.bits, out);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(picture.indices.size()));
    state.counters["out_bytes"] = double(out.size());
}

void RunGiflib(benchmark::State& state, const Indexed& picture) {
    ColorMapObject* colors = GifMakeMapObject(1 << picture.bits, nullptr);
    Bytes out;
    for (auto _ : state) {
        out.clear();
        GiflibEncode(picture, out, colors);
        benchmark::DoNotOptimize(out.data());
    }
    GifFreeMapObject(colors);
    state.SetBytesProcessed(std::int64_t(state.iterations()) *
                            std::int64_t(picture.indices.size()));
    state.counters["out_bytes"] = double(out.size());
}

const Indexed& PhotoPicture() {
    static const Indexed picture = Photo();
    return picture;
}
const Indexed& ButtonPicture() {
    static const Indexed picture = Button();
    return picture;
}

void BM_GifLzw_Photo640x480_Own(benchmark::State& s) {
    RunOwn(s, PhotoPicture());
}
void BM_GifLzw_Photo640x480_Giflib(benchmark::State& s) {
    RunGiflib(s, PhotoPicture());
}
void BM_GifLzw_Button100x40_Own(benchmark::State& s) {
    RunOwn(s, ButtonPicture());
}
void BM_GifLzw_Button100x40_Giflib(benchmark::State& s) {
    RunGiflib(s, ButtonPicture());
}
BENCHMARK(BM_GifLzw_Photo640x480_Own);
BENCHMARK(BM_GifLzw_Photo640x480_Giflib);
BENCHMARK(BM_GifLzw_Button100x40_Own);
BENCHMARK(BM_GifLzw_Button100x40_Giflib);

// The whole save of a button picture of many colours: colour grid, adaptive palette,
// nearest-colour mapping and compression.
void BM_SaveAsGIF_Button100x40_Adaptive(benchmark::State& state) {
    zx::imaging::cImage32 image;
    image.InitializeDIB(100, 40);
    std::uint8_t* p = image.BitsPointer();
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x, p += 4) {
            p[0] = std::uint8_t(60 + x);
            p[1] = std::uint8_t(100 + y * 3);
            p[2] = std::uint8_t(200 - x - y);
            p[3] = 255;
        }
    }
    zx::imaging::ByteArray out;
    for (auto _ : state) {
        bool adaptive = true;
        std::uint8_t tolerance = 128;
        zx::imaging::cGifCodec codec;
        benchmark::DoNotOptimize(codec.SaveAsGIF(image, "", &out, adaptive, tolerance));
    }
}
BENCHMARK(BM_SaveAsGIF_Button100x40_Adaptive);

}  // namespace
