// Drawing pictures and reading BMP files.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/picture/picture.h"

namespace {

using namespace zx;

// Makes a DIB section without a DC. A positive height gives bottom-up rows, and memory receives
// the pixel buffer.
gdi::HBITMAP dib(int width, int height, int bits, void** memory) {
    gdi::BITMAPINFO info{};
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biBitCount = gdi::WORD(bits);
    return gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, memory, 0, 0);
}

// Render of a 1024 x 768 picture of `bits` bits into a 32-bit surface, at `scale` percent.
void BM_Render(benchmark::State& state) {
    const int bits = int(state.range(0)), scale = int(state.range(1));
    // At scale 150 the target is 1536 x 1152, and at 100 it matches the source.
    const int w = 1024, h = 768, dw = w * scale / 100, dh = h * scale / 100;
    void* memory = nullptr;
    const auto picture =
        picture::CreatePictureIndirect(picture::PICTYPE_BITMAP, dib(w, h, bits, &memory), true);
    // Fills the whole pixel buffer, with each row rounded up to a multiple of 4 bytes. At 24 bits,
    // (24576 + 31) / 32 * 4 = 3072 bytes per row, or 3072 x 768 bytes in all.
    std::memset(memory, 0x5A, std::size_t(((w * bits + 31) / 32) * 4) * h);
    void* target = nullptr;
    const gdi::HBITMAP surface = dib(dw, dh, 32, &target);
    const gdi::HDC dc = gdi::CreateCompatibleDC(0);
    const gdi::HGDIOBJ previous = gdi::SelectObject(dc, surface);
    for (auto _ : state) {
        // The source rectangle starts at Height with a negative extent, covering the whole
        // picture.
        picture->Render(dc, 0, 0, dw, dh, 0, picture->Height(), picture->Width(),
                        -picture->Height());
        benchmark::DoNotOptimize(target);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(dw) * dh);
    gdi::SelectObject(dc, previous);
    gdi::DeleteDC(dc);
    gdi::DeleteObject(surface);
}
BENCHMARK(BM_Render)->Args({32, 100})->Args({24, 100})->Args({8, 100})->Args({24, 150});

// A 1024 x 768 BMP file of `bits` bits (8: a full colour table).
std::vector<std::uint8_t> bmpFile(int bits) {
    const int w = 1024, h = 768, stride = ((w * bits + 31) / 32) * 4;
    // An 8-bit file carries a 256-entry colour table of 4 bytes each, 1024 bytes in all. Pixel
    // data starts after the 14-byte file header and the 40-byte info header, at 54 + table.
    const std::uint32_t table = bits == 8 ? 1024 : 0, offset = 54 + table;
    std::vector<std::uint8_t> file(offset + std::size_t(stride) * h);
    const auto put32 = [&](std::size_t at, std::uint32_t v) { std::memcpy(&file[at], &v, 4); };
    file[0] = 'B', file[1] = 'M';
    put32(10, offset);
    put32(14, 40);
    put32(18, std::uint32_t(w));
    // A positive height marks a bottom-up file.
    put32(22, std::uint32_t(h));
    file[26] = 1;
    file[28] = std::uint8_t(bits);
    // Everything after the headers, colour table included, gets a repeating byte pattern.
    for (std::size_t i = 54; i < file.size(); ++i)
        file[i] = std::uint8_t(i * 7);
    return file;
}

void BM_LoadBmp(benchmark::State& state) {
    const auto file = bmpFile(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(picture::LoadPicture(file));
    // 1024 x 768 = 786,432 pixels are decoded per iteration.
    state.SetItemsProcessed(state.iterations() * 1024 * 768);
}
BENCHMARK(BM_LoadBmp)->Arg(8)->Arg(24)->Arg(32);

}  // namespace
