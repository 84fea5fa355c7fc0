/*
 * Hosts one control. The constructor makes a 1 x 1 host window, the extender and the surface, and
 * records the site in the window-to-site table and the input table; the destructor undoes this
 * after a single Terminate. Every call into the control goes through dispatch, which does nothing
 * until a control is attached and swallows whatever a handler throws. The extender keeps positions
 * in the container's units and converts them to pixels through UnitsPerPixel, and WindowMoved
 * brings the units, the surface size and Resize back in line after the window changes. Each input
 * method checks AcceptsInput first, and afterDoublePress_ keeps the release after a double click
 * from raising Click.
 */
#include "platform/host/control_site.h"

#include <cmath>
#include <map>

#include "platform/host/rounding.h"
#include "platform/host/window_system.h"
#include "platform/host/windows.h"

namespace zx::host {

namespace {

// A function-local table from host window to site, built on first use; the constructor adds an
// entry and the destructor removes it.
std::map<platform::HWND, ControlSite*>& sites() {
    static std::map<platform::HWND, ControlSite*> s;
    return s;
}

// Units to whole pixels through RoundToInt32; for example, 150 twips at 15 units per pixel give
// 10.
int toPixels(float units, float unitsPerPixel) {
    return RoundToInt32(double(units) / double(unitsPerPixel));
}

// The window's rectangle in its parent's client area.
gdi::RECT boundsInParent(platform::HWND window) {
    // GetWindowRect is in screen coordinates, so only the top-left is moved into the parent's
    // client area and the size is kept: a window at (300, 200)-(400, 250) under a parent whose
    // client origin is at (100, 100) gives {200, 100, 300, 150}.
    gdi::RECT r;
    GetWindowRect(window, &r);
    POINT origin{r.left, r.top};
    ScreenToClient(GetParent(window), &origin);
    return gdi::RECT{origin.x, origin.y, origin.x + (r.right - r.left),
                     origin.y + (r.bottom - r.top)};
}

}  // namespace

// ---- ControlExtender -------------------------------------------------------------------------

ControlExtender::ControlExtender(ControlSite& site, ControlContainer& container, std::string name,
                                 std::optional<int> index)
    : site_(&site), container_(&container), name_(std::move(name)), index_(index) {}

// Read from the window every time rather than stored; 20 pixels at 15 units per pixel give 300.
float ControlExtender::Width() const {
    const gdi::RECT r = boundsInParent(hWnd());
    return float(r.right - r.left) * container_->UnitsPerPixel();
}

float ControlExtender::Height() const {
    const gdi::RECT r = boundsInParent(hWnd());
    return float(r.bottom - r.top) * container_->UnitsPerPixel();
}

// Move keeps the stored top_ when top is absent, and the window's current pixel size when width or
// height is absent.
void ControlExtender::SetLeft(float left) {
    Move(left);
}

void ControlExtender::SetTop(float top) {
    Move(left_, top);
}

void ControlExtender::SetWidth(float width) {
    Move(left_, top_, width);
}

void ControlExtender::SetHeight(float height) {
    // Width is passed as absent, so the window keeps its current pixel width.
    Move(left_, top_, std::nullopt, height);
}

// Left and top are stored in units and converted on every move; a missing width or height keeps
// the window's pixel size, and a negative one becomes 0.
void ControlExtender::Move(float left, std::optional<float> top, std::optional<float> width,
                           std::optional<float> height) {
    const float upp = container_->UnitsPerPixel();
    const gdi::RECT r = boundsInParent(hWnd());
    left_ = left;
    if (top) top_ = *top;
    const int w = width ? std::max(0, toPixels(*width, upp)) : r.right - r.left;
    const int h = height ? std::max(0, toPixels(*height, upp)) : r.bottom - r.top;
    MoveWindow(hWnd(), toPixels(left_, upp), toPixels(top_, upp), w, h, true);
}

// The flag that ControlSite::Show and Hide set, not the window's own state.
bool ControlExtender::Visible() const {
    return visible_;
}

// Goes through the site, so the control's Show or Hide handler runs too.
void ControlExtender::SetVisible(bool visible) {
    if (visible)
        site_->Show();
    else
        site_->Hide();
}

platform::HWND ControlExtender::hWnd() const {
    return site_->hWnd();
}

// Null until Create attaches a control.
Control* ControlExtender::Object() const {
    return site_->GetControl();
}

void ControlExtender::SetFocus() {
    host::SetFocus(hWnd());
}

// ---- ControlSite -----------------------------------------------------------------------------

ControlSite::ControlSite(ControlContainer& container, std::string name, std::optional<int> index,
                         AmbientProperties ambient)
    : container_(&container), ambient_(std::move(ambient)) {
    // The window starts at 1 x 1, and lastWidth_ and lastHeight_ are set to match, so a
    // WindowMoved that still finds 1 x 1 raises no Resize.
    const platform::HWND window =
        CreateHostWindow(container.ContainerWindow(), gdi::RECT{0, 0, 1, 1});
    extender_.reset(new ControlExtender(*this, container, std::move(name), index));
    surface_.reset(new UserControl(*this, window));
    lastWidth_ = lastHeight_ = 1;
    UserControl* surface = surface_.get();
    // The window system pulls the surface's image through this callback whenever it needs the
    // pixels.
    SetWindowSurface(window, [surface] { return surface->Image().Handle; });
    sites()[window] = this;
    RegisterInput(window, this);
}

ControlSite::~ControlSite() {
    if (control_ && !terminated_) {
        terminated_ = true;
        dispatch([&] { control_->Terminate(); });
    }
    control_.reset();
    // hWnd() reads through surface_, so the handle is taken before surface_ is reset, and the
    // window leaves both tables before it is destroyed.
    const platform::HWND window = hWnd();
    sites().erase(window);
    UnregisterInput(window);
    DestroyWindow(window);
    surface_.reset();
    extender_.reset();
}

platform::HWND ControlSite::hWnd() const {
    return surface_->hWnd();
}

ControlSite* ControlSite::FromWindow(platform::HWND window) {
    const auto it = sites().find(window);
    return it == sites().end() ? nullptr : it->second;
}

// While no control is attached, every life-cycle and input call through here is a no-op.
template <typename F>
void ControlSite::dispatch(F&& handler) {
    if (!control_) return;
    try {
        handler();
    } catch (...) {
        // Whatever a handler lets out ends that handler; the host goes on.
    }
}

void ControlSite::attach(std::unique_ptr<Control> control) {
    // The control is stored before Initialize runs, so dispatch sees it; if Initialize throws, the
    // control stays attached.
    control_ = std::move(control);
    dispatch([&] { control_->Initialize(); });
}

void ControlSite::InitNew() {
    dispatch([&] { control_->InitProperties(); });
}

void ControlSite::Load(PropertyBag& bag) {
    dispatch([&] { control_->ReadProperties(bag); });
}

void ControlSite::Save(PropertyBag& bag) {
    dispatch([&] { control_->WriteProperties(bag); });
}

void ControlSite::Show() {
    // The flag and the window change before the handler runs, so the control's Show finds itself
    // visible.
    extender_->visible_ = true;
    ShowWindow(hWnd(), SW_SHOW);
    dispatch([&] { control_->Show(); });
}

void ControlSite::Hide() {
    extender_->visible_ = false;
    ShowWindow(hWnd(), SW_HIDE);
    dispatch([&] { control_->Hide(); });
}

void ControlSite::SetBoundsPixels(int left, int top, int width, int height) {
    // Only the window moves here; the extender and Resize follow when WindowMoved is called.
    MoveWindow(hWnd(), left, top, std::max(0, width), std::max(0, height), true);
}

void ControlSite::WindowMoved() {
    const gdi::RECT r = boundsInParent(hWnd());
    const float upp = container_->UnitsPerPixel();
    // The extender keeps the units it was given while they still name this pixel.
    if (toPixels(extender_->left_, upp) != r.left) extender_->left_ = float(r.left) * upp;
    if (toPixels(extender_->top_, upp) != r.top) extender_->top_ = float(r.top) * upp;
    const int w = r.right - r.left, h = r.bottom - r.top;
    // The surface is compared against at least 1 pixel, so a 0 x 0 window does not resize a 1 x 1
    // surface again on every move.
    if (surface_->PixelWidth() != std::max(w, 1) || surface_->PixelHeight() != std::max(h, 1))
        surface_->PictureBox::Resize(w, h);
    // Resize follows only a change of pixel size since the last one raised; a pure move updates
    // the extender and raises nothing.
    if (w == lastWidth_ && h == lastHeight_) return;
    lastWidth_ = w;
    lastHeight_ = h;
    dispatch([&] { control_->Resize(); });
}

bool ControlSite::AcceptsInput() const {
    return control_ && surface_->Enabled() && IsWindowEnabled(hWnd());
}

void ControlSite::MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
    if (!AcceptsInput()) return;
    // A new press clears the double-click mark, so its release can raise Click again.
    afterDoublePress_ = false;
    dispatch([&] { control_->MouseDown(button, shift, x, y); });
}

void ControlSite::MouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
    if (!AcceptsInput()) return;
    dispatch([&] { control_->MouseMove(button, shift, x, y); });
}

void ControlSite::MouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
    if (!AcceptsInput()) return;
    // Measured against the size last seen by WindowMoved: on a 20 x 10 control, a release at (20,
    // 5) is outside. Button must be exactly 1 or 2, so a middle release (4) raises no Click.
    const bool inside = x >= 0 && y >= 0 && x < float(lastWidth_) && y < float(lastHeight_);
    const bool click = !afterDoublePress_ && (button == 1 || button == 2) && inside;
    afterDoublePress_ = false;
    dispatch([&] { control_->MouseUp(button, shift, x, y); });
    // Checked again because the MouseUp handler may have disabled the control.
    if (click && AcceptsInput()) dispatch([&] { control_->Click(); });
}

void ControlSite::DoubleClick(std::int16_t button, std::int16_t shift, float x, float y) {
    if (!AcceptsInput()) return;
    // The second press reaches the control only as DblClick, with no MouseDown; the mark stops the
    // MouseUp that follows from raising Click.
    afterDoublePress_ = true;
    dispatch([&] { control_->DblClick(); });
}

void ControlSite::KeyDown(std::int16_t keyCode, std::int16_t shift) {
    if (!AcceptsInput()) return;
    dispatch([&] { control_->KeyDown(keyCode, shift); });
}

void ControlSite::KeyPress(std::int16_t keyAscii) {
    if (!AcceptsInput()) return;
    dispatch([&] { control_->KeyPress(keyAscii); });
}

void ControlSite::KeyUp(std::int16_t keyCode, std::int16_t shift) {
    if (!AcceptsInput()) return;
    dispatch([&] { control_->KeyUp(keyCode, shift); });
}

void ControlSite::AccessKeyPress(std::int16_t keyAscii) {
    if (!AcceptsInput()) return;
    dispatch([&] { control_->AccessKeyPress(keyAscii); });
}

void ControlSite::GotFocus() {
    // Focus changes skip AcceptsInput and reach any attached control, even a disabled one.
    dispatch([&] { control_->EnterFocus(); });
}

void ControlSite::LostFocus() {
    dispatch([&] { control_->ExitFocus(); });
}

void ControlSite::propertyChanged(std::string_view name) {
    // Every name is kept, repeats included, until ClearChangedProperties.
    changed_.emplace_back(name);
    if (onPropertyChanged) onPropertyChanged(name);
}

void ControlSite::presented() {
    if (onPresent) onPresent();
    // The host's callback runs first, then the current window system, if there is one, presents
    // the window.
    if (WindowSystem* system = CurrentWindowSystem()) system->Present(hWnd());
}

}  // namespace zx::host
