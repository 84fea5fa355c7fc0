// The base of every custom control (web button, push button, frame, slider, colour picker,
// progress bar). A control is constructed on the surface its host made for it and reaches the
// world only through it: the surface (UserControl) for drawing, size, shape and pointer; timers
// (timer.h); the window manager calls (windows.h); and the named events it raises to the window
// that hosts it.
//
// The host calls the handlers below; each has an empty default. Life cycle, in order:
//   Initialize (once, right after construction)
//   InitProperties (a new instance) or ReadProperties (a stored one)
//   Resize (whenever the size in pixels changes, synchronously), Show (on becoming visible)
//   WriteProperties (whenever the host saves its design)
//   Terminate (once, before destruction)
// Input arrives in the platform's order, arguments by reference as the platform hands them:
//   a click:         MouseDown, MouseUp, Click
//   a double click:  MouseDown, MouseUp, Click, DblClick, MouseUp
// Click follows the release of the left or the right button over the control; the release
// after a double click raises no Click. Button 1 left, 2 right, 4 middle; Shift the sum of 1
// (Shift), 2 (Ctrl) and 4 (Alt); X and Y in the control's pixels. Keys: KeyDown, KeyPress (for
// keys that type a character), KeyUp, to the control with the focus; AccessKeyPress when the
// control's access key is pressed. A disabled control receives none of this.
//
// No exception leaves a handler into the host: the host catches whatever a handler lets out and
// goes on, as the toolkit ends an event that fails.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/host/events.h"
#include "platform/host/property_bag.h"
#include "platform/host/user_control.h"

namespace zx::host {

class Control {
  public:
    explicit Control(UserControl& surface) : surface_(surface) {}
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    UserControl& Surface() const { return surface_; }
    // The events this control raises; the hosting window subscribes here.
    EventSource& Events() { return events_; }
    // The hosting window's view of this control.
    ControlExtender& Extender() const { return surface_.Extender(); }

    // ---- life cycle -----------------------------------------------------------------------------
    virtual void Initialize() {}
    virtual void InitProperties() {}
    virtual void ReadProperties(PropertyBag& PropBag) {}
    virtual void WriteProperties(PropertyBag& PropBag) {}
    virtual void Resize() {}
    virtual void Show() {}
    virtual void Hide() {}
    virtual void Terminate() {}

    // ---- input ----------------------------------------------------------------------------------
    virtual void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {}
    virtual void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {}
    virtual void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {}
    virtual void Click() {}
    virtual void DblClick() {}
    virtual void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {}
    virtual void KeyPress(std::int16_t& KeyAscii) {}
    virtual void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {}
    virtual void AccessKeyPress(std::int16_t& KeyAscii) {}
    // The control got or lost the keyboard focus.
    virtual void EnterFocus() {}
    virtual void ExitFocus() {}

  protected:
    void RaiseEvent(std::string_view name, std::initializer_list<EventArg> args = {}) {
        events_.RaiseEvent(name, args);
    }
    void PropertyChanged(std::string_view name) { surface_.PropertyChanged(name); }

  private:
    UserControl& surface_;
    EventSource events_;
};

}  // namespace zx::host
