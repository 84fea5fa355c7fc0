// Handles: making, selecting and deleting a pen while a window's worth of DCs stays alive, as a
// gradient drawn line by line does. Deleting must not cost more with every DC the program holds.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi/gdi.h"

namespace {

using namespace zx::gdi;

void PenPerLineAmongLiveDcs(benchmark::State& state) {
    std::vector<HDC> live(std::size_t(state.range(0)));
    for (HDC& dc : live)
        dc = CreateCompatibleDC(0);
    const HDC dc = CreateCompatibleDC(0);
    COLORREF color = 0;
    for (auto _ : state) {
        const HPEN pen = CreatePen(PS_SOLID, 1, color++ & 0xFFFFFF);
        const HGDIOBJ old = SelectObject(dc, pen);
        SelectObject(dc, old);
        benchmark::DoNotOptimize(DeleteObject(pen));
    }
    DeleteDC(dc);
    for (HDC each : live)
        DeleteDC(each);
}
BENCHMARK(PenPerLineAmongLiveDcs)->Arg(0)->Arg(100)->Arg(10000);

}  // namespace
