// Libraries by name, and the addresses of their exports.
//
// Two kinds of library answer to a name:
// - system libraries, which the program asks for by the platform's file names: a small table
//   maps those names to the system's sonames ("zlib1.dll" and "zlib.dll" -> libz.so.1), opened
//   through the dynamic loader by soname only, never by a path and never from the working
//   directory;
// - libraries of our own (the drawing stand-ins the program probes for by name), registered
//   in-process with their export tables.
// Names are compared ignoring case and ".dll" is implied when a name has no extension; a name
// holding a path separator is refused. A registered name wins over the system table. Any
// library can be switched off for the whole process, which tests use to run the program's
// paths for a missing library.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/kernel/types.h"

namespace zx::kernel {

// The address of an export; cast to the function's real type to call it.
using FARPROC = void (*)();

struct LibraryExport {
    std::string name;
    WORD ordinal = 0;  // 0: reachable by name only
    FARPROC address = nullptr;
};

// Loads a library, or adds a reference to it when it is loaded already (the same handle comes
// back). 0 on failure with ERROR_MOD_NOT_FOUND: unknown name, a path, a library switched off,
// or a system library the system does not have.
HMODULE LoadLibrary(std::string_view name);

// An export by name (case-sensitive), or by ordinal for our own libraries; system libraries
// export by name only. nullptr with ERROR_PROC_NOT_FOUND when there is no such export,
// ERROR_INVALID_HANDLE for a stale or unknown module.
FARPROC GetProcAddress(HMODULE module, std::string_view name);
FARPROC GetProcAddressOrdinal(HMODULE module, WORD ordinal);

// Drops one reference; the handle becomes stale when the last one goes.
BOOL FreeLibrary(HMODULE module);

// Registers (or replaces) one of our own libraries. Modules loaded before a replacement keep
// the exports they were loaded with.
void RegisterLibrary(std::string_view name, std::vector<LibraryExport> exports);
void UnregisterLibrary(std::string_view name);

// Switches a library, system or our own, off (LoadLibrary fails as if it were missing) or back
// on. Handles already loaded keep working.
void SetLibraryEnabled(std::string_view name, bool enabled);
bool IsLibraryEnabled(std::string_view name);

// Loaded modules of this process, for tests that check nothing is left loaded.
std::size_t LoadedModuleCount();

}  // namespace zx::kernel
