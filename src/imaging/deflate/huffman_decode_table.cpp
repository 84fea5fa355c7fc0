#include "imaging/deflate/huffman_decode_table.h"

#include <array>

namespace zx::imaging::detail {
namespace {

// Base lengths and extra bits of length symbols 257-285.
constexpr std::array<std::uint16_t, 29> kLengthBase = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                                       15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                                       67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<std::uint8_t, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
// Base distances and extra bits of distance codes 0-31; 30 and 31 are the Deflate64 ones.
constexpr std::array<std::uint16_t, 32> kDistanceBase = {
    1,    2,    3,    4,    5,    7,     9,     13,    17,    25,   33,
    49,   65,   97,   129,  193,  257,   385,   513,   769,   1025, 1537,
    2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577, 32769, 49153};
constexpr std::array<std::uint8_t, 32> kDistanceExtra = {0,  0,  0,  0,  1,  1,  2,  2,  3,  3, 4,
                                                         4,  5,  5,  6,  6,  7,  7,  8,  8,  9, 9,
                                                         10, 10, 11, 11, 12, 12, 13, 13, 14, 14};

constexpr std::uint32_t MakeEntry(std::uint32_t value, unsigned codeBits, unsigned extraBits,
                                  std::uint32_t flags) {
    return value << 16 | codeBits << 8 | (codeBits + extraBits) | flags;
}

std::uint32_t SymbolEntry(Alphabet alphabet, unsigned symbol, unsigned codeBits) {
    switch (alphabet) {
        case Alphabet::kCodeLength:
            return MakeEntry(symbol, codeBits, 0, 0);
        case Alphabet::kDistance:
            return MakeEntry(kDistanceBase[symbol], codeBits, kDistanceExtra[symbol], 0);
        case Alphabet::kLiteralLength:
            break;
    }
    if (symbol < 256) return MakeEntry(symbol, codeBits, 0, kEntryLiteral);
    if (symbol == 256) return MakeEntry(0, codeBits, 0, kEntrySpecial | kEntryEndOfBlock);
    if (symbol <= 285) {
        return MakeEntry(kLengthBase[symbol - 257], codeBits, kLengthExtra[symbol - 257], 0);
    }
    return MakeEntry(0, codeBits, 0, kEntrySpecial);
}

unsigned ReverseBits(unsigned value, unsigned n) {
    unsigned result = 0;
    for (unsigned i = 0; i < n; ++i) {
        result = result << 1 | (value & 1);
        value >>= 1;
    }
    return result;
}

unsigned SymbolLimit(Alphabet alphabet) {
    switch (alphabet) {
        case Alphabet::kCodeLength:
            return 19;
        case Alphabet::kLiteralLength:
            return 288;
        case Alphabet::kDistance:
            return 32;
    }
    return 0;
}

}  // namespace

bool BuildDecodeTable(std::span<const std::uint8_t> lengths, Alphabet alphabet, unsigned indexBits,
                      std::span<std::uint32_t> table, unsigned* maxLength) {
    if (lengths.size() > SymbolLimit(alphabet) || indexBits > kMaxCodeLength) return false;
    const std::size_t firstLevel = std::size_t{1} << indexBits;
    if (table.size() < firstLevel) return false;

    std::array<unsigned, kMaxCodeLength + 1> count{};
    for (const std::uint8_t length : lengths) {
        if (length > kMaxCodeLength) return false;
        ++count[length];
    }
    count[0] = 0;

    // Kraft sum: `left` is the number of unused codes of each length in turn. Negative means
    // over-subscribed; anything left at the end means some bit patterns decode to nothing.
    std::int64_t left = 1;
    unsigned longest = 0;
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
        left = 2 * left - count[len];
        if (left < 0) return false;
        if (count[len] != 0) longest = len;
    }
    if (left != 0) return false;

    // Symbols sorted by code length, then by symbol: the order of canonical codes.
    std::array<unsigned, kMaxCodeLength + 2> offset{};
    for (unsigned len = 1; len <= kMaxCodeLength; ++len)
        offset[len + 1] = offset[len] + count[len];
    std::array<std::uint16_t, 288> sorted{};
    for (unsigned symbol = 0; symbol < lengths.size(); ++symbol) {
        if (lengths[symbol] != 0) sorted[offset[lengths[symbol]]++] = std::uint16_t(symbol);
    }
    const unsigned codes = offset[kMaxCodeLength];  // after the loop: one past the last code

    // Canonical codes, stored bit-reversed so that they index the table directly.
    std::array<unsigned, kMaxCodeLength + 1> nextCode{};
    unsigned code = 0;
    for (unsigned len = 1; len <= kMaxCodeLength; ++len) {
        code = (code + count[len - 1]) << 1;
        nextCode[len] = code;
    }
    std::array<std::uint16_t, 288> reversed{};
    for (unsigned i = 0; i < codes; ++i) {
        const unsigned len = lengths[sorted[i]];
        reversed[i] = std::uint16_t(ReverseBits(nextCode[len]++, len));
    }

    // Codes that fit the first level fill every index that starts with them.
    unsigned i = 0;
    for (; i < codes && lengths[sorted[i]] <= indexBits; ++i) {
        const unsigned len = lengths[sorted[i]];
        const std::uint32_t entry = SymbolEntry(alphabet, sorted[i], len);
        for (std::size_t index = reversed[i]; index < firstLevel; index += std::size_t{1} << len) {
            table[index] = entry;
        }
    }

    // Longer codes share a second-level table per first-level prefix. In canonical order the
    // codes of one prefix are consecutive and grow in length, so the last one sets the size.
    std::size_t used = firstLevel;
    const unsigned prefixMask = unsigned(firstLevel - 1);
    while (i < codes) {
        const unsigned prefix = reversed[i] & prefixMask;
        unsigned end = i + 1;
        while (end < codes && (reversed[end] & prefixMask) == prefix)
            ++end;
        const unsigned linkBits = lengths[sorted[end - 1]] - indexBits;
        const std::size_t linkSize = std::size_t{1} << linkBits;
        if (table.size() - used < linkSize) return false;
        table[prefix] =
            std::uint32_t(used) << 16 | linkBits << 12 | indexBits | kEntryLink | kEntrySpecial;
        for (; i < end; ++i) {
            const unsigned len = lengths[sorted[i]] - indexBits;
            const std::uint32_t entry = SymbolEntry(alphabet, sorted[i], len);
            for (std::size_t index = reversed[i] >> indexBits; index < linkSize;
                 index += std::size_t{1} << len) {
                table[used + index] = entry;
            }
        }
        used += linkSize;
    }

    *maxLength = longest;
    return true;
}

}  // namespace zx::imaging::detail
