#include "imaging/io/file_helpers.h"

#include <algorithm>

#include "platform/kernel/errors.h"
#include "platform/kernel/files.h"
#include "platform/kernel/library.h"

namespace zx::imaging {

namespace k = zx::kernel;

namespace {

// Opening an existing file names every plain attribute it may carry.
constexpr k::DWORD kAnyFileAttributes = k::FILE_ATTRIBUTE_READONLY | k::FILE_ATTRIBUTE_HIDDEN |
                                        k::FILE_ATTRIBUTE_SYSTEM | k::FILE_ATTRIBUTE_ARCHIVE |
                                        k::FILE_ATTRIBUTE_NORMAL;

}  // namespace

k::HANDLE OpenFileHandle(std::string_view FileName, bool forRead, bool useWide) {
    if (forRead) {
        return k::CreateFile(FileName, k::GENERIC_READ, k::FILE_SHARE_READ, k::OPEN_EXISTING,
                             kAnyFileAttributes);
    }
    // Replacing a hidden or system file must name those bits, so the current ones are passed on.
    const k::DWORD current = k::GetFileAttributes(FileName);
    const k::DWORD attributes =
        current == k::INVALID_FILE_ATTRIBUTES ? k::FILE_ATTRIBUTE_NORMAL : current;
    return k::CreateFile(FileName, k::GENERIC_READ | k::GENERIC_WRITE, 0, k::CREATE_ALWAYS,
                         attributes);
}

bool FileExists(std::string_view FileName, bool useWide) {
    return k::GetFileAttributes(FileName) != k::INVALID_FILE_ATTRIBUTES;
}

bool RemoveFile(std::string_view FileName, bool useWide) {
    if (!k::SetFileAttributes(FileName, k::FILE_ATTRIBUTE_NORMAL)) return false;
    return k::DeleteFile(FileName);
}

std::optional<std::int64_t> FileSize(k::HANDLE file) {
    k::DWORD high = 0;
    k::SetLastError(k::NO_ERROR);
    const k::DWORD low = k::GetFileSize(file, &high);
    // INVALID_FILE_SIZE is also a valid low half; only the error code tells them apart.
    if (low == k::INVALID_FILE_SIZE && k::GetLastError() != k::NO_ERROR) return std::nullopt;
    return std::int64_t((std::uint64_t(high) << 32) | low);
}

bool ReadFileAt(k::HANDLE file, std::int64_t offset, std::uint8_t* to, std::size_t count) {
    if (offset < 0) return false;
    k::LONG high = k::LONG(offset >> 32);
    k::SetLastError(k::NO_ERROR);
    const k::DWORD low =
        k::SetFilePointer(file, k::LONG(std::uint32_t(offset)), &high, k::FILE_BEGIN);
    if (low == k::INVALID_SET_FILE_POINTER && k::GetLastError() != k::NO_ERROR) return false;
    while (count > 0) {
        // One call reads at most 2^30 bytes, well inside the platform's 32-bit count.
        const auto ask = k::DWORD(std::min<std::size_t>(count, std::size_t(1) << 30));
        k::DWORD got = 0;
        if (!k::ReadFile(file, to, ask, &got) || got == 0) return false;
        to += got;
        count -= got;
    }
    return true;
}

bool IsDllFunctionAvailable(std::string_view dllName, std::string_view functionName) {
    const k::HMODULE module = k::LoadLibrary(dllName);
    if (!module) return false;
    const bool found = k::GetProcAddress(module, functionName) != nullptr;
    k::FreeLibrary(module);
    return found;
}

}  // namespace zx::imaging
