// Owners for the drawing objects a routine makes, so that every path out of it (an early
// return included) releases what it made. Each owner can give its handle up with release()
// when the object is to outlive the routine.
#pragma once

#include <utility>

#include "platform/gdi/dc.h"

namespace zx::imaging {

// A device context from GetDC (the screen's for window 0): ReleaseDC when the owner goes.
class WindowDC {
  public:
    explicit WindowDC(gdi::HWND window = 0) : window_(window), dc_(gdi::GetDC(window)) {}
    ~WindowDC() {
        if (dc_) gdi::ReleaseDC(window_, dc_);
    }
    WindowDC(const WindowDC&) = delete;
    WindowDC& operator=(const WindowDC&) = delete;

    gdi::HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != 0; }

  private:
    gdi::HWND window_;
    gdi::HDC dc_;
};

// A memory device context: DeleteDC when the owner goes.
class MemoryDC {
  public:
    MemoryDC() = default;
    explicit MemoryDC(gdi::HDC dc) : dc_(dc) {}
    ~MemoryDC() { reset(); }
    MemoryDC(MemoryDC&& other) noexcept : dc_(other.release()) {}
    MemoryDC& operator=(MemoryDC&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    MemoryDC(const MemoryDC&) = delete;
    MemoryDC& operator=(const MemoryDC&) = delete;

    // A memory DC compatible with the screen, as the image objects make them.
    static MemoryDC CompatibleWithScreen() {
        const WindowDC screen;
        return MemoryDC(gdi::CreateCompatibleDC(screen.get()));
    }

    gdi::HDC get() const { return dc_; }
    explicit operator bool() const { return dc_ != 0; }
    gdi::HDC release() { return std::exchange(dc_, 0); }
    void reset(gdi::HDC dc = 0) {
        if (dc_) gdi::DeleteDC(dc_);
        dc_ = dc;
    }
    void swap(MemoryDC& other) noexcept { std::swap(dc_, other.dc_); }

  private:
    gdi::HDC dc_ = 0;
};

// A bitmap, pen, brush, font, region or palette: DeleteObject when the owner goes. Deselect it
// first (a Selection declared after the owner does that), since a selected object is not
// deleted.
class GdiObject {
  public:
    GdiObject() = default;
    explicit GdiObject(gdi::HGDIOBJ object) : object_(object) {}
    ~GdiObject() { reset(); }
    GdiObject(GdiObject&& other) noexcept : object_(other.release()) {}
    GdiObject& operator=(GdiObject&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    GdiObject(const GdiObject&) = delete;
    GdiObject& operator=(const GdiObject&) = delete;

    gdi::HGDIOBJ get() const { return object_; }
    explicit operator bool() const { return object_ != 0; }
    gdi::HGDIOBJ release() { return std::exchange(object_, 0); }
    void reset(gdi::HGDIOBJ object = 0) {
        if (object_) gdi::DeleteObject(object_);
        object_ = object;
    }
    void swap(GdiObject& other) noexcept { std::swap(object_, other.object_); }

  private:
    gdi::HGDIOBJ object_ = 0;
};

// Selects a bitmap, pen, brush, font or palette into a DC and selects what it replaced back when
// the selection goes. Not for regions: selecting one sets the clip and returns no object.
class Selection {
  public:
    Selection(gdi::HDC dc, gdi::HGDIOBJ object)
        : dc_(dc), previous_(dc && object ? gdi::SelectObject(dc, object) : 0) {}
    ~Selection() {
        if (previous_) gdi::SelectObject(dc_, previous_);
    }
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;

    // False when the selection failed (nothing to undo then).
    explicit operator bool() const { return previous_ != 0; }
    gdi::HGDIOBJ previous() const { return previous_; }

  private:
    gdi::HDC dc_;
    gdi::HGDIOBJ previous_;
};

}  // namespace zx::imaging
