// A picture box window inside a control: a part of the control (an arrow box, a thumb, a
// track) with its own retained surface, input, mouse capture, pointer and tool tip, as the
// toolkit's picture boxes placed on a control's surface are. The control creates it on its
// surface and gives it a handler that hears its input.
//
// Rules of this stand-in:
// - Its window is a child of the control's window: it lies over the control's surface, is
//   shown only where it lies inside the control, and takes the pointer there, so
//   WindowFromPoint returns the child window, not the control's (a control's hover poll sees
//   the pointer over one of its parts as outside itself).
// - Position and size are pixels in the control's surface; Width and Height stay twips, as
//   the picture box's are. It starts hidden, 1 x 1 at (0, 0); a later child lies over the
//   earlier ones until ZOrder brings one to the top.
// - Input follows the window manager, as for controls (control.h): MouseDown, MouseUp, Click;
//   a double click gives MouseDown, MouseUp, Click, DblClick, MouseUp. A press takes the mouse
//   capture to the child until the last button is released. A disabled child, or one in a
//   disabled control, receives nothing. Keys go to it while it has the focus; the control
//   hears EnterFocus when the focus comes to one of its parts from outside, ExitFocus when it
//   leaves them all.
// - Refresh presents its surface (opaque RGB) through the window system; hosts show it over
//   the control and ScriptedHost records it as a frame named "control.child". Drawing on it
//   through its methods invalidates its window, which the window system repaints when the
//   program is next idle.
// - The control must outlive it (a member of the control is destroyed first).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/input_window.h"
#include "platform/host/picture_box.h"

namespace zx::host {

class UserControl;
class ChildPictureBox;

// What the control hears of one of its child windows; each has an empty default. Arguments by
// reference, as the toolkit hands them.
class ChildWindowHandler {
  public:
    virtual ~ChildWindowHandler() = default;
    virtual void ChildMouseDown(ChildPictureBox& child, std::int16_t& Button, std::int16_t& Shift,
                                float& X, float& Y) {}
    virtual void ChildMouseMove(ChildPictureBox& child, std::int16_t& Button, std::int16_t& Shift,
                                float& X, float& Y) {}
    virtual void ChildMouseUp(ChildPictureBox& child, std::int16_t& Button, std::int16_t& Shift,
                              float& X, float& Y) {}
    virtual void ChildClick(ChildPictureBox& child) {}
    virtual void ChildDblClick(ChildPictureBox& child) {}
    virtual void ChildKeyDown(ChildPictureBox& child, std::int16_t& KeyCode, std::int16_t& Shift) {}
    virtual void ChildKeyPress(ChildPictureBox& child, std::int16_t& KeyAscii) {}
    virtual void ChildKeyUp(ChildPictureBox& child, std::int16_t& KeyCode, std::int16_t& Shift) {}
    virtual void ChildGotFocus(ChildPictureBox& child) {}
    virtual void ChildLostFocus(ChildPictureBox& child) {}
    // A text box's text changed (text_box.h), by typing or by code.
    virtual void ChildChange(ChildPictureBox& child) {}
};

class ChildPictureBox : public PictureBox, public InputWindow {
  public:
    // A hidden child window of `owner`'s window, 1 x 1 at (0, 0). `name` names it in the
    // hosts' records.
    ChildPictureBox(UserControl& owner, std::string name, ChildWindowHandler* handler = nullptr);
    ~ChildPictureBox() override;

    const std::string& Name() const { return name_; }
    UserControl& Owner() const { return *owner_; }
    platform::HWND hWnd() const override { return window_; }
    void SetHandler(ChildWindowHandler* handler) { handler_ = handler; }
    // The child window of `window`, or null.
    static ChildPictureBox* FromWindow(platform::HWND window);

    // ---- place, in pixels in the control's surface ---------------------------------------------
    int Left() const;
    int Top() const;
    void Move(int left, int top, int widthPixels, int heightPixels);
    // These hide PictureBox's: the window follows. Width and Height in twips.
    void SetWidth(float twips);
    void SetHeight(float twips);
    void Resize(int widthPixels, int heightPixels);
    // To the top of its siblings (the toolkit's ZOrder 0).
    void ZOrder();

    // ---- state
    // -----------------------------------------------------------------------------------
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    int MousePointer() const { return mousePointer_; }
    void SetMousePointer(int pointer);
    const std::shared_ptr<const picture::Picture>& MouseIcon() const { return mouseIcon_; }
    void SetMouseIcon(std::shared_ptr<const picture::Picture> icon);
    const std::string& ToolTipText() const { return toolTipText_; }
    void SetToolTipText(std::string_view text) { toolTipText_ = text; }
    // Gives it the keyboard focus (nothing while it, or its control, is hidden or disabled).
    void SetFocus();

    // The surface as the window shows it: rows top to bottom, each pixel 0x00RRGGBB.
    std::vector<std::uint32_t> ComposeFrame() const;
    int PixelWidth() const { return int(ScaleWidth()); }
    int PixelHeight() const { return int(ScaleHeight()); }

    // ---- input from the window system ----------------------------------------------------------
    void MouseDown(std::int16_t button, std::int16_t shift, float x, float y) override;
    void MouseMove(std::int16_t button, std::int16_t shift, float x, float y) override;
    void MouseUp(std::int16_t button, std::int16_t shift, float x, float y) override;
    void DoubleClick(std::int16_t button, std::int16_t shift, float x, float y) override;
    void KeyDown(std::int16_t keyCode, std::int16_t shift) override;
    void KeyPress(std::int16_t keyAscii) override;
    void KeyUp(std::int16_t keyCode, std::int16_t shift) override;
    void GotFocus() override;
    void LostFocus() override;
    bool AcceptsInput() const override;

  protected:
    ChildWindowHandler* Handler() const { return handler_; }

  private:
    template <typename F>
    void dispatch(F&& handler);

    UserControl* owner_;
    std::string name_;
    ChildWindowHandler* handler_;
    platform::HWND window_ = 0;
    bool visible_ = false;
    bool enabled_ = true;
    int mousePointer_ = 0;
    std::shared_ptr<const picture::Picture> mouseIcon_;
    std::string toolTipText_;
    bool afterDoublePress_ = false;
};

}  // namespace zx::host
