/*
 * Implements the headless test host. System sends the window system's calls (cursor, move loops,
 * DoEvents, presents, invalidations, opacity changes) back into the host's private recorders. The
 * constructor installs System and a Sleep handler that moves the virtual clock, and the destructor
 * restores both. Sites live in sites_ in the order added, and adopt hooks each one's events and
 * presents into the records before loading or initialising it. Pointer and key methods find their
 * target through the capture, hit-test and focus state, then call its InputWindow handlers
 * directly; timers run only from Advance and RunPending, repaints only from RepaintInvalidated.
 */
#include "platform/host/scripted_host.h"

#include <algorithm>
#include <cstdlib>

#include "platform/host/child_picture_box.h"
#include "platform/host/rounding.h"
#include "platform/host/timer.h"
#include "platform/host/window_system.h"
#include "platform/kernel/sleep.h"

namespace zx::host {

class ScriptedHost::System : public WindowSystem {
  public:
    explicit System(ScriptedHost& host) : host_(host) {}
    POINT CursorPos() override { return host_.cursor_; }
    void RunMoveLoop(platform::HWND window) override { host_.runMoveLoop(window); }
    void DoEvents() override { host_.RunPending(); }
    void Present(platform::HWND window) override {
        host_.presented(window);
        // A child window's present is recorded as a frame here; a control's own presents are
        // recorded through its site's onPresent hook, set in adopt.
        if (const ChildPictureBox* child = ChildPictureBox::FromWindow(window))
            host_.childPresented(*child);
    }
    void Invalidate(platform::HWND window) override { host_.invalidated(window); }
    void WindowChanged(platform::HWND window, WindowChange what) override {
        // Only opacity changes are recorded; every other kind of change is ignored.
        if (what == WindowChange::Opacity) host_.recordOpacity(window);
    }

    // What was installed before this host, kept so the destructor can put it back.
    std::shared_ptr<WindowSystem> previous;
    kernel::SleepHandler previousSleep;

  private:
    ScriptedHost& host_;
};

namespace {

// EventArg holds pointers; this copies the pointed-to value into the matching ArgValue
// alternative, so the record keeps the value as it was when the event was raised.
ScriptedHost::ArgValue valueOf(const EventArg& arg) {
    return std::visit([](auto* p) -> ScriptedHost::ArgValue { return *p; }, arg);
}

}  // namespace

ScriptedHost::ScriptedHost() : ScriptedHost(Options{}) {}

ScriptedHost::ScriptedHost(const Options& options)
    : ambient_(options.ambient),
      clock_(std::make_unique<kernel::ScopedClock>(options.clock)),
      sounds_(std::make_unique<RecordingSoundPlayer>()),
      messageBoxes_(std::make_unique<kernel::ScriptedMessageBoxes>()),
      system_(std::make_shared<System>(*this)) {
    // The window system and Sleep handler are swapped in before the form is built; the destructor
    // restores them in reverse order, after the form is gone.
    system_->previous = SetWindowSystem(system_);
    // Sleep returns at once: the duration is recorded and the virtual clock moves by it.
    system_->previousSleep = kernel::SetSleepHandler([this](kernel::DWORD milliseconds) {
        sleeps_.push_back(milliseconds);
        clock_->advance(milliseconds);
    });
    form_ = std::make_unique<FormWindow>(options.formBounds, options.unitsPerPixel);
    ShowWindow(form_->hWnd(), SW_SHOW);
}

ScriptedHost::~ScriptedHost() {
    // Sites go last-added first, so a control placed inside a container (AddInside, which needs
    // the container to exist already) is destroyed before the one holding it, and all before the
    // form.
    while (!sites_.empty())
        sites_.pop_back();
    form_.reset();
    kernel::SetSleepHandler(system_->previousSleep);
    SetWindowSystem(system_->previous);
}

// ---- controls ----------------------------------------------------------------------------------

std::string ScriptedHost::displayName(const ControlSite& site) const {
    const ControlExtender& e = site.Extender();
    // Array members are named as name(index), for example "cmd(2)"; this string is the key of the
    // event and frame records.
    return e.Index() ? e.Name() + "(" + std::to_string(*e.Index()) + ")" : e.Name();
}

void ScriptedHost::adopt(std::unique_ptr<ControlSite> owned, PropertyBag* bag) {
    ControlSite* site = owned.get();
    sites_.push_back(std::move(owned));
    // Subscribed before Load or InitNew, so events raised and frames presented while the control
    // initialises or reads its properties are recorded too.
    site->GetControl()->Events().Subscribe(
        [this, site](std::string_view name, const EventArgs& args) {
            RaisedEvent e{displayName(*site), std::string(name), {}, Now()};
            for (std::size_t i = 0; i < args.size(); ++i)
                e.args.push_back(valueOf(args[i]));
            events_.push_back(std::move(e));
        });
    site->onPresent = [this, site] { recordFrame(*site); };
    if (bag)
        site->Load(*bag);
    else
        site->InitNew();
    site->Show();
}

ControlSite& ScriptedHost::Site(const Control& control) const {
    for (const auto& site : sites_)
        if (site->GetControl() == &control) return *site;
    std::abort();  // a control this host does not hold: the test is wrong
}

// A control this host does not hold is ignored here, unlike Site, which aborts. Erasing the
// unique_ptr destroys the site.
void ScriptedHost::Remove(Control& control) {
    for (auto it = sites_.begin(); it != sites_.end(); ++it) {
        if ((*it)->GetControl() == &control) {
            sites_.erase(it);
            return;
        }
    }
}

void ScriptedHost::Place(Control& control, int left, int top, int width, int height) {
    Site(control).SetBoundsPixels(left, top, width, height);
}

// ---- clock -------------------------------------------------------------------------------------

kernel::DWORD ScriptedHost::Now() const {
    return kernel::GetTickCount();
}

// Steps from timer to timer: when the next due time falls within the span left, the clock moves
// exactly there and the due timers run, then the loop repeats; otherwise the clock moves the rest
// and stops. A timer due exactly at the end still ticks inside the loop. Example: Advance(30) with
// a 16 ms timer moves 16, ticks, then moves the last 14. The difference is taken as signed 32-bit,
// so a tick count wrapping past 2^32 still gives the right remaining time.
void ScriptedHost::Advance(kernel::DWORD milliseconds) {
    const kernel::DWORD target = Now() + milliseconds;
    for (;;) {
        const std::int64_t remaining = std::int32_t(target - Now());
        if (remaining <= 0) break;
        const auto wait = MillisecondsToNextTimer(Now());
        if (!wait || *wait > remaining) {
            clock_->advance(kernel::DWORD(remaining));
            break;
        }
        clock_->advance(*wait);
        RunDueTimers(Now());
    }
    RunPending();
}

void ScriptedHost::RunPending() {
    RunDueTimers(Now());
}

// Only an LWA_ALPHA setting is recorded; a failed query or a colour-key-only setting adds nothing.
void ScriptedHost::recordOpacity(platform::HWND window) {
    BYTE alpha = 255;
    DWORD flags = 0;
    if (GetLayeredWindowAttributes(window, nullptr, &alpha, &flags) && (flags & LWA_ALPHA))
        opacities_.push_back(OpacitySetting{window, alpha, Now()});
}

// ---- pointer -----------------------------------------------------------------------------------

POINT ScriptedHost::At(const Control& control, float x, float y) const {
    RECT r;
    GetWindowRect(Site(control).hWnd(), &r);
    // Fractional offsets round half to even, so x = 2.5 lands on left + 2.
    return POINT{r.left + RoundToInt32(x), r.top + RoundToInt32(y)};
}

POINT ScriptedHost::At(const ChildPictureBox& child, float x, float y) const {
    RECT r;
    GetWindowRect(child.hWnd(), &r);
    return POINT{r.left + RoundToInt32(x), r.top + RoundToInt32(y)};
}

// The window that gets the mouse now (a control or a child window in one): the capture
// window's, else the one under the pointer.
InputWindow* ScriptedHost::siteAt(POINT screen, bool* missed) {
    // *missed is true exactly when the target is no InputWindow, which includes the form and empty
    // screen; the callers here test the null result instead.
    const platform::HWND capture = GetCapture();
    const platform::HWND target = capture ? capture : WindowFromPoint(screen);
    InputWindow* site = InputWindow::FromWindow(target);
    *missed = site == nullptr;
    return site;
}

namespace {

POINT clientPoint(const InputWindow& site, POINT screen) {
    ScreenToClient(site.hWnd(), &screen);
    return screen;
}

}  // namespace

void ScriptedHost::MoveTo(POINT screen, std::int16_t shift) {
    // The cursor moves even when no window takes the move, so a later Press acts at the new point;
    // a move over no input window is dropped without a record.
    cursor_ = screen;
    bool missed = false;
    if (InputWindow* site = siteAt(cursor_, &missed)) {
        const POINT p = clientPoint(*site, cursor_);
        site->MouseMove(buttons_, shift, float(p.x), float(p.y));
    }
}

void ScriptedHost::MoveTo(const ChildPictureBox& child, float x, float y, std::int16_t shift) {
    MoveTo(At(child, x, y), shift);
}

void ScriptedHost::MoveTo(const Control& control, float x, float y, std::int16_t shift) {
    MoveTo(At(control, x, y), shift);
}

void ScriptedHost::Press(std::int16_t button, std::int16_t shift) {
    bool missed = false;
    InputWindow* site = siteAt(cursor_, &missed);
    // The button joins buttons_ before any check, so a press on no window or on one that refuses
    // input still counts as held, and a later Release still sends MouseUp. Only the first button
    // held takes capture, so a second button goes to the capture window through siteAt.
    const bool first = buttons_ == 0;
    buttons_ = std::int16_t(buttons_ | button);
    if (!site) {
        missed_.push_back(MissedInput{"MouseDown", cursor_});
        return;
    }
    if (!site->AcceptsInput()) return;
    if (first) SetCapture(site->hWnd());
    SetFocus(site->hWnd());
    const POINT p = clientPoint(*site, cursor_);
    site->MouseDown(button, shift, float(p.x), float(p.y));
}

void ScriptedHost::Release(std::int16_t button, std::int16_t shift) {
    // A button that is not held (a move loop took the release) sends nothing.
    if (!(buttons_ & button)) return;
    bool missed = false;
    InputWindow* site = siteAt(cursor_, &missed);
    // The bit is cleared before MouseUp is sent, so a handler reading ButtonsHeld sees the button
    // up. Capture goes only when no button remains, and after MouseUp, so the capture window
    // receives it.
    buttons_ = std::int16_t(buttons_ & ~button);
    if (site) {
        const POINT p = clientPoint(*site, cursor_);
        site->MouseUp(button, shift, float(p.x), float(p.y));
    } else {
        missed_.push_back(MissedInput{"MouseUp", cursor_});
    }
    if (buttons_ == 0 && GetCapture()) ReleaseCapture();
}

void ScriptedHost::Click(std::int16_t button, std::int16_t shift) {
    Press(button, shift);
    Release(button, shift);
}

// After the first Click, buttons_ is normally 0 again, so the second press takes capture. Unlike
// Press, it sends no MouseDown and moves no focus, and DoubleClick is called whatever AcceptsInput
// says.
void ScriptedHost::DoubleClick(std::int16_t button, std::int16_t shift) {
    Click(button, shift);
    bool missed = false;
    InputWindow* site = siteAt(cursor_, &missed);
    const bool first = buttons_ == 0;
    buttons_ = std::int16_t(buttons_ | button);
    if (site) {
        if (first && site->AcceptsInput()) SetCapture(site->hWnd());
        const POINT p = clientPoint(*site, cursor_);
        site->DoubleClick(button, shift, float(p.x), float(p.y));
    } else {
        missed_.push_back(MissedInput{"DblClick", cursor_});
    }
    Release(button, shift);
}

void ScriptedHost::ScriptMoveLoop(std::vector<POINT> path, kernel::DWORD millisecondsPerStep) {
    // Only stored: the path is used up by the next move loop the window system runs.
    moveLoopPath_ = std::move(path);
    moveLoopStep_ = millisecondsPerStep;
}

void ScriptedHost::runMoveLoop(platform::HWND window) {
    ++moveLoops_;
    // Taking path and step with exchange makes each script serve one loop; an unscripted loop
    // moves nothing. Each point moves the window by p - grab from its starting place in its
    // parent's client coordinates: grab (200, 150), origin (10, 20) and point (230, 140) put it at
    // (40, 10).
    const std::vector<POINT> path = std::exchange(moveLoopPath_, {});
    const kernel::DWORD step = std::exchange(moveLoopStep_, 0);
    RECT start;
    GetWindowRect(window, &start);
    POINT origin{start.left, start.top};
    ScreenToClient(GetParent(window), &origin);
    const POINT grab = cursor_;
    for (const POINT& p : path) {
        // The message loop runs on while the window follows the pointer: timers tick.
        if (step) Advance(step);
        // A timer tick during Advance may have destroyed the window; the loop stops then.
        if (!IsWindow(window)) break;
        cursor_ = p;
        MoveWindow(window, origin.x + (p.x - grab.x), origin.y + (p.y - grab.y),
                   start.right - start.left, start.bottom - start.top, true);
    }
    // The loop ends with the release, which no window hears of.
    buttons_ = 0;
    ReleaseCapture();
}

// ---- keys --------------------------------------------------------------------------------------

void ScriptedHost::Focus(Control& control) {
    SetFocus(Site(control).hWnd());
}

// Keys go to the focused window; with no focus, or a focused window that is no InputWindow, they
// are dropped.
void ScriptedHost::KeyDown(std::int16_t keyCode, std::int16_t shift) {
    if (InputWindow* site = InputWindow::FromWindow(GetFocus())) site->KeyDown(keyCode, shift);
}

void ScriptedHost::KeyPress(std::int16_t keyAscii) {
    if (InputWindow* site = InputWindow::FromWindow(GetFocus())) site->KeyPress(keyAscii);
}

void ScriptedHost::KeyUp(std::int16_t keyCode, std::int16_t shift) {
    if (InputWindow* site = InputWindow::FromWindow(GetFocus())) site->KeyUp(keyCode, shift);
}

void ScriptedHost::Key(std::int16_t keyCode, std::int16_t shift, std::int16_t ascii) {
    KeyDown(keyCode, shift);
    if (ascii) KeyPress(ascii);
    KeyUp(keyCode, shift);
}

void ScriptedHost::AccessKey(Control& control, std::int16_t keyAscii) {
    Site(control).AccessKeyPress(keyAscii);
}

// ---- records -----------------------------------------------------------------------------------

std::vector<std::string> ScriptedHost::EventNames(const Control* control) const {
    // Site aborts for a control this host does not hold. Filtering is by display name, so events
    // recorded under the same name by a control since removed match as well.
    const std::string name = control ? displayName(Site(*control)) : std::string();
    std::vector<std::string> names;
    for (const RaisedEvent& e : events_)
        if (!control || e.control == name) names.push_back(e.name);
    return names;
}

const ScriptedHost::Frame* ScriptedHost::LastFrame(const Control& control) const {
    return lastFrameNamed(displayName(Site(control)));
}

const ScriptedHost::Frame* ScriptedHost::LastFrame(const ChildPictureBox& child) const {
    return lastFrameNamed(childName(child));
}

// Searches from the newest frame back; after ClearFrames it gives null until the next present.
const ScriptedHost::Frame* ScriptedHost::lastFrameNamed(const std::string& name) const {
    for (auto it = frames_.rbegin(); it != frames_.rend(); ++it)
        if (it->control == name) return &*it;
    return nullptr;
}

std::string ScriptedHost::childName(const ChildPictureBox& child) const {
    const ControlSite* owner = InputWindow::OwnerSite(child.hWnd());
    // A child window with no owning site is named ".child" with an empty control part.
    return (owner ? displayName(*owner) : std::string()) + "." + child.Name();
}

void ScriptedHost::childPresented(const ChildPictureBox& child) {
    frames_.push_back(Frame{childName(child), child.PixelWidth(), child.PixelHeight(),
                            child.ComposeFrame(), Now()});
}

void ScriptedHost::recordFrame(const ControlSite& site) {
    const UserControl& s = site.Surface();
    frames_.push_back(
        Frame{displayName(site), s.PixelWidth(), s.PixelHeight(), s.ComposeFrame(), Now()});
}

// ---- repaints ----------------------------------------------------------------------------------

void ScriptedHost::invalidated(platform::HWND window) {
    // Each window appears once, keeping the place of its first invalidation, which is the order
    // RepaintInvalidated records frames in.
    if (std::find(invalid_.begin(), invalid_.end(), window) == invalid_.end())
        invalid_.push_back(window);
}

void ScriptedHost::presented(platform::HWND window) {
    invalid_.erase(std::remove(invalid_.begin(), invalid_.end(), window), invalid_.end());
}

bool ScriptedHost::NeedsRepaint(const Control& control) const {
    const platform::HWND window = control.Surface().hWnd();
    return std::find(invalid_.begin(), invalid_.end(), window) != invalid_.end();
}

bool ScriptedHost::NeedsRepaint(const ChildPictureBox& child) const {
    return std::find(invalid_.begin(), invalid_.end(), child.hWnd()) != invalid_.end();
}

void ScriptedHost::RepaintInvalidated() {
    // Moved out, then cleared, because a moved-from vector is valid but unspecified; invalidations
    // made while frames are composed land in a fresh list and wait for the next pass.
    const std::vector<platform::HWND> windows = std::move(invalid_);
    invalid_.clear();
    for (const platform::HWND window : windows) {
        // A window that is neither a child picture box nor a control site, such as the form, is
        // dropped without a frame.
        if (const ChildPictureBox* child = ChildPictureBox::FromWindow(window))
            childPresented(*child);
        else if (const ControlSite* site = ControlSite::FromWindow(window))
            recordFrame(*site);
    }
}

}  // namespace zx::host
