// Global memory blocks: the movable blocks the clipboard and drag and drop hand data around in.
// A block is a handle to bytes of a fixed size; GlobalSize tells that size, which is what every
// reader of a block from another program must stay inside.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/kernel/types.h"

namespace zx::kernel {

using HGLOBAL = HANDLE;

constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// Blocks above this size are refused (ERROR_NOT_ENOUGH_MEMORY); no exchange format the program
// reads comes near it.
constexpr std::size_t kMaxGlobalBlock = std::size_t(1) << 30;

// A new block of `bytes` bytes (zero-filled with GMEM_ZEROINIT, else unspecified); 0 on failure.
HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes);
// The block's bytes; nullptr for a handle that is not a live block. Locks count, as on the
// platform, but the bytes never move.
void* GlobalLock(HGLOBAL block);
// False once the lock count is back at zero (with GetLastError 0) or for a bad handle.
BOOL GlobalUnlock(HGLOBAL block);
// The block's size in bytes; 0 for a handle that is not a live block.
std::size_t GlobalSize(HGLOBAL block);
// 0 on success; the handle itself when it was not a live block.
HGLOBAL GlobalFree(HGLOBAL block);

// A new movable block holding a copy of `bytes`; 0 when it cannot be made.
HGLOBAL GlobalFromBytes(std::span<const std::uint8_t> bytes);

// A block's bytes while this lives: locked on construction, unlocked when it goes away. Empty
// for a handle that is not a live block.
class LockedGlobal {
  public:
    explicit LockedGlobal(HGLOBAL block)
        : block_(block), bytes_(static_cast<std::uint8_t*>(GlobalLock(block))) {}
    ~LockedGlobal() {
        if (bytes_) GlobalUnlock(block_);
    }
    LockedGlobal(const LockedGlobal&) = delete;
    LockedGlobal& operator=(const LockedGlobal&) = delete;

    std::span<std::uint8_t> bytes() const {
        return bytes_ ? std::span(bytes_, GlobalSize(block_)) : std::span<std::uint8_t>();
    }

  private:
    HGLOBAL block_;
    std::uint8_t* bytes_;
};

// Live blocks, for tests that check nothing leaks.
std::size_t LiveGlobalBlocks();

}  // namespace zx::kernel
