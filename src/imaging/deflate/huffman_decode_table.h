// Decode tables for the prefix codes of a DEFLATE stream: a first-level table indexed by the
// next few input bits, with second-level tables for the codes longer than that.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zx::imaging::detail {

// One table entry, 32 bits. Bits arrive least significant first, so a code's first bit is
// bit 0 of the index and each code of length L fills every index whose low L bits match it.
//   bits 0-4   bits to consume: the code's bits at this level plus the extra bits that follow
//   bit 5      end of block (literal/length codes)
//   bit 6      link to a second-level table: value = its start, bits 12-15 = its index bits,
//              bits 0-4 = the first-level index bits to consume before looking it up
//   bit 7      not a literal nor a length: end of block, link, or a symbol without meaning
//   bits 8-11  the code's bits at this level; its extra bits sit just above them
//   bits 12-15 index bits of a linked table
//   bits 16-31 value: literal byte, base length, base distance, code-length symbol, link start
//   bit 31     literal (literal/length codes, whose other values stay below 2^15)
inline constexpr std::uint32_t kEntryConsumeMask = 0x1F;
inline constexpr std::uint32_t kEntryEndOfBlock = 1u << 5;
inline constexpr std::uint32_t kEntryLink = 1u << 6;
inline constexpr std::uint32_t kEntrySpecial = 1u << 7;
inline constexpr std::uint32_t kEntryLiteral = 1u << 31;

inline constexpr unsigned EntryConsume(std::uint32_t e) {
    return e & kEntryConsumeMask;
}
inline constexpr unsigned EntryCodeBits(std::uint32_t e) {
    return (e >> 8) & 0xF;
}
inline constexpr unsigned EntryLinkBits(std::uint32_t e) {
    return (e >> 12) & 0xF;
}
inline constexpr std::uint32_t EntryValue(std::uint32_t e) {
    return e >> 16;
}

enum class Alphabet {
    kCodeLength,     // symbols 0-18 of a dynamic block header
    kLiteralLength,  // 0-255 literals, 256 end of block, 257-285 lengths, 286-287 meaningless
    kDistance,       // 0-31, where 30 and 31 carry the Deflate64 distances
};

inline constexpr unsigned kMaxCodeLength = 15;
inline constexpr unsigned kLiteralLengthIndexBits = 10;
inline constexpr unsigned kDistanceIndexBits = 8;
inline constexpr unsigned kCodeLengthIndexBits = 7;  // the longest code-length code

// Worst case of the second level: every linked table holds at least two codes and has at most
// 2^(15 - index bits) entries.
inline constexpr std::size_t kLiteralLengthTableSize =
    (std::size_t{1} << kLiteralLengthIndexBits) +
    288 / 2 * (std::size_t{1} << (kMaxCodeLength - kLiteralLengthIndexBits));
inline constexpr std::size_t kDistanceTableSize =
    (std::size_t{1} << kDistanceIndexBits) +
    32 / 2 * (std::size_t{1} << (kMaxCodeLength - kDistanceIndexBits));
inline constexpr std::size_t kCodeLengthTableSize = std::size_t{1} << kCodeLengthIndexBits;

// Fills `table` for the code described by `lengths` (one length 0-15 per symbol, 0 = no code),
// with `indexBits` first-level index bits. Fails when the lengths do not form a complete
// prefix code: over-subscribed, or leaving bit patterns that match no code (an empty set
// included). `maxLength` receives the longest code length.
bool BuildDecodeTable(std::span<const std::uint8_t> lengths, Alphabet alphabet, unsigned indexBits,
                      std::span<std::uint32_t> table, unsigned* maxLength);

}  // namespace zx::imaging::detail
