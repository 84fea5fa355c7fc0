// A bounded view of bytes that came from outside (a file, a resource, another program): every
// read says whether it fits, with offsets and sizes in 64 bits so no sum can wrap.
#pragma once

#include <cstdint>
#include <cstring>
#include <span>

namespace zx::platform {

class ByteView {
  public:
    explicit ByteView(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool contains(std::uint64_t offset, std::uint64_t size) const {
        return offset <= bytes_.size() && size <= bytes_.size() - offset;
    }
    bool read(std::uint64_t offset, void* out, std::uint64_t size) const {
        if (!contains(offset, size)) return false;
        std::memcpy(out, bytes_.data() + offset, size);
        return true;
    }
    template <typename T>
    bool read(std::uint64_t offset, T* out) const {
        return read(offset, out, sizeof(T));
    }
    // Only after contains(offset, ...) has said yes.
    const std::uint8_t* at(std::uint64_t offset) const { return bytes_.data() + offset; }
    std::span<const std::uint8_t> sub(std::uint64_t offset, std::uint64_t size) const {
        return bytes_.subspan(std::size_t(offset), std::size_t(size));
    }
    std::uint64_t size() const { return bytes_.size(); }

  private:
    std::span<const std::uint8_t> bytes_;
};

}  // namespace zx::platform
