// The PNG reader (through zlib) against libpng followed by the same premultiplication, on a
// button-sized and a screen-sized RGBA picture, and a large one through the whole load chain,
// with GDI+ off (the reader's own path) and on (the platform's decoder).
#include <benchmark/benchmark.h>
#include <png.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "imaging/formats/png_reader.h"
#include "imaging/image/image.h"
#include "platform/kernel/library.h"
#include "reference_png.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// A button-like RGBA picture: vertical gradient, lighter panel, a sheen, soft transparent edges.
Bytes Picture(int width, int height) {
    Bytes rgba(std::size_t(width) * height * 4);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(std::size_t(y) * width + x) * 4];
            const bool panel =
                x > width / 8 && x < width * 7 / 8 && y > height / 4 && y < height * 3 / 4;
            const int sheen = (x + y) % 97 < 12 ? 18 : 0;
            noise = noise * 1103515245 + 12345;
            const int n = int(noise >> 29);
            p[0] = std::uint8_t((panel ? 200 : 40 + y * 150 / height) + sheen + n);
            p[1] = std::uint8_t((panel ? 180 : 60 + y * 120 / height) + sheen);
            p[2] = std::uint8_t((panel ? 90 : 120 + y * 60 / height) + n);
            const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
            p[3] = std::uint8_t(edge >= 4 ? 255 : edge * 64);
        }
    return rgba;
}

Bytes EncodePng(int width, int height) {
    return zx::bench::ReferencePng(Picture(width, height), width, height);
}

struct MemoryReader {
    const Bytes* bytes;
    std::size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep to, png_size_t count) {
    auto* r = static_cast<MemoryReader*>(png_get_io_ptr(png));
    if (r->at + count > r->bytes->size()) png_error(png, "short");
    std::memcpy(to, r->bytes->data() + r->at, count);
    r->at += count;
}

// libpng's full API into blue, green, red, alpha rows, then premultiplied in place.
void LibpngDecode(const Bytes& file, Bytes& pixels) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    MemoryReader reader{&file};
    std::vector<png_bytep> rows;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &reader, ReadFromMemory);
        png_read_info(png, info);
        png_set_bgr(png);
        png_read_update_info(png, info);
        const auto width = png_get_image_width(png, info);
        const auto height = png_get_image_height(png, info);
        pixels.resize(std::size_t(width) * height * 4);
        for (png_uint_32 y = 0; y < height; ++y)
            rows.push_back(pixels.data() + std::size_t(height - 1 - y) * width * 4);
        png_read_image(png, rows.data());
        for (std::size_t i = 0; i < pixels.size(); i += 4) {
            const unsigned a = pixels[i + 3];
            pixels[i] = std::uint8_t(pixels[i] * a / 255);
            pixels[i + 1] = std::uint8_t(pixels[i + 1] * a / 255);
            pixels[i + 2] = std::uint8_t(pixels[i + 2] * a / 255);
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
}

void BM_PngReader(benchmark::State& state) {
    zx::kernel::SetLibraryEnabled("gdiplus.dll", false);
    const Bytes file = EncodePng(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        zx::imaging::cImage32 image;
        zx::imaging::cPngReader reader;
        reader.LoadStream(file, image, 0, std::int32_t(file.size()));
        if (!image.Handle()) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(image.BitsPointer());
    }
    zx::kernel::SetLibraryEnabled("gdiplus.dll", true);
}
BENCHMARK(BM_PngReader)->Args({640, 480})->Args({100, 40});

// Arguments: width, height, and 1 to let GDI+ take the first try.
void BM_PngThroughTheLoadChain(benchmark::State& state) {
    zx::kernel::SetLibraryEnabled("gdiplus.dll", state.range(2) != 0);
    const Bytes file = EncodePng(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        zx::imaging::cImage32 image;
        if (!image.LoadPicture_Stream(file)) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(image.BitsPointer());
    }
    zx::kernel::SetLibraryEnabled("gdiplus.dll", true);
}
BENCHMARK(BM_PngThroughTheLoadChain)
    ->Args({2048, 2048, 0})
    ->Args({2048, 2048, 1})
    ->Unit(benchmark::kMillisecond);

void BM_LibpngPremultiplied(benchmark::State& state) {
    const Bytes file = EncodePng(int(state.range(0)), int(state.range(1)));
    for (auto _ : state) {
        Bytes pixels;
        LibpngDecode(file, pixels);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_LibpngPremultiplied)->Args({640, 480})->Args({100, 40});
BENCHMARK(BM_LibpngPremultiplied)->Args({2048, 2048})->Unit(benchmark::kMillisecond);

// A 4000 x 4000 header over a few hundred bytes of data: refused before any allocation.
void BM_PngReaderSizeBomb(benchmark::State& state) {
    zx::kernel::SetLibraryEnabled("gdiplus.dll", false);
    Bytes file = EncodePng(4, 4);
    // Width and height live at offsets 16 and 20; the IHDR CRC then no longer matches, so
    // check it only without zlib's help: write a CRC of 0, which is never tested.
    for (const int at : {16, 20}) {
        file[at] = 0;
        file[at + 1] = 0;
        file[at + 2] = 0x0F;
        file[at + 3] = 0xA0;
    }
    std::memset(&file[29], 0, 4);
    for (auto _ : state) {
        zx::imaging::cImage32 image;
        zx::imaging::cPngReader reader;
        reader.LoadStream(file, image, 0, std::int32_t(file.size()));
        if (image.Handle()) state.SkipWithError("decoded");
    }
    zx::kernel::SetLibraryEnabled("gdiplus.dll", true);
}
BENCHMARK(BM_PngReaderSizeBomb);

}  // namespace
