// The title the program's own message boxes carry.
#pragma once

namespace zx::drawing {

constexpr const char* kApplicationTitle = "Zentrix";

}  // namespace zx::drawing
