#include "imaging/deflate/inflate.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory>
#include <new>

#include "imaging/deflate/huffman_decode_table.h"

namespace zx::imaging {
namespace {

using detail::Alphabet;
using detail::BuildDecodeTable;
using detail::EntryCodeBits;
using detail::EntryConsume;
using detail::EntryLinkBits;
using detail::EntryValue;
using detail::kEntryEndOfBlock;
using detail::kEntryLink;
using detail::kEntryLiteral;
using detail::kEntrySpecial;

constexpr unsigned kLitLenBits = detail::kLiteralLengthIndexBits;
constexpr unsigned kDistBits = detail::kDistanceIndexBits;
constexpr std::uint64_t kLitLenMask = (std::uint64_t{1} << kLitLenBits) - 1;
constexpr std::uint64_t kDistMask = (std::uint64_t{1} << kDistBits) - 1;

// The fast loop refills up to three times per symbol (top, Deflate64 length, distance), each
// time reading 8 bytes and advancing at most 7; it writes up to three literals or one copy.
constexpr std::ptrdiff_t kInputMargin = 24;
constexpr std::ptrdiff_t kOutputMargin = 258 + 3;

constexpr std::array<std::uint8_t, 19> kCodeLengthOrder = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                           11, 4,  12, 3, 13, 2, 14, 1, 15};

constexpr std::uint64_t LowBits(unsigned n) {
    return (std::uint64_t{1} << n) - 1;
}

inline std::uint64_t LoadLittleEndian64(const std::uint8_t* p) {
    std::uint64_t v;
    std::memcpy(&v, p, sizeof v);
    if constexpr (std::endian::native == std::endian::big) v = __builtin_bswap64(v);
    return v;
}

// Copies a match byte by byte in effect: a distance shorter than the length repeats the
// bytes just written. Never writes outside [out, out + len).
inline void CopyMatch(std::uint8_t* out, std::size_t dist, std::size_t len) {
    const std::uint8_t* src = out - dist;
    if (dist >= 8 && len >= 8) {
        std::uint8_t* const last = out + len - 8;
        while (out < last) {
            std::memcpy(out, src, 8);
            out += 8;
            src += 8;
        }
        // The final 8 bytes, overlapping what the loop wrote with the same values.
        std::memcpy(last, last - dist, 8);
        return;
    }
    if (dist == 1) {
        std::memset(out, *src, len);
        return;
    }
    for (std::size_t i = 0; i < len; ++i)
        out[i] = src[i];
}

struct DecodeTable {
    const std::uint32_t* entries = nullptr;
    unsigned maxLength = 0;
};

struct FixedTables {
    std::array<std::uint32_t, std::size_t{1} << kLitLenBits> litLen;
    std::array<std::uint32_t, std::size_t{1} << kDistBits> dist;
    unsigned litLenMax = 0;
    unsigned distMax = 0;
};

const FixedTables& Fixed() {
    static const FixedTables tables = [] {
        FixedTables t;
        std::array<std::uint8_t, 288> litLen;
        std::fill(litLen.begin(), litLen.begin() + 144, 8);
        std::fill(litLen.begin() + 144, litLen.begin() + 256, 9);
        std::fill(litLen.begin() + 256, litLen.begin() + 280, 7);
        std::fill(litLen.begin() + 280, litLen.end(), 8);
        std::array<std::uint8_t, 32> dist;
        dist.fill(5);  // all 32 codes, so 30 and 31 decode
        BuildDecodeTable(litLen, Alphabet::kLiteralLength, kLitLenBits, t.litLen, &t.litLenMax);
        BuildDecodeTable(dist, Alphabet::kDistance, kDistBits, t.dist, &t.distMax);
        return t;
    }();
    return tables;
}

enum class BlockEnd { kEndOfBlock, kOutputFull, kFailed };

// Bit reader conventions. `bits_` holds the unread input bits, next bit in bit 0; `count_` of
// them are counted as loaded. Bits above `count_` are the bits that follow in the input (or
// zero), so looking at more bits than are counted sees the right values. Past the end of the
// input the reader appends zero bits and counts them in `padBits_`: decoding a code may run
// into them, but a header field or extra-bit field that reaches into them is a failure.
class Inflater {
  public:
    Inflater(std::span<std::uint8_t> output, std::span<const std::uint8_t> input, bool deflate64)
        : begin_(input.data() + std::min<std::size_t>(input.size(), 2)),
          next_(begin_),
          end_(input.data() + input.size()),
          outBegin_(output.data()),
          out_(output.data()),
          outEnd_(output.data() + output.size()),
          deflate64_(deflate64) {}

    bool Run();
    std::size_t Produced() const { return std::size_t(out_ - outBegin_); }

  private:
    std::uint64_t Position() const { return std::uint64_t(next_ - begin_) * 8 + padBits_ - count_; }
    void NoteLookahead(unsigned n) { lookahead_ = std::max(lookahead_, Position() + n); }
    void RefillSlow();
    bool GetBits(unsigned n, std::uint32_t* value);
    bool StoredBlock();
    bool ReadDynamicTables(DecodeTable* litLen, DecodeTable* dist);
    template <bool kDeflate64>
    BlockEnd DecodeSymbols(const DecodeTable& litLen, const DecodeTable& dist);
    template <bool kDeflate64>
    BlockEnd DecodeSymbolsSlow(const DecodeTable& litLen, const DecodeTable& dist);

    const std::uint8_t* const begin_;
    const std::uint8_t* next_;
    const std::uint8_t* const end_;
    std::uint64_t bits_ = 0;
    unsigned count_ = 0;
    std::uint64_t padBits_ = 0;
    // A stored block wants 5 input bytes left after the furthest byte the decoder has fetched,
    // where decoding a code fetches (when the input has them) enough bytes for the longest code
    // of its table, and a field exactly its own bits. Bytes fetched only to look ahead count
    // as used, so the same streams pass as with a decoder that fetches lazily byte by byte.
    // This is that furthest point, in bits from the start of the deflate data.
    std::uint64_t lookahead_ = 0;

    std::uint8_t* const outBegin_;
    std::uint8_t* out_;
    std::uint8_t* const outEnd_;
    const bool deflate64_;

    std::array<std::uint32_t, detail::kLiteralLengthTableSize> litLenTable_;
    std::array<std::uint32_t, detail::kDistanceTableSize> distTable_;
    std::array<std::uint32_t, detail::kCodeLengthTableSize> codeLengthTable_;
};

// Loads whole bytes until at least 56 bits are counted (at most 63, so the fast refill's
// arithmetic holds), padding with zero bits past the end of the input.
void Inflater::RefillSlow() {
    while (count_ < 56) {
        if (next_ != end_) {
            bits_ |= std::uint64_t(*next_++) << count_;
        } else {
            padBits_ += 8;
        }
        count_ += 8;
    }
}

bool Inflater::GetBits(unsigned n, std::uint32_t* value) {
    RefillSlow();
    NoteLookahead(n);
    if (count_ < padBits_ + n) return false;  // the field runs past the end of the input
    *value = std::uint32_t(bits_ & LowBits(n));
    bits_ >>= n;
    count_ -= n;
    return true;
}

bool Inflater::Run() {
    for (;;) {
        std::uint32_t header;
        if (!GetBits(3, &header)) return false;
        const bool final = header & 1;
        BlockEnd end = BlockEnd::kEndOfBlock;
        switch (header >> 1) {
            case 0:
                if (!StoredBlock()) return false;
                break;
            case 1: {
                const FixedTables& fixed = Fixed();
                const DecodeTable litLen{fixed.litLen.data(), fixed.litLenMax};
                const DecodeTable dist{fixed.dist.data(), fixed.distMax};
                end = deflate64_ ? DecodeSymbols<true>(litLen, dist)
                                 : DecodeSymbols<false>(litLen, dist);
                break;
            }
            case 2: {
                DecodeTable litLen, dist;
                if (!ReadDynamicTables(&litLen, &dist)) return false;
                end = deflate64_ ? DecodeSymbols<true>(litLen, dist)
                                 : DecodeSymbols<false>(litLen, dist);
                break;
            }
            default:
                return false;
        }
        if (end == BlockEnd::kFailed) return false;
        if (end == BlockEnd::kOutputFull || final) return true;
    }
}

bool Inflater::StoredBlock() {
    const std::uint64_t available = std::uint64_t(end_ - begin_);
    const std::uint64_t fetched = std::min(available, (lookahead_ + 7) / 8);
    if (available - fetched < 5) return false;

    // Back to the byte boundary: whole bytes still counted go back to the input, the rest of
    // the current byte is skipped.
    next_ -= (count_ - padBits_) / 8;
    bits_ = 0;
    count_ = 0;
    padBits_ = 0;

    if (end_ - next_ < 4) return false;
    const unsigned len = next_[0] | next_[1] << 8;
    const unsigned nlen = next_[2] | next_[3] << 8;
    next_ += 4;
    if (len != (~nlen & 0xFFFFu)) return false;
    if (std::size_t(end_ - next_) < len || std::size_t(outEnd_ - out_) < len) return false;
    if (len != 0) std::memcpy(out_, next_, len);
    next_ += len;
    out_ += len;
    lookahead_ = Position();
    return true;
}

bool Inflater::ReadDynamicTables(DecodeTable* litLen, DecodeTable* dist) {
    std::uint32_t hlit, hdist, hclen;
    if (!GetBits(5, &hlit) || !GetBits(5, &hdist) || !GetBits(4, &hclen)) return false;
    hlit += 257;
    hdist += 1;
    hclen += 4;

    std::array<std::uint8_t, 19> codeLengthLengths{};
    for (std::uint32_t i = 0; i < hclen; ++i) {
        std::uint32_t len;
        if (!GetBits(3, &len)) return false;
        codeLengthLengths[kCodeLengthOrder[i]] = std::uint8_t(len);
    }
    unsigned codeLengthMax = 0;
    if (!BuildDecodeTable(codeLengthLengths, Alphabet::kCodeLength, detail::kCodeLengthIndexBits,
                          codeLengthTable_, &codeLengthMax)) {
        return false;
    }

    std::array<std::uint8_t, 288 + 32> lengths{};
    const std::uint32_t total = hlit + hdist;
    std::uint32_t n = 0;
    while (n < total) {
        RefillSlow();
        NoteLookahead(codeLengthMax);
        const std::uint32_t e = codeLengthTable_[bits_ & LowBits(detail::kCodeLengthIndexBits)];
        bits_ >>= EntryConsume(e);
        count_ -= EntryConsume(e);
        const std::uint32_t symbol = EntryValue(e);
        if (symbol < 16) {
            lengths[n++] = std::uint8_t(symbol);
            continue;
        }
        std::uint32_t repeat;
        std::uint8_t value = 0;
        if (symbol == 16) {
            if (n == 0 || !GetBits(2, &repeat)) return false;  // nothing to repeat yet
            repeat += 3;
            value = lengths[n - 1];
        } else if (symbol == 17) {
            if (!GetBits(3, &repeat)) return false;
            repeat += 3;
        } else {
            if (!GetBits(7, &repeat)) return false;
            repeat += 11;
        }
        if (repeat > total - n) return false;
        std::fill_n(lengths.begin() + n, repeat, value);
        n += repeat;
    }

    if (!BuildDecodeTable(std::span(lengths).first(hlit), Alphabet::kLiteralLength, kLitLenBits,
                          litLenTable_, &litLen->maxLength) ||
        !BuildDecodeTable(std::span(lengths).subspan(hlit, hdist), Alphabet::kDistance, kDistBits,
                          distTable_, &dist->maxLength)) {
        return false;
    }
    litLen->entries = litLenTable_.data();
    dist->entries = distTable_.data();
    return true;
}

// The hot loop: runs while the input and the output have room for a whole symbol with its
// refills, so it needs no bounds tests beyond the distance and (Deflate64) length checks. The
// last bytes of either go through DecodeSymbolsSlow.
//
// It leaves `lookahead_` alone: with kInputMargin bytes still ahead, nothing it fetches comes
// near the last 5 bytes of the input, the only place where the stored-block check can fail.
template <bool kDeflate64>
BlockEnd Inflater::DecodeSymbols(const DecodeTable& litLenTable, const DecodeTable& distTable) {
    const std::uint32_t* const litLen = litLenTable.entries;
    const std::uint32_t* const distance = distTable.entries;
    const std::uint8_t* const inEnd = end_;
    std::uint8_t* const outBegin = outBegin_;
    std::uint8_t* const outEnd = outEnd_;
    std::uint64_t bits = bits_;
    unsigned count = count_;
    const std::uint8_t* next = next_;
    std::uint8_t* out = out_;

    const auto refill = [&] {
        bits |= LoadLittleEndian64(next) << count;
        next += (63 - count) >> 3;
        count |= 56;
    };
    const auto consume = [&](unsigned n) {
        bits >>= n;
        count -= n;
    };
    const auto save = [&] {
        bits_ = bits;
        count_ = count;
        next_ = next;
        out_ = out;
    };

    while (inEnd - next >= kInputMargin && outEnd - out >= kOutputMargin) {
        refill();
        std::uint32_t e = litLen[bits & kLitLenMask];
        if (e & kEntryLiteral) {
            // First-level literals take at most 10 bits, so three fit in one refill and still
            // leave room for a length code with its extra bits.
            consume(EntryConsume(e));
            *out++ = std::uint8_t(EntryValue(e));
            e = litLen[bits & kLitLenMask];
            if (e & kEntryLiteral) {
                consume(EntryConsume(e));
                *out++ = std::uint8_t(EntryValue(e));
                e = litLen[bits & kLitLenMask];
                if (e & kEntryLiteral) {
                    consume(EntryConsume(e));
                    *out++ = std::uint8_t(EntryValue(e));
                    continue;
                }
            }
        }
        if (e & kEntrySpecial) [[unlikely]] {
            if (e & kEntryLink) {
                consume(EntryConsume(e));
                e = litLen[EntryValue(e) + (bits & LowBits(EntryLinkBits(e)))];
                if (e & kEntryLiteral) {
                    consume(EntryConsume(e));
                    *out++ = std::uint8_t(EntryValue(e));
                    continue;
                }
            }
            if (e & kEntrySpecial) {
                if (!(e & kEntryEndOfBlock)) {
                    save();
                    return BlockEnd::kFailed;  // symbol 286 or 287
                }
                consume(EntryConsume(e));
                save();
                return BlockEnd::kEndOfBlock;
            }
        }

        // Length: base plus the extra bits right above the code.
        std::uint64_t saved = bits;
        consume(EntryConsume(e));
        std::size_t length =
            EntryValue(e) + ((saved & LowBits(EntryConsume(e))) >> EntryCodeBits(e));
        if constexpr (kDeflate64) {
            if (length == 258) {
                refill();
                length = 3 + (bits & 0xFFFF);
                consume(16);
            }
        }

        refill();
        e = distance[bits & kDistMask];
        if (e & kEntryLink) {
            consume(EntryConsume(e));
            e = distance[EntryValue(e) + (bits & LowBits(EntryLinkBits(e)))];
        }
        saved = bits;
        consume(EntryConsume(e));
        const std::size_t dist =
            EntryValue(e) + ((saved & LowBits(EntryConsume(e))) >> EntryCodeBits(e));
        if (dist > std::size_t(out - outBegin)) {
            save();
            return BlockEnd::kFailed;  // reaches before the first byte
        }
        if constexpr (kDeflate64) {
            if (length > std::size_t(outEnd - out)) {
                CopyMatch(out, dist, std::size_t(outEnd - out));
                out = outEnd;
                save();
                return BlockEnd::kOutputFull;
            }
        }
        CopyMatch(out, dist, length);
        out += length;
    }
    save();
    return DecodeSymbolsSlow<kDeflate64>(litLenTable, distTable);
}

// The same decoding one step at a time with every bound tested: a literal needs room in the
// output, a copy is cut at the end of the output (which ends the stream successfully), and
// extra bits must come from the input, not from the zero padding past its end.
template <bool kDeflate64>
BlockEnd Inflater::DecodeSymbolsSlow(const DecodeTable& litLenTable, const DecodeTable& distTable) {
    const auto consume = [this](unsigned n) {
        bits_ >>= n;
        count_ -= n;
    };
    const auto lookup = [this, &consume](const DecodeTable& table, std::uint64_t mask) {
        std::uint32_t e = table.entries[bits_ & mask];
        if (e & kEntryLink) {
            consume(EntryConsume(e));
            e = table.entries[EntryValue(e) + (bits_ & LowBits(EntryLinkBits(e)))];
        }
        return e;
    };
    // Consumes a code with its extra bits and returns base + extra; false when the extra bits
    // run past the input.
    const auto takeValue = [this, &consume](std::uint32_t e, std::size_t* value) {
        const unsigned n = EntryConsume(e);
        if (count_ < padBits_ + n) return false;
        *value = EntryValue(e) + ((bits_ & LowBits(n)) >> EntryCodeBits(e));
        consume(n);
        return true;
    };

    for (;;) {
        RefillSlow();
        NoteLookahead(litLenTable.maxLength);
        std::uint32_t e = lookup(litLenTable, kLitLenMask);
        if (e & kEntryLiteral) {
            if (out_ == outEnd_) return BlockEnd::kFailed;
            consume(EntryConsume(e));
            *out_++ = std::uint8_t(EntryValue(e));
            continue;
        }
        if (e & kEntrySpecial) {
            if (!(e & kEntryEndOfBlock)) return BlockEnd::kFailed;
            consume(EntryConsume(e));
            return BlockEnd::kEndOfBlock;
        }
        std::size_t length;
        if (!takeValue(e, &length)) return BlockEnd::kFailed;
        if constexpr (kDeflate64) {
            if (length == 258) {
                std::uint32_t extra;
                if (!GetBits(16, &extra)) return BlockEnd::kFailed;
                length = 3 + extra;
            }
        }

        RefillSlow();
        NoteLookahead(distTable.maxLength);
        std::size_t dist;
        if (!takeValue(lookup(distTable, kDistMask), &dist)) return BlockEnd::kFailed;
        const std::size_t produced = std::size_t(out_ - outBegin_);
        if (dist > produced) return BlockEnd::kFailed;
        const std::size_t room = std::size_t(outEnd_ - out_);
        if (length > room) {
            CopyMatch(out_, dist, room);
            out_ = outEnd_;
            return BlockEnd::kOutputFull;
        }
        CopyMatch(out_, dist, length);
        out_ += length;
    }
}

}  // namespace

bool InflateData(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                 bool deflate64, std::size_t* produced) {
    if (produced != nullptr) *produced = 0;
    // About 32 KB of decode tables: on the heap rather than the caller's stack.
    const std::unique_ptr<Inflater> inflater(new (std::nothrow) Inflater(output, input, deflate64));
    if (!inflater) return false;
    const bool ok = inflater->Run();
    if (produced != nullptr) *produced = inflater->Produced();
    return ok;
}

}  // namespace zx::imaging
