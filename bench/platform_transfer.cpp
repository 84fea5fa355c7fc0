// Block transfers and DIB transfers on picture-sized surfaces, with pixman's plain copy as the
// yardstick for what a row copy can cost.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstdint>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

using namespace zx::gdi;

// A DIB section of the given size and depth, selected into a memory DC of its own. The destructor
// puts back the DC's previous object before it deletes the bitmap and then the DC.
class Surface {
  public:
    Surface(int width, int height, int bits) {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = width;
        // A negative height makes the rows top-down, so row 0 comes first in memory.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biBitCount = WORD(bits);
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits_, 0, 0);
        previous_ = SelectObject(dc_, bitmap_);
    }
    ~Surface() {
        SelectObject(dc_, previous_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    HBITMAP bitmap() const { return bitmap_; }
    void* bits() const { return bits_; }

  private:
    HDC dc_ = 0;
    HBITMAP bitmap_ = 0;
    HGDIOBJ previous_ = 0;
    void* bits_ = nullptr;
};

constexpr int kSide = 512;

// Reports throughput per pixel: each iteration counts the full 512 x 512 = 262,144 pixels, so 10
// iterations give 2,621,440 items.
void setPixels(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

// Every iteration transfers the whole surface between two surfaces of the given depths with the
// given raster operation. ClobberMemory keeps the writes from being treated as unused.
void BM_BitBlt(benchmark::State& state, int fromBits, int toBits, DWORD rop) {
    Surface from(kSide, kSide, fromBits), to(kSide, kSide, toBits);
    for (auto _ : state) {
        BitBlt(to.dc(), 0, 0, kSide, kSide, from.dc(), 0, 0, rop);
        benchmark::ClobberMemory();
    }
    setPixels(state);
}
BENCHMARK_CAPTURE(BM_BitBlt, copy_32_to_32, 32, 32, SRCCOPY);
BENCHMARK_CAPTURE(BM_BitBlt, copy_24_to_32, 24, 32, SRCCOPY);
BENCHMARK_CAPTURE(BM_BitBlt, copy_32_to_24, 32, 24, SRCCOPY);
// SRCPAINT ORs source into destination, so the destination is read as well as written.
BENCHMARK_CAPTURE(BM_BitBlt, srcpaint_32_to_32, 32, 32, SRCPAINT);

void BM_BitBltOverlapping(benchmark::State& state) {
    Surface s(kSide, kSide, 32);
    for (auto _ : state) {
        // Source and destination are the same surface, shifted one pixel down and right, so the
        // two 511 x 511 regions overlap. The pixel count still reports 512 x 512.
        BitBlt(s.dc(), 1, 1, kSide - 1, kSide - 1, s.dc(), 0, 0, SRCCOPY);
        benchmark::ClobberMemory();
    }
    setPixels(state);
}
BENCHMARK(BM_BitBltOverlapping);

void BM_PixmanCopy32(benchmark::State& state) {
    Surface from(kSide, kSide, 32), to(kSide, kSide, 32);
    for (auto _ : state) {
        // pixman takes strides in 32-bit words. A 512-pixel row at 32 bits is exactly 512 words,
        // so kSide serves as both stride and width.
        pixman_blt(static_cast<std::uint32_t*>(from.bits()), static_cast<std::uint32_t*>(to.bits()),
                   kSide, kSide, 32, 32, 0, 0, 0, 0, kSide, kSide);
        benchmark::ClobberMemory();
    }
    setPixels(state);
}
BENCHMARK(BM_PixmanCopy32);

void BM_GetDIBitsTopDown32(benchmark::State& state) {
    Surface s(kSide, kSide, 32);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = kSide;
    // Top-down, like the surface, so the rows come out in the same order as they are stored.
    info.bmiHeader.biHeight = -kSide;
    info.bmiHeader.biBitCount = 32;
    std::vector<std::uint32_t> buffer(std::size_t(kSide) * kSide);
    for (auto _ : state) {
        GetDIBits(s.dc(), s.bitmap(), 0, kSide, buffer.data(), &info, DIB_RGB_COLORS);
        benchmark::ClobberMemory();
    }
    setPixels(state);
}
BENCHMARK(BM_GetDIBitsTopDown32);

// A gradient painted as one 24-bit row per call.
void BM_SetDIBitsToDeviceRows24(benchmark::State& state) {
    Surface s(kSide, kSide, 32);
    BITMAPINFO info{};
    info.bmiHeader.biWidth = kSide;
    // A height of 1 makes each call describe a single row of kSide 24-bit pixels.
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biBitCount = 24;
    std::vector<std::uint8_t> row(std::size_t(kSide) * 3, 0x7F);
    for (auto _ : state) {
        // 512 calls per iteration, one per destination row y, all reading the same row buffer.
        for (int y = 0; y < kSide; ++y)
            SetDIBitsToDevice(s.dc(), 0, y, kSide, 1, 0, 0, 0, 1, row.data(), &info,
                              DIB_RGB_COLORS);
        benchmark::ClobberMemory();
    }
    setPixels(state);
}
BENCHMARK(BM_SetDIBitsToDeviceRows24);

// Reading a picture into an 8-bit buffer searches the table for every new colour.
void BM_GetDIBitsTo8Bits(benchmark::State& state) {
    Surface s(kSide, kSide, 32);
    auto* pixels = static_cast<std::uint32_t*>(s.bits());
    for (int i = 0; i < kSide * kSide; ++i)
        pixels[i] = std::uint32_t(i % 4096) * 0x010203u;
    // An 8-bit DIB needs a colour table, so the block holds the header followed by room for 256
    // RGBQUAD entries.
    std::vector<std::uint8_t> block(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD));
    auto* info = reinterpret_cast<BITMAPINFO*>(block.data());
    info->bmiHeader = BITMAPINFOHEADER{};
    info->bmiHeader.biWidth = kSide;
    info->bmiHeader.biHeight = -kSide;
    info->bmiHeader.biBitCount = 8;
    // With no buffer and zero lines, this call fills only info. The timed reads then reuse that
    // header and table.
    GetDIBits(s.dc(), s.bitmap(), 0, 0, nullptr, info, DIB_RGB_COLORS);  // the default table
    std::vector<std::uint8_t> buffer(std::size_t(kSide) * kSide);
    for (auto _ : state) {
        // Each pass maps all 262,144 pixels to indices in the table held in info.
        GetDIBits(s.dc(), s.bitmap(), 0, kSide, buffer.data(), info, DIB_RGB_COLORS);
        benchmark::ClobberMemory();
    }
    setPixels(state);
}
BENCHMARK(BM_GetDIBitsTo8Bits);

}  // namespace
