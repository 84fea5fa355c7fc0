// The program's own baseline JPEG encoder, the fallback when GDI+ cannot write the file.
//
// Three components Y, Cb, Cr at full resolution (no chroma subsampling), the floating-point
// AAN forward DCT with its scale folded into the quantisation divisors, the two example
// quantisation tables scaled by quality, and Huffman tables always optimised for the picture.
// The whole picture is transformed and quantised first, so the statistics pass and the coding
// pass read the same coefficients and the output buffer is sized once from the exact bit
// count. cJpegStreamWriter lays out the bytes.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/gdi/types.h"

namespace zx::imaging {

class cImage32;

// One quantisation table: quantiser values (1..255) and the divisors that fold the DCT's
// scale in, both indexed by zigzag position.
struct JpegQuantTable {
    std::array<std::uint16_t, 64> values{};
    std::array<float, 64> divisors{};
};

// One colour component of the frame and its coefficients: one block of 64 values per 8 x 8
// cell of the picture padded to whole blocks, blocks in raster order, each in zigzag order.
struct JpegComponent {
    std::uint8_t id = 0;
    std::uint8_t hSampling = 1;
    std::uint8_t vSampling = 1;
    std::uint8_t quantTable = 0;
    std::uint8_t dcTable = 0;  // Huffman table slots
    std::uint8_t acTable = 0;
    std::vector<std::int16_t> coefficients;
    std::size_t blockPosition = 0;  // where QuantizeBlock stores the next block
};

// One Huffman table as the stream carries it (count of codes per length 1..16, symbols in
// code order) and as the coder uses it (code and length per symbol; length 0: no code).
struct JpegHuffmanTable {
    std::array<std::uint8_t, 16> counts{};
    std::array<std::uint8_t, 256> symbols{};
    int symbolCount = 0;
    std::array<std::int32_t, 256> code{};
    std::array<std::uint8_t, 256> length{};
};

class cJpegEncoder {
  public:
    cJpegEncoder();

    // Encodes the picture and writes it to fileName, or into *outStream (sized to exactly
    // the stream) when fileName is empty. Transparency is flattened onto backgroundColor (its
    // low 24 bits); a picture whose alpha bytes carry nothing (AlphaNone) is read as opaque.
    // Quality is clamped to 1..100. False for no picture, a side above 65535, or a failure to
    // encode or write; the file is replaced in one step, so a failed save leaves the old file
    // as it was, and *outStream is only touched on success.
    bool SaveAsJPG(std::string_view fileName, std::vector<std::uint8_t>* outStream,
                   const cImage32* image, std::int32_t quality, gdi::COLORREF backgroundColor);

    // ---- the steps of an encoding, in the order SaveAsJPG runs them ------------------------

    // Both quantisation tables from the base tables and quality (1..100), and their divisors.
    void ScaleQuantizationTables(int quality);
    void ComputeDivisors(int table);
    // Reads, converts, transforms and quantises every block into the coefficient stores.
    bool PrepareCoefficients(const cImage32& image, gdi::COLORREF backgroundColor);
    // Gathers the symbol statistics, builds all Huffman tables and returns the byte count of
    // the Huffman-coded scan data.
    std::uint64_t BuildEntropyTables();

    // The optimal code lengths of one table from 257 symbol frequencies (symbol 256 is the
    // reserved code point); leaves `frequencies` all zero.
    static void DeriveOptimalTable(std::array<std::uint32_t, 257>& frequencies,
                                   JpegHuffmanTable& table);
    // The code and length of every symbol of the table from its counts and symbols.
    static void DeriveCodeTable(JpegHuffmanTable& table);

    // ---- state, for the stream writer and for inspection -----------------------------------

    int Width() const { return width_; }
    int Height() const { return height_; }
    int BlocksWide() const { return (width_ + 7) / 8; }
    int BlocksHigh() const { return (height_ + 7) / 8; }
    const JpegQuantTable& QuantTable(int slot) const { return quant_[slot]; }
    const std::array<JpegComponent, 3>& Components() const { return components_; }
    const JpegHuffmanTable& DcTable(int slot) const { return dcTables_[slot]; }
    const JpegHuffmanTable& AcTable(int slot) const { return acTables_[slot]; }
    // The position in zigzag order of natural position row * 8 + column.
    int Zigzag(int natural) const { return zigzag_[natural]; }

  private:
    std::array<std::uint8_t, 64> zigzag_{};
    std::array<JpegQuantTable, 2> quant_{};
    std::array<JpegComponent, 3> components_{};
    std::array<JpegHuffmanTable, 4> dcTables_{};
    std::array<JpegHuffmanTable, 4> acTables_{};
    int width_ = 0;
    int height_ = 0;
};

}  // namespace zx::imaging
