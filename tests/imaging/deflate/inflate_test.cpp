#include "imaging/deflate/inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "imaging/deflate/deflate_writer.h"
#include "imaging/deflate/inflate_model.h"

namespace zx::imaging {
namespace {

using test::DeflateWriter;
using Bytes = std::vector<std::uint8_t>;

constexpr std::size_t kCanary = 16;
constexpr std::uint8_t kCanaryByte = 0xA5;

struct Outcome {
    bool ok = false;
    std::size_t produced = 0;
    Bytes output;  // the bytes produced
};

// Runs the inflater on an exactly sized copy of the input (so that AddressSanitizer sees any
// read past it) into an output followed by guard bytes, and checks that nothing from the
// produced count on was touched.
Outcome Inflate(const Bytes& input, std::size_t outputSize, bool deflate64 = false) {
    const std::unique_ptr<std::uint8_t[]> in(new std::uint8_t[input.size()]);
    std::copy(input.begin(), input.end(), in.get());
    Bytes buffer(outputSize + kCanary, kCanaryByte);
    Outcome r;
    r.ok = InflateData(std::span(buffer).first(outputSize), std::span(in.get(), input.size()),
                       deflate64, &r.produced);
    EXPECT_LE(r.produced, outputSize);
    const bool untouched = std::all_of(buffer.begin() + std::ptrdiff_t(r.produced), buffer.end(),
                                       [](std::uint8_t b) { return b == kCanaryByte; });
    EXPECT_TRUE(untouched) << "bytes written past the produced count";
    r.output.assign(buffer.begin(), buffer.begin() + std::ptrdiff_t(r.produced));
    return r;
}

// The fast decoder and the plain one must agree on everything they report.
void ExpectSameAsModel(const Bytes& input, std::size_t outputSize, bool deflate64,
                       const std::string& what) {
    const Outcome fast = Inflate(input, outputSize, deflate64);
    Bytes modelOut(outputSize + kCanary, kCanaryByte);
    const std::unique_ptr<std::uint8_t[]> in(new std::uint8_t[input.size()]);
    std::copy(input.begin(), input.end(), in.get());
    const model::ModelResult m = model::ModelInflate(std::span(modelOut).first(outputSize),
                                                     std::span(in.get(), input.size()), deflate64);
    ASSERT_EQ(fast.ok, m.ok) << what;
    ASSERT_EQ(fast.produced, m.produced) << what;
    ASSERT_TRUE(std::equal(fast.output.begin(), fast.output.end(), modelOut.begin())) << what;
}

Bytes Text(std::string_view s) {
    return Bytes(s.begin(), s.end());
}

// ---------------------------------------------------------------------------------------------
// Streams from zlib, every level and strategy, against zlib's own decoder.

enum class DataKind { kRandom, kText, kRuns, kImageRows };

// A small fast generator: the tests run unoptimised, where a heavier one per byte dominates.
class Random {
  public:
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15u + 1) {}
    std::uint32_t operator()() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        return std::uint32_t(state_ >> 32);
    }
    std::uint32_t Below(std::uint32_t n) { return (*this)() % n; }

  private:
    std::uint64_t state_;
};

void MakeData(DataKind kind, std::size_t size, std::uint32_t seed, Bytes& data) {
    Random rng(seed);
    data.resize(size + 2048);  // room for the last word, run or row; trimmed at the end
    std::uint8_t* p = data.data();
    std::uint8_t* const end = p + size;
    switch (kind) {
        case DataKind::kRandom:
            while (p < end)
                *p++ = std::uint8_t(rng());
            break;
        case DataKind::kText: {
            // Words of a small made-up vocabulary, common ones far more often, so the literal
            // codes spread from short to long.
            std::vector<std::string> words(300);
            for (auto& w : words) {
                w.resize(1 + rng.Below(9));
                for (char& c : w)
                    c = char('a' + rng.Below(26));
            }
            while (p < end) {
                std::uint32_t index = rng.Below(300);
                index = index * index / 300 * index / 300;  // skewed towards the first words
                const std::string& w = words[index];
                p = std::copy(w.begin(), w.end(), p);
                const std::uint32_t r = rng.Below(20);
                *p++ = r == 0 ? '\n' : r == 1 ? ',' : r == 2 ? '.' : ' ';
            }
            break;
        }
        case DataKind::kRuns:
            while (p < end) {
                const std::uint32_t r = rng();
                const std::size_t len = 1 + ((r & 0xFF) * ((r >> 8) & 0xFF) >> 8);  // mostly short
                p = std::fill_n(p, len, std::uint8_t(r >> 16));
            }
            break;
        case DataKind::kImageRows: {
            // Filtered RGBA rows as a PNG holds them: a filter byte, then smooth colour with noise.
            const std::size_t width = 16 + rng.Below(200);
            for (std::size_t y = 0; p < end; ++y) {
                *p++ = std::uint8_t(rng.Below(5));
                for (std::size_t x = 0; x < width && p < end; ++x) {
                    const std::uint32_t r = rng();
                    *p++ = std::uint8_t(x * 3 + y + (r & 3));
                    *p++ = std::uint8_t(y * 2 + (r >> 2 & 3));
                    *p++ = std::uint8_t((x + y) / 2);
                    *p++ = x % 7 == 0 ? 0 : 255;
                }
            }
            break;
        }
    }
    data.resize(size);
}

void ZlibCompress(const Bytes& data, int level, int strategy, int windowBits, Bytes& out) {
    z_stream z{};
    EXPECT_EQ(deflateInit2(&z, level, Z_DEFLATED, windowBits, 8, strategy), Z_OK);
    out.resize(deflateBound(&z, uLong(data.size())) + 64);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = uInt(data.size());
    int status = Z_OK;
    while (status == Z_OK) {
        if (z.total_out == out.size()) out.resize(out.size() * 2);
        z.next_out = out.data() + z.total_out;
        z.avail_out = uInt(out.size() - z.total_out);
        status = deflate(&z, Z_FINISH);
    }
    EXPECT_EQ(status, Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
}

class ZlibStreams : public testing::TestWithParam<DataKind> {};

// 250 streams per kind of data: levels 0-9 x five strategies x five sizes, one from each
// sixteenfold band between 1 byte and 1 MB, spread logarithmically within the band.
TEST_P(ZlibStreams, InflateLikeUncompress) {
    static constexpr int kStrategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE,
                                          Z_FIXED};
    const DataKind kind = GetParam();
    Random rng(1234 + int(kind));
    // Buffers reused from stream to stream: allocation dominates under the sanitizers.
    Bytes data, stream, reference, output;
    std::size_t streams = 0;
    for (int level = 0; level <= 9; ++level) {
        for (int strategy : kStrategies) {
            for (int band = 0; band < 5; ++band) {
                const double exponent = 4.0 * (band + rng() / 4294967296.0);
                const auto size = std::size_t(std::lround(std::pow(2.0, exponent)));
                const int windowBits = 9 + int(rng() % 7);
                MakeData(kind, size, rng(), data);
                ZlibCompress(data, level, strategy, windowBits, stream);
                const std::string what = "level " + std::to_string(level) + " strategy " +
                                         std::to_string(strategy) + " size " + std::to_string(size);

                reference.resize(size);
                uLongf referenceSize = uLongf(size);
                ASSERT_EQ(uncompress(reference.data(), &referenceSize, stream.data(),
                                     uLong(stream.size())),
                          Z_OK)
                    << what;
                ASSERT_EQ(referenceSize, size) << what;

                // Every other stream gets more room than it needs: ending first is a success.
                const std::size_t room = size + (band % 2) * 100;
                output.assign(room, kCanaryByte);
                std::size_t produced = 0;
                const std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[stream.size()]);
                std::copy(stream.begin(), stream.end(), exact.get());
                ASSERT_TRUE(
                    InflateData(output, std::span(exact.get(), stream.size()), false, &produced))
                    << what;
                ASSERT_EQ(produced, size) << what;
                ASSERT_TRUE(std::equal(reference.begin(), reference.end(), output.begin())) << what;
                ASSERT_TRUE(std::all_of(output.begin() + std::ptrdiff_t(size), output.end(),
                                        [](std::uint8_t b) { return b == kCanaryByte; }))
                    << what;
                ++streams;
            }
        }
    }
    EXPECT_EQ(streams, 250u);
}

std::string KindName(const testing::TestParamInfo<DataKind>& info) {
    switch (info.param) {
        case DataKind::kRandom:
            return "Random";
        case DataKind::kText:
            return "Text";
        case DataKind::kRuns:
            return "Runs";
        case DataKind::kImageRows:
            return "ImageRows";
    }
    return "";
}

INSTANTIATE_TEST_SUITE_P(Kinds, ZlibStreams,
                         testing::Values(DataKind::kRandom, DataKind::kText, DataKind::kRuns,
                                         DataKind::kImageRows),
                         KindName);

// ---------------------------------------------------------------------------------------------
// Hand-made streams: one behaviour each.

struct Case {
    const char* name;
    Bytes input;
    std::size_t outputSize;
    bool deflate64;
    bool ok;
    Bytes expected;  // the bytes produced, on success and on failure
};

Bytes Repeat(std::string_view s, std::size_t times) {
    Bytes out;
    for (std::size_t i = 0; i < times; ++i)
        out.insert(out.end(), s.begin(), s.end());
    return out;
}

std::vector<Case> HandMadeCases() {
    using W = DeflateWriter;
    const auto dynLitLen = test::BalancedLengths(286, 286);
    const auto dynDist = test::BalancedLengths(30, 30);
    return {
        {"empty stored final block", W().Stored(true, {}).Bytes(), 0, false, true, {}},
        {"empty stored block, output to spare", W().Stored(true, {}).Bytes(), 10, false, true, {}},
        {"stored length without its complement",
         W().Header(true, 0).Raw({3, 0, 0xFB, 0xFF, 'a', 'b', 'c', 0}).Bytes(),
         3,
         false,
         false,
         {}},
        {"stored block larger than the output",
         W().Stored(true, Text("abcdef")).Bytes(),
         5,
         false,
         false,
         {}},
        {"stored data running past the input",
         W().Header(true, 0).Raw({10, 0, 0xF5, 0xFF, 'a', 'b'}).Bytes(0),
         10,
         false,
         false,
         {}},
        {"overlapping copy repeats recent bytes",
         W().Fixed(true).Literals("abc").Match(9, 3).End().Bytes(), 12, false, true,
         Text("abcabcabcabc")},
        {"block type 3", W().Header(true, 3).Bytes(), 10, false, false, {}},
        {"literal/length symbol 286", W().Fixed(true).Literals("a").Symbol(286).Bytes(), 10, false,
         false, Text("a")},
        {"literal/length symbol 287", W().Fixed(true).Literals("a").Symbol(287).Bytes(), 10, false,
         false, Text("a")},
        {"distance reaching before the first byte",
         W().Fixed(true).Literals("ab").Match(3, 3).End().Bytes(), 10, false, false, Text("ab")},
        {"distance reaching the first byte",
         W().Fixed(true).Literals("ab").Match(3, 2).End().Bytes(), 10, false, true, Text("ababa")},
        {"copy cut at the end of the output ends the stream, the rest unread",
         W().Fixed(false).Literals("ab").Match(10, 2).Symbol(286).Bytes(0), 7, false, true,
         Text("abababa")},
        {"copy filling the output exactly, then the end of block",
         W().Fixed(true).Literals("ab").Match(3, 2).End().Bytes(), 5, false, true, Text("ababa")},
        {"literal with the output full",
         W().Fixed(true).Literals("ab").Match(3, 2).Literals("c").End().Bytes(), 5, false, false,
         Text("ababa")},
        {"literal past the end of the output", W().Fixed(true).Literals("abc").End().Bytes(), 2,
         false, false, Text("ab")},
        {"symbol 285 is length 258",
         W().Fixed(true).Literals("x").LengthSymbol(285, 0).DistanceCode(0, 0).End().Bytes(), 300,
         false, true, Repeat("x", 259)},
        {"Deflate64: symbol 285 is 3 + 16 bits",
         W().Fixed(true)
             .Literals("x")
             .LengthSymbol(285, 0)
             .Bits(1000, 16)
             .DistanceCode(0, 0)
             .End()
             .Bytes(),
         1100, true, true, Repeat("x", 1004)},
        {"Deflate64: any length of 258 reads the 16 bits",
         W().Fixed(true)
             .Literals("x")
             .LengthSymbol(284, 31)
             .Bits(5, 16)
             .DistanceCode(0, 0)
             .End()
             .Bytes(),
         100, true, true, Repeat("x", 9)},
        {"Deflate64: length 257 is left alone",
         W().Fixed(true).Literals("x").LengthSymbol(284, 30).DistanceCode(0, 0).End().Bytes(), 300,
         true, true, Repeat("x", 258)},
        {"Deflate64: a copy longer than the room left is cut",
         W().Fixed(true)
             .Literals("x")
             .LengthSymbol(285, 0)
             .Bits(60000, 16)
             .DistanceCode(0, 0)
             .End()
             .Bytes(),
         500, true, true, Repeat("x", 500)},
        {"header with the preset-dictionary flag is not examined",
         W(0xFF, 0xFF).Fixed(true).Literals("hi").End().Bytes(), 2, false, true, Text("hi")},
        {"header of zeros is not examined", W(0, 0).Fixed(true).Literals("hi").End().Bytes(), 2,
         false, true, Text("hi")},
        {"checksum missing", W().Fixed(true).Literals("ok").End().Bytes(0), 2, false, true,
         Text("ok")},
        {"no input", {}, 10, false, false, {}},
        {"header only", {0x78, 0x9C}, 10, false, false, {}},
        {"blocks of every type in a row",
         W().Stored(false, Text("st"))
             .Fixed(false)
             .Literals("fx")
             .Match(4, 2)
             .End()
             .Dynamic(false, dynLitLen, dynDist)
             .Literals("dy")
             .Match(3, 8)
             .End()
             .Fixed(true)
             .Literals("ed")
             .Match(5, 4)
             .End()
             .Bytes(),
         100, false, true, Text("stfxfxfxdyfxfedxfedx")},
    };
}

TEST(InflateData, HandMadeStreams) {
    for (const Case& c : HandMadeCases()) {
        SCOPED_TRACE(c.name);
        const Outcome r = Inflate(c.input, c.outputSize, c.deflate64);
        EXPECT_EQ(r.ok, c.ok);
        EXPECT_EQ(r.output, c.expected);
        ExpectSameAsModel(c.input, c.outputSize, c.deflate64, c.name);
    }
}

TEST(InflateData, ProducedCountIsOptional) {
    const Bytes input = DeflateWriter().Fixed(true).Literals("abc").End().Bytes();
    Bytes out(3);
    EXPECT_TRUE(InflateData(out, input));
    EXPECT_EQ(out, Text("abc"));
}

// Every code set must be complete; a dynamic header may not repeat a length before the first
// one nor run past its lengths. Each case is a dynamic block that should stop in its header.
TEST(InflateData, RefusesBadCodeSets) {
    const auto litLen = test::BalancedLengths(286, 286);
    const auto dist = test::BalancedLengths(30, 30);
    auto overLitLen = litLen;
    overLitLen[0] -= 1;  // one code shorter: more codes than the code space holds
    auto shortLitLen = litLen;
    shortLitLen[285] = 0;  // one code missing: some bit patterns decode to nothing
    auto clLengths = [](std::initializer_list<std::pair<int, int>> set) {
        std::vector<std::uint8_t> l(19, 0);
        for (auto [symbol, len] : set)
            l[std::size_t(symbol)] = std::uint8_t(len);
        return l;
    };
    const auto plain = DeflateWriter::DefaultCodeLengthLengths();

    // Both would give complete codes if the bad repeat were let through.
    std::vector<std::pair<int, int>> leadingRepeat = {{16, 0}};  // three lengths, then 254
    for (auto l : test::BalancedLengths(254, 254))
        leadingRepeat.push_back({l, 0});
    leadingRepeat.insert(leadingRepeat.end(), {{1, 0}, {1, 0}});
    DeflateWriter afterLeadingRepeat;
    afterLeadingRepeat.DynamicRaw(true, 257, 2, plain, leadingRepeat);
    afterLeadingRepeat.SetCodes(
        [] {
            std::vector<std::uint8_t> l(3, 0);
            for (auto b : test::BalancedLengths(254, 254))
                l.push_back(b);
            return l;
        }(),
        {1, 1});
    afterLeadingRepeat.Symbol(5).End();
    // Symbols 0 and 1 of two bits, end of block of one, then one length repeated three times
    // where two remain: the two distance codes.
    DeflateWriter overshoot;
    overshoot.DynamicRaw(true, 257, 2, plain,
                         {{2, 0}, {2, 0}, {18, 127}, {18, 105}, {1, 0}, {16, 0}});
    overshoot.Raw({0x00, 0x00});

    struct BadSet {
        const char* name;
        Bytes input;
    };
    const BadSet cases[] = {
        {"code-length code over-subscribed",
         DeflateWriter().DynamicRaw(true, 257, 2, clLengths({{0, 1}, {1, 1}, {8, 1}}), {}).Bytes()},
        {"code-length code incomplete",
         DeflateWriter().DynamicRaw(true, 257, 2, clLengths({{8, 1}}), {}).Bytes()},
        {"code-length code empty",
         DeflateWriter().DynamicRaw(true, 257, 2, clLengths({}), {}).Bytes()},
        {"literal/length code over-subscribed",
         DeflateWriter().Dynamic(true, overLitLen, dist).Bytes()},
        {"literal/length code incomplete",
         DeflateWriter().Dynamic(true, shortLitLen, dist).Bytes()},
        {"a single one-bit distance code", DeflateWriter().Dynamic(true, litLen, {1}).Bytes()},
        {"no distance codes", DeflateWriter().Dynamic(true, litLen, {0}).Bytes()},
        {"distance code over-subscribed", DeflateWriter().Dynamic(true, litLen, {1, 1, 1}).Bytes()},
        {"repeat before the first length", afterLeadingRepeat.Bytes()},
        {"repeat one past the last length", overshoot.Bytes()},
    };
    for (const BadSet& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome r = Inflate(c.input, 100);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.produced, 0u);
        ExpectSameAsModel(c.input, 100, false, c.name);
    }
    // The same writer with complete sets decodes, so the failures above are the sets' own.
    const Bytes good = DeflateWriter().Dynamic(true, litLen, dist).Literals("ok").End().Bytes();
    EXPECT_EQ(Inflate(good, 2).output, Text("ok"));
    const Bytes repeats =
        DeflateWriter().DynamicRaw(true, 257, 2, plain, {{2, 0}, {16, 3}, {18, 127}}).Bytes();
    EXPECT_FALSE(Inflate(repeats, 10).ok) << "2 + 6 + 138 lengths do not reach 259";
}

// A field (here the count of a code-length repeat) that runs past the end of the input fails,
// even where zero bits would have made a good stream; codes themselves may end in zero padding.
TEST(InflateData, FieldsMayNotRunPastTheInput) {
    // Literal/length: symbols 0 and 1 of two bits, end of block of one; distance: two codes,
    // then three unused ones, sent as a zero-run whose 3-bit count is the last field.
    const std::vector<std::pair<int, int>> symbols = {{2, 0}, {2, 0}, {18, 127}, {18, 105},
                                                      {1, 0}, {1, 0}, {1, 0}};
    for (int emptyBlocks = 0; emptyBlocks < 4; ++emptyBlocks) {
        // Empty fixed blocks in front move the header to another bit offset; keep the one that
        // leaves fewer than 3 bits of the last byte for the count.
        DeflateWriter w;
        for (int i = 0; i < emptyBlocks; ++i)
            w.Fixed(false).End();
        w.DynamicRaw(true, 257, 5, DeflateWriter::DefaultCodeLengthLengths(), symbols);
        w.Code(test::CanonicalCodes(DeflateWriter::DefaultCodeLengthLengths())[17], 5);
        const std::size_t spare = (8 - w.BitLength() % 8) % 8;
        if (spare >= 3) continue;
        EXPECT_FALSE(Inflate(w.Bytes(0), 10).ok);
        ExpectSameAsModel(w.Bytes(0), 10, false, "count cut");
        // With the count present (as zeros) the block is whole: its end code is all zeros.
        EXPECT_TRUE(Inflate(w.Bytes(1), 10).ok);
        return;
    }
    FAIL() << "no offset left the count past the input";
}

// Distance codes 30 and 31 carry 32769 and 49153 plus 14 extra bits, in fixed blocks and in
// dynamic blocks with 32 distance codes.
TEST(InflateData, Deflate64Distances) {
    Bytes history(65535);
    for (std::size_t i = 0; i < history.size(); ++i)
        history[i] = std::uint8_t(i * 7 + i / 251);
    auto expect = history;
    const auto copy = [&expect](std::size_t length, std::size_t distance) {
        for (std::size_t i = 0; i < length; ++i)
            expect.push_back(expect[expect.size() - distance]);
    };
    DeflateWriter w;
    w.Stored(false, history).Fixed(false);
    w.LengthSymbol(264, 0).DistanceCode(30, 0);  // 10 bytes from 32769 back
    copy(10, 32769);
    w.LengthSymbol(265, 1).DistanceCode(30, 16383);  // 12 from 49152 back
    copy(12, 49152);
    w.LengthSymbol(266, 0).DistanceCode(31, 12345);
    copy(13, 49153 + 12345);
    w.LengthSymbol(257, 0).DistanceCode(31, 16383);  // 65536, the longest
    copy(3, 65536);
    w.End();
    w.Dynamic(true, test::BalancedLengths(286, 286), std::vector<std::uint8_t>(32, 5));
    w.LengthSymbol(258, 0).DistanceCode(31, 100);
    copy(4, 49253);
    w.End();
    const Bytes input = w.Bytes();

    for (const bool deflate64 : {false, true}) {
        const Outcome r = Inflate(input, expect.size(), deflate64);
        EXPECT_TRUE(r.ok);
        EXPECT_TRUE(r.output == expect);
    }
}

// A stored block's header check counts from the furthest byte decoding has fetched, and
// decoding a code fetches enough for the longest code of its table. After a block whose one-bit
// end code sits in a table of 15-bit codes, a final empty stored block needs more than the
// usual one byte behind its length fields.
TEST(InflateData, StoredBlockCountsLookAheadBytes) {
    std::vector<std::uint8_t> litLen(257, 0);
    litLen[256] = 1;
    for (int s = 0; s <= 13; ++s)
        litLen[std::size_t(s)] = std::uint8_t(s + 2);
    litLen[14] = 15;
    DeflateWriter w;
    w.Dynamic(false, litLen, {1, 1});
    const std::size_t endCodeAt = w.BitLength();
    w.End().Stored(true, {});
    const std::size_t fetched = (endCodeAt + 15 + 7) / 8;
    const std::size_t aligned = (endCodeAt + 1 + 3 + 7) / 8;
    const std::size_t needed = 1 + fetched - aligned;
    ASSERT_GT(needed, 1u);
    for (std::size_t trailing = 0; trailing <= needed + 1; ++trailing) {
        SCOPED_TRACE(trailing);
        const Bytes input = w.Bytes(trailing);
        EXPECT_EQ(Inflate(input, 10).ok, trailing >= needed);
        ExpectSameAsModel(input, 10, false, "look-ahead");
    }
}

// ---------------------------------------------------------------------------------------------
// Damaged and truncated streams: the fast decoder agrees with the plain one everywhere.

Bytes SmallZlibStream(DataKind kind, std::size_t size, int level, int strategy,
                      std::uint32_t seed) {
    Bytes data, stream;
    MakeData(kind, size, seed, data);
    ZlibCompress(data, level, strategy, 15, stream);
    return stream;
}

TEST(InflateData, TruncatedStreams) {
    struct Source {
        const char* name;
        Bytes stream;
        std::size_t size;
    };
    const Source sources[] = {
        {"dynamic", SmallZlibStream(DataKind::kText, 1500, 6, Z_DEFAULT_STRATEGY, 1), 1500},
        {"fixed", SmallZlibStream(DataKind::kImageRows, 800, 9, Z_FIXED, 2), 800},
        {"stored", SmallZlibStream(DataKind::kRandom, 300, 0, Z_DEFAULT_STRATEGY, 3), 300},
    };
    for (const Source& s : sources) {
        // Every cut near either end, every fifth in between.
        for (std::size_t cut = 0; cut < s.stream.size();
             cut += (cut < 48 || cut + 48 > s.stream.size()) ? 1 : 5) {
            const Bytes prefix(s.stream.begin(), s.stream.begin() + std::ptrdiff_t(cut));
            const std::string what = std::string(s.name) + " cut at " + std::to_string(cut);
            ExpectSameAsModel(prefix, s.size, false, what);
            // Losing more than the last two bytes of compressed data never passes for whole.
            if (cut + 4 + 2 < s.stream.size()) {
                const Outcome r = Inflate(prefix, s.size);
                EXPECT_FALSE(r.ok && r.produced == s.size) << what;
            }
        }
    }
}

TEST(InflateData, DamagedStreamsAgreeWithPlainDecoder) {
    std::vector<Bytes> sources;
    int seed = 10;
    for (const DataKind kind : {DataKind::kText, DataKind::kRuns, DataKind::kImageRows}) {
        for (const int strategy : {Z_DEFAULT_STRATEGY, Z_FIXED, Z_HUFFMAN_ONLY}) {
            sources.push_back(SmallZlibStream(kind, 400 + 300 * std::size_t(seed % 4), 6, strategy,
                                              std::uint32_t(seed)));
            ++seed;
        }
    }
    for (const Case& c : HandMadeCases()) {
        if (c.input.size() > 2) sources.push_back(c.input);
    }

    Random rng(77);
    for (int i = 0; i < 3000; ++i) {
        Bytes input = sources[rng.Below(std::uint32_t(sources.size()))];
        const std::uint32_t flips = 1 + rng.Below(4);
        for (std::uint32_t f = 0; f < flips; ++f) {
            const std::size_t at = 2 + rng.Below(std::uint32_t(input.size() - 2));
            if (rng.Below(4) == 0) {
                input[at] = std::uint8_t(rng());
            } else {
                input[at] ^= std::uint8_t(1u << rng.Below(8));
            }
        }
        if (rng.Below(4) == 0) input.resize(rng.Below(std::uint32_t(input.size())));
        const std::size_t outputSize = rng.Below(4000);
        const bool deflate64 = rng.Below(4) == 0;
        ExpectSameAsModel(input, outputSize, deflate64, "case " + std::to_string(i));
        if (HasFatalFailure()) return;
    }
}

}  // namespace
}  // namespace zx::imaging
