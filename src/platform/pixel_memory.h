// Memory for pixels, taken without a pass over it.
//
// A large block is fresh pages from the system, in large pages where it offers them, which read
// as zero until first written: a picture's reader, which writes every pixel, pays for each page
// once, as it first writes it, instead of for a fill and then its own writes. Zeroed memory
// (what a new bitmap promises) is such pages from 4 MB on; below, calloc serves, which zeroes
// memory it hands out again but keeps it mapped from one block to the next. Memory that its
// caller fills whole before anything reads it (a decoder's picture) comes from malloc as it is,
// up to the size the allocator keeps for reuse.
//
// Under AddressSanitizer every block comes from calloc or malloc (whose calloc, too, takes a
// large block from fresh pages without a fill). The sanitizer checks only its own allocator's
// blocks: it fences them with poisoned bytes and keeps them poisoned a while once given back.
// A mapping of our own has neither: a write past a picture's end lands in the rest of its last
// large page or in the next mapping, and the system hands a given-back mapping's addresses out
// again at once, so a write into a freed picture lands in the next one, all unseen. The mapping
// is reachable through `detail` so that its tests run in the sanitized build too.
#pragma once

#include <cstddef>

namespace zx::platform {

enum class PixelFill {
    Zeroed,    // every byte 0
    ByCaller,  // unspecified: the caller writes every byte before anything reads one
};

// `bytes` bytes, aligned for any pixel type (at least 16 bytes); nullptr when memory is short
// or `bytes` is 0.
void* AllocatePixels(std::size_t bytes, PixelFill fill) noexcept;
// Gives back a block of AllocatePixels, with the size and fill it was asked for; nullptr does
// nothing.
void FreePixels(void* block, std::size_t bytes, PixelFill fill) noexcept;

// A deleter for std::unique_ptr over such a block.
struct PixelDeleter {
    std::size_t bytes = 0;
    PixelFill fill = PixelFill::Zeroed;
    void operator()(void* block) const noexcept { FreePixels(block, bytes, fill); }
};

namespace detail {

// The large page of x86-64.
inline constexpr std::size_t kLargePage = std::size_t(2) << 20;

// The mapping AllocatePixels hands out for large blocks outside AddressSanitizer: `bytes` of
// fresh pages, zero until first written, in whole large pages aligned to them; nullptr when
// `bytes` is 0 or the system has no room.
void* MapLargePages(std::size_t bytes) noexcept;
// Gives back a block of MapLargePages of `bytes` bytes, all its large pages; false when the
// system refused.
bool UnmapLargePages(void* block, std::size_t bytes) noexcept;

}  // namespace detail

}  // namespace zx::platform
