/*
 * Holds the process-wide window table behind the host's window functions. Each window is a record
 * with its parent, bounds, visibility, enabled state, owned region, layered attributes, cursor and
 * z-ordered children, and top-level windows have a z-order list of their own. Every change to a
 * record is reported to the installed WindowSystem, if any, through WindowChanged. Geometry
 * changes also reach the window's ControlSite. Focus, capture and hit-testing are computed from
 * this tree, and destroying a window tears down its children first, then sends WM_NCDESTROY and
 * unregisters its procedure.
 */
#include "platform/host/windows.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"
#include "platform/host/control_site.h"
#include "platform/host/input_window.h"
#include "platform/host/window_system.h"

namespace zx::host {

namespace {

struct WindowRecord {
    HWND parent = 0;
    RECT bounds;  // in the parent's client area; on the screen for a top-level window
    bool visible = false;
    bool enabled = true;
    HRGN region = 0;  // owned; 0: the whole rectangle
    LONG_PTR exStyle = 0;
    // The layered colour key, kept and returned but not used for hit-testing here.
    COLORREF key = 0;
    BYTE alpha = 255;
    DWORD layeredFlags = 0;
    int mousePointer = 0;
    HICON cursorIcon = 0;
    // Called through the GDI surface provider to get the window's bitmap; may be empty.
    WindowSurface surface;
    std::vector<HWND> children;  // bottom to top
};

struct Table {
    std::map<HWND, WindowRecord> windows;
    std::vector<HWND> topLevels;  // bottom to top
    // Handles start here and step by 4, so the first windows are 0x10000, 0x10004, and none is 0.
    HWND next = 0x10000;
    HWND capture = 0;
    HWND focus = 0;
    bool providerInstalled = false;
};

Table& table() {
    static Table t;
    return t;
}

WindowRecord* find(HWND window) {
    auto& w = table().windows;
    const auto it = w.find(window);
    return it == w.end() ? nullptr : &it->second;
}

void notify(HWND window, WindowChange what) {
    if (WindowSystem* system = CurrentWindowSystem()) system->WindowChanged(window, what);
}

std::vector<HWND>& siblingsOf(const WindowRecord& record) {
    if (record.parent == 0) return table().topLevels;
    // The parent is assumed to be in the table.
    return find(record.parent)->children;
}

void installSurfaceProvider() {
    // The provider is installed once, on the first window creation.
    if (table().providerInstalled) return;
    table().providerInstalled = true;
    gdi::SetWindowSurfaceProvider([](HWND window) -> HBITMAP {
        const WindowRecord* r = find(window);
        return r && r->surface ? r->surface() : 0;
    });
}

// The window's top-left corner on the screen.
POINT screenOrigin(HWND window) {
    POINT p;
    // Adds each bounds' top-left up the parent chain: a child at (5,5) in a top-level window at
    // (100,50) starts at (105,55).
    for (const WindowRecord* r = find(window); r; r = find(r->parent)) {
        p.x += r->bounds.left;
        p.y += r->bounds.top;
    }
    return p;
}

bool isAncestor(HWND ancestor, HWND window) {
    // True for the parent, grandparent or any higher ancestor, but not for the window itself.
    for (const WindowRecord* r = find(window); r; r = find(r->parent))
        if (r->parent == ancestor) return true;
    return false;
}

// The deepest window at a point of `window`'s client area that takes the point: the window
// itself when no child does.
HWND childAt(HWND window, POINT client) {
    const WindowRecord* r = find(window);
    // Children are stored bottom to top, so they are walked in reverse to test the topmost first;
    // hidden or disabled children and points outside a child's shape fall through to the window
    // below.
    for (auto it = r->children.rbegin(); it != r->children.rend(); ++it) {
        const WindowRecord* c = find(*it);
        if (!c->visible || !c->enabled) continue;
        const POINT inner{client.x - c->bounds.left, client.y - c->bounds.top};
        if (WindowShapeContains(*it, inner)) return childAt(*it, inner);
    }
    return window;
}

// The focused window lost its right to the focus (hidden, disabled, destroyed).
void dropFocusWithin(HWND window) {
    const HWND f = table().focus;
    // The focus is cleared when it is on the window or any of its descendants.
    if (f && (f == window || isAncestor(window, f))) SetFocus(0);
}

}  // namespace

// ---- making windows --------------------------------------------------------------------------

HWND CreateHostWindow(HWND parent, const RECT& bounds, WNDPROC procedure) {
    // An unknown parent or inverted bounds gives 0; zero-sized bounds are allowed.
    if (parent && !find(parent)) return 0;
    if (bounds.right < bounds.left || bounds.bottom < bounds.top) return 0;
    installSurfaceProvider();
    Table& t = table();
    const HWND handle = t.next;
    t.next += 4;
    WindowRecord record;
    record.parent = parent;
    record.bounds = bounds;
    t.windows.emplace(handle, std::move(record));
    // The record was moved into the map, so it is looked up again.
    siblingsOf(*find(handle)).push_back(handle);
    RegisterWindow(handle, procedure ? procedure : &DefWindowProc);
    notify(handle, WindowChange::Created);
    return handle;
}

BOOL DestroyWindow(HWND window) {
    WindowRecord* r = find(window);
    if (!r) return false;
    // Children first, topmost first, as the platform tears a tree down.
    const std::vector<HWND> children = r->children;
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        DestroyWindow(*it);
    dropFocusWithin(window);
    if (table().capture == window) ReleaseCapture();
    // Sent before unregistering so the window's procedure, including one put in front, still sees
    // the message.
    SendMessage(window, WM_NCDESTROY, 0, 0);
    UnregisterWindow(window);
    // The pointer is refreshed because the message handler could destroy the window or add
    // windows.
    r = find(window);  // the message may have changed the table
    if (!r) return true;
    auto& siblings = siblingsOf(*r);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    if (r->region) gdi::DeleteObject(r->region);
    table().windows.erase(window);
    notify(window, WindowChange::Destroyed);
    return true;
}

BOOL IsWindow(HWND window) {
    return find(window) != nullptr;
}

void SetWindowSurface(HWND window, WindowSurface surface) {
    if (WindowRecord* r = find(window)) r->surface = std::move(surface);
}

void SetWindowCursor(HWND window, int mousePointer, HICON icon) {
    WindowRecord* r = find(window);
    if (!r) return;
    r->mousePointer = mousePointer;
    r->cursorIcon = icon;
    notify(window, WindowChange::Cursor);
}

int GetWindowMousePointer(HWND window) {
    const WindowRecord* r = find(window);
    return r ? r->mousePointer : 0;
}

HICON GetWindowCursorIcon(HWND window) {
    const WindowRecord* r = find(window);
    return r ? r->cursorIcon : 0;
}

LRESULT DefWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // A press on the caption starts the window system's move loop; every other message is ignored.
    if (message == WM_NCLBUTTONDOWN && wParam == HTCAPTION && find(window)) {
        if (WindowSystem* system = CurrentWindowSystem()) system->RunMoveLoop(window);
    }
    return 0;
}

// ---- tree and geometry -----------------------------------------------------------------------

HWND GetParent(HWND window) {
    const WindowRecord* r = find(window);
    return r ? r->parent : 0;
}

std::vector<HWND> GetChildWindows(HWND parent) {
    const WindowRecord* r = find(parent);
    return r ? r->children : std::vector<HWND>{};
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint) {
    WindowRecord* r = find(window);
    if (!r || width < 0 || height < 0) return false;
    const RECT bounds{x, y, x + width, y + height};
    // Unchanged bounds send no notification and no WindowMoved.
    if (r->bounds == bounds) return true;
    r->bounds = bounds;
    notify(window, WindowChange::Geometry);
    // This is how a control's window learns of moves and resizes made through the window table.
    if (ControlSite* site = ControlSite::FromWindow(window)) site->WindowMoved();
    return true;
}

BOOL GetWindowRect(HWND window, RECT* screenRect) {
    const WindowRecord* r = find(window);
    if (!r || !screenRect) return false;
    const POINT o = screenOrigin(window);
    *screenRect = RECT{o.x, o.y, o.x + (r->bounds.right - r->bounds.left),
                       o.y + (r->bounds.bottom - r->bounds.top)};
    return true;
}

BOOL GetClientRect(HWND window, RECT* rect) {
    const WindowRecord* r = find(window);
    if (!r || !rect) return false;
    *rect = RECT{0, 0, r->bounds.right - r->bounds.left, r->bounds.bottom - r->bounds.top};
    return true;
}

BOOL ClientToScreen(HWND window, POINT* point) {
    if (!find(window) || !point) return false;
    const POINT o = screenOrigin(window);
    point->x += o.x;
    point->y += o.y;
    return true;
}

BOOL ScreenToClient(HWND window, POINT* point) {
    if (!find(window) || !point) return false;
    const POINT o = screenOrigin(window);
    point->x -= o.x;
    point->y -= o.y;
    return true;
}

BOOL BringWindowToTop(HWND window) {
    WindowRecord* r = find(window);
    if (!r) return false;
    auto& siblings = siblingsOf(*r);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), window), siblings.end());
    siblings.push_back(window);
    notify(window, WindowChange::ZOrder);
    return true;
}

BOOL ShowWindow(HWND window, int command) {
    WindowRecord* r = find(window);
    if (!r) return false;
    const bool was = r->visible;
    // Any command other than SW_HIDE shows; the return value is the previous visibility.
    const bool now = command != SW_HIDE;
    if (was != now) {
        r->visible = now;
        if (!now) dropFocusWithin(window);
        notify(window, WindowChange::Visibility);
    }
    return was;
}

BOOL IsWindowVisible(HWND window) {
    const WindowRecord* r = find(window);
    if (!r) return false;
    // Visible only if the window and every ancestor are.
    for (; r; r = find(r->parent))
        if (!r->visible) return false;
    return true;
}

BOOL EnableWindow(HWND window, BOOL enable) {
    WindowRecord* r = find(window);
    if (!r) return false;
    const bool wasDisabled = !r->enabled;
    if (r->enabled != bool(enable)) {
        r->enabled = bool(enable);
        if (!enable) {
            dropFocusWithin(window);
            if (table().capture == window) ReleaseCapture();
        }
        notify(window, WindowChange::Enabled);
    }
    // Returns whether the window was disabled before the call.
    return wasDisabled;
}

BOOL IsWindowEnabled(HWND window) {
    const WindowRecord* r = find(window);
    return r && r->enabled;
}

int SetWindowRgn(HWND window, HRGN region, BOOL redraw) {
    WindowRecord* r = find(window);
    if (!r) return 0;
    // A handle that is not a region is rejected and the old region kept; otherwise the table takes
    // ownership and deletes the previous one.
    if (region && gdi::GetObjectType(region) != gdi::OBJ_REGION) return 0;
    if (r->region) gdi::DeleteObject(r->region);
    r->region = region;
    notify(window, WindowChange::Shape);
    return 1;
}

int GetWindowRgn(HWND window, HRGN region) {
    const WindowRecord* r = find(window);
    if (!r || !r->region) return gdi::ERROR;
    // Copies into the caller's region; with no region set, ERROR is returned.
    return gdi::CombineRgn(region, r->region, 0, gdi::RGN_COPY);
}

LONG_PTR GetWindowLong(HWND window, int index) {
    const WindowRecord* r = find(window);
    return r && index == GWL_EXSTYLE ? r->exStyle : 0;
}

LONG_PTR SetWindowLongExStyle(HWND window, LONG_PTR exStyle) {
    WindowRecord* r = find(window);
    if (!r) return 0;
    const LONG_PTR previous = std::exchange(r->exStyle, exStyle);
    // Notifies only when the layered bit itself flips.
    if ((previous ^ exStyle) & WS_EX_LAYERED) {
        // A window that stops being layered shows opaque again; one that becomes layered shows
        // nothing of its own until its attributes are set, as the platform has it.
        if (!(exStyle & WS_EX_LAYERED)) {
            r->alpha = 255;
            r->layeredFlags = 0;
        }
        notify(window, WindowChange::Opacity);
    }
    return previous;
}

BOOL SetLayeredWindowAttributes(HWND window, COLORREF key, BYTE alpha, DWORD flags) {
    WindowRecord* r = find(window);
    if (!r || !(r->exStyle & WS_EX_LAYERED)) return false;
    r->key = key;
    r->layeredFlags = flags;
    // Without LWA_ALPHA the window is fully opaque.
    r->alpha = (flags & LWA_ALPHA) ? alpha : 255;
    notify(window, WindowChange::Opacity);
    return true;
}

BOOL GetLayeredWindowAttributes(HWND window, COLORREF* key, BYTE* alpha, DWORD* flags) {
    const WindowRecord* r = find(window);
    if (!r || !(r->exStyle & WS_EX_LAYERED)) return false;
    if (key) *key = r->key;
    if (alpha) *alpha = r->alpha;
    if (flags) *flags = r->layeredFlags;
    return true;
}

BYTE WindowOpacity(HWND window) {
    const WindowRecord* r = find(window);
    return r && (r->exStyle & WS_EX_LAYERED) ? r->alpha : 255;
}

// ---- pointer, capture, focus -----------------------------------------------------------------

BOOL GetCursorPos(POINT* point) {
    if (!point) return false;
    WindowSystem* system = CurrentWindowSystem();
    *point = system ? system->CursorPos() : POINT{};
    return system != nullptr;
}

HWND WindowFromPoint(POINT screenPoint) {
    WindowSystem* system = CurrentWindowSystem();
    return system ? system->WindowFromPoint(screenPoint) : TopmostWindowAt(screenPoint);
}

HWND SetCapture(HWND window) {
    if (!find(window)) return 0;
    const HWND previous = std::exchange(table().capture, window);
    // The window system hears only an actual change of capture window.
    if (previous != window)
        if (WindowSystem* system = CurrentWindowSystem()) system->CaptureChanged(window);
    return previous;
}

BOOL ReleaseCapture() {
    const HWND previous = std::exchange(table().capture, 0);
    if (previous)
        if (WindowSystem* system = CurrentWindowSystem()) system->CaptureChanged(0);
    return true;
}

HWND GetCapture() {
    return table().capture;
}

HWND SetFocus(HWND window) {
    // Focus 0 clears the focus; a real window must exist and be visible and enabled.
    if (window && (!find(window) || !IsWindowVisible(window) || !IsWindowEnabled(window))) return 0;
    const HWND previous = table().focus;
    if (previous == window) return previous;
    table().focus = window;
    // A control hears the focus come and go as a whole: moving between the control and its
    // child windows tells only the child windows.
    ControlSite* lostSite = InputWindow::OwnerSite(previous);
    ControlSite* gotSite = InputWindow::OwnerSite(window);
    // Child-window notifications go only to windows that are not themselves a control site's
    // window.
    InputWindow* lostChild =
        ControlSite::FromWindow(previous) ? nullptr : InputWindow::FromWindow(previous);
    InputWindow* gotChild =
        ControlSite::FromWindow(window) ? nullptr : InputWindow::FromWindow(window);
    if (lostChild) lostChild->LostFocus();
    if (lostSite && lostSite != gotSite) lostSite->LostFocus();
    // A LostFocus handler may move the focus elsewhere; then nothing is told it gained the focus.
    if (table().focus != window) return previous;
    if (gotSite && gotSite != lostSite) gotSite->GotFocus();
    // Rechecked because the site's GotFocus may also move the focus.
    if (gotChild && table().focus == window) gotChild->GotFocus();
    return previous;
}

HWND GetFocus() {
    return table().focus;
}

// ---- for the window system and tests --------------------------------------------------------

bool WindowShapeContains(HWND window, POINT client) {
    const WindowRecord* r = find(window);
    if (!r) return false;
    // Points outside the window's own rectangle miss, whatever the region holds.
    if (client.x < 0 || client.y < 0 || client.x >= r->bounds.right - r->bounds.left ||
        client.y >= r->bounds.bottom - r->bounds.top)
        return false;
    return !r->region || gdi::PtInRegion(r->region, client.x, client.y);
}

HWND TopmostWindowAt(POINT screen) {
    const auto& tops = table().topLevels;
    // Top-levels are tested topmost first, skipping hidden or disabled ones, then resolved to the
    // deepest child.
    for (auto it = tops.rbegin(); it != tops.rend(); ++it) {
        const WindowRecord* r = find(*it);
        if (!r->visible || !r->enabled) continue;
        const POINT client{screen.x - r->bounds.left, screen.y - r->bounds.top};
        if (WindowShapeContains(*it, client)) return childAt(*it, client);
    }
    return 0;
}

std::size_t LiveWindowCount() {
    return table().windows.size();
}

}  // namespace zx::host
