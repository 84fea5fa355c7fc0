// A bounded view of bytes that came from outside (a file, a resource, another program). It only
// says what it holds; everything is read from it through platform::ByteReader
// (platform/byte_reader.h), which checks every read against the view.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace zx::platform {

class ByteView {
  public:
    ByteView() = default;
    explicit ByteView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    // Whether [offset, offset + size) lies inside the view. Compared, never added, in 64 bits:
    // no offset or size can wrap around, however large.
    bool contains(std::uint64_t offset, std::uint64_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }
    std::uint64_t size() const { return bytes_.size(); }
    bool empty() const { return bytes_.empty(); }
    const std::uint8_t* data() const { return bytes_.data(); }
    std::span<const std::uint8_t> bytes() const { return bytes_; }

  private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace zx::platform
