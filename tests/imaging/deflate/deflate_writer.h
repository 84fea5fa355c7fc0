// Writes DEFLATE streams bit by bit, for the cases no compressor produces: chosen codes,
// damaged code sets, distances a real encoder never emits.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace zx::imaging::test {

// Canonical prefix codes for a list of code lengths (0 = no code), as DEFLATE assigns them.
inline std::vector<std::uint32_t> CanonicalCodes(std::span<const std::uint8_t> lengths) {
    std::array<std::uint32_t, 17> count{}, next{};
    for (auto l : lengths)
        ++count[l];
    count[0] = 0;
    std::uint32_t code = 0;
    for (int l = 1; l <= 16; ++l) {
        code = (code + count[l - 1]) << 1;
        next[l] = code;
    }
    std::vector<std::uint32_t> codes(lengths.size());
    for (std::size_t s = 0; s < lengths.size(); ++s) {
        if (lengths[s] != 0) codes[s] = next[lengths[s]]++;
    }
    return codes;
}

inline std::vector<std::uint8_t> FixedLitLenLengths() {
    std::vector<std::uint8_t> l(288, 8);
    std::fill(l.begin() + 144, l.begin() + 256, 9);
    std::fill(l.begin() + 256, l.begin() + 280, 7);
    return l;
}

inline constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                    15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                    67, 83, 99, 115, 131, 163, 195, 227, 258};
inline constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                     2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
inline int DistanceExtra(int code) {
    return code < 4 ? 0 : code / 2 - 1;
}
inline int DistanceBase(int code) {
    int base = 1;
    for (int d = 0; d < code; ++d)
        base += 1 << DistanceExtra(d);
    return base;
}

// Lengths of a complete code for the first n of `total` symbols (the rest get none): the
// shortest lengths k and k + 1 that fill the code space exactly.
inline std::vector<std::uint8_t> BalancedLengths(int n, int total) {
    int k = 0;
    while ((2 << k) <= n)
        ++k;
    std::vector<std::uint8_t> l(std::size_t(total), 0);
    const int shorter = (2 << k) - n;
    for (int s = 0; s < n; ++s)
        l[std::size_t(s)] = std::uint8_t(s < shorter ? k : k + 1);
    return l;
}

class DeflateWriter {
  public:
    // Starts with two header bytes, which the inflater skips.
    explicit DeflateWriter(std::uint8_t cmf = 0x78, std::uint8_t flg = 0x01) : bytes_{cmf, flg} {}

    // Bits least significant first, as fields are stored.
    DeflateWriter& Bits(std::uint32_t value, int n) {
        for (int i = 0; i < n; ++i) {
            if (bitPos_ == 0) bytes_.push_back(0);
            bytes_.back() |= std::uint8_t(((value >> i) & 1) << bitPos_);
            bitPos_ = (bitPos_ + 1) % 8;
        }
        return *this;
    }
    // A prefix code: its first bit is the code's most significant one.
    DeflateWriter& Code(std::uint32_t code, int length) {
        for (int i = length - 1; i >= 0; --i)
            Bits((code >> i) & 1, 1);
        return *this;
    }
    DeflateWriter& Header(bool final, int type) { return Bits(final, 1).Bits(type, 2); }

    DeflateWriter& Stored(bool final, std::span<const std::uint8_t> data) {
        Header(final, 0);
        bitPos_ = 0;
        const auto len = std::uint16_t(data.size());
        return Raw({std::uint8_t(len), std::uint8_t(len >> 8), std::uint8_t(~len),
                    std::uint8_t(~len >> 8)})
            .Raw(std::vector<std::uint8_t>(data.begin(), data.end()));
    }
    DeflateWriter& Raw(const std::vector<std::uint8_t>& bytes) {
        bitPos_ = 0;
        bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
        return *this;
    }

    DeflateWriter& Fixed(bool final) {
        Header(final, 1);
        SetCodes(FixedLitLenLengths(), std::vector<std::uint8_t>(32, 5));
        return *this;
    }
    // A dynamic block header sending every length as a plain code-length symbol, with a
    // complete code-length code unless one is given.
    DeflateWriter& Dynamic(bool final, const std::vector<std::uint8_t>& litLen,
                           const std::vector<std::uint8_t>& dist) {
        std::vector<std::pair<int, int>> symbols;
        for (auto l : litLen)
            symbols.push_back({l, 0});
        for (auto l : dist)
            symbols.push_back({l, 0});
        DynamicRaw(final, int(litLen.size()), int(dist.size()), DefaultCodeLengthLengths(),
                   symbols);
        SetCodes(litLen, dist);
        return *this;
    }
    // Full control: HLIT, HDIST, the 19 code-length code lengths (in symbol order, all sent)
    // and the code-length symbols with their extra-bit values.
    DeflateWriter& DynamicRaw(bool final, int hlit, int hdist,
                              const std::vector<std::uint8_t>& clLengths,
                              const std::vector<std::pair<int, int>>& symbols) {
        static constexpr std::array<int, 19> order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};
        Header(final, 2).Bits(hlit - 257, 5).Bits(hdist - 1, 5).Bits(19 - 4, 4);
        for (int s : order)
            Bits(clLengths[s], 3);
        const auto codes = CanonicalCodes(clLengths);
        for (auto [symbol, extra] : symbols) {
            Code(codes[symbol], clLengths[symbol]);
            if (symbol == 16) Bits(extra, 2);
            if (symbol == 17) Bits(extra, 3);
            if (symbol == 18) Bits(extra, 7);
        }
        return *this;
    }
    static std::vector<std::uint8_t> DefaultCodeLengthLengths() {
        std::vector<std::uint8_t> l(19, 4);  // 13 codes of 4 bits and 6 of 5: complete
        std::fill(l.begin() + 13, l.end(), 5);
        return l;
    }
    void SetCodes(std::vector<std::uint8_t> litLen, std::vector<std::uint8_t> dist) {
        litLenLengths_ = std::move(litLen);
        distLengths_ = std::move(dist);
        litLenCodes_ = CanonicalCodes(litLenLengths_);
        distCodes_ = CanonicalCodes(distLengths_);
    }

    // Symbols of the current block's codes.
    DeflateWriter& Symbol(int s) { return Code(litLenCodes_[s], litLenLengths_[s]); }
    DeflateWriter& Literals(std::string_view text) {
        for (unsigned char c : text)
            Symbol(c);
        return *this;
    }
    DeflateWriter& End() { return Symbol(256); }
    DeflateWriter& LengthSymbol(int symbol, std::uint32_t extra) {
        return Symbol(symbol).Bits(extra, kLengthExtra[symbol - 257]);
    }
    DeflateWriter& DistanceCode(int code, std::uint32_t extra) {
        return Code(distCodes_[code], distLengths_[code]).Bits(extra, DistanceExtra(code));
    }
    DeflateWriter& Match(int length, int distance) {
        int s = 28;
        while (kLengthBase[s] > length)
            --s;
        LengthSymbol(257 + s, length - kLengthBase[s]);
        int d = 29;
        while (DistanceBase(d) > distance)
            --d;
        return DistanceCode(d, distance - DistanceBase(d));
    }

    // Bits written after the two header bytes.
    std::size_t BitLength() const { return (bytes_.size() - 2) * 8 - (bitPos_ ? 8 - bitPos_ : 0); }

    // The stream so far, with a zeroed stand-in for the checksum (never read).
    std::vector<std::uint8_t> Bytes(std::size_t checksumBytes = 4) const {
        auto out = bytes_;
        out.insert(out.end(), checksumBytes, 0);
        return out;
    }

  private:
    std::vector<std::uint8_t> bytes_;
    int bitPos_ = 0;
    std::vector<std::uint8_t> litLenLengths_, distLengths_;
    std::vector<std::uint32_t> litLenCodes_, distCodes_;
};

}  // namespace zx::imaging::test
