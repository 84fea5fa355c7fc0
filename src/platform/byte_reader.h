// The one way to read bytes that came from outside (a file, a resource, another program): a
// cursor over a platform::ByteView that checks every read against the view. The platform's
// readers and the imaging library's codecs all read through it.
//
// The convention, for every read:
// - a read gives std::optional: the value, or nothing when the bytes it needs do not all lie
//   inside the view; seek() and skip() give false instead;
// - a read that gives nothing does not move the cursor;
// - positions, offsets and sizes are unsigned 64-bit numbers that are compared, never added
//   unchecked: an offset near 2^64 or a size past the end is refused, never wrapped around.
//   (Callers turn their signed or 32-bit fields into std::uint64_t only once they know them to
//   be non-negative.)
//
// Numbers: u8(); le16(), le32() little-endian; be16(), be32() big-endian (PNG). read<T>()
// copies a fixed layout, a packed record of the format, as its bytes lie; the layouts keep their
// multi-byte fields little-endian, as this machine does, and big-endian fields as byte arrays.
// at(offset) gives a second cursor at an absolute offset, for formats that point into
// themselves; take(n) gives the next n bytes as a view of their own, to be read by a cursor of
// their own, which can then never stray outside them.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <type_traits>

#include "platform/byte_view.h"

namespace zx::platform {

static_assert(std::endian::native == std::endian::little,
              "fixed layouts are read as they lie, with their fields little-endian");

class ByteReader {
  public:
    // A cursor at `position` of `view`. A position past the end is allowed: every read from it
    // then gives nothing.
    explicit ByteReader(ByteView view, std::uint64_t position = 0)
        : view_(view), position_(position) {}
    explicit ByteReader(std::span<const std::uint8_t> bytes, std::uint64_t position = 0)
        : ByteReader(ByteView(bytes), position) {}

    std::uint64_t position() const { return position_; }
    std::uint64_t size() const { return view_.size(); }
    // Bytes from the position to the end; 0 at or past the end.
    std::uint64_t remaining() const {
        return position_ < view_.size() ? view_.size() - position_ : 0;
    }
    const ByteView& view() const { return view_; }

    // A cursor over the same view at `offset`; this one does not move.
    ByteReader at(std::uint64_t offset) const { return ByteReader(view_, offset); }

    // Moves to `offset`; false, without moving, when it lies past the end (the end itself is
    // a position).
    bool seek(std::uint64_t offset) {
        if (offset > view_.size()) return false;
        position_ = offset;
        return true;
    }
    // Moves `count` bytes on; false, without moving, when fewer are left.
    bool skip(std::uint64_t count) {
        if (!view_.contains(position_, count)) return false;
        position_ += count;
        return true;
    }

    // The next `count` bytes as a view of their own.
    std::optional<ByteView> take(std::uint64_t count) {
        if (!view_.contains(position_, count)) return std::nullopt;
        const ByteView part(view_.bytes().subspan(std::size_t(position_), std::size_t(count)));
        position_ += count;
        return part;
    }

    std::optional<std::uint8_t> u8() {
        const auto b = take(1);
        if (!b) return std::nullopt;
        return b->data()[0];
    }
    std::optional<std::uint16_t> le16() {
        const auto b = take(2);
        if (!b) return std::nullopt;
        const std::uint8_t* p = b->data();
        return std::uint16_t(p[0] | p[1] << 8);
    }
    std::optional<std::uint32_t> le32() {
        const auto b = take(4);
        if (!b) return std::nullopt;
        const std::uint8_t* p = b->data();
        return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
               std::uint32_t(p[3]) << 24;
    }
    std::optional<std::uint16_t> be16() {
        const auto b = take(2);
        if (!b) return std::nullopt;
        const std::uint8_t* p = b->data();
        return std::uint16_t(p[0] << 8 | p[1]);
    }
    std::optional<std::uint32_t> be32() {
        const auto b = take(4);
        if (!b) return std::nullopt;
        const std::uint8_t* p = b->data();
        return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 |
               std::uint32_t(p[3]);
    }

    // The next sizeof(T) bytes as a record of type T.
    template <typename T>
    std::optional<T> read() {
        static_assert(std::is_trivially_copyable_v<T> && std::is_default_constructible_v<T>,
                      "only plain records can be read from bytes");
        const auto b = take(sizeof(T));
        if (!b) return std::nullopt;
        T value;
        std::memcpy(&value, b->data(), sizeof(T));
        return value;
    }

  private:
    ByteView view_;
    std::uint64_t position_ = 0;
};

}  // namespace zx::platform
