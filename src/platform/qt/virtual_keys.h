// Qt's input codes in the platform's terms: mouse buttons (1 left, 2 right, 4 middle), the
// shift state (1 Shift, 2 Ctrl, 4 Alt) and virtual-key codes.
#pragma once

#include <Qt>
#include <cstdint>

namespace zx::qt {

// One button's code; 0 for buttons the platform has no code for.
std::int16_t ButtonCode(Qt::MouseButton button);
// The sum of the codes of the held buttons.
std::int16_t ButtonsCode(Qt::MouseButtons buttons);
std::int16_t ShiftCode(Qt::KeyboardModifiers modifiers);
// The virtual-key code of a Qt key: letters 65-90, digits 48-57, Back 8, Tab 9, Return 13,
// Shift 16, Control 17, Menu (Alt) 18, Pause 19, Capital 20, Escape 27, Space 32, Prior 33,
// Next 34, End 35, Home 36, the arrows 37-40, Insert 45, Delete 46, F1-F12 112-123; 0 for keys
// without one.
std::int16_t VirtualKeyCode(int qtKey);

}  // namespace zx::qt
