// Ownership of drawing objects for the length of a scope: a routine that makes a DC, a bitmap,
// a pen or a font releases it on every way out, and puts back what it selected.
#pragma once

#include <utility>

#include "platform/gdi/dc.h"
#include "platform/gdi/types.h"

namespace zx::gdi {

// A device context from GetDC (the screen's for window 0), released at the end of the scope.
class WindowDC {
  public:
    explicit WindowDC(HWND window = 0) : window_(window), dc_(GetDC(window)) {}
    ~WindowDC() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != 0; }

  private:
    HWND window_;
    HDC dc_;
};

// A memory DC (CreateCompatibleDC), deleted at the end of the scope.
class OwnedDC {
  public:
    OwnedDC() = default;
    explicit OwnedDC(HDC dc) : dc_(dc) {}
    ~OwnedDC() { reset(); }
    OwnedDC(OwnedDC&& other) noexcept : dc_(other.release()) {}
    OwnedDC(const OwnedDC&) = delete;
    OwnedDC& operator=(const OwnedDC&) = delete;
    OwnedDC& operator=(OwnedDC&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != 0; }
    HDC release() { return std::exchange(dc_, 0); }
    void reset(HDC dc = 0) {
        if (dc_) DeleteDC(dc_);
        dc_ = dc;
    }
    void swap(OwnedDC& other) noexcept { std::swap(dc_, other.dc_); }

    // A memory DC compatible with the screen, as image objects make them.
    static OwnedDC CompatibleWithScreen() {
        const WindowDC screen;
        return OwnedDC(CreateCompatibleDC(screen.get()));
    }

  private:
    HDC dc_ = 0;
};

// A pen, brush, font, bitmap, region or palette, deleted at the end of the scope. Declare it
// before the Selection that selects it, so the selection is undone first and the delete
// succeeds.
class OwnedObject {
  public:
    OwnedObject() = default;
    explicit OwnedObject(HGDIOBJ object) : object_(object) {}
    ~OwnedObject() { reset(); }
    OwnedObject(OwnedObject&& other) noexcept : object_(other.release()) {}
    OwnedObject(const OwnedObject&) = delete;
    OwnedObject& operator=(const OwnedObject&) = delete;
    OwnedObject& operator=(OwnedObject&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }

    HGDIOBJ get() const { return object_; }
    explicit operator bool() const { return object_ != 0; }
    HGDIOBJ release() { return std::exchange(object_, 0); }
    void reset(HGDIOBJ object = 0) {
        if (object_) DeleteObject(object_);
        object_ = object;
    }
    void swap(OwnedObject& other) noexcept { std::swap(object_, other.object_); }

  private:
    HGDIOBJ object_ = 0;
};

// Selects a bitmap, pen, brush, font or palette into a DC and selects the previous one back at
// the end of the scope. Not for regions: selecting one sets the clip and returns no object.
class Selection {
  public:
    Selection(HDC dc, HGDIOBJ object)
        : dc_(dc), previous_(dc && object ? SelectObject(dc, object) : 0) {}
    ~Selection() {
        if (previous_) SelectObject(dc_, previous_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    // Whether the object went in (nothing to undo otherwise).
    bool ok() const { return previous_ != 0; }
    explicit operator bool() const { return ok(); }
    HGDIOBJ previous() const { return previous_; }

  private:
    HDC dc_;
    HGDIOBJ previous_;
};

}  // namespace zx::gdi
