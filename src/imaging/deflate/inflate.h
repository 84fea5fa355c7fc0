// The imaging library's own DEFLATE decoder. The PNG decoder falls back to it when no zlib
// library is present or when zlib refuses a picture's data.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zx::imaging {

// Decodes the zlib stream `input` (two header bytes, then raw DEFLATE data) into `output`,
// whose size the caller fixes in advance.
//
// What it accepts:
// - The two header bytes are skipped unexamined and the trailing Adler-32 is never read, so
//   damage there goes unnoticed.
// - Stored, fixed and dynamic blocks. Distance codes 30 and 31 decode to the Deflate64
//   distances (bases 32769 and 49153, 14 extra bits). With `deflate64`, a length that comes
//   out as 258 is replaced by 3 plus the next 16 bits.
// - Every code set (code lengths, literal/length, distance) must be complete. Incomplete sets
//   fail, including the single one-bit distance code and the empty distance code that plain
//   DEFLATE allows.
//
// Returns true when the final block has been decoded, or when a length/distance copy fills
// the output before it ends (the copy is cut at the end of the output and the rest of the
// input is ignored). Returns false on damaged or truncated data, a literal or a stored block
// that does not fit the output, or a distance that reaches before the first byte. On either
// result the output holds what was decoded up to that point; bytes from `*produced` on are
// never touched. `produced`, when given, receives that count in every case.
//
// The end of the input: bits past it read as zeros while decoding a code, but reading any
// extra-bit or header field past it fails, so a stream cut after its last code can still
// succeed. A stored block needs 5 bytes of input after the furthest byte looked at so far,
// where decoding a code looks as far as the longest code of its table (when the input has
// those bytes).
bool InflateData(std::span<std::uint8_t> output, std::span<const std::uint8_t> input,
                 bool deflate64 = false, std::size_t* produced = nullptr);

}  // namespace zx::imaging
