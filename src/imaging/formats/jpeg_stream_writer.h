// The byte layout of the encoder's baseline JPEG stream: SOI, APP0 (JFIF 1.01), one DQT per
// quantisation table, SOF0, one DHT per Huffman table, SOS with one interleaved scan, EOI. No
// restart markers, no comment or other application segment.
//
// The bit writer keeps up to 63 pending bits in a 64-bit register and stores them four bytes
// at a time, stuffing a 00 after every coded FF; the last byte of the scan is completed with
// 1-bits.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "imaging/formats/jpeg_encoder.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zx::imaging {

// The number of significant bits of |v|: 0 for 0, 1 for +-1, 2 for +-2..3, ...
inline int JpegCategory(int v) {
    return std::bit_width(unsigned(v < 0 ? -v : v));
}

// Bit k set when coefficient k of the zigzag-ordered block is not zero.
inline std::uint64_t JpegNonZeroMask(const std::int16_t* block) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    std::uint64_t zeros = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i * 16));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block + i * 16 + 8));
        const __m128i packed = _mm_packs_epi16(_mm_cmpeq_epi16(a, zero), _mm_cmpeq_epi16(b, zero));
        zeros |= std::uint64_t(std::uint32_t(_mm_movemask_epi8(packed))) << (i * 16);
    }
    return ~zeros;
#else
    std::uint64_t mask = 0;
    for (int i = 0; i < 64; ++i)
        mask |= std::uint64_t(block[i] != 0) << i;
    return mask;
#endif
}

// Calls symbol(value, category) for every AC symbol of a zigzag-ordered block, in stream
// order: 0xF0 for each full 16 zeros before a value, then run * 16 + category, and 0x00 (end
// of block) when the block ends in zeros. The statistics and the coder share it, so they
// cannot disagree about which symbols the scan holds.
template <class F>
inline void ForEachAcSymbol(const std::int16_t* block, F&& symbol) {
    std::uint64_t mask = JpegNonZeroMask(block) & ~std::uint64_t(1);
    int last = 0;
    while (mask) {
        const int z = std::countr_zero(mask);
        mask &= mask - 1;
        int run = z - last - 1;
        last = z;
        for (; run > 15; run -= 16)
            symbol(0xF0, 0, 0);
        const int c = block[z];
        const int s = JpegCategory(c);
        symbol(run * 16 + s, c, s);
    }
    if (last < 63) symbol(0x00, 0, 0);
}

class cJpegStreamWriter {
  public:
    // A buffer of `capacity` bytes; writing never goes past it (Overflowed() tells).
    explicit cJpegStreamWriter(std::size_t capacity);

    // ---- segments, in stream order ---------------------------------------------------------

    void PutMarker(std::uint8_t code);  // FF code: D8 (SOI), D9 (EOI)
    void PutAppSegment();               // APP0, JFIF 1.01, aspect ratio 1:1, no thumbnail
    void PutQuantTable(const JpegQuantTable& table, int slot);
    void PutFrameHeader(const cJpegEncoder& encoder);
    void PutHuffmanTable(const JpegHuffmanTable& table, int slot, bool isAC);
    // SOS and the scan data: the blocks of each 8 x 8 cell of Y, Cb, Cr in turn.
    void PutScan(const cJpegEncoder& encoder);

    // ---- the scan coder --------------------------------------------------------------------

    void ResetBitWriter();
    // The low `length` (0..32) bits of `value`, most significant first.
    void AppendBits(int length, std::uint32_t value) {
        if (length == 0) return;
        bits_ = (bits_ << length) | (value & (0xFFFFFFFFu >> (32 - length)));
        count_ += length;
        if (count_ >= 32) {
            count_ -= 32;
            EmitWord(std::uint32_t(bits_ >> count_));
        }
    }
    // One block of 64 zigzag-ordered coefficients; `predecessor` is the component's previous
    // DC value and becomes this block's.
    void CodeBlock(const std::int16_t* block, int& predecessor, const JpegHuffmanTable& dc,
                   const JpegHuffmanTable& ac);
    // Completes the last byte with 1-bits and stores every pending byte.
    void PadToByte();

    // ---- result ----------------------------------------------------------------------------

    bool Overflowed() const { return overflow_; }
    std::size_t Position() const { return position_; }
    std::span<const std::uint8_t> Bytes() const { return {buffer_.data(), position_}; }
    // The stream, sized to its length; the writer is empty afterwards.
    std::vector<std::uint8_t> TakeBytes();

  private:
    void PutByte(std::uint8_t b) {
        if (position_ < buffer_.size())
            buffer_[position_++] = b;
        else
            overflow_ = true;
    }
    void PutWord(std::uint16_t w) {
        PutByte(std::uint8_t(w >> 8));
        PutByte(std::uint8_t(w));
    }
    // Writes the length field reserved at `lengthAt` (the byte after the segment's marker).
    void PatchLength(std::size_t lengthAt);
    void PutCodedByte(std::uint8_t b) {
        PutByte(b);
        if (b == 0xFF) PutByte(0x00);
    }
    void EmitWord(std::uint32_t word);

    std::vector<std::uint8_t> buffer_;
    std::size_t position_ = 0;
    std::uint64_t bits_ = 0;  // the low count_ bits are pending
    int count_ = 0;
    bool overflow_ = false;
};

}  // namespace zx::imaging
