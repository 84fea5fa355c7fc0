#include "platform/kernel/version.h"

#include <cstring>

#include "platform/kernel/errors.h"

namespace zx::kernel {
namespace {

// Both records start alike; the size field says how much of the long one the caller has room
// for. Bytes are copied rather than the record cast, since the caller may hand either type.
BOOL fillVersion(void* record) {
    if (!record) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    DWORD size;
    std::memcpy(&size, record, sizeof size);
    if (size != sizeof(OSVERSIONINFO) && size != sizeof(OSVERSIONINFOEX)) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    OSVERSIONINFOEX full;
    full.dwMajorVersion = kVersionMajor;
    full.dwMinorVersion = kVersionMinor;
    full.dwBuildNumber = kVersionBuild;
    full.dwPlatformId = VER_PLATFORM_WIN32_NT;
    full.wProductType = VER_NT_WORKSTATION;
    std::memcpy(static_cast<char*>(record) + sizeof size,
                reinterpret_cast<const char*>(&full) + sizeof size, size - sizeof size);
    return 1;
}

}  // namespace

BOOL GetVersionEx(OSVERSIONINFO* info) {
    return fillVersion(info);
}

BOOL GetVersionEx(OSVERSIONINFOEX* info) {
    return fillVersion(info);
}

}  // namespace zx::kernel
