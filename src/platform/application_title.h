// The title the program's own message boxes carry.
#pragma once

namespace zx::platform {

constexpr const char* kApplicationTitle = "Zentrix";

}  // namespace zx::platform
