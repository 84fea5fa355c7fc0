// Hand-made binary files for tests, byte by byte: integers appended to, written into and read
// from byte vectors, least significant byte first (the BMP, ICO, GIF, TGA and WAV layouts) or
// most significant first (PNG).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zx::test {

inline void appendLe16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(std::uint8_t(v));
    out.push_back(std::uint8_t(v >> 8));
}

inline void appendLe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(std::uint8_t(v >> shift));
}

inline void appendBe32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(std::uint8_t(v >> shift));
}

// Writes over bytes already there: `at` and the bytes after it must lie inside `out`.
inline void putLe16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
    out.at(at) = std::uint8_t(v);
    out.at(at + 1) = std::uint8_t(v >> 8);
}

inline void putLe32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t v) {
    for (std::size_t i = 0; i < 4; ++i)
        out.at(at + i) = std::uint8_t(v >> (8 * i));
}

inline std::uint16_t le16(const std::uint8_t* p) {
    return std::uint16_t(p[0] | p[1] << 8);
}

inline std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}

inline std::uint32_t be32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
           std::uint32_t(p[3]);
}

}  // namespace zx::test
