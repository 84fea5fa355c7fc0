// The platform's integer and handle types, shared by the drawing and kernel interfaces.
#pragma once

#include <cstdint>

namespace zx::platform {

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;

// Handles are opaque pointer-sized values issued by a handle table; 0 is "none".
using HANDLE = std::uintptr_t;
using HWND = HANDLE;

}  // namespace zx::platform
