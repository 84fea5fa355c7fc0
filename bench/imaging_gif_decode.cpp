// The GIF reader against giflib (DGifSlurp, then the indices looked up into 32-bit bottom-up
// pixels) on a screen-sized and a button-sized 256-colour picture, each with and without a
// transparent index.
#include <benchmark/benchmark.h>
#include <gif_lib.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "imaging/formats/gif_codec.h"
#include "imaging/image/image.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes a 16-bit value low byte first, as GIF stores it: 640 (0x0280) becomes 0x80, 0x02.
void Put16(Bytes& b, int v) {
    b.push_back(std::uint8_t(v & 0xFF));
    b.push_back(std::uint8_t(v >> 8));
}

// A button-like picture in 256 colours: a gradient of bands with a lighter panel and some
// noise, so that the LZW data is neither trivial nor random.
Bytes EncodeGif(int width, int height, bool transparent) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
    Put16(b, width);
    Put16(b, height);
    // Screen descriptor flags 0xF7: global colour table present, colour resolution 7, table size
    // 2^(7+1) = 256 entries; then background index 0 and aspect 0.
    b.insert(b.end(), {0xF7, 0, 0});
    // Entry e holds red e, green e*3 kept to its low byte, blue 255-e.
    for (int e = 0; e < 256; ++e)
        b.insert(b.end(), {std::uint8_t(e), std::uint8_t(e * 3), std::uint8_t(255 - e)});
    // Graphic control extension with the transparent flag set and transparent index 0, which is
    // the index of the two-pixel frame.
    if (transparent) b.insert(b.end(), {0x21, 0xF9, 4, 1, 0, 0, 0, 0});
    // Image descriptor at 0,0 covering the whole screen, no local table, not interlaced, then LZW
    // minimum code size 8.
    b.push_back(0x2C);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, width);
    Put16(b, height);
    b.insert(b.end(), {0, 8});
    Bytes indices(std::size_t(width) * height);
    std::uint32_t noise = 12345;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245 + 12345;
            const bool panel =
                x > width / 8 && x < width * 7 / 8 && y > height / 4 && y < height * 3 / 4;
            const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
            // noise >> 30 adds 0..3, so panel indices stay within 180..222 and gradient ones
            // within 0..172, all inside one byte.
            const int base = panel ? 180 + x * 40 / width : y * 170 / height;
            indices[std::size_t(y) * width + x] =
                std::uint8_t(edge < 2 ? 0 : base + int(noise >> 30));
        }
    zx::imaging::CompressLZW(indices, 8, b);
    // A zero byte and then the 0x3B trailer, which ends the file.
    b.insert(b.end(), {0, 0x3B});
    return b;
}

// Read cursor that giflib carries in UserData between callback calls.
struct MemoryInput {
    const Bytes* bytes;
    std::size_t at = 0;
};

int ReadFromMemory(GifFileType* gif, GifByteType* out, int wanted) {
    auto* in = static_cast<MemoryInput*>(gif->UserData);
    // At the end of the data fewer bytes than wanted are returned; `at` never passes the size, so
    // the subtraction cannot wrap.
    const std::size_t n = std::min(std::size_t(wanted), in->bytes->size() - in->at);
    std::memcpy(out, in->bytes->data() + in->at, n);
    in->at += n;
    return int(n);
}

// giflib's whole-file reader, then the first image into B, G, R, A rows, bottom row first,
// with its transparent index clear.
void GiflibDecode(const Bytes& file, Bytes& pixels) {
    MemoryInput input{&file};
    int error = 0;
    GifFileType* gif = DGifOpen(&input, ReadFromMemory, &error);
    // On a failed open nothing is written, and the caller sees empty pixels as "not decoded".
    if (!gif) return;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& image = gif->SavedImages[0];
        const ColorMapObject* map =
            image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
        GraphicsControlBlock control{};
        // Stays "no transparency" when the image has no control extension, so every entry remains
        // opaque.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, 0, &control);
        // Packed as 0xAARRGGBB; on a little-endian machine its bytes lie B, G, R, A. Entries past
        // ColorCount stay 0.
        std::uint32_t lookup[256] = {};
        for (int e = 0; e < map->ColorCount; ++e)
            lookup[e] = 0xFF000000u | std::uint32_t(map->Colors[e].Red) << 16 |
                        std::uint32_t(map->Colors[e].Green) << 8 | map->Colors[e].Blue;
        if (control.TransparentColor >= 0) lookup[control.TransparentColor] = 0;
        const int width = image.ImageDesc.Width, height = image.ImageDesc.Height;
        pixels.resize(std::size_t(width) * height * 4);
        auto* out = reinterpret_cast<std::uint32_t*>(pixels.data());
        for (int y = 0; y < height; ++y) {
            const GifByteType* row = image.RasterBits + std::size_t(y) * width;
            // Rows are flipped: for height 480, source row 0 lands in output row 479.
            std::uint32_t* to = out + std::size_t(height - 1 - y) * width;
            for (int x = 0; x < width; ++x)
                to[x] = lookup[row[x]];
        }
    }
    DGifCloseFile(gif, &error);
}

void BM_GifReader(benchmark::State& state) {
    const Bytes file = EncodeGif(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    // The file is built once; each pass makes a new image and codec, so their setup is timed too.
    for (auto _ : state) {
        zx::imaging::cImage32 image;
        zx::imaging::cGifCodec codec;
        codec.LoadStream(file, image, 0, std::int64_t(file.size()));
        if (!image.Handle()) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(image.BitsPointer());
    }
}
// Two products give four runs: 640 x 480 and 100 x 40, each without and with a transparent index.
BENCHMARK(BM_GifReader)->ArgsProduct({{640}, {480}, {0, 1}})->ArgsProduct({{100}, {40}, {0, 1}});

void BM_GiflibSlurp32(benchmark::State& state) {
    const Bytes file = EncodeGif(int(state.range(0)), int(state.range(1)), state.range(2) != 0);
    for (auto _ : state) {
        Bytes pixels;
        GiflibDecode(file, pixels);
        if (pixels.empty()) state.SkipWithError("not decoded");
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(BM_GiflibSlurp32)
    ->ArgsProduct({{640}, {480}, {0, 1}})
    ->ArgsProduct({{100}, {40}, {0, 1}});

}  // namespace
