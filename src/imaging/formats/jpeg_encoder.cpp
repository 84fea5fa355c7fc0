#include "imaging/formats/jpeg_encoder.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "imaging/formats/jpeg_stream_writer.h"
#include "imaging/image/image.h"
#include "platform/kernel/files.h"

namespace zx::imaging {

namespace {

// The example tables of the JPEG standard, luminance and chrominance, in zigzag order.
constexpr std::array<std::uint16_t, 64> kBaseLuminance = {
    16, 11, 12,  14,  12,  10, 16, 14,  13,  14,  18,  17,  16, 19,  24,  40,
    26, 24, 22,  22,  24,  49, 35, 37,  29,  40,  58,  51,  61, 60,  57,  51,
    56, 55, 64,  72,  92,  78, 64, 68,  87,  69,  55,  56,  80, 109, 81,  87,
    95, 98, 103, 104, 103, 62, 77, 113, 121, 112, 100, 120, 92, 101, 103, 99};
constexpr std::array<std::uint16_t, 64> kBaseChrominance = {
    17, 18, 18, 24, 21, 24, 47, 26, 26, 47, 99, 66, 56, 66, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
    99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// 1 / sqrt(8) and 1 / (4 cos(k pi / 16)): the unnormalised DCT's output scale per frequency.
constexpr double kScale[8] = {0.353553390593274, 0.25489778955208,  0.270598050073099,
                              0.300672443467523, 0.353553390593274, 0.449988111568208,
                              0.653281482438188, 1.28145772387075};

// The rotations of the AAN transform.
constexpr double kCos4 = 0.707106781186548;           // cos(pi/4)
constexpr double kCos6 = 0.38268343236509;            // cos(3pi/8)
constexpr double kCos2MinusCos6 = 0.541196100146197;  // cos(pi/8) - cos(3pi/8)
constexpr double kCos2PlusCos6 = 1.30656296487638;    // cos(pi/8) + cos(3pi/8)

// The largest side the frame header can carry.
constexpr int kMaxJpegSide = 65535;

// Rounds half to even, as the default floating-point mode does.
inline double RoundEven(double v) {
    return std::nearbyint(v);
}

// Rounds half to even without a library call, so the loop vectorises: adding and taking away
// 1.5 * 2^23 leaves no fraction bits, and the addition rounds in the default mode. Exact for
// |v| below 2^22; a coefficient never comes near that.
inline float RoundFloatEven(float v) {
    constexpr float kMagic = 12582912.0f;
    return (v + kMagic) - kMagic;
}

inline float Mul(float x, double k) {
    return float(double(x) * k);
}

// The one-dimensional AAN DCT down each of the eight columns of a row-major block, written
// column-parallel so that the compiler can vectorise across the columns.
void AanPass(float* data) {
    for (int i = 0; i < 8; ++i) {
        float* d = data + i;
        const float tmp0 = d[0] + d[56], tmp7 = d[0] - d[56];
        const float tmp1 = d[8] + d[48], tmp6 = d[8] - d[48];
        const float tmp2 = d[16] + d[40], tmp5 = d[16] - d[40];
        const float tmp3 = d[24] + d[32], tmp4 = d[24] - d[32];

        // Even part.
        const float tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3;
        const float tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;
        d[0] = tmp10 + tmp11;
        d[32] = tmp10 - tmp11;
        const float z1 = Mul(tmp12 + tmp13, kCos4);
        d[16] = tmp13 + z1;
        d[48] = tmp13 - z1;

        // Odd part.
        const float o10 = tmp4 + tmp5, o11 = tmp5 + tmp6, o12 = tmp6 + tmp7;
        const float z5 = Mul(o10 - o12, kCos6);
        const float z2 = Mul(o10, kCos2MinusCos6) + z5;
        const float z4 = Mul(o12, kCos2PlusCos6) + z5;
        const float z3 = Mul(o11, kCos4);
        const float z11 = tmp7 + z3, z13 = tmp7 - z3;
        d[40] = z13 + z2;
        d[24] = z13 - z2;
        d[8] = z11 + z4;
        d[56] = z11 - z4;
    }
}

void Transpose(float* d) {
    for (int r = 0; r < 8; ++r)
        for (int c = r + 1; c < 8; ++c)
            std::swap(d[r * 8 + c], d[c * 8 + r]);
}

// The colour conversion's weights as 32-bit constants; each sum is formed in double.
constexpr float kYR = 0.299f, kYG = 0.587f, kYB = 0.114f;
constexpr float kCbR = -0.16874f, kCbG = -0.33126f, kCbB = 0.5f;
constexpr float kCrR = 0.5f, kCrG = -0.41869f, kCrB = -0.08131f;

}  // namespace

cJpegEncoder::cJpegEncoder() {
    // Walk the zigzag from the top left: up-right on even diagonals, down-left on odd ones.
    int r = 0, c = 0;
    for (int z = 0; z < 64; ++z) {
        zigzag_[r * 8 + c] = std::uint8_t(z);
        if ((r + c) % 2 == 0) {
            if (c == 7)
                ++r;
            else if (r == 0)
                ++c;
            else
                --r, ++c;
        } else {
            if (r == 7)
                ++c;
            else if (c == 0)
                ++r;
            else
                ++r, --c;
        }
    }
    for (int k = 0; k < 3; ++k) {
        JpegComponent& comp = components_[k];
        comp.id = std::uint8_t(k + 1);
        comp.hSampling = comp.vSampling = 1;
        // Luminance has tables of its own; the two chrominance components share theirs.
        comp.quantTable = comp.dcTable = comp.acTable = k == 0 ? 0 : 1;
    }
}

void cJpegEncoder::ScaleQuantizationTables(int quality) {
    const int q = std::clamp(quality, 1, 100);
    const int scale = q < 50 ? int(RoundEven(5000.0 / q)) : 200 - 2 * q;
    for (int t = 0; t < 2; ++t) {
        const auto& base = t == 0 ? kBaseLuminance : kBaseChrominance;
        for (int z = 0; z < 64; ++z) {
            // Floating-point division, not integer division: 1887 / 100 gives 19, not 18.
            const double v = RoundEven(double(scale * base[z] + 50) / 100.0);
            quant_[t].values[z] = std::uint16_t(std::clamp(v, 1.0, 255.0));
        }
    }
    ComputeDivisors(0);
    ComputeDivisors(1);
}

void cJpegEncoder::ComputeDivisors(int table) {
    JpegQuantTable& t = quant_[table];
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c) {
            const int z = zigzag_[r * 8 + c];
            t.divisors[z] = float(kScale[r] * kScale[c] / t.values[z]);
        }
}

bool cJpegEncoder::PrepareCoefficients(const cImage32& image, gdi::COLORREF backgroundColor) {
    const std::uint8_t* const bits = image.BitsPointer();
    if (!bits || image.Width() < 1 || image.Height() < 1) return false;
    width_ = image.Width();
    height_ = image.Height();
    const std::size_t blocksWide = std::size_t(BlocksWide());
    const std::size_t blocksHigh = std::size_t(BlocksHigh());
    for (JpegComponent& comp : components_) {
        comp.coefficients.assign(blocksWide * blocksHigh * 64, 0);
        comp.blockPosition = 0;
    }

    // What a channel gains from the background at each alpha: the premultiplied pixel is
    // composited without a division per pixel. Bits above the low 24 carry nothing here.
    const std::uint8_t background[3] = {std::uint8_t(backgroundColor >> 16),
                                        std::uint8_t(backgroundColor >> 8),
                                        std::uint8_t(backgroundColor)};
    std::uint8_t gain[3][256];
    for (int ch = 0; ch < 3; ++ch)
        for (int a = 0; a < 256; ++a)
            gain[ch][a] = std::uint8_t(background[ch] * (255 - a) / 255);
    // Alpha bytes that carry nothing are not read: such a picture is opaque.
    const bool opaque = image.Alpha() == AlphaNone;

    // Divisors and destinations by the transform's output position. The second pass runs on
    // the transposed block, so output (u, v) holds the coefficient of row v, column u.
    std::array<float, 64> divisor[2];
    std::array<std::uint8_t, 64> destination;
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
            const int z = zigzag_[v * 8 + u];
            destination[u * 8 + v] = std::uint8_t(z);
            divisor[0][u * 8 + v] = quant_[0].divisors[z];
            divisor[1][u * 8 + v] = quant_[1].divisors[z];
        }

    const std::size_t stride = std::size_t(image.scanWidth());
    alignas(16) float work[3][64];
    alignas(16) std::uint8_t plane[3][64];  // B, G, R of the block's pixels, row-major
    alignas(16) float quantised[64];

    for (int y = 0; y < height_; y += 8) {
        const int lines = std::min(8, height_ - y);
        for (int x = 0; x < width_; x += 8) {
            const int columns = std::min(8, width_ - x);
            // Fetch: image line y + i is memory row height - 1 - y - i (rows are bottom-up).
            for (int i = 0; i < lines; ++i) {
                const std::uint8_t* px =
                    bits + std::size_t(height_ - 1 - y - i) * stride + std::size_t(x) * 4;
                for (int j = 0; j < columns; ++j, px += 4) {
                    const int a = px[3];
                    for (int ch = 0; ch < 3; ++ch) {
                        if (opaque || a == 255)
                            plane[ch][i * 8 + j] = px[ch];
                        else if (a == 0)
                            plane[ch][i * 8 + j] = background[ch];
                        else  // a damaged pixel (channel above alpha) is held at white
                            plane[ch][i * 8 + j] =
                                std::uint8_t(std::min(255, px[ch] + gain[ch][a]));
                    }
                }
                for (int ch = 0; ch < 3; ++ch)
                    std::fill(plane[ch] + i * 8 + columns, plane[ch] + i * 8 + 8,
                              plane[ch][i * 8 + columns - 1]);
            }
            for (int ch = 0; ch < 3; ++ch)
                for (int i = lines; i < 8; ++i)
                    std::copy_n(plane[ch] + (lines - 1) * 8, 8, plane[ch] + i * 8);

            for (int p = 0; p < 64; ++p) {
                const double b = plane[0][p], g = plane[1][p], r = plane[2][p];
                work[0][p] = float(double(kYR) * r + double(kYG) * g + double(kYB) * b - 128.0);
                work[1][p] = float(double(kCbR) * r + double(kCbG) * g + double(kCbB) * b);
                work[2][p] = float(double(kCrR) * r + double(kCrG) * g + double(kCrB) * b);
            }
            for (int k = 0; k < 3; ++k) {
                // Columns first, then rows (as columns of the transposed block).
                AanPass(work[k]);
                Transpose(work[k]);
                AanPass(work[k]);
                JpegComponent& comp = components_[k];
                const std::array<float, 64>& div = divisor[comp.quantTable];
                for (int p = 0; p < 64; ++p)
                    quantised[p] = RoundFloatEven(div[p] * work[k][p]);
                std::int16_t* store = comp.coefficients.data() + comp.blockPosition;
                for (int p = 0; p < 64; ++p)
                    store[destination[p]] = std::int16_t(quantised[p]);
                comp.blockPosition += 64;
            }
        }
    }
    return true;
}

std::uint64_t cJpegEncoder::BuildEntropyTables() {
    std::array<std::uint32_t, 257> frequencies{};
    std::uint64_t bitTotal = 0;
    const std::size_t blocks = std::size_t(BlocksWide()) * BlocksHigh();

    for (int slot = 0; slot < 4; ++slot) {
        bool usesDc = false, usesAc = false;
        for (const JpegComponent& comp : components_) {
            usesDc |= comp.dcTable == slot;
            usesAc |= comp.acTable == slot;
        }
        if (usesDc) {
            for (const JpegComponent& comp : components_) {
                if (comp.dcTable != slot) continue;
                int predecessor = 0;
                for (std::size_t b = 0; b < blocks; ++b) {
                    const int dc = comp.coefficients[b * 64];
                    ++frequencies[JpegCategory(dc - predecessor)];
                    predecessor = dc;
                }
            }
            const auto counts = frequencies;
            DeriveOptimalTable(frequencies, dcTables_[slot]);
            DeriveCodeTable(dcTables_[slot]);
            for (int s = 0; s < 16; ++s)
                bitTotal += std::uint64_t(counts[s]) * (dcTables_[slot].length[s] + s);
        }
        if (usesAc) {
            for (const JpegComponent& comp : components_) {
                if (comp.acTable != slot) continue;
                const std::int16_t* block = comp.coefficients.data();
                for (std::size_t b = 0; b < blocks; ++b, block += 64)
                    ForEachAcSymbol(block, [&](int symbol, int, int) { ++frequencies[symbol]; });
            }
            const auto counts = frequencies;
            DeriveOptimalTable(frequencies, acTables_[slot]);
            DeriveCodeTable(acTables_[slot]);
            for (int s = 0; s < 256; ++s)
                bitTotal += std::uint64_t(counts[s]) * (acTables_[slot].length[s] + s % 16);
        }
    }
    return bitTotal / 8 + (bitTotal % 8 ? 1 : 0);
}

void cJpegEncoder::DeriveOptimalTable(std::array<std::uint32_t, 257>& frequencies,
                                      JpegHuffmanTable& table) {
    std::array<int, 257> codeSize{};
    std::array<int, 257> next;  // the chain of symbols merged into each node
    next.fill(-1);
    frequencies[256] = 1;

    // The symbols still in play, in increasing order; a merged-away symbol leaves the list.
    // Scanning only these keeps a table of a small picture cheap.
    std::array<int, 257> active;
    int activeCount = 0;
    for (int i = 0; i < 257; ++i)
        if (frequencies[i]) active[activeCount++] = i;

    for (;;) {
        // The smallest non-zero frequency, then the next smallest; on ties the larger symbol.
        int first = -1, second = -1;
        for (int k = 0; k < activeCount; ++k) {
            const int i = active[k];
            if (first < 0 || frequencies[i] <= frequencies[first]) {
                second = first;
                first = i;
            } else if (second < 0 || frequencies[i] <= frequencies[second]) {
                second = i;
            }
        }
        if (second < 0) break;
        const auto secondAt =
            int(std::find(active.begin(), active.begin() + activeCount, second) - active.begin());
        std::copy(active.begin() + secondAt + 1, active.begin() + activeCount,
                  active.begin() + secondAt);
        --activeCount;
        frequencies[first] += frequencies[second];
        frequencies[second] = 0;
        int i = first;
        for (;; i = next[i]) {
            ++codeSize[i];
            if (next[i] < 0) break;
        }
        next[i] = second;
        for (i = second; i >= 0; i = next[i])
            ++codeSize[i];
    }
    frequencies.fill(0);

    std::array<int, 257> count{};
    int longest = 0;
    for (int i = 0; i < 257; ++i) {
        ++count[codeSize[i]];
        if (codeSize[i] > longest) longest = codeSize[i];
    }
    count[0] = 0;

    // Lengths above 16: move a pair of the longest codes up one level and hang one of them
    // under a shorter code, which becomes a prefix one level deeper.
    for (int i = longest; i > 16; --i) {
        while (count[i] > 0) {
            int j = i - 2;
            while (count[j] == 0)
                --j;
            count[i] -= 2;
            count[i - 1] += 1;
            count[j + 1] += 2;
            count[j] -= 1;
        }
    }
    // The reserved code point is the last code of the longest length.
    if (longest > 0) --count[std::min(longest, 16)];

    table.counts.fill(0);
    for (int len = 1; len <= 16; ++len)
        table.counts[len - 1] = std::uint8_t(count[len]);
    int n = 0;
    for (int size = 1; size <= longest; ++size)
        for (int s = 0; s < 256; ++s)
            if (codeSize[s] == size) table.symbols[n++] = std::uint8_t(s);
    table.symbolCount = n;
}

void cJpegEncoder::DeriveCodeTable(JpegHuffmanTable& table) {
    table.code.fill(-1);
    table.length.fill(0);
    std::int32_t code = 0;
    int k = 0;
    for (int len = 1; len <= 16; ++len) {
        for (int i = 0; i < table.counts[len - 1] && k < table.symbolCount; ++i, ++k) {
            table.code[table.symbols[k]] = code;
            table.length[table.symbols[k]] = std::uint8_t(len);
            ++code;
        }
        code <<= 1;
    }
}

bool cJpegEncoder::SaveAsJPG(std::string_view fileName, std::vector<std::uint8_t>* outStream,
                             const cImage32* image, std::int32_t quality,
                             gdi::COLORREF backgroundColor) {
    if (!image || image->Handle() == 0 || !image->BitsPointer()) return false;
    if (image->Width() > kMaxJpegSide || image->Height() > kMaxJpegSide) return false;
    if (fileName.empty() && !outStream) return false;
    try {
        ScaleQuantizationTables(quality);
        if (!PrepareCoefficients(*image, backgroundColor)) return false;
        for (int k = 0; k < 3; ++k)
            components_[k].dcTable = components_[k].acTable = k ? 1 : 0;
        const std::uint64_t codedBytes = BuildEntropyTables();

        // The bit count is exact; stuffing can at most double the scan data, and every
        // segment around it fits in 1400 bytes (four full Huffman tables included).
        cJpegStreamWriter writer(std::size_t(codedBytes) * 2 + 1400);
        writer.PutMarker(0xD8);
        writer.PutAppSegment();
        writer.PutQuantTable(quant_[0], 0);
        writer.PutQuantTable(quant_[1], 1);
        writer.PutFrameHeader(*this);
        writer.PutHuffmanTable(dcTables_[0], 0, false);
        writer.PutHuffmanTable(acTables_[0], 0, true);
        writer.PutHuffmanTable(dcTables_[1], 1, false);
        writer.PutHuffmanTable(acTables_[1], 1, true);
        writer.PutScan(*this);
        writer.PutMarker(0xD9);
        if (writer.Overflowed()) return false;

        if (!fileName.empty()) {
            // The old file is replaced only once the whole new stream exists and is written.
            return kernel::ReplaceFileContents(fileName, writer.Bytes()) != 0;
        }
        *outStream = writer.TakeBytes();
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
}

}  // namespace zx::imaging
