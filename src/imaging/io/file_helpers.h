// Opening, testing and deleting files, and probing libraries, as every file reader and writer
// of the library does it. None of them raises: failure is the invalid handle or false.
//
// File names are UTF-8 on this platform, so the 8-bit and the wide-character routes are one;
// `useWide` is kept for callers that choose it by the NT-family capability flag.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/kernel/types.h"

namespace zx::imaging {

// forRead: an existing file for reading, shared with other readers. Otherwise a file created
// or replaced for reading and writing, unshared; a replaced file keeps its attributes (a
// hidden one stays hidden), a new one is normal. A read-only file is not replaced.
// kernel::INVALID_HANDLE_VALUE on failure; close the handle with kernel::CloseHandle.
kernel::HANDLE OpenFileHandle(std::string_view FileName, bool forRead, bool useWide = false);

// True for anything whose attributes can be read, folders included.
bool FileExists(std::string_view FileName, bool useWide = false);

// Clears the attributes (a read-only file is deleted too), then deletes the file.
bool RemoveFile(std::string_view FileName, bool useWide = false);

// The open file's size in 64 bits, or nothing when the platform cannot tell.
std::optional<std::int64_t> FileSize(kernel::HANDLE file);

// Reads `count` bytes from `offset` into `to`; false unless every one of them came back (a
// short read would hand a reader a cut picture).
bool ReadFileAt(kernel::HANDLE file, std::int64_t offset, std::uint8_t* to, std::size_t count);

// Whether the library loads and exports the function. The library is unloaded again.
bool IsDllFunctionAvailable(std::string_view dllName, std::string_view functionName);

}  // namespace zx::imaging
