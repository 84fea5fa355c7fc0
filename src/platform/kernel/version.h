// The version this platform reports: constant, an NT-family system 5.1, which has per-pixel
// alpha blending. The program derives its capability flags from it.
#pragma once

#include "platform/kernel/types.h"

namespace zx::kernel {

constexpr DWORD VER_PLATFORM_WIN32s = 0;
constexpr DWORD VER_PLATFORM_WIN32_WINDOWS = 1;
constexpr DWORD VER_PLATFORM_WIN32_NT = 2;
constexpr BYTE VER_NT_WORKSTATION = 1;

// The 8-bit records, laid out as the program sizes them: 148 bytes, and 156 with the
// service-pack and product fields.
struct OSVERSIONINFO {
    DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFO);
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    char szCSDVersion[128] = {};
};
static_assert(sizeof(OSVERSIONINFO) == 148);

struct OSVERSIONINFOEX {
    DWORD dwOSVersionInfoSize = sizeof(OSVERSIONINFOEX);
    DWORD dwMajorVersion = 0;
    DWORD dwMinorVersion = 0;
    DWORD dwBuildNumber = 0;
    DWORD dwPlatformId = 0;
    char szCSDVersion[128] = {};
    WORD wServicePackMajor = 0;
    WORD wServicePackMinor = 0;
    WORD wSuiteMask = 0;
    BYTE wProductType = 0;
    BYTE wReserved = 0;
};
static_assert(sizeof(OSVERSIONINFOEX) == 156);

constexpr DWORD kVersionMajor = 5;
constexpr DWORD kVersionMinor = 1;
constexpr DWORD kVersionBuild = 2600;

// Fills the record whose size field says which one it is (either struct may be passed through
// a pointer to the shorter one). Any other size fails with ERROR_INSUFFICIENT_BUFFER and
// leaves the record as it was. The service-pack text is empty and its numbers are 0.
BOOL GetVersionEx(OSVERSIONINFO* info);
BOOL GetVersionEx(OSVERSIONINFOEX* info);

}  // namespace zx::kernel
