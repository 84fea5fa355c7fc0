// Shapes and regions: filling a button-sized surface, and building a window shape from the
// runs of an alpha mask.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/gdi/gdi.h"

namespace {

using namespace zx::gdi;

// A 32-bit top-down surface in its own DC, with a pen and a brush selected.
class Surface {
  public:
    Surface(int width, int height, int penWidth) {
        BITMAPINFO info{};
        info.bmiHeader.biWidth = width;
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        dc_ = CreateCompatibleDC(0);
        bitmap_ = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, 0, 0);
        pen_ = CreatePen(PS_SOLID, penWidth, RGB(20, 30, 40));
        brush_ = CreateSolidBrush(RGB(200, 150, 100));
        oldBitmap_ = SelectObject(dc_, bitmap_);
        oldPen_ = SelectObject(dc_, pen_);
        oldBrush_ = SelectObject(dc_, brush_);
    }
    ~Surface() {
        SelectObject(dc_, oldBitmap_);
        SelectObject(dc_, oldPen_);
        SelectObject(dc_, oldBrush_);
        DeleteObject(bitmap_);
        DeleteObject(pen_);
        DeleteObject(brush_);
        DeleteDC(dc_);
    }
    HDC dc() const { return dc_; }
    HBRUSH brush() const { return brush_; }

  private:
    HDC dc_;
    HBITMAP bitmap_;
    HPEN pen_;
    HBRUSH brush_;
    HGDIOBJ oldBitmap_, oldPen_, oldBrush_;
};

void FillRectFull(benchmark::State& state) {
    Surface s(800, 600, 1);
    const RECT r{0, 0, 800, 600};
    for (auto _ : state)
        FillRect(s.dc(), &r, s.brush());
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(FillRectFull);

void RoundRectFilled(benchmark::State& state) {
    Surface s(800, 600, int(state.range(0)));
    for (auto _ : state)
        RoundRect(s.dc(), 2, 2, 798, 598, 60, 60);
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(RoundRectFilled)->Arg(1)->Arg(8);

void EllipseFilled(benchmark::State& state) {
    Surface s(800, 600, 1);
    for (auto _ : state)
        Ellipse(s.dc(), 0, 0, 800, 600);
    state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(EllipseFilled);

void WideLines(benchmark::State& state) {
    Surface s(800, 600, int(state.range(0)));
    for (auto _ : state) {
        MoveToEx(s.dc(), 0, 0, nullptr);
        LineTo(s.dc(), 799, 599);
        LineTo(s.dc(), 0, 599);
    }
}
BENCHMARK(WideLines)->Arg(1)->Arg(5)->Arg(40);

// A pen far wider than a button-sized surface (a border as wide as the toolkit's widest line): a
// line across the surface that runs far past both sides, and a rounded rectangle around it.
// Only the rows that land on the surface should cost time, whatever the pen's width.
void WidePenOnAButton(benchmark::State& state) {
    Surface s(120, 40, int(state.range(0)));
    for (auto _ : state) {
        MoveToEx(s.dc(), -500, 20, nullptr);
        LineTo(s.dc(), 620, 20);
        RoundRect(s.dc(), -200, -200, 320, 240, 16, 16);
    }
}
BENCHMARK(WidePenOnAButton)->Arg(1000)->Arg(32767);

// One rectangle per run of visible pixels per row, as a window shape is made from a mask.
std::vector<std::uint8_t> maskRuns(int rows) {
    std::vector<RECT> rects;
    for (int y = 0; y < rows; ++y) {
        const double t = (y + 0.5 - rows / 2.0) / (rows / 2.0);
        const int half = int(std::lround(rows / 2.0 * std::sqrt(1 - t * t))) + 2;
        rects.push_back(RECT{1000 - half, y, 1000 - half / 2, y + 1});
        rects.push_back(RECT{1000 + half / 2, y, 1000 + half, y + 1});
    }
    std::vector<std::uint8_t> block(sizeof(RGNDATAHEADER) + rects.size() * sizeof(RECT));
    RGNDATAHEADER header;
    header.nCount = DWORD(rects.size());
    header.nRgnSize = DWORD(rects.size() * sizeof(RECT));
    std::memcpy(block.data(), &header, sizeof header);
    std::memcpy(block.data() + sizeof header, rects.data(), rects.size() * sizeof(RECT));
    return block;
}

void ExtCreateRegionFromMask(benchmark::State& state) {
    const std::vector<std::uint8_t> block = maskRuns(int(state.range(0)) / 2);
    for (auto _ : state) {
        const HRGN region = ExtCreateRegion(nullptr, DWORD(block.size()),
                                            reinterpret_cast<const RGNDATA*>(block.data()));
        benchmark::DoNotOptimize(region);
        DeleteObject(region);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(ExtCreateRegionFromMask)->Arg(4500)->Arg(45000);

void CombineRegionsOr(benchmark::State& state) {
    const std::vector<std::uint8_t> block = maskRuns(2250);
    const HRGN a = ExtCreateRegion(nullptr, DWORD(block.size()),
                                   reinterpret_cast<const RGNDATA*>(block.data()));
    const HRGN b = CreateRoundRectRgn(500, 500, 1500, 1800, 200, 200);
    const HRGN out = CreateRectRgn(0, 0, 0, 0);
    for (auto _ : state)
        CombineRgn(out, a, b, RGN_OR);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(out);
}
BENCHMARK(CombineRegionsOr);

}  // namespace
