#include "imaging/io/file_helpers.h"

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

bool IsDllFunctionAvailable(std::string_view dllName, std::string_view functionName) {
    const k::HMODULE module = k::LoadLibrary(dllName);
    if (!module) return false;
    const bool found = k::GetProcAddress(module, functionName) != nullptr;
    k::FreeLibrary(module);
    return found;
}

}  // namespace zx::imaging
