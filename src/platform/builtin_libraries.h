// The libraries of our own stand-ins, which the program finds by name like any other.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/kernel/library.h"

namespace zx::platform {

// Name and export table of every built-in library; the library registry starts with these.
std::vector<std::pair<std::string, std::vector<kernel::LibraryExport>>> BuiltinLibraries();

}  // namespace zx::platform
