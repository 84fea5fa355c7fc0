// Settings strings past the setters' limits, loaded into a web button, whose load draws it:
// - a 445-byte string the fuzzers found, whose ButtonIconSize reads 16777215 where the setter
//   allows 0..1000; its draw once made a 4096 x 4096 icon and its shadows;
// - the designed button's string with corners of -100000 (RoundWidth and RoundHeight, 0..1000),
//   whose arcs were once drawn point by point along their whole length; held at -1000, bent
//   outwards, their arcs lie mostly off the picture, and with the banded border (style 4, a
//   thousand rings) each ring draws eight of them;
// - a 109-byte theme string the fuzzers found, whose BorderSize reads 2224 (the setter allows
//   0..1000) with border style 2: a ring for every pixel of the size, each drawn with a pen as wide
//   as the border;
// - a 451-byte string the fuzzers found: a 1000 x 1000 button of background style 5 whose
//   ButtonColorSplitSize (no range) reads 14536131, and the same at 4008, where the brightened
//   bands run to the picture's width; each band once copied and brightened the whole picture;
// - a 100 x 40 button whose caption is 3000 characters the font lacks at 2160 points, the largest
//   size the loader takes: almost every glyph lies outside the picture, and each was once
//   rendered and kept.
// The same strings with the largest values the setters allow run beside them for comparison.
// Goal: no more than the setters' largest, well under a second per load; the split size, which
// has no range, within five times what the default split costs.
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

// The fields of a line, split at its separator.
std::vector<std::string> Fields(const std::string& line, const std::string& separator) {
    std::vector<std::string> fields;
    for (std::size_t at = 0;;) {
        const std::size_t next = line.find(separator, at);
        fields.push_back(line.substr(at, next - at));
        if (next == std::string::npos) return fields;
        at = next + separator.size();
    }
}

std::string Joined(const std::vector<std::string>& fields, const std::string& separator) {
    std::string line = fields.front();
    for (std::size_t i = 1; i < fields.size(); ++i)
        line += separator + fields[i];
    return line;
}

// A seed of the strings fuzzer without its mode byte, with fields (counted from 1) replaced: a
// web button's settings line ("$$" between fields) or a theme line ("##").
std::string SeedLine(const char* name, const std::vector<std::pair<int, std::string>>& changes,
                     const std::string& separator = "$$") {
    std::ifstream in(
        std::filesystem::path(ZX_SOURCE_DIR) / "fuzz" / "seeds" / "button_strings" / name,
        std::ios::binary);
    const std::string seed{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> fields = Fields(seed.substr(1), separator);
    for (const auto& [field, text] : changes)
        fields.at(std::size_t(field - 1)) = text;
    return Joined(fields, separator);
}

// Loads `line` tolerantly (from a file that does not exist) into a web button, which draws it.
void Load(benchmark::State& state, const std::string& line, bool theme) {
    host::ScriptedHost host;
    auto& button = host.Add<button::VurUzirur>("WB");
    const bench::PeakMemory peak;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            theme ? button.LoadButtonTheme("/nonexistent-zentrix-bench/theme.zxt", line)
                  : button.LoadButtonSettings("/nonexistent-zentrix-bench/settings.ncs", line));
        host.ClearEvents();
        host.ClearFrames();
    }
    peak.Report(state);
}
void LoadSettings(benchmark::State& state, const std::string& line) {
    Load(state, line, false);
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

// The same with the widest banded border (style 4, a thousand rings, each outline with its own
// corner arcs): corners bent outwards as far as they go, against the setter's largest.
constexpr int kBorderSizeField = 12, kBorderStyleField = 13;
std::vector<std::pair<int, std::string>> BandedCorners(const char* corner) {
    return {{kBorderSizeField, "1000"},
            {kBorderStyleField, "4"},
            {kRoundHeightField, corner},
            {kRoundWidthField, corner}};
}
void BM_OutwardCornersBandedBorderSettingsLoad(benchmark::State& state) {
    LoadSettings(state, SeedLine("settings_designed_web_strict", BandedCorners("-1000")));
}
void BM_LargestCornersBandedBorderSettingsLoad(benchmark::State& state) {
    LoadSettings(state, SeedLine("settings_designed_web_strict", BandedCorners("1000")));
}
BENCHMARK(BM_OutwardCornersBandedBorderSettingsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestCornersBandedBorderSettingsLoad)->Unit(benchmark::kMillisecond);

constexpr int kThemeBorderSizeField = 4;

void BM_WideBorderThemeLoad(benchmark::State& state) {
    Load(state, SeedLine("theme_web_wide_border_tolerant", {}, "##"), true);
}
void BM_LargestBorderThemeLoad(benchmark::State& state) {
    Load(state, SeedLine("theme_web_wide_border_tolerant", {{kThemeBorderSizeField, "1000"}}, "##"),
         true);
}
BENCHMARK(BM_WideBorderThemeLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargestBorderThemeLoad)->Unit(benchmark::kMillisecond);

constexpr int kSplitSizeField = 23, kFontSizeField = 74;

void BM_HugeSplitStyle5SettingsLoad(benchmark::State& state) {
    LoadSettings(state, SeedLine("settings_web_style5_huge_split_strict", {}));
}
void BM_WidthSplitStyle5SettingsLoad(benchmark::State& state) {
    LoadSettings(state,
                 SeedLine("settings_web_style5_huge_split_strict", {{kSplitSizeField, "4008"}}));
}
void BM_DefaultSplitStyle5SettingsLoad(benchmark::State& state) {
    LoadSettings(state,
                 SeedLine("settings_web_style5_huge_split_strict", {{kSplitSizeField, "50"}}));
}
BENCHMARK(BM_HugeSplitStyle5SettingsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WidthSplitStyle5SettingsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DefaultSplitStyle5SettingsLoad)->Unit(benchmark::kMillisecond);

void BM_HugeFontLongCaptionSettingsLoad(benchmark::State& state) {
    LoadSettings(state, SeedLine("settings_web_huge_font_long_caption_strict", {}));
}
void BM_LargeFontLongCaptionSettingsLoad(benchmark::State& state) {
    LoadSettings(state,
                 SeedLine("settings_web_huge_font_long_caption_strict", {{kFontSizeField, "250"}}));
}
BENCHMARK(BM_HugeFontLongCaptionSettingsLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LargeFontLongCaptionSettingsLoad)->Unit(benchmark::kMillisecond);

}  // namespace
