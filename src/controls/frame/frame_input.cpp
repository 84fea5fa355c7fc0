// The frame's mouse and keys: each surface event goes on to the host under its own name; a
// press also drags the frame by its caption band (Shift, with UserDrag on) or writes the
// settings dump (Ctrl+Alt and the right button), and a move re-arms the hover poll.
#include "controls/frame/nimbi_frame.h"
#include "platform/host/rounding.h"
#include "platform/host/windows.h"

namespace zx::controls {

namespace {

constexpr std::int16_t kShiftAlone = 1;
constexpr std::int16_t kCtrlAlt = 6;
constexpr std::int16_t kRightButton = 2;
constexpr std::int32_t kCaptionBand = 1;

}  // namespace

std::int32_t NimbiFrame::GetMousePosition(std::int32_t X, std::int32_t Y) {
    const double x = X, y = Y;
    const double m = double(f_.BorderSize) + 5;
    // Measured now, in the caption's font, as the caption band was laid out.
    const double h = Surface().TextHeight(f_.Caption);
    const double sw = Surface().ScaleWidth(), sh = Surface().ScaleHeight();
    if (m <= x && x <= sw - m && h + m <= y && y <= sh - m) return 0;
    if (0 < y && y < h + m) return kCaptionBand;
    if (0 < x && x < m) return 2;
    if (sw - m < x && x < sw) return 3;
    if (sh - m < y && y < sh) return 4;
    return 5;
}

void NimbiFrame::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    // Any button drags: a right press with Shift alone on the band moves the frame too.
    if (Shift == kShiftAlone && f_.UserDrag &&
        GetMousePosition(host::RoundToInt32(X), host::RoundToInt32(Y)) == kCaptionBand) {
        host::ReleaseCapture();
        // Returns once the button is released; the frame has moved with the pointer by then.
        host::SendMessageA(hWnd(), host::WM_NCLBUTTONDOWN, host::HTCAPTION, 0);
    }
    if (Button == kRightButton && Shift == kCtrlAlt) SettingsDump();
    RaiseEvent("MouseDown", {&Button, &Shift, &X, &Y});
}

void NimbiFrame::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    RaiseEvent("MouseMove", {&Button, &Shift, &X, &Y});
    // The pointer is over the frame: the poll watches for it to leave (a running poll goes on
    // as it is).
    OverTimer_.SetEnabled(true);
}

void NimbiFrame::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    RaiseEvent("MouseUp", {&Button, &Shift, &X, &Y});
}

void NimbiFrame::Click() {
    RaiseEvent("Click");
}

void NimbiFrame::DblClick() {
    RaiseEvent("DblClick");
}

void NimbiFrame::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
    RaiseEvent("KeyDown", {&KeyCode, &Shift});
}

void NimbiFrame::KeyPress(std::int16_t& KeyAscii) {
    RaiseEvent("KeyPress", {&KeyAscii});
}

void NimbiFrame::KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
    RaiseEvent("KeyUp", {&KeyCode, &Shift});
}

}  // namespace zx::controls
