// The value types of the kernel interface: integer widths, handles and the few values every
// kernel call shares. Kept free of the drawing types so either side can be used alone; the
// aliases name the same integer types as the drawing side's, so both can be in scope at once.
#pragma once

#include <cstdint>

#include "platform/base_types.h"

namespace zx::kernel {

using platform::BOOL;
using platform::BYTE;
using platform::DWORD;
using platform::HANDLE;
using platform::HWND;
using platform::LONG;
using platform::UINT;
using platform::WORD;
using HMODULE = HANDLE;

// What CreateFile returns on failure (not 0, as the platform has it).
constexpr HANDLE INVALID_HANDLE_VALUE = ~HANDLE(0);

}  // namespace zx::kernel
