// A byte array that the library fills for a caller, with the shape the caller asked for: one
// dimension, or two whose first index runs along a row, so that in both shapes the bytes lie
// row after row and only the indexing differs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace zx::imaging {

struct ByteArray {
    std::vector<std::uint8_t> bytes;
    int dimensions = 0;       // 0 while nothing was dimensioned, else 1 or 2
    std::size_t columns = 0;  // count of the first index (of every element in one dimension)
    std::size_t rows = 0;     // count of the second index; 1 for one dimension

    // Dimensions the array for `rows` rows of `rowBytes`, every byte 0.
    void Redim(std::size_t rowBytes, std::size_t rowCount, bool twoDimensional) {
        bytes.assign(rowBytes * rowCount, 0);
        dimensions = twoDimensional ? 2 : 1;
        columns = twoDimensional ? rowBytes : rowBytes * rowCount;
        rows = twoDimensional ? rowCount : 1;
    }
    void Erase() { *this = ByteArray(); }

    bool empty() const { return bytes.empty(); }
    std::size_t size() const { return bytes.size(); }
    std::uint8_t* data() { return bytes.data(); }
    const std::uint8_t* data() const { return bytes.data(); }
    // Element (column, row) of a two-dimensional array.
    std::uint8_t& operator()(std::size_t column, std::size_t row) {
        return bytes[row * columns + column];
    }
    std::uint8_t operator()(std::size_t column, std::size_t row) const {
        return bytes[row * columns + column];
    }
};

}  // namespace zx::imaging
