// The own PNG writer against libpng on the same pixels: libpng at zlib level 9 with the Paeth
// filter on every row, which is what the own writer does for true-colour pictures. The
// counters give both file sizes; the reference runs carry the same picture names, so the time
// ratio is read off neighbouring lines.
#include <benchmark/benchmark.h>
#include <png.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "imaging/formats/png_writer.h"
#include "imaging/image/image.h"

namespace {

using zx::imaging::cImage32;
using zx::imaging::cPngWriter;
using Bytes = std::vector<std::uint8_t>;

std::uint32_t Next(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return std::uint32_t(state >> 32);
}

// A picture in premultiplied BGRA, rows from the top, and its alpha kind.
struct Picture {
    int width = 0, height = 0;
    std::int32_t alphaKind = 0;
    Bytes bgra;
};

// Photo-like: smooth light and shade over several blobs of colour, with sensor-like noise.
Picture Photo() {
    Picture p{640, 480, 0, {}};
    std::uint64_t state = 99;
    p.bgra.resize(std::size_t(p.width) * p.height * 4);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const double fx = x / 640.0, fy = y / 480.0;
            const double shade = 0.5 + 0.5 * std::sin(fx * 7.1 + std::cos(fy * 5.3) * 2.0);
            const double sky = 1.0 - fy;
            const int n = int(Next(state) % 9) - 4;
            std::uint8_t* px = &p.bgra[(std::size_t(y) * p.width + x) * 4];
            px[0] = std::uint8_t(std::clamp(40 + 180 * sky * shade + n, 0.0, 255.0));
            px[1] = std::uint8_t(std::clamp(60 + 120 * shade + 40 * fx + n, 0.0, 255.0));
            px[2] = std::uint8_t(std::clamp(30 + 160 * (1 - shade) * fy + n, 0.0, 255.0));
            px[3] = 255;
        }
    return p;
}

// A 100 x 40 web button: a vertical two-colour gradient in a rounded shape with soft edges,
// transparent outside, and a row of caption-like strokes. `glossy` adds a translucent sheen
// over the upper half and a gradient fine enough to need true colour.
Picture Button(bool glossy) {
    Picture p{100, 40, 2, {}};
    p.bgra.resize(std::size_t(p.width) * p.height * 4);
    const double radius = 12;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            // Coverage of the rounded rectangle, one pixel of soft edge.
            const double cx = std::clamp(x + 0.5, radius, p.width - radius);
            const double cy = std::clamp(y + 0.5, radius, p.height - radius);
            const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
            const double cover = std::clamp(radius - d + 0.5, 0.0, 1.0);
            double r = glossy ? 30 + 2.5 * y : (y < 20 ? 40 : 20);
            double g = glossy ? 90 + 1.5 * y + 0.3 * x : (y < 20 ? 110 : 80);
            double b = glossy ? 200 - y : 200;
            if (glossy && y < 18) {
                const double sheen = 0.35 * (1 - y / 18.0);
                r += (255 - r) * sheen, g += (255 - g) * sheen, b += (255 - b) * sheen;
            }
            const bool caption = y >= 14 && y < 26 && x >= 20 && x < 80 && ((x / 3 + y) % 5 < 2);
            if (caption) r = g = b = 255;
            const int a = int(std::lround(cover * 255));
            std::uint8_t* px = &p.bgra[(std::size_t(y) * p.width + x) * 4];
            px[0] = std::uint8_t(std::lround(b * a / 255));
            px[1] = std::uint8_t(std::lround(g * a / 255));
            px[2] = std::uint8_t(std::lround(r * a / 255));
            px[3] = std::uint8_t(a);
        }
    return p;
}

void Load(cImage32& image, const Picture& p) {
    image.InitializeDIB(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        std::copy_n(&p.bgra[std::size_t(y) * p.width * 4], p.width * 4,
                    image.BitsPointer() + std::size_t(p.height - 1 - y) * image.scanWidth());
    image.Alpha(p.alphaKind);
}

// libpng's encoding of the same picture: RGB when it is opaque, straight RGBA otherwise.
Bytes LibpngEncode(const Picture& p) {
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp s, png_bytep data, png_size_t n) {
            auto* o = static_cast<Bytes*>(png_get_io_ptr(s));
            o->insert(o->end(), data, data + n);
        },
        nullptr);
    const bool alpha = p.alphaKind != 0;
    const int channels = alpha ? 4 : 3;
    png_set_IHDR(png, info, p.width, p.height, 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    png_write_info(png, info);
    std::vector<std::uint8_t> row(std::size_t(p.width) * channels);
    for (int y = 0; y < p.height; ++y) {
        const std::uint8_t* src = &p.bgra[std::size_t(y) * p.width * 4];
        for (int x = 0; x < p.width; ++x, src += 4) {
            const int a = src[3];
            auto un = [&](int c) { return a == 0 ? 0 : std::min(255, c * 255 / a); };
            std::uint8_t* d = &row[std::size_t(x) * channels];
            d[0] = std::uint8_t(alpha ? un(src[2]) : src[2]);
            d[1] = std::uint8_t(alpha ? un(src[1]) : src[1]);
            d[2] = std::uint8_t(alpha ? un(src[0]) : src[0]);
            if (alpha) d[3] = std::uint8_t(a);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

const Picture& PictureOf(int which) {
    static const Picture photo = Photo();
    static const Picture flat = Button(false);
    static const Picture glossy = Button(true);
    return which == 0 ? photo : which == 1 ? flat : glossy;
}

void OwnEncode(benchmark::State& state) {
    const Picture& p = PictureOf(int(state.range(0)));
    cImage32 image;
    Load(image, p);
    cPngWriter writer;
    Bytes out;
    for (auto _ : state) {
        writer.SaveAsPNG(image, "", &out);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(out.size());
    state.counters["libpng_bytes"] = double(LibpngEncode(p).size());
}

void LibpngReference(benchmark::State& state) {
    const Picture& p = PictureOf(int(state.range(0)));
    Bytes out;
    for (auto _ : state) {
        out = LibpngEncode(p);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(out.size());
}

// 0: photo 640 x 480; 1: flat button 100 x 40; 2: glossy button 100 x 40.
BENCHMARK(OwnEncode)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibpngReference)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
