// A deliberately plain DEFLATE decoder with the same accept/refuse rules as
// zx::imaging::InflateData: a 32-bit bit buffer filled one byte at a time only as far as each
// step asks, one decode table per code of 2^maxLen entries holding each code once at its
// bit-reversed index, and codes found by trying each length from the shortest up. It is slow
// and obviously shaped; the fast decoder must agree with it on the result, the byte count and
// every output byte. Used by the tests and the fuzzer.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace zx::imaging::model {

// Outcome of one run: whether the stream was accepted and how many output bytes were written,
// which is reported on failure too.
struct ModelResult {
    bool ok = false;
    std::size_t produced = 0;
};

class ModelInflater {
  public:
    ModelInflater(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                  bool deflate64)
        : out_(output), in_(input), deflate64_(deflate64) {}

    // Decodes from the start of the input in one pass; the instance keeps its positions
    // afterwards.
    ModelResult Run() {
        const bool ok = Inflate();
        // A stream counts as accepted only if Inflate returned true and no GetBits call ran out of
        // input along the way.
        return {ok && !failed_, outPos_};
    }

  private:
    // Each entry is indexed by a code's bit-reversed value: lengths[i] is the length of the code
    // stored there (0 for none) and symbols[i] its symbol.
    struct Table {
        std::vector<std::uint8_t> lengths;
        std::vector<std::uint16_t> symbols;
        int minLen = 16, maxLen = 0;
    };

    // Bytes are loaded while fewer than n bits are held and input remains.
    void NeedBits(int n) {
        // Running out of input is not reported here; any bits not loaded stay zero in the buffer,
        // so a code may be read from zero padding.
        while (bitCount_ < n && inPos_ < in_.size()) {
            // Each new byte goes above the bits already held, so the lowest bit is always the next
            // one in the stream.
            bitBuffer_ += std::int64_t(in_[inPos_]) << bitCount_;
            bitCount_ += 8;
            ++inPos_;
        }
    }
    // Like NeedBits, but running out of input is an error.
    std::uint32_t GetBits(int n) {
        // On a shortfall this sets failed_ and returns 0; callers check failed_ afterwards rather
        // than the returned value.
        while (bitCount_ < n) {
            if (inPos_ >= in_.size()) {
                failed_ = true;
                return 0;
            }
            bitBuffer_ += std::int64_t(in_[inPos_]) << bitCount_;
            bitCount_ += 8;
            ++inPos_;
        }
        // With n = 0 the mask is 0, so fields without extra bits read 0 and consume nothing.
        const std::uint32_t v = std::uint32_t(bitBuffer_ & ((std::int64_t{1} << n) - 1));
        DropBits(n);
        return v;
    }
    void DropBits(int n) {
        bitBuffer_ >>= n;
        bitCount_ -= n;
    }

    // Returns the code space left over: 0 for a complete code.
    static int BuildTable(std::span<const std::uint8_t> lens, Table* t) {
        std::array<int, 17> count{};
        for (auto l : lens)
            ++count[l];
        t->maxLen = 0;
        t->minLen = 16;
        for (int l = 1; l <= 16; ++l) {
            if (count[l] == 0) continue;
            t->maxLen = l;
            t->minLen = std::min(t->minLen, l);
        }
        // Code space check: left doubles at each length and loses the codes of that length.
        // Lengths {1,1} leave 0 (complete), {1} leaves 1 (incomplete) and {1,1,1} go to -1
        // (over-subscribed, returned at once). All-zero lengths return 1.
        int left = 1;
        for (int l = 1; l <= t->maxLen; ++l) {
            left = 2 * left - count[l];
            if (left < 0) return left;
        }
        t->lengths.assign(std::size_t{1} << t->maxLen, 0);
        t->symbols.assign(std::size_t{1} << t->maxLen, 0);
        std::array<int, 17> next{};
        int code = 0;
        // Zero-length symbols must not take a place in the code order.
        count[0] = 0;
        for (int l = 1; l <= t->maxLen; ++l) {
            // Canonical first code per length. For lengths {2,1,3,3}: next[1] = 0, next[2] = 2,
            // next[3] = 6, so the symbols get 10, 0, 110 and 111.
            code = (code + count[l - 1]) * 2;
            next[l] = code;
        }
        for (std::size_t s = 0; s < lens.size(); ++s) {
            const int l = lens[s];
            if (l == 0) continue;
            // Codes are sent most significant bit first, but the buffer delivers the lowest bit
            // first, so the code is stored at its reversed value: 110 lands at index 3.
            int c = next[l]++, r = 0;
            for (int i = 0; i < l; ++i, c >>= 1)
                r = r * 2 + (c & 1);
            t->lengths[r] = std::uint8_t(l);
            t->symbols[r] = std::uint16_t(s);
        }
        return left;
    }

    // Because the codes are prefix-free, the first length whose low bits index an entry of that
    // same length is the code. Returns false if no length matches.
    bool Decode(const Table& t, int* symbol) {
        NeedBits(t.maxLen);
        for (int l = t.minLen; l <= t.maxLen; ++l) {
            const std::size_t i = std::size_t(bitBuffer_ & ((std::int64_t{1} << l) - 1));
            if (t.lengths[i] == l) {
                *symbol = t.symbols[i];
                DropBits(l);
                return true;
            }
        }
        return false;
    }

    bool Inflate() {
        static constexpr std::array<int, 29> lengthBase = {
            3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
            31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
        static constexpr std::array<int, 29> lengthExtra = {
            0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
        // All 32 distance codes get a base in both modes: code 4 starts at 5 with 1 extra bit,
        // code 30 at 32769 with 14.
        std::array<int, 32> distBase{}, distExtra{};
        for (int d = 0, base = 1; d < 32; ++d) {
            distExtra[d] = d < 4 ? 0 : d / 2 - 1;
            distBase[d] = base;
            base += 1 << distExtra[d];
        }
        // The two header bytes are skipped without being read.
        inPos_ = 2;
        for (;;) {
            const bool final = GetBits(1);
            const std::uint32_t type = GetBits(2);
            if (failed_) return false;
            if (type == 0) {
                // This check counts from the furthest byte fetched so far, so look-ahead from the
                // previous block's last Decode raises the bytes required.
                if (inPos_ + 5 > in_.size()) return false;
                // Whole unread bytes in the buffer go back to the input; the bits left in a partly
                // used byte are skipped to reach the byte boundary.
                if (bitCount_ >= 8) {
                    inPos_ -= std::size_t(bitCount_ / 8);
                    bitCount_ %= 8;
                }
                const std::size_t len = in_[inPos_] | in_[inPos_ + 1] << 8;
                const std::size_t nlen = in_[inPos_ + 2] | in_[inPos_ + 3] << 8;
                inPos_ += 4;
                if (len != (~nlen & 0xFFFF)) return false;
                // A stored block that does not fit the remaining output fails whole, without
                // copying any part of it.
                if (inPos_ + len > in_.size() || outPos_ + len > out_.size()) return false;
                std::copy_n(in_.begin() + std::ptrdiff_t(inPos_), len,
                            out_.begin() + std::ptrdiff_t(outPos_));
                inPos_ += len;
                outPos_ += len;
                bitBuffer_ = 0;
                bitCount_ = 0;
            } else if (type == 3) {
                return false;
            } else {
                Table litLen, dist;
                if (type == 1) {
                    // Symbols 286 and 287 do get codes here, so the fixed code is complete; they
                    // are refused once decoded.
                    std::array<std::uint8_t, 288> l{};
                    std::fill(l.begin(), l.begin() + 144, 8);
                    std::fill(l.begin() + 144, l.begin() + 256, 9);
                    std::fill(l.begin() + 256, l.begin() + 280, 7);
                    std::fill(l.begin() + 280, l.end(), 8);
                    std::array<std::uint8_t, 32> d;
                    d.fill(5);
                    if (BuildTable(l, &litLen) != 0 || BuildTable(d, &dist) != 0) return false;
                } else if (!ReadDynamicTables(&litLen, &dist)) {
                    return false;
                }
                for (;;) {
                    int symbol;
                    if (!Decode(litLen, &symbol)) return false;
                    if (symbol < 256) {
                        if (outPos_ == out_.size()) return false;
                        out_[outPos_++] = std::uint8_t(symbol);
                        continue;
                    }
                    if (symbol == 256) break;
                    if (symbol > 285) return false;
                    std::size_t length =
                        std::size_t(lengthBase[symbol - 257]) + GetBits(lengthExtra[symbol - 257]);
                    // Any length that totals 258 is replaced, including symbol 284 with extra
                    // value 31, giving 3 to 65538.
                    if (deflate64_ && length == 258) length = 3 + std::size_t(GetBits(16));
                    int d;
                    if (failed_ || !Decode(dist, &d)) return false;
                    const std::size_t distance = std::size_t(distBase[d]) + GetBits(distExtra[d]);
                    // A distance equal to outPos_ reaches the first byte; one further back fails.
                    if (failed_ || distance > outPos_) return false;
                    for (std::size_t i = 0; i < length; ++i) {
                        // Filling the output in the middle of a copy ends the whole stream as a
                        // success, and the rest of the input is never read.
                        if (outPos_ == out_.size()) return true;  // filled during a copy
                        // Copying one byte at a time lets a copy overlap its own output: "abc"
                        // with length 9 and distance 3 gives "abcabcabcabc".
                        out_[outPos_] = out_[outPos_ - distance];
                        ++outPos_;
                    }
                }
            }
            // Otherwise the next block header follows straight after, at the current bit position.
            if (final) return true;
        }
    }

    bool ReadDynamicTables(Table* litLen, Table* dist) {
        static constexpr std::array<int, 19> order = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                                      11, 4,  12, 3, 13, 2, 14, 1, 15};
        const std::size_t hlit = GetBits(5) + 257;
        const std::size_t hdist = GetBits(5) + 1;
        const std::size_t hclen = GetBits(4) + 4;
        std::array<std::uint8_t, 19> clLens{};
        // Lengths that are not sent stay 0.
        for (std::size_t i = 0; i < hclen; ++i)
            clLens[order[i]] = std::uint8_t(GetBits(3));
        Table cl;
        if (failed_ || BuildTable(clLens, &cl) != 0) return false;
        std::vector<std::uint8_t> lens;
        // Both codes' lengths come as one sequence, so a repeat may run from the literal/length
        // lengths into the distance ones.
        while (lens.size() < hlit + hdist) {
            int symbol;
            if (!Decode(cl, &symbol)) return false;
            if (symbol < 16) {
                lens.push_back(std::uint8_t(symbol));
                continue;
            }
            std::size_t repeat;
            std::uint8_t value = 0;
            // 16 repeats the previous length 3-6 times, 17 writes 3-10 zeros and 18 writes 11-138
            // zeros.
            if (symbol == 16) {
                if (lens.empty()) return false;
                value = lens.back();
                repeat = 3 + GetBits(2);
            } else if (symbol == 17) {
                repeat = 3 + GetBits(3);
            } else {
                repeat = 11 + GetBits(7);
            }
            // A repeat that would go past hlit + hdist lengths fails rather than being cut.
            if (failed_ || lens.size() + repeat > hlit + hdist) return false;
            lens.insert(lens.end(), repeat, value);
        }
        return BuildTable(std::span(lens).first(hlit), litLen) == 0 &&
               BuildTable(std::span(lens).subspan(hlit), dist) == 0;
    }

    std::span<std::uint8_t> out_;
    std::span<const std::uint8_t> in_;
    bool deflate64_;
    std::size_t outPos_ = 0;
    std::size_t inPos_ = 0;
    std::int64_t bitBuffer_ = 0;
    int bitCount_ = 0;
    // Once set this stays set, and Run then reports failure whatever Inflate returned.
    bool failed_ = false;
};

// Decodes the whole input in one call with a fresh inflater.
inline ModelResult ModelInflate(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                                bool deflate64) {
    return ModelInflater(output, input, deflate64).Run();
}

}  // namespace zx::imaging::model
