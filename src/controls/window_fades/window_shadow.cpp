// SetShadow: the holding window's soft shadow, cast into a margin of its own.
#include "controls/window_fades/alpha_style.h"
#include "controls/window_fades/fade_math.h"
#include "platform/gdi/blit.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/region.h"
#include "platform/host/rounding.h"
#include "platform/host/user_control.h"
#include "platform/host/window_system.h"
#include "platform/host/windows.h"

namespace zx::controls {

namespace {

constexpr gdi::COLORREF kShadowColor = gdi::RGB(120, 120, 100);
constexpr int kShadowBands = 4;

void blendPixel(gdi::HDC dc, int x, int y, double amount) {
    const gdi::COLORREF under = gdi::GetPixel(dc, x, y);
    if (under == gdi::CLR_INVALID) return;
    gdi::SetPixelV(dc, x, y, BlendColor(under, kShadowColor, amount));
}

void addRect(gdi::HRGN shape, int left, int top, int right, int bottom) {
    const gdi::HRGN band = gdi::CreateRectRgn(left, top, right, bottom);
    gdi::CombineRgn(shape, shape, band, gdi::RGN_OR);
    gdi::DeleteObject(band);
}

}  // namespace

void AlphaStyle::SetShadow(std::int16_t IniAlpha) {
    host::ControlContainer& holder = Surface().Parent();
    const platform::HWND window = holder.ContainerWindow();
    gdi::RECT client;
    if (!host::GetClientRect(window, &client)) return;
    // The body: everything but the margin the shadow falls into.
    const int w = client.right - kShadowBands, h = client.bottom - kShadowBands;
    if (w < 1 || h < 1) return;

    const gdi::HDC dc = holder.ContainerDC();
    const gdi::HRGN shape = gdi::CreateRectRgn(0, 0, w, h);
    for (int k = 1; k <= kShadowBands; ++k) {
        const double amount = host::RoundHalfEven(ClampByte(IniAlpha + 55.0 * k));
        // Right band: one column, from row k - 1 down to row h + k - 1.
        for (int y = k - 1; y <= h + k - 1; ++y)
            blendPixel(dc, w + k - 1, y, amount);
        addRect(shape, w + k - 1, k - 1, w + k, h + k);
        // Bottom band: one row, stopping short of the right band's columns.
        for (int x = k - 1; x <= w + k - 2; ++x)
            blendPixel(dc, x, h + k - 1, amount);
        addRect(shape, k - 1, h + k - 1, w + k - 1, h + k);
    }
    host::SetWindowRgn(window, shape, true);  // the window owns the region now
    if (host::WindowSystem* system = host::CurrentWindowSystem()) system->Present(window);
}

}  // namespace zx::controls
