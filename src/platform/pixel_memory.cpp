#include "platform/pixel_memory.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <limits>

namespace zx::platform {

using detail::kLargePage;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// From this size on a zeroed block is a mapping of its own. Below it calloc serves: it zeroes
// memory it hands out again, but the allocator keeps that memory mapped from one block to the
// next, where a mapping of its own would take its page faults anew each time.
constexpr std::size_t kZeroedMappingFrom = std::size_t(4) << 20;
// Above this size a block the caller fills is a mapping of its own too: the allocator maps such
// a block afresh each time anyway (the C library's allocator keeps blocks of up to 32 MB for
// reuse), so it may as well have large pages.
constexpr std::size_t kFilledMappingAbove = std::size_t(32) << 20;

bool OwnMapping(std::size_t bytes, PixelFill fill) {
    // The sanitizer fences and quarantines only its own allocator's blocks (see the header).
    if (kSanitized) return false;
    return fill == PixelFill::Zeroed ? bytes >= kZeroedMappingFrom : bytes > kFilledMappingAbove;
}

// A mapping of whole large pages, aligned to them, can be backed by them throughout.
std::size_t MappedSize(std::size_t bytes) {
    return (bytes + kLargePage - 1) / kLargePage * kLargePage;
}

}  // namespace

// The system is asked to back the mapping with large pages: the first writes then take one
// fault per 2 MB instead of one per 4 KB. Only advice; nothing depends on it being taken.
void* detail::MapLargePages(std::size_t bytes) noexcept {
    if (bytes == 0 || bytes > std::numeric_limits<std::size_t>::max() - 2 * kLargePage)
        return nullptr;
    const std::size_t size = MappedSize(bytes);
    const std::size_t reserved = size + kLargePage;  // room to align the start
    void* raw =
        ::mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto begin = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (begin + kLargePage - 1) / kLargePage * kLargePage;
    if (aligned > begin) ::munmap(raw, aligned - begin);
    const std::uintptr_t end = begin + reserved;
    if (end > aligned + size)
        ::munmap(reinterpret_cast<void*>(aligned + size), end - aligned - size);
    void* block = reinterpret_cast<void*>(aligned);
    ::madvise(block, size, MADV_HUGEPAGE);
    return block;
}

bool detail::UnmapLargePages(void* block, std::size_t bytes) noexcept {
    return ::munmap(block, MappedSize(bytes)) == 0;
}

void* AllocatePixels(std::size_t bytes, PixelFill fill) noexcept {
    if (bytes == 0) return nullptr;
    if (OwnMapping(bytes, fill)) return detail::MapLargePages(bytes);
    return fill == PixelFill::Zeroed ? std::calloc(bytes, 1) : std::malloc(bytes);
}

void FreePixels(void* block, std::size_t bytes, PixelFill fill) noexcept {
    if (!block) return;
    if (OwnMapping(bytes, fill)) {
        detail::UnmapLargePages(block, bytes);
    } else {
        std::free(block);
    }
}

}  // namespace zx::platform
