// zlib's stream record and the values of its stream interface that the PNG reader and writer
// use. zlib is reached at run time through cDllCall, so its header is not included: the record
// is laid out as the library lays it out on LP64, and the library's init calls check sizeof
// against their own. Only the library touches the pointers it owns.
#pragma once

#include <cstdint>

namespace zx::imaging::zlib {

struct ZStream {
    const std::uint8_t* next_in = nullptr;
    std::uint32_t avail_in = 0;
    unsigned long total_in = 0;
    std::uint8_t* next_out = nullptr;
    std::uint32_t avail_out = 0;
    unsigned long total_out = 0;
    const char* msg = nullptr;
    void* state = nullptr;
    void* zalloc = nullptr;
    void* zfree = nullptr;
    void* opaque = nullptr;
    int data_type = 0;
    unsigned long adler = 0;
    unsigned long reserved = 0;
};
static_assert(sizeof(ZStream) == 112);

// Statuses (every one a C int: only the low half of the returned register is defined).
constexpr int kZOk = 0;
constexpr int kZStreamEnd = 1;
// Flush values.
constexpr int kZNoFlush = 0;
constexpr int kZFinish = 4;

// avail_in and avail_out are 32 bits wide: longer buffers are handed over in slices.
constexpr std::uint64_t kSlice = std::uint64_t(1) << 30;

}  // namespace zx::imaging::zlib
