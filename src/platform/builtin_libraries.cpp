/*
 * Builds the built-in library list in a fixed order: the adjustment library's export table as
 * given, then the gdiplus library's, whose entries are copied one by one into
 * kernel::LibraryExport records.
 */
#include "platform/builtin_libraries.h"

#include "platform/adjust/adjust.h"
#include "platform/gdiplus/gdiplus.h"

namespace zx::platform {

std::vector<std::pair<std::string, std::vector<kernel::LibraryExport>>> BuiltinLibraries() {
    std::vector<std::pair<std::string, std::vector<kernel::LibraryExport>>> libraries;
    libraries.emplace_back(adjust::kLibraryName, adjust::Exports());
    std::vector<kernel::LibraryExport> gdiplus;
    // Each gdiplus export keeps its name and ordinal; only its address is reinterpreted as
    // kernel::FARPROC, the pointer type kernel::LibraryExport records hold.
    for (const gdiplus::Export& e : gdiplus::Exports())
        gdiplus.push_back({e.name, e.ordinal, reinterpret_cast<kernel::FARPROC>(e.address)});
    libraries.emplace_back(gdiplus::kLibraryName, std::move(gdiplus));
    return libraries;
}

}  // namespace zx::platform
