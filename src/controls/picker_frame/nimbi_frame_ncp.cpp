// The frame's members, life cycle and input. The looks (FrameStyle) are in
// picker_frame_presets.cpp, the property store in picker_frame_store.cpp, the painting in
// picker_frame_paint.cpp and picker_frame_gradient.cpp.
#include "controls/picker_frame/nimbi_frame_ncp.h"

#include "platform/gdi/color.h"
#include "platform/host/mouse_pointer.h"
#include "platform/host/user_control.h"
#include "platform/host/windows.h"

namespace zx::controls {

namespace {

// The shift state of the Shift key alone.
constexpr std::int16_t kShiftAlone = 1;

}  // namespace

NimbiFrameNCP::NimbiFrameNCP(host::UserControl& surface) : host::Control(surface) {}

// ---- the surface's own members ----------------------------------------------------------------

ColorValue NimbiFrameNCP::BackColor() const {
    // The BackColor, ForeColor, Enabled, Font, BackStyle, Picture and mouse members live on the
    // host surface rather than in f_, so their getters read straight from it.
    return ColorValue(Surface().BackColor());
}

void NimbiFrameNCP::SetBackColor(ColorValue value) {
    // The order is store on the surface, repaint with PaintFrame, then mark the key changed. The
    // setters below that repaint all follow this order.
    Surface().SetBackColor(gdi::OLE_COLOR(value));
    PaintFrame();
    PropertyChanged("BackColor");
}

ColorValue NimbiFrameNCP::ForeColor() const {
    return ColorValue(Surface().ForeColor());
}

void NimbiFrameNCP::SetForeColor(ColorValue value) {
    Surface().SetForeColor(gdi::OLE_COLOR(value));
    PaintFrame();
    PropertyChanged("ForeColor");
}

bool NimbiFrameNCP::Enabled() const {
    return Surface().Enabled();
}

void NimbiFrameNCP::SetEnabled(bool value) {
    // Enabled only marks its key changed and does not repaint.
    Surface().SetEnabled(value);
    PropertyChanged("Enabled");
}

const host::StdFont& NimbiFrameNCP::Font() const {
    return Surface().Font();
}

void NimbiFrameNCP::SetFont(const host::StdFont& font) {
    Surface().SetFont(font);
    PaintFrame();
    PropertyChanged("Font");
}

std::int16_t NimbiFrameNCP::BackStyle() const {
    return std::int16_t(Surface().BackStyle());
}

void NimbiFrameNCP::SetBackStyle(std::int16_t value) {
    Surface().SetBackStyle(value);
    PaintFrame();
    PropertyChanged("BackStyle");
}

void NimbiFrameNCP::Refresh() {
    // Shows the surface's current image without calling PaintFrame first.
    Surface().Refresh();
}

const host::PicturePtr& NimbiFrameNCP::Picture() const {
    return Surface().Picture();
}

void NimbiFrameNCP::SetPicture(host::PicturePtr picture) {
    Surface().SetPicture(std::move(picture));
    PaintFrame();
    PropertyChanged("Picture");
}

std::int16_t NimbiFrameNCP::MousePointer() const {
    return std::int16_t(Surface().MousePointer());
}

void NimbiFrameNCP::SetMousePointer(std::int16_t value) {
    // The pointer and icon setters never repaint; they only store and mark their key.
    Surface().SetMousePointer(value);
    PropertyChanged("MousePointer");
}

const host::PicturePtr& NimbiFrameNCP::MouseIcon() const {
    return Surface().MouseIcon();
}

void NimbiFrameNCP::SetMouseIcon(host::PicturePtr picture) {
    Surface().SetMouseIcon(std::move(picture));
    PropertyChanged("MouseIcon");
}

platform::HWND NimbiFrameNCP::hWnd() const {
    return Surface().hWnd();
}

// ---- the kept members -------------------------------------------------------------------------

void NimbiFrameNCP::SetCaption(std::string_view text) {
    // The view is copied into an owned string before assign takes it, so the stored caption does
    // not depend on the caller's buffer.
    assign(f_.Caption, std::string(text), "Caption");
}
void NimbiFrameNCP::SetCaptionStyle(std::int32_t value) {
    assign(f_.CaptionStyle, value, "CaptionStyle");
}
void NimbiFrameNCP::SetBorderStyle(std::int32_t value) {
    assign(f_.BorderStyle, value, "BorderStyle");
}
void NimbiFrameNCP::SetUseCustomColor(bool value) {
    assign(f_.UseCustomColor, value, "UseCustomColor");
}
void NimbiFrameNCP::SetRoundBorder(bool value) {
    assign(f_.RoundBorder, value, "RoundBorder");
}
void NimbiFrameNCP::SetRoundSize(float value) {
    assign(f_.RoundSize, value, "RoundSize");
}
void NimbiFrameNCP::SetGradientFill(bool value) {
    assign(f_.GradientFill, value, "GradientFill");
}
void NimbiFrameNCP::SetGradientType(std::int32_t value) {
    assign(f_.GradientType, value, "GradientType");
}
void NimbiFrameNCP::SetGradientColor1(ColorValue value) {
    assign(f_.GradientColor1, value, "GradientColor1");
}
void NimbiFrameNCP::SetGradientColor2(ColorValue value) {
    assign(f_.GradientColor2, value, "GradientColor2");
}
void NimbiFrameNCP::SetBorderColor(ColorValue value) {
    assign(f_.BorderColor, value, "BorderColor");
}
void NimbiFrameNCP::SetGradients2ize(float value) {
    // A period or steepness of 0 would divide by zero; 1 is the flattest that draws.
    assign(f_.Gradients2ize, value == 0 ? 1.0f : value, "Gradients2ize");
}
void NimbiFrameNCP::SetShowBorder(bool value) {
    assign(f_.ShowBorder, value, "ShowBorder");
}
void NimbiFrameNCP::SetBorderSize(std::int16_t value) {
    assign(f_.BorderSize, value, "BorderSize");
}
void NimbiFrameNCP::SetBorderSides(std::int32_t value) {
    assign(f_.BorderSides, value, "BorderSides");
}
void NimbiFrameNCP::SetAlignment(std::int32_t value) {
    assign(f_.Alignment, value, "Alignment");
}
void NimbiFrameNCP::SetCaptionColor(ColorValue value) {
    assign(f_.CaptionColor, value, "CaptionColor");
}
void NimbiFrameNCP::SetCaptionShadow(bool value) {
    assign(f_.CaptionShadow, value, "CaptionShadow");
}
void NimbiFrameNCP::SetCaptionShadowColor(ColorValue value) {
    assign(f_.CaptionShadowColor, value, "CaptionShadowColor");
}
void NimbiFrameNCP::SetCaptionShow(bool value) {
    assign(f_.CaptionShow, value, "CaptionShow");
}
void NimbiFrameNCP::SetUserDrag(bool value) {
    // Bypasses assign: the flag is stored and marked changed, and no repaint follows.
    f_.UserDrag = value;
    PropertyChanged("UserDrag");
}

// ---- life cycle -------------------------------------------------------------------------------

void NimbiFrameNCP::Initialize() {
    host::UserControl& surface = Surface();
    // The back colour comes from the system's button-face colour, and the surface gets its
    // starting size of 100 by 150.
    surface.SetBackColor(gdi::GetSysColor(gdi::COLOR_BTNFACE));
    surface.Resize(100, 150);
}

void NimbiFrameNCP::InitProperties() {
    // FrameStyle 0 is stored with the rest, not applied.
    f_ = PickerFrameFields{};
    // The surface font is taken from the container's ambient font.
    Surface().SetFont(Surface().Ambient().Font);
}

void NimbiFrameNCP::Resize() {
    PaintFrame();
}

void NimbiFrameNCP::Show() {
    PaintFrame();
}

// ---- input ------------------------------------------------------------------------------------

void NimbiFrameNCP::Click() {
    RaiseEvent("Click");
}

void NimbiFrameNCP::DblClick() {
    RaiseEvent("DblClick");
}

void NimbiFrameNCP::KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) {
    // Passes the addresses of the caller's own KeyCode and Shift variables, not copies of their
    // values.
    RaiseEvent("KeyDown", {&KeyCode, &Shift});
}

void NimbiFrameNCP::KeyPress(std::int16_t& KeyAscii) {
    RaiseEvent("KeyPress", {&KeyAscii});
}

void NimbiFrameNCP::KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) {
    RaiseEvent("KeyUp", {&KeyCode, &Shift});
}

void NimbiFrameNCP::MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    // Shift together with Ctrl or Alt does not move; any button does.
    if (Shift == kShiftAlone && f_.UserDrag) {
        // The custom pointer stays after the move.
        SetMousePointer(host::vbCustom);
        // Releases the capture this press took so that the window manager's move loop can take the
        // mouse.
        host::ReleaseCapture();
        // A press on a caption as far as the window manager knows: its move loop carries the
        // window with the pointer and returns once the button is released.
        std::int32_t zero = 0;
        // SendMessageA is synchronous, so this call returns only after the move loop has ended.
        host::SendMessageA(hWnd(), host::WM_NCLBUTTONDOWN, host::HTCAPTION,
                           reinterpret_cast<host::LPARAM>(&zero));
    }
    // Raised after any move has ended, so during a drag the host sees MouseDown only once the
    // button has been released.
    RaiseEvent("MouseDown", {&Button, &Shift, &X, &Y});
}

void NimbiFrameNCP::MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    // MouseMove and MouseUp pass every argument by address, as MouseDown does.
    RaiseEvent("MouseMove", {&Button, &Shift, &X, &Y});
}

void NimbiFrameNCP::MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) {
    RaiseEvent("MouseUp", {&Button, &Shift, &X, &Y});
}

}  // namespace zx::controls
