// The own JPEG encoder, checked against libjpeg-turbo as the reference decoder: every output
// must decode without a warning, to the coefficients the encoder computed, close to the
// picture it was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

#include "common/corpus.h"
#include "common/png_io.h"
#include "imaging/formats/jpeg_encoder.h"
#include "imaging/formats/jpeg_stream_writer.h"
#include "imaging/image/image.h"
#include "imaging/image_support.h"
#include "platform/kernel/files.h"

namespace zx::imaging {
namespace {

using test::Bgra;
using test::putPixel;
using ::zx::test::readFile;

// ---- reference decoding ------------------------------------------------------------------------

struct ErrorTrap {
    // pub comes first, so the pointer the library keeps in info->err is also the trap's own
    // address, which onError and onMessage cast back to reach jump, warnings and lastMessage.
    jpeg_error_mgr pub;
    // Set by the setjmp in referencePass. onError jumps back to it instead of letting the
    // library's default exit handler run.
    std::jmp_buf jump;
    // Counts only warnings, the messages with a negative level. referencePass adds it into
    // Decoded::warnings, which the tests require to be zero.
    int warnings = 0;
    std::string lastMessage;
};

// Installed as error_exit, which the library calls on a fatal error and which must not return into
// the library. It keeps the formatted text and long-jumps to the setjmp in referencePass, which
// then destroys the decompressor and reports false.
void onError(j_common_ptr info) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    char text[JMSG_LENGTH_MAX];
    info->err->format_message(info, text);
    trap->lastMessage = text;
    std::longjmp(trap->jump, 1);
}

// Installed as emit_message. A level below zero is a warning, which is counted and its text kept.
// Levels zero and above are trace messages and are dropped, so they never count as warnings.
void onMessage(j_common_ptr info, int level) {
    auto* trap = reinterpret_cast<ErrorTrap*>(info->err);
    if (level < 0) {
        ++trap->warnings;
        char text[JMSG_LENGTH_MAX];
        info->err->format_message(info, text);
        trap->lastMessage = text;
    }
}

// Filled by up to two referencePass calls on the same object. The pixel pass sets the size and
// rgb. The coefficient pass adds one entry per component, in frame order, to coefficients and
// quantTables.
struct Decoded {
    // False when a pass gave up; message then holds the library's error text.
    bool ok = false;
    int warnings = 0;
    std::string message;
    int width = 0, height = 0;
    // Three bytes per pixel, R, G, B, width*height*3 in all: the same layout expectedRgb builds,
    // so psnr can compare the two byte for byte.
    std::vector<std::uint8_t> rgb;  // top row first
    // Quantised coefficients per component, blocks in raster order, natural order inside.
    std::vector<std::vector<std::int16_t>> coefficients;
    // Copied from each component's quant_table, so components sharing a table each get a copy.
    // Natural order, which is why tests look the encoder's values up through Zigzag(p).
    std::vector<std::vector<std::uint16_t>> quantTables;  // natural order
};

// One decoding with the reference library into `out`: the pixels, or the raw coefficients;
// false, with the library's message, when it gives up. A call of its own, so that nothing that
// changes after the setjmp is read after the long jump.
bool referencePass(const std::vector<std::uint8_t>& bytes, bool coefficients, Decoded& out) {
    jpeg_decompress_struct info{};
    ErrorTrap trap;
    // jpeg_std_error fills trap.pub with the standard handlers. The next two lines replace the
    // exit and message handlers with the trap's, before any library call that can fail.
    info.err = jpeg_std_error(&trap.pub);
    trap.pub.error_exit = onError;
    trap.pub.emit_message = onMessage;
    // setjmp returns 0 when first called. A nonzero return means onError jumped here, so the
    // decompressor is destroyed and the saved message handed out.
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&info);
        out.message = trap.lastMessage;
        return false;
    }
    jpeg_create_decompress(&info);
    // The library reads straight from the caller's vector, so bytes must stay alive for the whole
    // pass.
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    if (!coefficients) {
        // Asking for RGB makes the library convert from YCbCr, so rows compare directly with
        // expectedRgb. The float inverse DCT is chosen instead of the library's default method.
        info.out_color_space = JCS_RGB;
        info.dct_method = JDCT_FLOAT;
        jpeg_start_decompress(&info);
        out.width = int(info.output_width);
        out.height = int(info.output_height);
        out.rgb.resize(std::size_t(out.width) * out.height * 3);
        // One scanline per call, written straight into place: row y starts at byte y*width*3.
        while (info.output_scanline < info.output_height) {
            JSAMPROW row = out.rgb.data() + std::size_t(info.output_scanline) * out.width * 3;
            jpeg_read_scanlines(&info, &row, 1);
        }
        jpeg_finish_decompress(&info);
    } else {
        // Reads the quantised blocks without dequantising or transforming them. The virtual arrays
        // belong to the decompressor, so every block is copied out before it is destroyed.
        jvirt_barray_ptr* arrays = jpeg_read_coefficients(&info);
        for (int c = 0; c < info.num_components; ++c) {
            const jpeg_component_info& comp = info.comp_info[c];
            std::vector<std::int16_t> store;
            for (JDIMENSION by = 0; by < comp.height_in_blocks; ++by) {
                // Fetches block row by for reading only. row[0][bx] is one block of 64
                // coefficients in natural order, appended as is, so store ends with
                // width_in_blocks*height_in_blocks*64 values in raster order.
                JBLOCKARRAY row = info.mem->access_virt_barray(
                    reinterpret_cast<j_common_ptr>(&info), arrays[c], by, 1, FALSE);
                for (JDIMENSION bx = 0; bx < comp.width_in_blocks; ++bx)
                    store.insert(store.end(), row[0][bx], row[0][bx] + 64);
            }
            out.coefficients.push_back(std::move(store));
            std::vector<std::uint16_t> q(comp.quant_table->quantval,
                                         comp.quant_table->quantval + 64);
            out.quantTables.push_back(std::move(q));
        }
        jpeg_finish_decompress(&info);
    }
    // Added, not assigned, so warnings from both the pixel pass and the coefficient pass count.
    out.warnings += trap.warnings;
    if (trap.warnings) out.message = trap.lastMessage;
    // Destroyed on success as well, which releases the library's memory, the coefficient arrays
    // included.
    jpeg_destroy_decompress(&info);
    return true;
}

// Decodes with the reference library, optionally also reading the raw coefficients.
Decoded referenceDecode(const std::vector<std::uint8_t>& bytes, bool withCoefficients) {
    Decoded out;
    // && short-circuits: the coefficient pass runs only when asked for and only after the pixel
    // pass succeeded. ok is true only if every pass that ran returned true.
    out.ok =
        referencePass(bytes, false, out) && (!withCoefficients || referencePass(bytes, true, out));
    return out;
}

// ---- pictures ------------------------------------------------------------------------------

// A picture with what photographs have: smooth shading, texture, noise and sharp edges.
void paintPhotoLike(cImage32& image, unsigned seed = 1) {
    // A linear congruential generator makes the picture identical on every run for a given seed,
    // while different seeds give different noise.
    unsigned state = seed;
    auto noise = [&] {
        state = state * 1664525u + 1013904223u;
        // The top four bits of state give 0..15, so the noise lies in -8..7.
        return int(state >> 28) - 8;
    };
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const double fx = x / 40.0, fy = y / 30.0;
            int r = int(128 + 90 * std::sin(fx) * std::cos(fy * 0.7)) + noise();
            int g = int(100 + 60 * std::cos(fx * 0.5 + fy)) + noise();
            int b = int(90 + 50 * std::sin(fy * 1.3)) + noise();
            // Every fifth diagonal band of 64x48 tiles is overwritten with a fixed distant colour,
            // so sharp edges cut through the smooth shading.
            if ((x / 64 + y / 48) % 5 == 0) r = 250 - r / 4, g = 30, b = 200;  // hard edges
            auto clip = [](int v) { return std::uint8_t(std::clamp(v, 0, 255)); };
            // Bgra lists blue, green, red, then alpha; alpha 255 leaves every pixel opaque.
            putPixel(image, x, y, {clip(b), clip(g), clip(r), 255});
        }
}

// Straight RGB of the picture as a decoder should see it, flattened onto `background`.
std::vector<std::uint8_t> expectedRgb(const cImage32& image) {
    // Reads rows top to bottom and writes R, G, B per pixel, matching Decoded::rgb.
    std::vector<std::uint8_t> rgb;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const Bgra p = test::pixelAt(image, x, y);
            rgb.insert(rgb.end(), {p.r, p.g, p.b});
        }
    return rgb;
}

// Peak signal-to-noise ratio over bytes: 10*log10(255²/MSE). An MSE of 1 gives about 48.1 dB and
// an MSE of 10 about 38.1 dB. Identical inputs return 99 rather than dividing by zero.
double psnr(const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        sum += (double(a[i]) - b[i]) * (a[i] - b[i]);
    if (sum == 0) return 99;
    return 10 * std::log10(255.0 * 255.0 * a.size() / sum);
}

// An empty file name with a non-null array sends the stream into out. A caller-supplied encoder
// keeps its tables and coefficients for inspection afterwards; otherwise the local one is used. A
// failure is recorded by EXPECT_TRUE, but whatever out holds is still returned.
std::vector<std::uint8_t> encode(const cImage32& image, int quality, gdi::COLORREF bg = 0,
                                 cJpegEncoder* encoder = nullptr) {
    cJpegEncoder own;
    std::vector<std::uint8_t> out;
    EXPECT_TRUE((encoder ? encoder : &own)->SaveAsJPG("", &out, &image, quality, bg));
    return out;
}

// The coefficients of one component as the reference reads them: natural order per block.
std::vector<std::int16_t> naturalOrder(const cJpegEncoder& encoder, int component) {
    // The encoder stores each block in zigzag order. Zigzag(p) is the zigzag position of natural
    // index p, so out[p] = store[Zigzag(p)] gives the reference's natural order. For example,
    // natural index 8 (row 1, column 0) comes from zigzag position 2.
    const auto& store = encoder.Components()[component].coefficients;
    std::vector<std::int16_t> out(store.size());
    for (std::size_t b = 0; b < store.size(); b += 64)
        for (int p = 0; p < 64; ++p)
            out[b + p] = store[b + encoder.Zigzag(p)];
    return out;
}

// ---- quantisation ----------------------------------------------------------------------------

TEST(JpegEncoderTest, QualityScalesBothTables) {
    // lum0..lum2 are the first three luminance entries in zigzag order, and chromaLast the last
    // chrominance entry. The rows pin the scaling at each quality, including the ends where every
    // value is held at 1 or at 255.
    struct Case {
        int quality;
        std::uint16_t lum0, lum1, lum2, chromaLast;  // zigzag 0, 1, 2 and 63
    };
    const Case cases[] = {
        {100, 1, 1, 1, 1},        {150, 1, 1, 1, 1},       {255, 1, 1, 1, 1},
        {256, 1, 1, 1, 1},      // a quality past 255 is not cut to its low byte
        {50, 16, 12, 12, 100},  // base + 0.5: even values stay, odd ones go up
        {30, 27, 19, 21, 166},  // scale 167: 1887 / 100 rounds up to 19
        {10, 80, 56, 60, 255},    {1, 255, 255, 255, 255}, {0, 255, 255, 255, 255},
        {-7, 255, 255, 255, 255},  // held at quality 1
    };
    // A fresh encoder per case, so scaling from an earlier quality cannot carry over.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quality);
        cJpegEncoder encoder;
        encoder.ScaleQuantizationTables(c.quality);
        const auto& lum = encoder.QuantTable(0).values;
        EXPECT_EQ(lum[0], c.lum0);
        EXPECT_EQ(lum[1], c.lum1);
        EXPECT_EQ(lum[2], c.lum2);
        EXPECT_EQ(encoder.QuantTable(1).values[63], c.chromaLast);
        // Whatever the quality, every entry of both tables stays in 1..255, the range one byte of
        // a DQT segment carries.
        for (int t = 0; t < 2; ++t)
            for (const auto v : encoder.QuantTable(t).values) {
                EXPECT_GE(v, 1);
                EXPECT_LE(v, 255);
            }
    }
}

TEST(JpegEncoderTest, ZigzagFollowsTheDiagonals) {
    cJpegEncoder encoder;
    // firstRows holds the zigzag positions of natural indices 0..15. Zigzag(56) = 35 and
    // Zigzag(63) = 63 pin the two bottom corners.
    const int firstRows[2][8] = {{0, 1, 5, 6, 14, 15, 27, 28}, {2, 4, 7, 13, 16, 26, 29, 42}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(encoder.Zigzag(r * 8 + c), firstRows[r][c]);
    EXPECT_EQ(encoder.Zigzag(63), 63);
    EXPECT_EQ(encoder.Zigzag(7 * 8), 35);
    // Marking every result shows that Zigzag sends the 64 natural indices to 64 distinct
    // positions, a permutation.
    std::vector<bool> seen(64);
    for (int p = 0; p < 64; ++p)
        seen[encoder.Zigzag(p)] = true;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 64);
}

// ---- Huffman tables ----------------------------------------------------------------------------

TEST(JpegEncoderTest, OptimalTableBreaksTiesTowardTheLargerSymbol) {
    // One slot per byte symbol, plus one more at index 256.
    std::array<std::uint32_t, 257> freq{};
    freq[0] = 2, freq[1] = 1, freq[2] = 1;
    JpegHuffmanTable table;
    // DeriveOptimalTable consumes freq, which must be all zero afterwards. DeriveCodeTable then
    // turns the length counts and symbol list into a code and a length per symbol.
    cJpegEncoder::DeriveOptimalTable(freq, table);
    cJpegEncoder::DeriveCodeTable(table);
    EXPECT_TRUE(std::all_of(freq.begin(), freq.end(), [](auto f) { return f == 0; }));
    // counts[n] is the number of codes of length n+1: here one code each of lengths 1, 2 and 3.
    EXPECT_EQ(table.symbolCount, 3);
    EXPECT_EQ(table.counts[0], 1);
    EXPECT_EQ(table.counts[1], 1);
    EXPECT_EQ(table.counts[2], 1);
    // Canonical codes 0, 10 and 110, the shortest going to the most frequent symbol 0. Symbols 1
    // and 2 have equal counts, yet symbol 1 gets the 2-bit code and symbol 2 the 3-bit one. The
    // Kraft sum 1/2+1/4+1/8 = 7/8 leaves 111 unused.
    const int codes[3] = {0b0, 0b10, 0b110}, lengths[3] = {1, 2, 3};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(table.code[s], codes[s]) << s;
        EXPECT_EQ(table.length[s], lengths[s]) << s;
    }
    // An unused symbol has code -1 and length 0.
    EXPECT_EQ(table.code[3], -1);
    EXPECT_EQ(table.length[3], 0);
}

// Whatever the frequencies: every used symbol gets a prefix-free code of at most 16 bits, and
// no code is all 1-bits.
TEST(JpegEncoderTest, OptimalTableIsACompletePrefixCodeOfAtMost16Bits) {
    // Each distribution is spread over the 256 symbol slots before use, by the index formula in
    // the loop.
    std::vector<std::vector<std::uint32_t>> distributions = {
        {7},                                 // one symbol
        std::vector<std::uint32_t>(256, 3),  // every symbol, evenly
    };
    // Fibonacci counts make an unlimited Huffman tree a chain: with 40 symbols the deepest code
    // would be 39 bits, so the derivation must cut lengths down to 16. The largest count,
    // 102334155, fits in 32 bits.
    std::vector<std::uint32_t> fibonacci(40);  // forces lengths far above 16
    fibonacci[0] = fibonacci[1] = 1;
    for (std::size_t i = 2; i < fibonacci.size(); ++i)
        fibonacci[i] = fibonacci[i - 1] + fibonacci[i - 2];
    distributions.push_back(fibonacci);

    for (const auto& d : distributions) {
        SCOPED_TRACE(d.size());
        std::array<std::uint32_t, 257> freq{};
        for (std::size_t s = 0; s < d.size(); ++s)
            freq[s * 255 / std::max<std::size_t>(1, d.size() - 1)] = d[s];
        // Counted before DeriveOptimalTable, which clears freq.
        const int used = int(std::count_if(freq.begin(), freq.end(), [](auto f) { return f; }));
        JpegHuffmanTable table;
        cJpegEncoder::DeriveOptimalTable(freq, table);
        cJpegEncoder::DeriveCodeTable(table);
        int total = 0;
        for (auto n : table.counts)
            total += n;
        EXPECT_EQ(total, used);
        EXPECT_EQ(table.symbolCount, used);
        double kraft = 0;
        // Only symbols with a nonzero length have a code; all others are skipped.
        for (int s = 0; s < 256; ++s) {
            if (!table.length[s]) continue;
            EXPECT_LE(table.length[s], 16);
            // A code of length n equal to 2^n-1 is all 1-bits.
            EXPECT_NE(table.code[s], (1 << table.length[s]) - 1) << "all ones: symbol " << s;
            kraft += std::ldexp(1.0, -table.length[s]);
            for (int t = 0; t < 256; ++t) {
                if (t == s || !table.length[t] || table.length[t] < table.length[s]) continue;
                // Shifting t's code right by the length difference leaves its leading length[s]
                // bits; if they equal s's code, s is a prefix of t. When the lengths are equal
                // this simply checks that the two codes differ.
                EXPECT_NE(table.code[t] >> (table.length[t] - table.length[s]), table.code[s])
                    << s << " is a prefix of " << t;
            }
        }
        // A prefix code keeps the Kraft sum at or below 1. Since no code is all ones, one slot at
        // the longest length stays free, and the sum must stay strictly below 1.
        EXPECT_LT(kraft, 1.0);
    }
}

// ---- the bit writer and block coding ------------------------------------------------------

// The scan bytes as a string of bits, with the 00 after each FF taken out.
std::string unstuffedBits(std::span<const std::uint8_t> bytes) {
    // Each byte is read most significant bit first, the order in which the writer packs bits.
    std::string bits;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        for (int b = 7; b >= 0; --b)
            bits += (bytes[i] >> b & 1) ? '1' : '0';
        // In coded data every FF is followed by a stuffed 00, so a decoder does not take it for a
        // marker. The 00 is checked and skipped while the FF's own eight bits are kept.
        if (bytes[i] == 0xFF) {
            EXPECT_TRUE(i + 1 < bytes.size() && bytes[i + 1] == 0) << "unstuffed FF at " << i;
            ++i;
        }
    }
    return bits;
}

// The low length bits of value, highest first. bitsOf(3, 6) is "110", and bitsOf(2, -4) is "00",
// taken from the two's complement.
std::string bitsOf(int length, int value) {
    std::string s;
    for (int b = length - 1; b >= 0; --b)
        s += (value >> b & 1) ? '1' : '0';
    return s;
}

TEST(JpegStreamWriterTest, CodesBlocksRunsAndEndOfBlock) {
    // Every symbol's code is its own value in 8 bits, so the expected bits read plainly.
    JpegHuffmanTable table;
    // Identity table: symbol s is coded as s in 8 bits, so each expected string reads as symbol
    // bytes followed by value bits.
    for (int s = 0; s < 256; ++s)
        table.code[s] = s, table.length[s] = 8;

    struct Case {
        const char* name;
        // With predecessor 0, the DC value is also the difference that gets coded.
        int dc;                               // predecessor 0
        std::vector<std::pair<int, int>> ac;  // zigzag position, value
        std::string expected;
    };
    // 0x00 ends a block and 0xF0 stands for sixteen zeros. Every other AC symbol has the run in
    // its high nibble and the bit size in its low one.
    const std::string eob = bitsOf(8, 0x00), zrl = bitsOf(8, 0xF0);
    // DC 5 has size 3, giving symbol 3 and then 101. -3 has size 2, and its bits are the low bits
    // of -3-1 = -4, so 00. A 6 at position 36: two ZRLs cover 32 zeros, leaving run 3 with size 3,
    // symbol 0x33 and bits 110. A -2 at position 63: three ZRLs and run 14 give 0xE2 and bits 01,
    // with no end of block because the block is full.
    const Case cases[] = {
        {"no AC: DC then end of block", 5, {}, bitsOf(8, 3) + "101" + eob},
        {"DC difference -3: low bits of -4", -3, {}, bitsOf(8, 2) + "00" + eob},
        {"DC 0 has no value bits", 0, {{1, -1}}, bitsOf(8, 0) + bitsOf(8, 0x01) + "0" + eob},
        {"run 16 then a value", 0, {{17, 1}}, bitsOf(8, 0) + zrl + bitsOf(8, 0x01) + "1" + eob},
        {"run 35 then a value",
         0,
         {{36, 6}},
         bitsOf(8, 0) + zrl + zrl + bitsOf(8, 0x33) + "110" + eob},
        {"last coefficient set: no end of block",
         0,
         {{63, -2}},
         bitsOf(8, 0) + zrl + zrl + zrl + bitsOf(8, 0xE2) + "01"},
        {"run 15 needs no ZRL",
         0,
         {{16, 2}, {17, 1}},
         bitsOf(8, 0) + bitsOf(8, 0xF2) + "10" + bitsOf(8, 0x01) + "1" + eob},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Values go straight to their zigzag positions, so CodeBlock is fed a block already in
        // zigzag order.
        std::int16_t block[64] = {};
        block[0] = std::int16_t(c.dc);
        for (auto [z, v] : c.ac)
            block[z] = std::int16_t(v);
        // The argument is the buffer's capacity in bytes, as the 10-byte writer further down
        // shows.
        cJpegStreamWriter writer(64);
        writer.ResetBitWriter();
        int predecessor = 0;
        // One table serves as both the DC and the AC table. predecessor is updated in place and
        // must come back holding this block's DC, ready for the next block's difference.
        writer.CodeBlock(block, predecessor, table, table);
        writer.PadToByte();
        EXPECT_EQ(predecessor, c.dc);
        // PadToByte fills the last byte with 1-bits, so the expected string is filled the same way
        // up to whole bytes.
        std::string padded = c.expected;
        while (padded.size() % 8)
            padded += '1';
        EXPECT_EQ(unstuffedBits(writer.Bytes()), padded);
    }
}

TEST(JpegStreamWriterTest, StuffsCodedFFAndPadsWithOnes) {
    struct Case {
        const char* name;
        std::vector<std::pair<int, std::uint32_t>> appends;
        std::vector<std::uint8_t> expected;
    };
    // 12FF3456 and then 0111: the FF is stuffed inside the word, and 0111 padded with 1111 makes
    // 7F. 101 padded gives 10111111, which is BF. In the last case only the low four bits of FFF0
    // (0000) count, the zero-length append adds nothing, and 0001 completes the byte 01.
    const Case cases[] = {
        {"FF is followed by 00", {{8, 0xFF}, {8, 0x12}}, {0xFF, 0x00, 0x12}},
        {"FF inside a full word",
         {{32, 0x12FF3456}, {4, 0x7}},
         {0x12, 0xFF, 0x00, 0x34, 0x56, 0x7F}},
        {"a byte boundary adds nothing", {{3, 0x5}, {5, 0x3}}, {0xA3}},
        {"padding completes with 1-bits", {{3, 0x5}}, {0xBF}},
        {"a padded FF is stuffed too", {{4, 0xF}}, {0xFF, 0x00}},
        {"only the low bits count", {{4, 0xFFF0}, {0, 0xFFFF}, {4, 0x1}}, {0x01}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cJpegStreamWriter writer(32);
        writer.ResetBitWriter();
        for (auto [length, value] : c.appends)
            writer.AppendBits(length, value);
        writer.PadToByte();
        const auto bytes = writer.Bytes();
        EXPECT_EQ(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), c.expected);
    }
}

TEST(JpegStreamWriterTest, NeverWritesPastItsBuffer) {
    // Ten bytes: the two-byte SOI marker fits, but the APP0 segment does not. Its 14-byte body,
    // which the segment test checks, plus the marker and length fields make 18 bytes.
    cJpegStreamWriter writer(10);
    writer.PutMarker(0xD8);
    EXPECT_FALSE(writer.Overflowed());
    writer.PutAppSegment();
    EXPECT_TRUE(writer.Overflowed());
    // Even after the overflow, the position stays within the 10 bytes.
    EXPECT_LE(writer.Position(), 10u);
}

// ---- whole streams ---------------------------------------------------------------------------

struct Segment {
    // The byte that follows FF.
    std::uint8_t marker;
    std::vector<std::uint8_t> body;  // after the length field
};

// The marker segments up to SOS, then the scan data up to EOI.
std::vector<Segment> walkSegments(const std::vector<std::uint8_t>& s,
                                  std::vector<std::uint8_t>* scan) {
    // Expects SOI first and EOI last. Each segment between them is FF, a marker and a big-endian
    // length that counts its own two bytes but not the marker. A segment therefore spans 2+length
    // bytes, and its body starts 4 bytes in.
    std::vector<Segment> out;
    std::size_t i = 0;
    EXPECT_GE(s.size(), 4u);
    EXPECT_EQ(s[0], 0xFF);
    EXPECT_EQ(s[1], 0xD8);
    i = 2;
    while (i + 4 <= s.size()) {
        EXPECT_EQ(s[i], 0xFF) << "at " << i;
        const std::uint8_t marker = s[i + 1];
        const std::size_t length = std::size_t(s[i + 2]) << 8 | s[i + 3];
        // A length running past the end of the stream stops the walk with a failure instead of
        // reading beyond the stream.
        if (i + 2 + length > s.size()) {
            ADD_FAILURE() << "segment past the end";
            break;
        }
        out.push_back({marker, {s.begin() + i + 4, s.begin() + i + 2 + length}});
        i += 2 + length;
        // SOS is the last segment read; coded data with no length field follows it.
        if (marker == 0xDA) break;
    }
    EXPECT_GE(s.size(), i + 2);
    EXPECT_EQ(s[s.size() - 2], 0xFF);
    EXPECT_EQ(s[s.size() - 1], 0xD9);
    // The bytes between the SOS header and the final EOI, still stuffed.
    if (scan) scan->assign(s.begin() + i, s.end() - 2);
    return out;
}

TEST(JpegEncoderTest, SegmentsComeInTheirFixedOrder) {
    cImage32 image;
    // Neither 37 nor 19 is a multiple of 8, so partial blocks are coded in both directions.
    ASSERT_TRUE(image.InitializeDIB(37, 19));
    paintPhotoLike(image);
    image.Alpha(AlphaNone);
    cJpegEncoder encoder;
    const auto stream = encode(image, 75, 0, &encoder);
    std::vector<std::uint8_t> scan;
    const auto segments = walkSegments(stream, &scan);
    // APP0, two DQT, the SOF0 frame, four DHT and SOS.
    ASSERT_EQ(segments.size(), 9u);

    const std::uint8_t markers[] = {0xE0, 0xDB, 0xDB, 0xC0, 0xC4, 0xC4, 0xC4, 0xC4, 0xDA};
    for (std::size_t k = 0; k < 9; ++k)
        EXPECT_EQ(segments[k].marker, markers[k]) << k;

    // The APP0 body is compared byte for byte.
    EXPECT_EQ(segments[0].body,
              (std::vector<std::uint8_t>{'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0}));
    // DQT body: a table id byte, then 64 one-byte values in the zigzag order that
    // QuantTable(t).values keeps.
    for (int t = 0; t < 2; ++t) {
        ASSERT_EQ(segments[1 + t].body.size(), 65u);
        EXPECT_EQ(segments[1 + t].body[0], t);
        for (int z = 0; z < 64; ++z)
            EXPECT_EQ(segments[1 + t].body[1 + z], encoder.QuantTable(t).values[z]);
    }
    // 8-bit precision, then height 19 and width 37 as two-byte big-endian fields, then three
    // components with 1x1 sampling. The first component uses quant table 0, the other two table 1.
    EXPECT_EQ(segments[3].body,
              (std::vector<std::uint8_t>{8, 0, 19, 0, 37, 3, 1, 0x11, 0, 2, 0x11, 1, 3, 0x11, 1}));
    // The table class sits in the high nibble and the id in the low one: DC 0, AC 0, DC 1, AC 1.
    const std::uint8_t classes[] = {0x00, 0x10, 0x01, 0x11};
    for (int k = 0; k < 4; ++k) {
        const auto& body = segments[4 + k].body;
        ASSERT_GE(body.size(), 17u);
        EXPECT_EQ(body[0], classes[k]);
        int symbols = 0;
        for (int n = 1; n <= 16; ++n)
            symbols += body[n];
        // The class byte, 16 counts by code length, then the symbols. The length field adds 2 more
        // bytes, hence 19 plus the symbol count.
        EXPECT_EQ(body.size(), 17u + symbols) << "length is 19 plus the symbol count";
        if (k % 2 == 0) {
            // DC symbols are bit sizes of DC differences, which for 8-bit samples go no higher
            // than 11.
            for (int i = 0; i < symbols; ++i)
                EXPECT_LE(body[17 + i], 11) << "DC symbol";
        }
    }
    // Three components: the first uses DC and AC tables 0, the others tables 1. Then the spectral
    // range 0..63 and no successive approximation, which makes one baseline scan.
    EXPECT_EQ(segments[8].body,
              (std::vector<std::uint8_t>{3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0}));
}

// The byte count the statistics pass announces is the scan's length before stuffing, so the
// two passes agree on every symbol.
TEST(JpegEncoderTest, EntropyStatisticsPredictTheScanLength) {
    // The quality also seeds the picture, so each of the three runs codes different statistics.
    for (int quality : {5, 70, 100}) {
        SCOPED_TRACE(quality);
        cImage32 image;
        ASSERT_TRUE(image.InitializeDIB(61, 45));
        paintPhotoLike(image, unsigned(quality));
        image.Alpha(AlphaNone);
        // probe runs the encoder's steps one at a time on the same picture that encode passes to
        // SaveAsJPG.
        cJpegEncoder probe;
        probe.ScaleQuantizationTables(quality);
        ASSERT_TRUE(probe.PrepareCoefficients(image, 0));
        const std::uint64_t predicted = probe.BuildEntropyTables();

        std::vector<std::uint8_t> scan;
        walkSegments(encode(image, quality), &scan);
        // The unstuffed scan includes the final padding bits, so it must be exactly the predicted
        // number of whole bytes.
        EXPECT_EQ(unstuffedBits(scan).size(), predicted * 8);
    }
}

// Every quality and the sizes that exercise partial blocks decode without a warning, to the
// very coefficients the encoder computed.
class JpegReferenceDecodeTest : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(JpegReferenceDecodeTest, ReadsEveryQuality) {
    // Each parameter pair is width, then height.
    const int size[2] = {GetParam().first, GetParam().second};
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(size[0], size[1]));
    paintPhotoLike(image, unsigned(size[0]));
    image.Alpha(AlphaNone);
    const auto expected = expectedRgb(image);
    // At every quality, the reference must decode without a warning, at full size, to the
    // coefficients and tables the encoder used.
    for (int quality : {1, 10, 50, 70, 90, 100}) {
        SCOPED_TRACE(testing::Message() << size[0] << "x" << size[1] << " q" << quality);
        cJpegEncoder encoder;
        const auto stream = encode(image, quality, 0, &encoder);
        const Decoded d = referenceDecode(stream, true);
        ASSERT_TRUE(d.ok) << d.message;
        EXPECT_EQ(d.warnings, 0) << d.message;
        EXPECT_EQ(d.width, size[0]);
        EXPECT_EQ(d.height, size[1]);
        ASSERT_EQ(d.coefficients.size(), 3u);
        for (int c = 0; c < 3; ++c) {
            // Both sides are in natural order. The reference's tables are in natural order too, so
            // each is checked against the encoder's zigzag-ordered value at Zigzag(p): table 0 for
            // the first component, table 1 for the other two.
            EXPECT_TRUE(d.coefficients[c] == naturalOrder(encoder, c)) << "component " << c;
            for (int p = 0; p < 64; ++p)
                EXPECT_EQ(d.quantTables[c][p],
                          encoder.QuantTable(c ? 1 : 0).values[encoder.Zigzag(p)]);
        }
        // 45 dB means an MSE of about 2 or less; 30 dB means an MSE of about 65. Qualities below
        // 50 are checked only for decoding and coefficients.
        const double quality_dB = psnr(expected, d.rgb);
        if (quality == 100) {
            EXPECT_GT(quality_dB, 45.0);
        }
        if (quality >= 50) {
            EXPECT_GT(quality_dB, 30.0);
        }
    }
}

// Single pixels, partial blocks in either direction, and large pictures with partial edges.
INSTANTIATE_TEST_SUITE_P(Sizes, JpegReferenceDecodeTest,
                         ::testing::Values(std::pair{1, 1}, std::pair{7, 9}, std::pair{9, 1},
                                           std::pair{640, 480}, std::pair{1023, 769}));

// ---- reading the picture ---------------------------------------------------------------------

TEST(JpegEncoderTest, PartialBlocksRepeatTheLastPixelAndLine) {
    struct Case {
        int width, height;
        // Blocks per component after padding each side up to a multiple of 8. A width of 9 needs 2
        // block columns, so 9x8 gives 2 blocks and 9x9 gives 4.
        std::size_t blocks;
    };
    for (const Case c : {Case{1, 1, 1}, Case{9, 8, 2}, Case{8, 9, 2}, Case{9, 9, 4}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        cImage32 image;
        ASSERT_TRUE(image.InitializeDIB(c.width, c.height));
        paintPhotoLike(image);
        image.Alpha(AlphaNone);
        // The last column and line get a colour of their own: the padded blocks hold it alone.
        for (int y = 0; y < c.height; ++y)
            putPixel(image, c.width - 1, y, {40, 90, 200, 255});
        for (int x = 0; x < c.width; ++x)
            putPixel(image, x, c.height - 1, {40, 90, 200, 255});
        cJpegEncoder encoder;
        encode(image, 100, 0, &encoder);
        for (const JpegComponent& comp : encoder.Components()) {
            // Every component has the same block count, because all three are sampled 1x1.
            ASSERT_EQ(comp.coefficients.size(), c.blocks * 64);
            // Every block but the first (top left) covers only the last column or line.
            const std::size_t firstPadded = c.blocks == 1 ? 0 : 1;
            for (std::size_t b = firstPadded; b < c.blocks; ++b)
                for (int z = 1; z < 64; ++z)
                    EXPECT_EQ(comp.coefficients[b * 64 + z], 0) << "block " << b << " AC " << z;
        }
    }
}

TEST(JpegEncoderTest, TransparencyIsFlattenedOntoTheBackground) {
    const gdi::COLORREF white = 0xFFFFFF, teal = 0x8C6414;  // RGB(20, 100, 140)
    struct Case {
        const char* name;
        std::int32_t alphaKind;
        Bgra pixel;  // premultiplied
        gdi::COLORREF background;
        Bgra expected;
    };
    // Expected: pixel + background*(255-alpha)/255 per channel. Half over white: 20 + 255*127/255
    // = 147. Quarter over teal: blue 8 + 140*191/255 ≈ 104.9, green 16 + 100*191/255 ≈ 74.9, red
    // 32 + 20*191/255 ≈ 14.98; the case takes 104, 74 and 14, and the check allows 1 either way.
    const Case cases[] = {
        {"opaque pixel keeps its colour", AlphaSimple, {10, 20, 30, 255}, white, {10, 20, 30}},
        {"transparent pixel is the background", AlphaSimple, {0, 0, 0, 0}, teal, {140, 100, 20}},
        {"half transparent adds 127 of white",
         AlphaPartial,
         {20, 60, 100, 128},
         white,
         {147, 187, 227}},
        {"a quarter over teal", AlphaPartial, {8, 16, 32, 64}, teal, {8 + 104, 16 + 74, 32 + 14}},
        {"alpha bytes of an opaque picture mean nothing",
         AlphaNone,
         {10, 20, 30, 0},
         teal,
         {10, 20, 30}},
        {"bits above the colour are ignored",
         AlphaSimple,
         {0, 0, 0, 0},
         0xFF000000 | teal,
         {140, 100, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cImage32 image;
        ASSERT_TRUE(image.InitializeDIB(16, 8));
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 16; ++x)
                putPixel(image, x, y, c.pixel);
        image.Alpha(c.alphaKind);
        // Flat 16x8 blocks at quality 100 keep every decoded channel within 1 of the exact
        // flattened value.
        const Decoded d = referenceDecode(encode(image, 100, c.background), false);
        ASSERT_TRUE(d.ok);
        // rgb is R, G, B, so expected.r is compared first even though Bgra keeps blue first.
        for (std::size_t i = 0; i < d.rgb.size(); i += 3) {
            ASSERT_NEAR(d.rgb[i], c.expected.r, 1) << i;
            ASSERT_NEAR(d.rgb[i + 1], c.expected.g, 1) << i;
            ASSERT_NEAR(d.rgb[i + 2], c.expected.b, 1) << i;
        }
    }
}

// Real pictures with graded alpha: what the reference decoder shows is the picture composited
// over the background.
TEST(JpegEncoderTest, CorpusPicturesWithAlphaMatchTheirComposite) {
    ZX_REQUIRE_CORPUS("png");
    // Red sits in the low byte, which is why bg below reads 240, 160, 48.
    const gdi::COLORREF background = 0x30A0F0;  // RGB(240, 160, 48)
    for (const char* name : {"basn6a08.png", "basn4a08.png", "basn2c08.png"}) {
        SCOPED_TRACE(name);
        zx::test::RgbaImage png;
        ASSERT_TRUE(zx::test::readPng(zx::test::corpusRoot() / "png" / name, &png));
        std::vector<std::uint8_t> bgra;
        std::vector<std::uint8_t> expected;
        // PNG pixels are straight RGBA, and bgra reorders them for the image. expected composites
        // each channel over bg with rounding: (c*a + bg*(255-a) + 127)/255. For example, c=0 and
        // a=128 over 240 gives 30607/255 = 120.
        for (int y = 0; y < png.height; ++y)
            for (int x = 0; x < png.width; ++x) {
                const std::uint8_t* p = png.at(x, y);
                bgra.insert(bgra.end(), {p[2], p[1], p[0], p[3]});
                const int bg[3] = {240, 160, 48};
                for (int ch = 0; ch < 3; ++ch)
                    expected.push_back(
                        std::uint8_t((p[ch] * p[3] + bg[ch] * (255 - p[3]) + 127) / 255));
            }
        cImage32 image;
        ASSERT_TRUE(image.InitializeDIB(png.width, png.height));
        ASSERT_TRUE(image.SetDIBbits(bgra, true, true, false, false));
        const Decoded d = referenceDecode(encode(image, 100, background), false);
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.warnings, 0);
        // 40 dB means an MSE of about 6.5 or less.
        EXPECT_GT(psnr(expected, d.rgb), 40.0);
    }
}

// ---- delivering the stream -------------------------------------------------------------------

class JpegFileTest : public ::testing::Test {
  protected:
    // One folder per process and test name, so parallel runs and separate tests never share files.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("zx_jpeg_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    // Owner rights are restored on the folder and on every entry before removal, since one case
    // leaves a file read-only. The error_code overloads keep cleanup from throwing.
    void TearDown() override {
        std::error_code ec;
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        for (auto& e : std::filesystem::directory_iterator(dir_, ec))
            std::filesystem::permissions(e.path(), std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    static void write(const std::filesystem::path& p, const std::string& text) {
        // Truncates any existing file, then writes text unchanged.
        std::ofstream(p, std::ios::binary) << text;
    }
    std::filesystem::path dir_;
};

TEST_F(JpegFileTest, FileHoldsTheSameStreamAsTheArray) {
    cImage32 image;
    ASSERT_TRUE(image.InitializeDIB(20, 12));
    paintPhotoLike(image);
    const auto path = dir_ / "out.jpg";
    // An older, longer file is already there. Equality below then shows the stream replaced all of
    // it, not just its start.
    write(path, "an older and much longer file that the new stream replaces entirely");
    cJpegEncoder encoder;
    ASSERT_TRUE(encoder.SaveAsJPG(path.string(), nullptr, &image, 70, 0));
    // The file must hold, byte for byte, the stream the array path gives for the same picture and
    // quality.
    EXPECT_EQ(readFile(path), encode(image, 70));
    // No file handle may remain open after the save.
    EXPECT_EQ(kernel::OpenFileCount(), 0u);
}

TEST_F(JpegFileTest, FailuresLeaveTheOldFileAndTheArrayAlone) {
    cImage32 empty;
    cImage32 tooWide;
    // One above 65535, the largest value the two-byte width field of the frame header can hold.
    ASSERT_TRUE(tooWide.InitializeDIB(65536, 1));
    cImage32 small;
    ASSERT_TRUE(small.InitializeDIB(4, 4));

    struct Case {
        const char* name;
        const cImage32* image;
        std::string file;  // relative to the test folder; empty: into the array
        bool readOnly;
    };
    const Case cases[] = {
        {"no image object", nullptr, "old.jpg", false},
        {"an image without pixels", &empty, "old.jpg", false},
        {"wider than the frame header can say", &tooWide, "old.jpg", false},
        {"a read-only target", &small, "old.jpg", true},
        {"no image, into the array", &empty, "", false},
        {"too wide, into the array", &tooWide, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir_ / "old.jpg";
        std::error_code ec;
        // Owner rights are added back first, because the read-only case removes write permission
        // and later cases rewrite the file.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
        write(path, "precious");
        if (c.readOnly)
            std::filesystem::permissions(path, std::filesystem::perms::owner_write,
                                         std::filesystem::perm_options::remove);
        std::vector<std::uint8_t> array = {1, 2, 3};
        cJpegEncoder encoder;
        const std::string file = c.file.empty() ? "" : (dir_ / c.file).string();
        // Every case passes the array as well, so both targets are watched: the array must keep 1,
        // 2, 3 and old.jpg must keep "precious", whichever target was named.
        EXPECT_FALSE(encoder.SaveAsJPG(file, &array, c.image, 90, 0));
        EXPECT_EQ(array, (std::vector<std::uint8_t>{1, 2, 3}));
        const auto kept = readFile(path);
        EXPECT_EQ(std::string(kept.begin(), kept.end()), "precious");
    }
    // A missing folder: nothing is created anywhere.
    cJpegEncoder encoder;
    EXPECT_FALSE(encoder.SaveAsJPG((dir_ / "missing" / "x.jpg").string(), nullptr, &small, 90, 0));
    // A failed save into a missing folder creates not even the folder.
    EXPECT_FALSE(std::filesystem::exists(dir_ / "missing"));
    EXPECT_EQ(kernel::OpenFileCount(), 0u);
}

}  // namespace
}  // namespace zx::imaging
