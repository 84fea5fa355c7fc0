// The own JPEG encoder against libjpeg-turbo set up the same way: float DCT, optimised
// Huffman tables, no chroma subsampling. Each run reports the file size and the PSNR of the
// reference decoding, so that times are compared where the files are of equal size.
#include <benchmark/benchmark.h>
#include <jpeglib.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "imaging/formats/jpeg_encoder.h"
#include "imaging/image/image.h"

namespace {

using zx::imaging::cImage32;
using Bytes = std::vector<std::uint8_t>;

std::uint32_t Next(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return std::uint32_t(state >> 32);
}

void Put(cImage32& image, int x, int y, int r, int g, int b) {
    auto clip = [](int v) { return std::uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
    std::uint8_t* p =
        image.BitsPointer() + (std::size_t(image.Height() - 1 - y) * image.Width() + x) * 4;
    p[0] = clip(b), p[1] = clip(g), p[2] = clip(r), p[3] = 255;
}

// Shading, texture, grain and hard edges, as a photograph has them.
std::unique_ptr<cImage32> PhotoLike() {
    auto image = std::make_unique<cImage32>();
    image->InitializeDIB(640, 480);
    std::uint64_t state = 99;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const double fx = x / 53.0, fy = y / 37.0;
            const int grain = int(Next(state) % 13) - 6;
            int r = int(120 + 80 * std::sin(fx) * std::cos(fy * 0.6)) + grain;
            int g = int(110 + 50 * std::cos(fx * 0.4 + fy) + 20 * std::sin(x * y / 900.0)) + grain;
            int b = int(95 + 60 * std::sin(fy * 1.2 + fx * 0.3)) + grain;
            if ((x - 420) * (x - 420) + (y - 180) * (y - 180) < 90 * 90) r = 230, g = 200, b = 60;
            Put(*image, x, y, r, g, b);
        }
    image->Alpha(zx::imaging::AlphaNone);
    return image;
}

// A web button: a vertical gradient face, a one-pixel border, a highlight band and a dark
// caption-like pattern in the middle.
std::unique_ptr<cImage32> Button() {
    auto image = std::make_unique<cImage32>();
    image->InitializeDIB(100, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 100; ++x) {
            int r = 40 + y * 3, g = 90 + y * 2, b = 200 - y;
            if (y < 14) r += 40, g += 40, b += 30;
            if (x == 0 || y == 0 || x == 99 || y == 39) r = g = b = 30;
            const bool caption = x > 22 && x < 78 && y > 14 && y < 26 && ((x / 3 + y / 4) % 3 == 0);
            if (caption) r = g = b = 250;
            Put(*image, x, y, r, g, b);
        }
    image->Alpha(zx::imaging::AlphaNone);
    return image;
}

const cImage32& Picture(int which) {
    static const auto photo = PhotoLike();
    static const auto button = Button();
    return which == 0 ? *photo : *button;
}

Bytes OwnEncode(const cImage32& image, int quality) {
    zx::imaging::cJpegEncoder encoder;
    Bytes out;
    if (!encoder.SaveAsJPG("", &out, &image, quality, 0)) std::abort();
    return out;
}

Bytes ReferenceEncode(const cImage32& image, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(image.Width());
    info.image_height = JDIMENSION(image.Height());
    info.input_components = 4;
    info.in_color_space = JCS_EXT_BGRX;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    info.dct_method = JDCT_FLOAT;
    info.optimize_coding = TRUE;
    for (int c = 0; c < 3; ++c)
        info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // The picture's rows are stored bottom-up.
        JSAMPROW row =
            image.BitsPointer() +
            std::size_t(image.Height() - 1 - int(info.next_scanline)) * image.scanWidth();
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    Bytes out(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    std::free(buffer);
    return out;
}

double Psnr(const cImage32& image, const Bytes& jpeg) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr err{};
    info.err = jpeg_std_error(&err);
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, jpeg.data(), jpeg.size());
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRX;
    jpeg_start_decompress(&info);
    Bytes row(std::size_t(info.output_width) * 4);
    double sum = 0;
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        JSAMPROW p = row.data();
        jpeg_read_scanlines(&info, &p, 1);
        const std::uint8_t* src =
            image.BitsPointer() + std::size_t(image.Height() - 1 - y) * image.scanWidth();
        for (int x = 0; x < image.Width(); ++x)
            for (int ch = 0; ch < 3; ++ch) {
                const double d = double(row[x * 4 + ch]) - src[x * 4 + ch];
                sum += d * d;
            }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    const double n = 3.0 * image.Width() * image.Height();
    return sum == 0 ? 99 : 10 * std::log10(255.0 * 255.0 * n / sum);
}

template <Bytes (*Encode)(const cImage32&, int)>
void BM_Jpeg(benchmark::State& state) {
    const cImage32& image = Picture(int(state.range(0)));
    const int quality = int(state.range(1));
    Bytes out;
    for (auto _ : state) {
        out = Encode(image, quality);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["bytes"] = double(out.size());
    state.counters["psnr"] = Psnr(image, out);
    state.SetItemsProcessed(state.iterations() * image.Width() * image.Height());
}

// Picture 0: 640 x 480 photo-like; picture 1: 100 x 40 button. Each pair of qualities gives
// files within 2% of each other in size: the own encoder does not round the colour-converted
// samples to integers, which saves bits at high qualities, so its quality is set a little
// higher where needed.
constexpr int kPairs[][3] = {{0, 50, 49}, {0, 80, 79}, {0, 90, 89}, {0, 97, 96},
                             {1, 50, 49}, {1, 75, 75}, {1, 90, 89}, {1, 100, 100}};

void OwnArgs(benchmark::internal::Benchmark* b) {
    for (const auto& p : kPairs)
        b->Args({p[0], p[1]});
    b->ArgNames({"picture", "quality"});
}

void ReferenceArgs(benchmark::internal::Benchmark* b) {
    for (const auto& p : kPairs)
        b->Args({p[0], p[2]});
    b->ArgNames({"picture", "quality"});
}

}  // namespace

BENCHMARK(BM_Jpeg<OwnEncode>)->Name("JpegOwn")->Apply(OwnArgs);
BENCHMARK(BM_Jpeg<ReferenceEncode>)->Name("JpegReference")->Apply(ReferenceArgs);
