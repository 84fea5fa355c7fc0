#include "imaging/formats/jpeg_stream_writer.h"

#include <utility>

namespace zx::imaging {

namespace {

constexpr std::uint8_t kMarkerAPP0 = 0xE0;
constexpr std::uint8_t kMarkerDQT = 0xDB;
constexpr std::uint8_t kMarkerSOF0 = 0xC0;
constexpr std::uint8_t kMarkerDHT = 0xC4;
constexpr std::uint8_t kMarkerSOS = 0xDA;

// A byte of the word is FF exactly when the same byte of its complement is zero.
bool HasByteFF(std::uint32_t word) {
    const std::uint32_t inverted = ~word;
    return ((inverted - 0x01010101u) & ~inverted & 0x80808080u) != 0;
}

}  // namespace

cJpegStreamWriter::cJpegStreamWriter(std::size_t capacity) : buffer_(capacity) {}

void cJpegStreamWriter::PutMarker(std::uint8_t code) {
    PutByte(0xFF);
    PutByte(code);
}

void cJpegStreamWriter::PatchLength(std::size_t lengthAt) {
    if (overflow_) return;
    const std::size_t length = position_ - lengthAt;
    buffer_[lengthAt] = std::uint8_t(length >> 8);
    buffer_[lengthAt + 1] = std::uint8_t(length);
}

void cJpegStreamWriter::PutAppSegment() {
    PutMarker(kMarkerAPP0);
    PutWord(16);
    for (const char c : {'J', 'F', 'I', 'F', '\0'})
        PutByte(std::uint8_t(c));
    PutWord(0x0101);  // version 1.01
    PutByte(0);       // density units: none, the densities give the aspect ratio only
    PutWord(1);
    PutWord(1);
    PutByte(0);  // no thumbnail
    PutByte(0);
}

void cJpegStreamWriter::PutQuantTable(const JpegQuantTable& table, int slot) {
    PutMarker(kMarkerDQT);
    const std::size_t lengthAt = position_;
    PutWord(0);
    PutByte(std::uint8_t(slot));  // 8-bit values
    for (const std::uint16_t v : table.values)
        PutByte(std::uint8_t(v));
    PatchLength(lengthAt);
}

void cJpegStreamWriter::PutFrameHeader(const cJpegEncoder& encoder) {
    const auto& components = encoder.Components();
    PutMarker(kMarkerSOF0);
    PutWord(std::uint16_t(components.size() * 3 + 8));
    PutByte(8);  // sample precision
    PutWord(std::uint16_t(encoder.Height()));
    PutWord(std::uint16_t(encoder.Width()));
    PutByte(std::uint8_t(components.size()));
    for (const JpegComponent& c : components) {
        PutByte(c.id);
        PutByte(std::uint8_t(c.hSampling << 4 | c.vSampling));
        PutByte(c.quantTable);
    }
}

void cJpegStreamWriter::PutHuffmanTable(const JpegHuffmanTable& table, int slot, bool isAC) {
    PutMarker(kMarkerDHT);
    const std::size_t lengthAt = position_;
    PutWord(0);
    PutByte(std::uint8_t((isAC ? 0x10 : 0x00) | slot));
    for (const std::uint8_t n : table.counts)
        PutByte(n);
    for (int i = 0; i < table.symbolCount; ++i)
        PutByte(table.symbols[i]);
    PatchLength(lengthAt);
}

void cJpegStreamWriter::PutScan(const cJpegEncoder& encoder) {
    const auto& components = encoder.Components();
    PutMarker(kMarkerSOS);
    PutWord(std::uint16_t(components.size() * 2 + 6));
    PutByte(std::uint8_t(components.size()));
    for (const JpegComponent& c : components) {
        PutByte(c.id);
        PutByte(std::uint8_t(c.dcTable << 4 | c.acTable));
    }
    PutByte(0);   // spectral selection start
    PutByte(63);  // and end
    PutByte(0);   // no successive approximation

    ResetBitWriter();
    std::array<int, 3> predecessor{};
    const std::size_t blocks = std::size_t(encoder.BlocksWide()) * encoder.BlocksHigh();
    // With every sampling factor 1 a minimum coded unit is one block of each component, so
    // the scan reads each store in its own order.
    for (std::size_t b = 0; b < blocks && !overflow_; ++b) {
        for (std::size_t k = 0; k < components.size(); ++k) {
            const JpegComponent& c = components[k];
            CodeBlock(c.coefficients.data() + b * 64, predecessor[k], encoder.DcTable(c.dcTable),
                      encoder.AcTable(c.acTable));
        }
    }
    PadToByte();
}

void cJpegStreamWriter::ResetBitWriter() {
    bits_ = 0;
    count_ = 0;
}

void cJpegStreamWriter::CodeBlock(const std::int16_t* block, int& predecessor,
                                  const JpegHuffmanTable& dc, const JpegHuffmanTable& ac) {
    // A symbol's code and the value's bits go out together: a code has at most 16 bits and a
    // value at most 11, so one append suffices.
    const int diff = block[0] - predecessor;
    predecessor = block[0];
    const int s = JpegCategory(diff);
    const std::uint32_t dcBits = std::uint32_t(diff < 0 ? diff - 1 : diff);
    AppendBits(dc.length[s] + s, std::uint32_t(dc.code[s]) << s | (dcBits & ((1u << s) - 1)));

    ForEachAcSymbol(block, [&](int symbol, int value, int category) {
        const std::uint32_t valueBits = std::uint32_t(value < 0 ? value - 1 : value);
        AppendBits(ac.length[symbol] + category, std::uint32_t(ac.code[symbol]) << category |
                                                     (valueBits & ((1u << category) - 1)));
    });
}

void cJpegStreamWriter::EmitWord(std::uint32_t word) {
    // Eight bytes is the most four coded bytes can take with stuffing.
    if (position_ + 8 <= buffer_.size() && !HasByteFF(word)) {
        std::uint8_t* out = buffer_.data() + position_;
        out[0] = std::uint8_t(word >> 24);
        out[1] = std::uint8_t(word >> 16);
        out[2] = std::uint8_t(word >> 8);
        out[3] = std::uint8_t(word);
        position_ += 4;
        return;
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        PutCodedByte(std::uint8_t(word >> shift));
}

void cJpegStreamWriter::PadToByte() {
    // 1-bits complete the last byte, so the decoder cannot read the padding as a code: no
    // code consists of 1-bits only.
    if (count_ % 8 != 0) {
        const int fill = 8 - count_ % 8;
        bits_ = (bits_ << fill) | ((1u << fill) - 1);
        count_ += fill;
    }
    while (count_ >= 8) {
        count_ -= 8;
        PutCodedByte(std::uint8_t(bits_ >> count_));
    }
    ResetBitWriter();
}

std::vector<std::uint8_t> cJpegStreamWriter::TakeBytes() {
    buffer_.resize(position_);
    position_ = 0;
    return std::exchange(buffer_, {});
}

}  // namespace zx::imaging
