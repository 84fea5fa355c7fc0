/*
 * Implements the child picture box as a host child window that is tracked in a process-wide
 * window-to-object map and wired to the window system for input, drawing and repainting. Position
 * is read back from the window itself, converted into the parent's client coordinates. Size
 * changes resize the surface first and then move the window. Each input method checks AcceptsInput
 * and then reaches the handler through dispatch, which swallows exceptions. MouseUp also produces
 * Click unless the release follows a double click.
 */
#include "platform/host/child_picture_box.h"

#include <algorithm>
#include <map>

#include "platform/host/rounding.h"
#include "platform/host/user_control.h"
#include "platform/host/window_system.h"
#include "platform/host/windows.h"
#include "platform/picture/picture.h"

namespace zx::host {

namespace {

// Maps each child window to its object. The constructor adds the entry, the destructor erases it,
// and FromWindow looks it up.
std::map<platform::HWND, ChildPictureBox*>& children() {
    static std::map<platform::HWND, ChildPictureBox*> c;
    return c;
}

// Rounds twips to whole pixels and clamps at 0, so zero or negative twips give a zero size.
int twipsToPixels(float twips) {
    return std::max(0, RoundToInt32(double(twips) / PictureBox::kTwipsPerPixel));
}

}  // namespace

ChildPictureBox::ChildPictureBox(UserControl& owner, std::string name, ChildWindowHandler* handler)
    : PictureBox(1, 1), owner_(&owner), name_(std::move(name)), handler_(handler) {
    window_ = CreateHostWindow(owner.hWnd(), RECT{0, 0, 1, 1});
    children()[window_] = this;
    RegisterInput(window_, this);
    SetWindowSurface(window_, [this] { return Image().Handle; });
    // The presenter and invalidator look up the current window system on each call, so they do
    // nothing while there is none.
    SetPresenter([this](const PictureBox&) {
        if (WindowSystem* system = CurrentWindowSystem()) system->Present(window_);
    });
    SetInvalidator([this] {
        if (WindowSystem* system = CurrentWindowSystem()) system->Invalidate(window_);
    });
}

ChildPictureBox::~ChildPictureBox() {
    // Input and the map entry go before the window does, so neither input routing nor FromWindow
    // can reach this object through a destroyed window.
    UnregisterInput(window_);
    children().erase(window_);
    DestroyWindow(window_);
}

ChildPictureBox* ChildPictureBox::FromWindow(platform::HWND window) {
    const auto it = children().find(window);
    return it == children().end() ? nullptr : it->second;
}

int ChildPictureBox::Left() const {
    // GetWindowRect gives screen coordinates, and ScreenToClient turns them into the parent's
    // client coordinates. The result is 0 when the window no longer exists.
    RECT r;
    if (!GetWindowRect(window_, &r)) return 0;
    POINT origin{r.left, r.top};
    ScreenToClient(GetParent(window_), &origin);
    return origin.x;
}

int ChildPictureBox::Top() const {
    RECT r;
    if (!GetWindowRect(window_, &r)) return 0;
    POINT origin{r.left, r.top};
    ScreenToClient(GetParent(window_), &origin);
    return origin.y;
}

void ChildPictureBox::Move(int left, int top, int widthPixels, int heightPixels) {
    // Negative sizes are clamped to 0 for both the surface and the window.
    const int w = std::max(0, widthPixels), h = std::max(0, heightPixels);
    // The surface first, so that the window system finds the new size when it shows the move.
    PictureBox::Resize(w, h);
    MoveWindow(window_, left, top, w, h, true);
}

void ChildPictureBox::SetWidth(float twips) {
    // Keeps the current position and the other dimension, so only the width changes.
    Move(Left(), Top(), twipsToPixels(twips), PixelHeight());
}

void ChildPictureBox::SetHeight(float twips) {
    Move(Left(), Top(), PixelWidth(), twipsToPixels(twips));
}

void ChildPictureBox::Resize(int widthPixels, int heightPixels) {
    Move(Left(), Top(), widthPixels, heightPixels);
}

void ChildPictureBox::ZOrder() {
    BringWindowToTop(window_);
}

void ChildPictureBox::SetVisible(bool visible) {
    visible_ = visible;
    ShowWindow(window_, visible ? SW_SHOW : SW_HIDE);
}

void ChildPictureBox::SetEnabled(bool enabled) {
    enabled_ = enabled;
    EnableWindow(window_, enabled);
}

void ChildPictureBox::SetMousePointer(int pointer) {
    mousePointer_ = pointer;
    // The icon handle is passed only when the icon is an icon picture; otherwise 0 is passed.
    const bool icon = mouseIcon_ && mouseIcon_->Type() == picture::PICTYPE_ICON;
    SetWindowCursor(window_, mousePointer_, icon ? mouseIcon_->Handle() : 0);
}

void ChildPictureBox::SetMouseIcon(std::shared_ptr<const picture::Picture> icon) {
    mouseIcon_ = std::move(icon);
    // Reapplies the current pointer so that a new or cleared icon takes effect at once.
    SetMousePointer(mousePointer_);
}

void ChildPictureBox::SetFocus() {
    if (AcceptsInput()) host::SetFocus(window_);
}

std::vector<std::uint32_t> ChildPictureBox::ComposeFrame() const {
    return composeFrame();
}

// ---- input
// ---------------------------------------------------------------------------------------

template <typename F>
void ChildPictureBox::dispatch(F&& call) {
    // Without a handler, no input is delivered.
    if (!handler_) return;
    try {
        call();
    } catch (...) {
        // Whatever a handler lets out ends that handler; the host goes on.
    }
}

bool ChildPictureBox::AcceptsInput() const {
    // Refuses input if the window or any ancestor is disabled, and also requires the window to
    // exist and the owner to be enabled.
    for (platform::HWND w = window_; w; w = GetParent(w))
        if (!IsWindowEnabled(w)) return false;
    return IsWindow(window_) && owner_->Enabled();
}

void ChildPictureBox::MouseDown(std::int16_t button, std::int16_t shift, float x, float y) {
    if (!AcceptsInput()) return;
    // A new press clears the flag, so the press after a double click can end in a normal Click.
    afterDoublePress_ = false;
    dispatch([&] { handler_->ChildMouseDown(*this, button, shift, x, y); });
}

void ChildPictureBox::MouseMove(std::int16_t button, std::int16_t shift, float x, float y) {
    if (!AcceptsInput()) return;
    dispatch([&] { handler_->ChildMouseMove(*this, button, shift, x, y); });
}

void ChildPictureBox::MouseUp(std::int16_t button, std::int16_t shift, float x, float y) {
    if (!AcceptsInput()) return;
    // A click needs button 1 or 2 released inside the surface; a release at x = -1 or x =
    // PixelWidth gives no Click. AcceptsInput is checked again because the MouseUp handler may
    // have disabled the child.
    const bool inside = x >= 0 && y >= 0 && x < float(PixelWidth()) && y < float(PixelHeight());
    const bool click = !afterDoublePress_ && (button == 1 || button == 2) && inside;
    afterDoublePress_ = false;
    dispatch([&] { handler_->ChildMouseUp(*this, button, shift, x, y); });
    if (click && AcceptsInput()) dispatch([&] { handler_->ChildClick(*this); });
}

void ChildPictureBox::DoubleClick(std::int16_t, std::int16_t, float, float) {
    if (!AcceptsInput()) return;
    // The flag suppresses Click on the MouseUp that ends a double click.
    afterDoublePress_ = true;
    dispatch([&] { handler_->ChildDblClick(*this); });
}

void ChildPictureBox::KeyDown(std::int16_t keyCode, std::int16_t shift) {
    if (!AcceptsInput()) return;
    dispatch([&] { handler_->ChildKeyDown(*this, keyCode, shift); });
}

void ChildPictureBox::KeyPress(std::int16_t keyAscii) {
    if (!AcceptsInput()) return;
    dispatch([&] { handler_->ChildKeyPress(*this, keyAscii); });
}

void ChildPictureBox::KeyUp(std::int16_t keyCode, std::int16_t shift) {
    if (!AcceptsInput()) return;
    dispatch([&] { handler_->ChildKeyUp(*this, keyCode, shift); });
}

void ChildPictureBox::GotFocus() {
    // Focus events do not check AcceptsInput.
    dispatch([&] { handler_->ChildGotFocus(*this); });
}

void ChildPictureBox::LostFocus() {
    dispatch([&] { handler_->ChildLostFocus(*this); });
}

}  // namespace zx::host
