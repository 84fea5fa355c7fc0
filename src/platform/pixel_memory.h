// Memory for pixels, taken without a pass over it.
//
// A large block is fresh pages from the system, in large pages where it offers them, which read
// as zero until first written: a picture's reader, which writes every pixel, pays for each page
// once, as it first writes it, instead of for a fill and then its own writes. Zeroed memory
// (what a new bitmap promises) is such pages from 4 MB on; below, calloc serves, which zeroes
// memory it hands out again but keeps it mapped from one block to the next. Memory that its
// caller fills whole before anything reads it (a decoder's picture) comes from malloc as it is,
// up to the size the allocator keeps for reuse. Under AddressSanitizer every block comes from
// calloc or malloc, so that a read or write outside it is still caught (its calloc, too, takes
// a large block from fresh pages without a fill).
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

}  // namespace zx::platform
