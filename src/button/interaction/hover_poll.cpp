// The pointer poll, run by OverTimer: it decides when the pointer enters and leaves the control
// by asking which window lies under it, with no capture and no leave notice. Leaving raises
// MouseOut and stops the poll, which the next pointer move over the control starts again; so a
// control shown away from the pointer raises one MouseOut at its first tick, and one shown
// under the pointer raises MouseIn only once the pointer has left and come back.
#include "button/engine/button_engine.h"
#include "platform/host/user_control.h"
#include "platform/host/windows.h"

namespace zx::button {

bool ButtonEngine::IsCursorOverButton() const {
    host::POINT point{};
    if (!host::GetCursorPos(&point)) return false;
    // Whatever covers the control (another window, a tool tip) counts as outside.
    return host::WindowFromPoint(point) == Surface().hWnd();
}

void ButtonEngine::HoverPoll() {
    if (!IsCursorOverButton()) {
        // Raised by every tick that finds the pointer outside; stopping the poll makes it one
        // per departure.
        RaiseEvent("MouseOut");
        OverTimer_.SetEnabled(false);
        Cue(f_.SoundOut, "Out");
        s_.CursorOutFlag = true;
        DrawButton(0);
    } else if (s_.CursorOutFlag) {
        RaiseEvent("MouseIn");
        Cue(f_.SoundIn, "In");
        s_.CursorOutFlag = false;
        DrawButton(1);
    }
}

void ButtonEngine::Cue(std::int32_t number, std::string_view name) {
    if (!f_.Sound) return;
    // The cue takes a 16-bit number; a member loaded beyond that range plays nothing.
    if (number < INT16_MIN || number > INT16_MAX) return;
    PlaySoundCue(std::int16_t(number), name);
}

}  // namespace zx::button
