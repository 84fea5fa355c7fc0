// The value types of the kernel interface: integer widths, handles and the few values every
// kernel call shares. Kept free of the drawing types so either side can be used alone; the
// aliases name the same integer types as the drawing side's, so both can be in scope at once.
#pragma once

#include <cstdint>

namespace zx::kernel {

using BOOL = int;
using BYTE = std::uint8_t;
using WORD = std::uint16_t;
using DWORD = std::uint32_t;
using LONG = std::int32_t;
using UINT = std::uint32_t;

// Handles are opaque pointer-sized values from a handle table; 0 is "none".
using HANDLE = std::uintptr_t;
using HMODULE = HANDLE;
using HWND = HANDLE;

// What CreateFile returns on failure (not 0, as the platform has it).
constexpr HANDLE INVALID_HANDLE_VALUE = ~HANDLE(0);

}  // namespace zx::kernel
