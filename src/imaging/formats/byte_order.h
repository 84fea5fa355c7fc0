// Byte order of file fields: the formats the library reads and writes keep some of their
// numbers big-endian, the pixels and the machine are little-endian.
#pragma once

#include <cstdint>

namespace zx::imaging {

// The four bytes of `value` in reverse order; every bit pattern, the sign bit included.
constexpr std::int32_t ReverseLongBytes(std::int32_t value) {
    const auto v = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>((v >> 24) | ((v >> 8) & 0xFF00u) | ((v << 8) & 0xFF0000u) |
                                     (v << 24));
}

// The two bytes of a 16-bit value in reverse order.
constexpr std::int16_t ReverseIntegerBytes(std::int16_t value) {
    const auto v = static_cast<std::uint16_t>(value);
    return static_cast<std::int16_t>(static_cast<std::uint16_t>((v >> 8) | (v << 8)));
}

}  // namespace zx::imaging
