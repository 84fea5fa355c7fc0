// The window table: which window lies under a point (stacking, hidden and disabled windows,
// shapes), layered opacity, and window DCs.
#include <gtest/gtest.h>

#include "platform/gdi/gdi.h"
#include "platform/gdi/owned.h"
#include "platform/host/window_proc.h"
#include "platform/host/windows.h"

namespace zx::host {
namespace {

// A top-level window at (100, 100) of 200 x 100 with two overlapping children.
struct Windows {
    // The children's rectangles are in the top window's client coordinates, so lower covers
    // 110..160 on screen in both x and y.
    HWND top = CreateHostWindow(0, RECT{100, 100, 300, 200});
    HWND lower = CreateHostWindow(top, RECT{10, 10, 60, 60});
    HWND upper = CreateHostWindow(top, RECT{40, 10, 90, 60});  // created later: on top
    Windows() {
        for (HWND w : {top, lower, upper})
            ShowWindow(w, SW_SHOW);
    }
    // Destroying the top window takes both children with it.
    ~Windows() { DestroyWindow(top); }
};

TEST(Windows, WindowFromPointFindsTheTopmostVisibleEnabledShape) {
    Windows w;
    EXPECT_EQ(WindowFromPoint(POINT{105, 105}), w.top);
    EXPECT_EQ(WindowFromPoint(POINT{115, 115}), w.lower);
    // x = 145 lies in lower (110..160) and in upper (140..190), and upper is on top.
    EXPECT_EQ(WindowFromPoint(POINT{145, 115}), w.upper);  // where both lie
    EXPECT_EQ(WindowFromPoint(POINT{99, 105}), HWND(0));   // off every window

    // Raising lower puts it over upper at the shared point.
    BringWindowToTop(w.lower);
    EXPECT_EQ(WindowFromPoint(POINT{145, 115}), w.lower);

    ShowWindow(w.lower, SW_HIDE);
    EXPECT_EQ(WindowFromPoint(POINT{145, 115}), w.upper);
    // A disabled window is passed over, so the point falls to the top window under it.
    EnableWindow(w.upper, false);
    EXPECT_EQ(WindowFromPoint(POINT{145, 115}), w.top);
    EnableWindow(w.upper, true);

    // A shape: only the upper window's right half takes the pointer.
    ASSERT_NE(SetWindowRgn(w.upper, gdi::CreateRectRgn(25, 0, 50, 50), true), 0);
    EXPECT_EQ(WindowFromPoint(POINT{145, 115}), w.top);
    EXPECT_EQ(WindowFromPoint(POINT{170, 115}), w.upper);
    const HRGN copy = gdi::CreateRectRgn(0, 0, 0, 0);
    // A copy of a single rectangle region reports as a simple region.
    EXPECT_EQ(GetWindowRgn(w.upper, copy), gdi::SIMPLEREGION);
    gdi::DeleteObject(copy);

    ShowWindow(w.top, SW_HIDE);  // hides its children with it
    EXPECT_EQ(WindowFromPoint(POINT{170, 115}), HWND(0));
    EXPECT_FALSE(IsWindowVisible(w.upper));
}

TEST(Windows, GeometryConvertsBetweenClientAndScreen) {
    Windows w;
    RECT r;
    ASSERT_TRUE(GetWindowRect(w.upper, &r));
    // Screen coordinates are top's (100, 100) plus upper's (40, 10), with upper 50 wide and 50
    // high.
    EXPECT_EQ(r, (RECT{140, 110, 190, 160}));
    POINT p{5, 6};
    ClientToScreen(w.upper, &p);
    EXPECT_EQ(p.x, 145);
    EXPECT_EQ(p.y, 116);
    // Upper's (5, 6) is (145, 116) on screen and (45, 16) in top's client area.
    ScreenToClient(w.top, &p);
    EXPECT_EQ(p.x, 45);
    EXPECT_TRUE(MoveWindow(w.top, 0, 0, 200, 100, true));
    GetWindowRect(w.upper, &r);
    EXPECT_EQ(r.left, 40);
    // A negative width is refused.
    EXPECT_FALSE(MoveWindow(w.top, 0, 0, -1, 100, true));
    // The children come back in the order they were created.
    EXPECT_EQ(GetChildWindows(w.top), (std::vector<HWND>{w.lower, w.upper}));
}

TEST(Windows, LayeredOpacityNeedsTheLayeredStyle) {
    Windows w;
    // Without WS_EX_LAYERED the call fails, and opacity stays at the full 255.
    EXPECT_FALSE(SetLayeredWindowAttributes(w.top, 0, 128, LWA_ALPHA));
    EXPECT_EQ(WindowOpacity(w.top), 255);
    // The program adds the style through SetWindowLong, as it reads it through GetWindowLong.
    SetWindowLong(w.top, GWL_EXSTYLE, GetWindowLong(w.top, GWL_EXSTYLE) | WS_EX_LAYERED);
    EXPECT_TRUE(SetLayeredWindowAttributes(w.top, 0, 128, LWA_ALPHA));
    EXPECT_EQ(WindowOpacity(w.top), 128);
    BYTE alpha = 0;
    DWORD flags = 0;
    EXPECT_TRUE(GetLayeredWindowAttributes(w.top, nullptr, &alpha, &flags));
    EXPECT_EQ(alpha, 128);
    EXPECT_EQ(flags, LWA_ALPHA);
    // Clearing the style brings the opacity back to 255.
    SetWindowLong(w.top, GWL_EXSTYLE, 0);
    EXPECT_EQ(WindowOpacity(w.top), 255);
}

TEST(Windows, DestroyedHandlesFailAndTakeTheirChildren) {
    HWND top = CreateHostWindow(0, RECT{0, 0, 10, 10});
    HWND child = CreateHostWindow(top, RECT{0, 0, 5, 5});
    // 0x12345 is no window, so creating a child of it fails.
    EXPECT_EQ(CreateHostWindow(0x12345, RECT{}), HWND(0));
    EXPECT_TRUE(DestroyWindow(top));
    EXPECT_FALSE(IsWindow(child));
    // A handle that is already destroyed cannot be destroyed again.
    EXPECT_FALSE(DestroyWindow(top));
    EXPECT_FALSE(MoveWindow(child, 0, 0, 1, 1, true));
    EXPECT_EQ(SetFocus(child), HWND(0));
}

TEST(Windows, AWindowDCDrawsOnTheWindowsSurface) {
    HWND window = CreateHostWindow(0, RECT{0, 0, 4, 4});
    gdi::BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(gdi::BITMAPINFOHEADER);
    info.bmiHeader.biWidth = 4;
    // A negative height makes the bitmap top-down, so row 2 starts at index 2 * 4.
    info.bmiHeader.biHeight = -4;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    const HBITMAP surface = gdi::CreateDIBSection(0, &info, gdi::DIB_RGB_COLORS, &bits, 0, 0);
    // The window's DC draws into the bitmap that this function returns.
    SetWindowSurface(window, [surface] { return surface; });
    {
        // The DC lives only inside this block, so it is released before the bits are read.
        gdi::WindowDC dc(window);
        ASSERT_NE(dc.get(), gdi::HDC(0));
        gdi::SetPixelV(dc.get(), 1, 2, gdi::RGB(10, 20, 30));
    }
    // The pixel at (1, 2) holds red, green and blue from the high byte down, giving 0x0A141E for
    // RGB(10, 20, 30).
    EXPECT_EQ(static_cast<std::uint32_t*>(bits)[2 * 4 + 1] & 0xFFFFFF, 0x0A141Eu);
    DestroyWindow(window);
    gdi::DeleteObject(surface);
}

}  // namespace
}  // namespace zx::host
