// Settings strings past the setters' limits, loaded into a web button, whose load draws it:
// - a 445-byte string the fuzzers found, whose ButtonIconSize reads 16777215 where the setter
//   allows 0..1000; its draw once made a 4096 x 4096 icon and its shadows;
// - the designed button's string with corners of -100000 (RoundWidth and RoundHeight, 0..1000),
//   whose arcs were once drawn point by point along their whole length.
// Both are now drawn as the largest values their setters allow; the same strings with those
// values run beside them for comparison. Goal: no more than the setters' largest, well under a
// second per load.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "button/controls/vur_uzirur.h"
#include "peak_memory.h"
#include "platform/host/scripted_host.h"

namespace {

using namespace zx;

// The fields of a settings line, split at its separator.
std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
        const std::size_t next = line.find("$$", at);
        fields.push_back(line.substr(at, next - at));
        if (next == std::string::npos) return fields;
        at = next + 2;
    }
}

std::string Joined(const std::vector<std::string>& fields) {
    std::string line = fields.front();
    for (std::size_t i = 1; i < fields.size(); ++i)
        line += "$$" + fields[i];
    return line;
}

// A seed of the settings fuzzer without its mode byte, with fields (counted from 1) replaced.
std::string SeedLine(const char* name, const std::vector<std::pair<int, std::string>>& changes) {
    std::ifstream in(
        std::filesystem::path(ZX_SOURCE_DIR) / "fuzz" / "seeds" / "button_strings" / name,
        std::ios::binary);
    const std::string seed{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> fields = Fields(seed.substr(1));
    for (const auto& [field, text] : changes)
        fields.at(std::size_t(field - 1)) = text;
    return Joined(fields);
}

// Loads `line` tolerantly (from a file that does not exist) into a web button, which draws it.
void LoadSettings(benchmark::State& state, const std::string& line) {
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

constexpr int kButtonIconSizeField = 27, kRoundHeightField = 48, kRoundWidthField = 50;

void BM_HugeIconSizeSettingsLoad(benchmark::State& state) {
    LoadSettings(state, SeedLine("settings_web_huge_icon_size_tolerant", {}));
}
void BM_LargestIconSizeSettingsLoad(benchmark::State& state) {
    LoadSettings(
        state, SeedLine("settings_web_huge_icon_size_tolerant", {{kButtonIconSizeField, "1000"}}));
}
BENCHMARK(BM_HugeIconSizeSettingsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestIconSizeSettingsLoad)->Unit(benchmark::kMillisecond);

void BM_FarCornersSettingsLoad(benchmark::State& state) {
    LoadSettings(state, SeedLine("settings_designed_web_strict",
                                 {{kRoundHeightField, "-100000"}, {kRoundWidthField, "-100000"}}));
}
void BM_LargestCornersSettingsLoad(benchmark::State& state) {
    LoadSettings(state, SeedLine("settings_designed_web_strict",
                                 {{kRoundHeightField, "1000"}, {kRoundWidthField, "1000"}}));
}
BENCHMARK(BM_FarCornersSettingsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestCornersSettingsLoad)->Unit(benchmark::kMillisecond);

}  // namespace
