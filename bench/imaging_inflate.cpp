// The own inflater against zlib's uncompress on the same streams.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "imaging/deflate/inflate.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

std::uint32_t Next(std::uint64_t& state) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    return std::uint32_t(state >> 32);
}

// A 512 x 512 RGBA picture as a PNG holds it before compression: each row a filter byte and
// the row with the "sub" filter applied. The picture is a button-like vertical gradient with a
// lighter rounded panel, a soft diagonal sheen and a little noise.
Bytes ImageRows() {
    constexpr int kSize = 512;
    std::uint64_t state = 42;
    Bytes data;
    data.reserve((kSize * 4 + 1) * kSize);
    std::vector<std::uint8_t> row(kSize * 4);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const int dx = std::abs(x - kSize / 2), dy = std::abs(y - kSize / 2);
            const bool panel =
                dx < 200 && dy < 120 &&
                (dx < 180 || dy < 100 || (dx - 180) * (dx - 180) + (dy - 100) * (dy - 100) < 400);
            const int sheen = ((x + y) % 97 < 12) ? 18 : 0;
            const int noise = int(Next(state) % 3);
            std::uint8_t* p = &row[std::size_t(x) * 4];
            p[0] = std::uint8_t((panel ? 220 : 40 + y / 4) + sheen + noise);
            p[1] = std::uint8_t((panel ? 200 : 60 + y / 5) + sheen);
            p[2] = std::uint8_t((panel ? 90 : 120 + y / 8) + noise);
            p[3] = std::uint8_t(dx > 250 || dy > 250 ? 0 : 255);
        }
        data.push_back(1);  // "sub": each byte minus the one a pixel to the left
        for (std::size_t i = 0; i < row.size(); ++i) {
            data.push_back(std::uint8_t(row[i] - (i >= 4 ? row[i - 4] : 0)));
        }
    }
    return data;
}

// About 1 MB of words from a made-up vocabulary, common words far more often.
Bytes TextLike() {
    std::uint64_t state = 7;
    std::vector<std::string> words(2000);
    for (auto& w : words) {
        w.resize(2 + Next(state) % 9);
        for (char& c : w)
            c = char('a' + Next(state) % 26);
    }
    Bytes data;
    while (data.size() < (1u << 20)) {
        std::uint64_t i = Next(state) % 2000;
        i = i * i / 2000 * i / 2000;
        data.insert(data.end(), words[i].begin(), words[i].end());
        const std::uint32_t r = Next(state) % 16;
        data.push_back(r == 0 ? '\n' : r == 1 ? ',' : ' ');
    }
    data.resize(1u << 20);
    return data;
}

Bytes Compress(const Bytes& data, int level) {
    uLongf size = compressBound(uLong(data.size()));
    Bytes out(size);
    if (compress2(out.data(), &size, data.data(), uLong(data.size()), level) != Z_OK) {
        std::abort();
    }
    out.resize(size);
    return out;
}

struct Stream {
    Bytes raw, compressed;
};

const Stream& Get(int which) {
    static const Stream streams[] = {
        {ImageRows(), Compress(ImageRows(), 9)},
        {ImageRows(), Compress(ImageRows(), 1)},
        {TextLike(), Compress(TextLike(), 6)},
    };
    return streams[which];
}

void Own(benchmark::State& state) {
    const Stream& s = Get(int(state.range(0)));
    Bytes out(s.raw.size());
    for (auto _ : state) {
        std::size_t produced = 0;
        if (!zx::imaging::InflateData(out, s.compressed, false, &produced) ||
            produced != out.size()) {
            state.SkipWithError("inflate failed");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    if (out != s.raw) state.SkipWithError("wrong output");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(out.size()));
    state.counters["ratio"] = double(s.compressed.size()) / double(s.raw.size());
}

void Zlib(benchmark::State& state) {
    const Stream& s = Get(int(state.range(0)));
    Bytes out(s.raw.size());
    for (auto _ : state) {
        uLongf size = uLongf(out.size());
        if (uncompress(out.data(), &size, s.compressed.data(), uLong(s.compressed.size())) !=
            Z_OK) {
            state.SkipWithError("uncompress failed");
            return;
        }
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(out.size()));
}

// 0: image rows at level 9, 1: image rows at level 1, 2: text at level 6.
BENCHMARK(Own)->ArgName("stream")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(Zlib)->ArgName("stream")->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

}  // namespace
