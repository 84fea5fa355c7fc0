// A headless host for tests of the controls: one form window on a virtual screen, a virtual
// clock that moves only when the test says so, a scripted pointer, mouse buttons and keys, and
// records of what the controls raised, showed, played and slept.
//
// While it lives it is the process's window system (window_system.h), its clock is the one
// kernel::ScopedClock, sounds go to a RecordingSoundPlayer, message boxes to
// ScriptedMessageBoxes, and Sleep advances the clock and is recorded instead of waiting. So
// only one ScriptedHost may live at a time.
//
// Input follows the window manager: the pointer's window is the capture window while a button
// is held on a control (capture is taken at the press and released with the last button), else
// the window under the pointer (WindowFromPoint, so masks and hidden windows count). A child
// window inside a control (child_picture_box.h) takes input, capture and focus as a control
// does, and its frames are recorded as "control.child". Input that lands on the form itself or
// on no window is recorded as missed, not delivered.
//
//     ScriptedHost host;
//     auto& button = host.Add<MyButton>("cmdOk");
//     host.Place(button, 10, 10, 81, 33);        // pixels in the form
//     host.MoveTo(button, 5, 5);                 // pointer to (5, 5) of the control
//     host.Click();                              // MouseDown, MouseUp, Click
//     host.Advance(30);                          // two ticks of a 1 ms timer
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/host/control.h"
#include "platform/host/control_site.h"
#include "platform/host/form_window.h"
#include "platform/host/input_window.h"
#include "platform/host/sound.h"
#include "platform/host/windows.h"
#include "platform/kernel/clock.h"
#include "platform/kernel/message_box.h"

namespace zx::host {

class ChildPictureBox;

class ScriptedHost {
  public:
    struct Options {
        // The form's place on the virtual screen and its size, in pixels.
        RECT formBounds{100, 100, 740, 580};
        // The unit of its controls' positions: 1 for pixels, 15 for twips.
        float unitsPerPixel = 1.0f;
        // Where the virtual clock starts.
        kernel::FixedClock clock{kernel::SYSTEMTIME{2024, 3, 0, 15, 12, 0, 0, 0}, 0, 1000000};
        AmbientProperties ambient;
    };

    ScriptedHost();
    explicit ScriptedHost(const Options& options);
    ~ScriptedHost();
    ScriptedHost(const ScriptedHost&) = delete;
    ScriptedHost& operator=(const ScriptedHost&) = delete;

    FormWindow& Form() { return *form_; }

    // ---- controls
    // -------------------------------------------------------------------------------- A new
    // instance on the form: constructed as T(surface, args...), Initialize, InitProperties, then
    // shown (Show). It keeps the size InitProperties gave it, at (0, 0).
    template <typename T, typename... Args>
    T& Add(std::string name, Args&&... args) {
        return add<T>(std::move(name), std::nullopt, nullptr, std::forward<Args>(args)...);
    }
    // The same as a member of a control array.
    template <typename T, typename... Args>
    T& AddMember(std::string name, int index, Args&&... args) {
        return add<T>(std::move(name), index, nullptr, std::forward<Args>(args)...);
    }
    // A stored instance: ReadProperties from `bag` instead of InitProperties, then shown. Its
    // window stays 1 x 1 at (0, 0) until the test places it (Place), which raises the first
    // Resize, as a window sizes a stored control from its design.
    template <typename T, typename... Args>
    T& Load(std::string name, std::optional<int> index, PropertyBag& bag, Args&&... args) {
        return add<T>(std::move(name), index, &bag, std::forward<Args>(args)...);
    }
    // A control inside another (a frame holding children): measures in twips, as the toolkit
    // has it.
    template <typename T, typename... Args>
    T& AddInside(Control& container, std::string name, Args&&... args) {
        auto site = std::make_unique<ControlSite>(container.Surface(), std::move(name),
                                                  std::nullopt, ambient_);
        T& control = site->Create<T>(std::forward<Args>(args)...);
        adopt(std::move(site), nullptr);
        return control;
    }
    ControlSite& Site(const Control& control) const;
    // Terminate, then the control and its window go.
    void Remove(Control& control);
    // Moves and sizes the control's window in pixels within its container (raising Resize
    // when the size changes).
    void Place(Control& control, int left, int top, int width, int height);

    // ---- clock
    // ----------------------------------------------------------------------------------- Moves the
    // virtual clock forward, stopping at each timer's due time to run its tick.
    void Advance(kernel::DWORD milliseconds);
    // Runs the timers due now, without moving the clock (what DoEvents does here).
    void RunPending();
    kernel::DWORD Now() const;
    kernel::ScopedClock& Clock() { return *clock_; }

    // ---- pointer
    // --------------------------------------------------------------------------------- A screen
    // point from a point of the control, in its pixels.
    POINT At(const Control& control, float x, float y) const;
    // The same for a child window in a control (child_picture_box.h), in its pixels.
    POINT At(const ChildPictureBox& child, float x, float y) const;
    POINT CursorPos() const { return cursor_; }
    // Moves the pointer; the window it is over (or the capture window) gets MouseMove with the
    // buttons held and the shift state given.
    void MoveTo(POINT screen, std::int16_t shift = 0);
    void MoveTo(const Control& control, float x, float y, std::int16_t shift = 0);
    void MoveTo(const ChildPictureBox& child, float x, float y, std::int16_t shift = 0);
    // Moves the pointer without any window hearing of it (a window system that sent no move).
    void Warp(POINT screen) { cursor_ = screen; }
    void Press(std::int16_t button = 1, std::int16_t shift = 0);
    void Release(std::int16_t button = 1, std::int16_t shift = 0);
    // Press and release where the pointer is.
    void Click(std::int16_t button = 1, std::int16_t shift = 0);
    // Press, release, the second press (reported as a double click) and release.
    void DoubleClick(std::int16_t button = 1, std::int16_t shift = 0);
    std::int16_t ButtonsHeld() const { return buttons_; }

    // The pointer path a move loop (caption drag) follows: each point is a move, and the
    // button is released after the last. A move loop started without a path returns at once,
    // as when the button was released before it began. With `millisecondsPerStep` the clock
    // advances that much before each move, running the timers, as the message loop runs on
    // during a drag. The loop moves a control within its container and a top-level window
    // (the form) on the screen.
    void ScriptMoveLoop(std::vector<POINT> path, kernel::DWORD millisecondsPerStep = 0);
    int MoveLoopsRun() const { return moveLoops_; }

    // ---- keys (to the focused control) ----------------------------------------------------------
    void Focus(Control& control);
    void KeyDown(std::int16_t keyCode, std::int16_t shift = 0);
    void KeyPress(std::int16_t keyAscii);
    void KeyUp(std::int16_t keyCode, std::int16_t shift = 0);
    // KeyDown, KeyPress when `ascii` is not 0, KeyUp.
    void Key(std::int16_t keyCode, std::int16_t shift = 0, std::int16_t ascii = 0);
    void AccessKey(Control& control, std::int16_t keyAscii);

    // ---- records
    // ---------------------------------------------------------------------------------
    using ArgValue = std::variant<std::int16_t, std::int32_t, float, bool, std::string>;
    struct RaisedEvent {
        std::string control;  // the instance's name, with "(index)" for array members
        std::string name;
        // As the host saw them: before any handler the test subscribed itself had run.
        std::vector<ArgValue> args;
        kernel::DWORD time = 0;
    };
    const std::vector<RaisedEvent>& Events() const { return events_; }
    // The names of the raised events, in order; of one control when `control` is given.
    std::vector<std::string> EventNames(const Control* control = nullptr) const;
    void ClearEvents() { events_.clear(); }

    struct Frame {
        std::string control;
        int width = 0, height = 0;
        std::vector<std::uint32_t> pixels;  // rows top to bottom, 0x00RRGGBB
        kernel::DWORD time = 0;
        std::uint32_t Pixel(int x, int y) const { return pixels[std::size_t(y) * width + x]; }
    };
    const std::vector<Frame>& Frames() const { return frames_; }
    // The last frame the control presented; null when none.
    const Frame* LastFrame(const Control& control) const;
    // The last frame a child window presented (recorded as "control.child"); null when none.
    const Frame* LastFrame(const ChildPictureBox& child) const;
    void ClearFrames() { frames_.clear(); }

    // Windows drawn on since they last showed their surface, waiting for the window system's
    // repaint at idle (window_system.h: Invalidate); a Refresh shows them at once and takes them
    // off. This host repaints only when the test says so, so that Frames() holds the controls'
    // own presentations unless a test asks for more.
    bool NeedsRepaint(const Control& control) const;
    bool NeedsRepaint(const ChildPictureBox& child) const;
    // The repaint at idle: each window waiting for one is recorded as a frame, in the order in
    // which they were first drawn on.
    void RepaintInvalidated();

    // Input that reached no control: the form or empty screen was under the pointer.
    struct MissedInput {
        std::string what;  // "MouseDown", "MouseUp", "MouseMove", "DblClick"
        POINT screen;
    };
    const std::vector<MissedInput>& Missed() const { return missed_; }

    const std::vector<kernel::DWORD>& Sleeps() const { return sleeps_; }

    // Every opacity a window was given (SetLayeredWindowAttributes with LWA_ALPHA on a layered
    // window, the same value again included), in order. Making a window layered sets none.
    struct OpacitySetting {
        platform::HWND window = 0;
        BYTE alpha = 255;
        kernel::DWORD time = 0;
    };
    const std::vector<OpacitySetting>& Opacities() const { return opacities_; }
    void ClearOpacities() { opacities_.clear(); }
    RecordingSoundPlayer& Sounds() { return *sounds_; }
    kernel::ScriptedMessageBoxes& MessageBoxes() { return *messageBoxes_; }

  private:
    class System;
    friend class System;

    template <typename T, typename... Args>
    T& add(std::string name, std::optional<int> index, PropertyBag* bag, Args&&... args) {
        auto site = std::make_unique<ControlSite>(*form_, std::move(name), index, ambient_);
        T& control = site->Create<T>(std::forward<Args>(args)...);
        adopt(std::move(site), bag);
        return control;
    }
    // Subscribes to the control's events and frames, runs InitProperties (no bag) or
    // ReadProperties, and shows it.
    void adopt(std::unique_ptr<ControlSite> site, PropertyBag* bag);
    InputWindow* siteAt(POINT screen, bool* missed);
    const Frame* lastFrameNamed(const std::string& name) const;
    std::string childName(const ChildPictureBox& child) const;
    void childPresented(const ChildPictureBox& child);
    void recordFrame(const ControlSite& site);
    void invalidated(platform::HWND window);
    void presented(platform::HWND window);
    void deliverMove();
    void runMoveLoop(platform::HWND window);
    void recordOpacity(platform::HWND window);
    std::string displayName(const ControlSite& site) const;

    AmbientProperties ambient_;
    std::unique_ptr<kernel::ScopedClock> clock_;
    std::unique_ptr<RecordingSoundPlayer> sounds_;
    std::unique_ptr<kernel::ScriptedMessageBoxes> messageBoxes_;
    std::shared_ptr<System> system_;
    std::unique_ptr<FormWindow> form_;
    std::vector<std::unique_ptr<ControlSite>> sites_;

    POINT cursor_{0, 0};
    std::int16_t buttons_ = 0;
    std::vector<POINT> moveLoopPath_;
    kernel::DWORD moveLoopStep_ = 0;
    int moveLoops_ = 0;

    std::vector<RaisedEvent> events_;
    std::vector<Frame> frames_;
    std::vector<platform::HWND> invalid_;
    std::vector<MissedInput> missed_;
    std::vector<kernel::DWORD> sleeps_;
    std::vector<OpacitySetting> opacities_;
};

}  // namespace zx::host
