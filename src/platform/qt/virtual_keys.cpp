/*
 * Turns Qt mouse buttons, modifiers and keys into small integer codes. Buttons and modifiers
 * become bit sets of 1, 2 and 4. Keys map by contiguous ranges first, then by a table. Any input
 * with no code gives 0.
 */
#include "platform/qt/virtual_keys.h"

namespace zx::qt {

// Each of the three known buttons is one bit, so codes for several buttons can be ORed without
// clashing. Any other button gives 0.
std::int16_t ButtonCode(Qt::MouseButton button) {
    switch (button) {
        case Qt::LeftButton:
            return 1;
        case Qt::RightButton:
            return 2;
        case Qt::MiddleButton:
            return 4;
        default:
            return 0;
    }
}

// Only left, right and middle are read. Left with middle held gives 1|4 = 5, and extra buttons add
// nothing.
std::int16_t ButtonsCode(Qt::MouseButtons buttons) {
    std::int16_t code = 0;
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        if (buttons & b) code = std::int16_t(code | ButtonCode(b));
    return code;
}

// Shift with Alt gives 1|4 = 5. Modifiers outside the three checked, such as Meta or keypad, add
// nothing.
std::int16_t ShiftCode(Qt::KeyboardModifiers modifiers) {
    std::int16_t code = 0;
    if (modifiers & Qt::ShiftModifier) code |= 1;
    if (modifiers & Qt::ControlModifier) code |= 2;
    if (modifiers & Qt::AltModifier) code |= 4;
    return code;
}

// Letters, digits and F1 to F12 map by offset from the start of each Qt range. Key_C gives 65+2 =
// 67, and Key_F5 gives 112+4 = 116.
std::int16_t VirtualKeyCode(int key) {
    if (key >= Qt::Key_A && key <= Qt::Key_Z) return std::int16_t(65 + (key - Qt::Key_A));
    if (key >= Qt::Key_0 && key <= Qt::Key_9) return std::int16_t(48 + (key - Qt::Key_0));
    if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return std::int16_t(112 + (key - Qt::Key_F1));
    switch (key) {
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Tab:
        // Backtab, which Qt reports for Shift+Tab, gets the same code as Tab; the Shift itself
        // comes through ShiftCode.
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return 13;
        case Qt::Key_Shift:
            return 16;
        case Qt::Key_Control:
            return 17;
        case Qt::Key_Alt:
            return 18;
        case Qt::Key_Pause:
            return 19;
        case Qt::Key_CapsLock:
            return 20;
        case Qt::Key_Escape:
            return 27;
        case Qt::Key_Space:
            return 32;
        case Qt::Key_PageUp:
            return 33;
        case Qt::Key_PageDown:
            return 34;
        case Qt::Key_End:
            return 35;
        case Qt::Key_Home:
            return 36;
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        case Qt::Key_Insert:
            return 45;
        case Qt::Key_Delete:
            return 46;
        // Unmapped keys give 0, so a caller must treat 0 as "no code" rather than as a key.
        default:
            return 0;
    }
}

}  // namespace zx::qt
