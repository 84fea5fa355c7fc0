// Press, move, release, click and double click. A left press draws Down, every release draws
// Over, a double click (which the platform reports in place of the second press) draws Down
// again. Which click event a click raises depends on the last press: a right press makes it
// RightClick, a press in the arrow's zone silences it, until the next press says otherwise.
#include "button/engine/button_engine.h"
#include "platform/host/user_control.h"

namespace zx::button {

namespace {

constexpr std::int16_t kLeft = 1, kRight = 2;
constexpr std::int16_t kShiftAlone = 1, kCtrlAlt = 6;

// The event of a click step: a double click counts as a second click unless double clicks are
// enabled.
std::string_view clickEvent(bool rightButton, bool asDoubleClick) {
    if (asDoubleClick) return rightButton ? "RightDblClick" : "DblClick";
    return rightButton ? "RightClick" : "Click";
}

}  // namespace

void ButtonEngine::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    if (Button == kLeft) {
        DrawButton(2);
        s_.RightButtonFlag = false;
    } else if (Button == kRight) {
        // A right press draws no Down state.
        s_.RightButtonFlag = true;
        if (Shift == kCtrlAlt) SettingsDump();
    }
    if (Shift == kShiftAlone && f_.UserDrag) {
        s_.DragActive = true;
        s_.DragStartX = X;
        s_.DragStartY = Y;
    }
    if (InArrowZone(X, Y)) {
        RaiseEvent("ArrowMouseDown");
        s_.ArrowHitFlag = true;
    } else {
        RaiseEvent("MouseDown", {&Button, &Shift, &X, &Y});
        s_.ArrowHitFlag = false;
    }
    Cue(f_.SoundDown, "Down");
}

void ButtonEngine::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    // Any move the control hears starts the poll again, so leaving is noticed.
    OverTimer_.SetEnabled(true);
    if (s_.DragActive) {
        host::UserControl& surface = Surface();
        surface.Parent().Cls();
        // This button follows the pointer, whichever control has the focus. The offset is in
        // the control's pixels, added in the container's units as they stand.
        host::ControlExtender& extender = Extender();
        extender.SetLeft(extender.Left() + X - s_.DragStartX);
        extender.SetTop(extender.Top() + Y - s_.DragStartY);
    }
    RaiseEvent("MouseMove", {&Button, &Shift, &X, &Y});
}

void ButtonEngine::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    // Over, whatever the button and wherever the pointer: the next tick of the poll corrects it.
    DrawButton(1);
    s_.DragActive = false;
    RaiseEvent("MouseUp", {&Button, &Shift, &X, &Y});
    Cue(f_.SoundUp, "Up");
}

void ButtonEngine::Click() {
    Cue(f_.SoundClick, "Click");
    if (!s_.ArrowHitFlag) RaiseEvent(clickEvent(s_.RightButtonFlag, false));
}

void ButtonEngine::AccessKeyPress(std::int16_t&) {
    Click();
}

void ButtonEngine::DblClick() {
    Cue(f_.SoundClick, "Click");
    DrawButton(2);
    if (!s_.ArrowHitFlag) RaiseEvent(clickEvent(s_.RightButtonFlag, f_.DoubleClickEnable));
}

}  // namespace zx::button
