/*
 * Keeps all global memory blocks in one process-wide handle table guarded by a mutex. Each call
 * takes the lock, looks the handle up with the block kind and acts on its Block. GlobalAlloc
 * allocates the bytes before taking the lock and then hands ownership to the table, and GlobalFree
 * removes the block from it.
 */
#include "platform/kernel/global_memory.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>

#include "platform/handle_table.h"
#include "platform/kernel/errors.h"

namespace zx::kernel {

namespace {

struct Block {
    std::unique_ptr<std::uint8_t[]> bytes;
    std::size_t size = 0;
    // Number of GlobalLock calls not yet matched by GlobalUnlock.
    unsigned locks = 0;
};

// Tag given to add and find, so find only returns entries that were added as blocks.
constexpr std::uint8_t kBlockKind = 1;

struct Blocks {
    std::mutex mutex;
    HandleTable<Block> table;
};

// A function-local static, so the table is built on first use.
Blocks& blocks() {
    static Blocks instance;
    return instance;
}

}  // namespace

HGLOBAL GlobalAlloc(UINT flags, std::size_t bytes) {
    if (bytes > kMaxGlobalBlock) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    auto block = std::make_unique<Block>();
    // A block of 0 bytes still gets a distinct address, as allocators hand out.
    block->bytes.reset((flags & GMEM_ZEROINIT) ? new (std::nothrow) std::uint8_t[bytes + 1]()
                                               : new (std::nothrow) std::uint8_t[bytes + 1]);
    if (!block->bytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return 0;
    }
    // The size stays the requested count, not bytes + 1, so GlobalSize and LockedGlobal never
    // expose the extra byte: GlobalAlloc(0, 0) allocates one byte and reports 0.
    block->size = bytes;
    Blocks& all = blocks();
    const std::lock_guard lock(all.mutex);
    const HGLOBAL handle = all.table.add(std::move(block), kBlockKind);
    if (!handle) SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return handle;
}

void* GlobalLock(HGLOBAL handle) {
    Blocks& all = blocks();
    const std::lock_guard lock(all.mutex);
    Block* block = all.table.find(handle, kBlockKind);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    ++block->locks;
    return block->bytes.get();
}

BOOL GlobalUnlock(HGLOBAL handle) {
    Blocks& all = blocks();
    const std::lock_guard lock(all.mutex);
    Block* block = all.table.find(handle, kBlockKind);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    // An unlock on an unlocked block keeps the count at 0 and returns false with ERROR_SUCCESS, as
    // the last real unlock does. After two locks, the first unlock returns true and the second
    // false.
    if (block->locks > 0) --block->locks;
    if (block->locks == 0) {
        SetLastError(ERROR_SUCCESS);
        return false;
    }
    return true;
}

std::size_t GlobalSize(HGLOBAL handle) {
    Blocks& all = blocks();
    const std::lock_guard lock(all.mutex);
    const Block* block = all.table.find(handle, kBlockKind);
    if (!block) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    return block->size;
}

HGLOBAL GlobalFree(HGLOBAL handle) {
    Blocks& all = blocks();
    const std::lock_guard lock(all.mutex);
    if (!all.table.remove(handle)) {
        SetLastError(ERROR_INVALID_HANDLE);
        return handle;
    }
    return 0;
}

HGLOBAL GlobalFromBytes(std::span<const std::uint8_t> bytes) {
    const HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return 0;
    // The lock is released on return, so the caller gets the block with a lock count of 0. The
    // copy is skipped for an empty span, whose data() may be null.
    const LockedGlobal locked(block);
    if (!bytes.empty()) std::memcpy(locked.bytes().data(), bytes.data(), bytes.size());
    return block;
}

std::size_t LiveGlobalBlocks() {
    Blocks& all = blocks();
    const std::lock_guard lock(all.mutex);
    return all.table.live();
}

}  // namespace zx::kernel
