#include "platform/builtin_libraries.h"

#include "platform/adjust/adjust.h"

namespace zx::platform {

std::vector<std::pair<std::string, std::vector<kernel::LibraryExport>>> BuiltinLibraries() {
    std::vector<std::pair<std::string, std::vector<kernel::LibraryExport>>> libraries;
    libraries.emplace_back(adjust::kLibraryName, adjust::Exports());
    return libraries;
}

}  // namespace zx::platform
