// Views that present memory the library does not own (an image's pixels, a caller's buffer)
// as one- or two-dimensional arrays without copying. A view never owns or frees its memory;
// it must not outlive it.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>

namespace zx::imaging {

class cImage32;

// Element (column, row) lies at first + (row - firstRow) * stride + (column - firstColumn):
// rows may be longer than the columns in view (a rectangle of a larger picture), and index
// offsets let a caller address a view in the coordinates of the picture it was cut from.
template <class T>
class ArrayView2D {
  public:
    ArrayView2D() = default;
    ArrayView2D(T* first, std::ptrdiff_t columns, std::ptrdiff_t rows, std::ptrdiff_t stride,
                std::ptrdiff_t firstColumn = 0, std::ptrdiff_t firstRow = 0)
        : first_(first),
          columns_(columns),
          rows_(rows),
          stride_(stride),
          firstColumn_(firstColumn),
          firstRow_(firstRow) {}

    // A read-only view of the same memory.
    operator ArrayView2D<const T>() const requires(!std::is_const_v<T>) {
        return {first_, columns_, rows_, stride_, firstColumn_, firstRow_};
    }

    T& operator()(std::ptrdiff_t column, std::ptrdiff_t row) const {
        assert(column >= firstColumn_ && column < firstColumn_ + columns_);
        assert(row >= firstRow_ && row < firstRow_ + rows_);
        return first_[(row - firstRow_) * stride_ + (column - firstColumn_)];
    }
    // The elements of one row, from the first column in view.
    T* row(std::ptrdiff_t row) const {
        assert(row >= firstRow_ && row < firstRow_ + rows_);
        return first_ + (row - firstRow_) * stride_;
    }

    // The rectangle of `columns` x `rows` elements from (column, row), indexed from 0.
    ArrayView2D part(std::ptrdiff_t column, std::ptrdiff_t row, std::ptrdiff_t columns,
                     std::ptrdiff_t rows) const {
        assert(column >= firstColumn_ && column + columns <= firstColumn_ + columns_);
        assert(row >= firstRow_ && row + rows <= firstRow_ + rows_);
        return {&(*this)(column, row), columns, rows, stride_};
    }

    T* data() const { return first_; }
    std::ptrdiff_t columns() const { return columns_; }
    std::ptrdiff_t rows() const { return rows_; }
    std::ptrdiff_t stride() const { return stride_; }
    std::ptrdiff_t firstColumn() const { return firstColumn_; }
    std::ptrdiff_t firstRow() const { return firstRow_; }
    bool empty() const { return first_ == nullptr || columns_ <= 0 || rows_ <= 0; }

  private:
    T* first_ = nullptr;
    std::ptrdiff_t columns_ = 0;
    std::ptrdiff_t rows_ = 0;
    std::ptrdiff_t stride_ = 0;
    std::ptrdiff_t firstColumn_ = 0;
    std::ptrdiff_t firstRow_ = 0;
};

using PixelByteGrid = ArrayView2D<std::uint8_t>;
using ConstPixelByteGrid = ArrayView2D<const std::uint8_t>;
using LongView = ArrayView2D<std::uint32_t>;

// `count` bytes (or 32-bit values) from `first` as a one-dimensional array.
inline std::span<std::uint8_t> OverlayByteArray(void* first, std::size_t count) {
    return {static_cast<std::uint8_t*>(first), first ? count : 0};
}
inline std::span<std::uint32_t> OverlayLongArray(void* first, std::size_t count) {
    return {static_cast<std::uint32_t*>(first), first ? count : 0};
}

// `rows` rows of `columns` bytes (or 32-bit values) lying one after the other from `first`.
inline PixelByteGrid OverlayByteArray(void* first, std::ptrdiff_t rows, std::ptrdiff_t columns,
                                      std::ptrdiff_t firstColumn = 0, std::ptrdiff_t firstRow = 0) {
    if (!first) return {};
    return {static_cast<std::uint8_t*>(first), columns, rows, columns, firstColumn, firstRow};
}
inline LongView OverlayLongArray(void* first, std::ptrdiff_t rows, std::ptrdiff_t columns,
                                 std::ptrdiff_t firstColumn = 0, std::ptrdiff_t firstRow = 0) {
    if (!first) return {};
    return {static_cast<std::uint32_t*>(first), columns, rows, columns, firstColumn, firstRow};
}

// An image's pixel memory as bytes: scanWidth columns by Height rows, row 0 the bottom row of
// the picture. Empty when the image has no pixels.
PixelByteGrid OverlayDIBBits(cImage32& image);
ConstPixelByteGrid OverlayDIBBits(const cImage32& image);

}  // namespace zx::imaging
