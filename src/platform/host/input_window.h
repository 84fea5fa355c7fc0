// A window that takes the mouse and the keys from the window system: a control's site, or a
// child window inside a control (child_picture_box.h). The hosts find the receiver of input by
// the window it lands on (the capture window, else WindowFromPoint, else the focus window) and
// hand it over in the platform's order; the receiver applies the enabled rule and the click
// rule itself, so every host delivers the same way.
#pragma once

#include <cstdint>

#include "platform/base_types.h"

namespace zx::host {

class ControlSite;

class InputWindow {
  public:
    virtual ~InputWindow() = default;

    virtual platform::HWND hWnd() const = 0;
    // The receiver of input on `window`; null for windows that take none (forms, containers).
    static InputWindow* FromWindow(platform::HWND window);
    // The control a window belongs to: the site of the window itself or, for a child window,
    // of the control it lies in. Null for windows of no control.
    static ControlSite* OwnerSite(platform::HWND window);

    // Pixels from the window's top-left.
    virtual void MouseDown(std::int16_t button, std::int16_t shift, float x, float y) = 0;
    virtual void MouseMove(std::int16_t button, std::int16_t shift, float x, float y) = 0;
    // MouseUp; then Click for the left or right button released over the window, unless the
    // press was the second one of a double click.
    virtual void MouseUp(std::int16_t button, std::int16_t shift, float x, float y) = 0;
    // The second press of a double click, which the platform reports only as DblClick.
    virtual void DoubleClick(std::int16_t button, std::int16_t shift, float x, float y) = 0;
    virtual void KeyDown(std::int16_t keyCode, std::int16_t shift) = 0;
    virtual void KeyPress(std::int16_t keyAscii) = 0;
    virtual void KeyUp(std::int16_t keyCode, std::int16_t shift) = 0;
    virtual void GotFocus() = 0;
    virtual void LostFocus() = 0;
    // Whether input reaches the window now (it and its ancestors enabled).
    virtual bool AcceptsInput() const = 0;

  protected:
    // The receiver registers its window once it has one, and leaves before the window goes.
    static void RegisterInput(platform::HWND window, InputWindow* input);
    static void UnregisterInput(platform::HWND window);
};

}  // namespace zx::host
