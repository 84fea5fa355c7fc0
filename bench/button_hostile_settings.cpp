// A 445-byte settings string found by the fuzzers, loaded into a web button: its ButtonIconSize
// reads 16777215 where the setter allows 0..1000, and its load draws the button once, icon and
// icon shadow included. Once that draw made a 4096 x 4096 icon and its shadow; the icon is now
// held to the largest size the setter allows. Goal: well under a second per load.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "button/controls/vur_uzirur.h"
#include "peak_memory.h"
#include "platform/host/scripted_host.h"

namespace {

using namespace zx;

void BM_HugeIconSizeSettingsLoad(benchmark::State& state) {
    std::ifstream in(std::filesystem::path(ZX_SOURCE_DIR) / "fuzz" / "seeds" / "button_strings" /
                         "settings_web_huge_icon_size_tolerant",
                     std::ios::binary);
    const std::string seed{std::istreambuf_iterator<char>(in), {}};
    // The fuzzer's mode byte (web button, settings string, tolerant), then the line; a tolerant
    // load names a file, which does not exist.
    const std::string line = seed.substr(1);
    host::ScriptedHost host;
    auto& button = host.Add<button::VurUzirur>("WB");
    const bench::PeakMemory peak;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            button.LoadButtonSettings("/nonexistent-zentrix-bench/settings.ncs", line));
        host.ClearEvents();
        host.ClearFrames();
    }
    peak.Report(state);
}
BENCHMARK(BM_HugeIconSizeSettingsLoad)->Unit(benchmark::kMillisecond);

}  // namespace
