// The setters: store, repaint, mark the key changed. The ranged ones limit first.
#include "button/core/ranged_values.h"
#include "controls/frame/nimbi_frame.h"
#include "platform/host/rounding.h"

namespace zx::controls {

// Setting a member that is a plain field: store, repaint, mark.
#define ZX_FRAME_SETTER(Member, Type)                \
    void NimbiFrame::Set##Member(Type value) {       \
        Assign([&] { f_.Member = value; }, #Member); \
    }

// ---- members that live on the surface or in Pic ------------------------------------------------

ColorValue NimbiFrame::BackColor() const {
    // These members are not fields of f_. Most live on the surface and BodyTextFont lives on Pic_,
    // so each getter asks them afresh.
    return ColorValue(Surface().BackColor());
}
void NimbiFrame::SetBackColor(ColorValue value) {
    // Assign runs the change, then repaints and marks the named key changed.
    Assign([&] { Surface().SetBackColor(gdi::OLE_COLOR(value)); }, "BackColor");
}
ColorValue NimbiFrame::ForeColor() const {
    return ColorValue(Surface().ForeColor());
}
void NimbiFrame::SetForeColor(ColorValue value) {
    Assign([&] { Surface().SetForeColor(gdi::OLE_COLOR(value)); }, "ForeColor");
}
bool NimbiFrame::Enabled() const {
    return Surface().Enabled();
}
void NimbiFrame::SetEnabled(bool value) {
    Assign([&] { Surface().SetEnabled(value); }, "Enabled");
}
const host::StdFont& NimbiFrame::Font() const {
    return Surface().Font();
}
void NimbiFrame::SetFont(const host::StdFont& font) {
    Assign([&] { Surface().SetFont(font); }, "Font");
}
const PicturePtr& NimbiFrame::Picture() const {
    return Surface().Picture();
}
void NimbiFrame::SetPicture(PicturePtr picture) {
    // ReadProperties calls this too, so a loaded picture repaints with whatever fields were read
    // before it.
    Assign([&] { Surface().SetPicture(std::move(picture)); }, "Picture");
}
const host::StdFont& NimbiFrame::BodyTextFont() const {
    return Pic_.Font();
}
void NimbiFrame::SetBodyTextFont(const host::StdFont& font) {
    Assign([&] { Pic_.SetFont(font); }, "BodyTextFont");
}
host::ControlExtender* NimbiFrame::ActiveControl() const {
    return Surface().ActiveControl();
}
gdi::HDC NimbiFrame::hdc() const {
    return Surface().hDC();
}
platform::HWND NimbiFrame::hWnd() const {
    return Surface().hWnd();
}
const PicturePtr& NimbiFrame::MouseIcon() const {
    return Surface().MouseIcon();
}
void NimbiFrame::SetMouseIcon(PicturePtr picture) {
    // MouseIcon, MousePointer, SettingsFile and UserDrag pass false as Assign's third argument;
    // the other setters leave it at Assign's default.
    Assign([&] { Surface().SetMouseIcon(std::move(picture)); }, "MouseIcon", false);
}
std::int32_t NimbiFrame::MousePointer() const {
    return Surface().MousePointer();
}
void NimbiFrame::SetMousePointer(std::int32_t value) {
    Assign([&] { Surface().SetMousePointer(value); }, "MousePointer", false);
}

// ---- plain fields ------------------------------------------------------------------------------

void NimbiFrame::SetCaption(std::string_view text) {
    // The text is copied into an owned string, because the view need not outlive the call.
    Assign([&] { f_.Caption = std::string(text); }, "Caption");
}
void NimbiFrame::SetBodyText(std::string_view text) {
    Assign([&] { f_.BodyText = std::string(text); }, "BodyText");
}
void NimbiFrame::SetSettingsFile(std::string_view path) {
    Assign([&] { f_.SettingsFile = std::string(path); }, "SettingsFile", false);
}
void NimbiFrame::SetUserDrag(bool value) {
    Assign([&] { f_.UserDrag = value; }, "UserDrag", false);
}
void NimbiFrame::SetTextureImage(PicturePtr picture) {
    Assign([&] { f_.TextureImage = std::move(picture); }, "TextureImage");
}

// The macro setters store the value as given, with no limit.
ZX_FRAME_SETTER(CaptionStyle, std::int32_t)
ZX_FRAME_SETTER(BorderStyle, std::int32_t)
ZX_FRAME_SETTER(UseCustomColor, bool)
ZX_FRAME_SETTER(RoundBorder, bool)
ZX_FRAME_SETTER(GradientFill, bool)
ZX_FRAME_SETTER(GradientType, std::int32_t)
ZX_FRAME_SETTER(GradientColor1, ColorValue)
ZX_FRAME_SETTER(GradientColor2, ColorValue)
ZX_FRAME_SETTER(BorderColor1, ColorValue)
ZX_FRAME_SETTER(BorderColor2, ColorValue)
ZX_FRAME_SETTER(BorderShow, bool)
ZX_FRAME_SETTER(BorderSides, std::int32_t)
ZX_FRAME_SETTER(Alignment, std::int32_t)
ZX_FRAME_SETTER(CaptionColor, ColorValue)
ZX_FRAME_SETTER(CaptionShadow, bool)
ZX_FRAME_SETTER(CaptionShadowColor, ColorValue)
ZX_FRAME_SETTER(CaptionShow, bool)
ZX_FRAME_SETTER(GradientColor3, ColorValue)
ZX_FRAME_SETTER(GradientColor4, ColorValue)
ZX_FRAME_SETTER(Alpha, bool)
ZX_FRAME_SETTER(BodyTextColor, ColorValue)
ZX_FRAME_SETTER(BodyTextAlign, std::int32_t)
ZX_FRAME_SETTER(BodyTextShadow, bool)
ZX_FRAME_SETTER(BodyTextShadowColor, ColorValue)
ZX_FRAME_SETTER(BarTheme, bool)
ZX_FRAME_SETTER(BarStyle, std::int32_t)
ZX_FRAME_SETTER(Texture, bool)
ZX_FRAME_SETTER(TextureStyle, std::int32_t)
ZX_FRAME_SETTER(PictureEffect, std::int32_t)
ZX_FRAME_SETTER(Effects, std::int32_t)
ZX_FRAME_SETTER(PicturePosition, std::int32_t)

#undef ZX_FRAME_SETTER

// ---- ranged members ----------------------------------------------------------------------------

void NimbiFrame::SetRoundSize(double value) {
    // Rounded and kept within 0..500: 600 stores 500 and -3 stores 0.
    Assign([&] { f_.RoundSize = button::RoundedInRange(value, 0, 500); }, "RoundSize");
}
void NimbiFrame::SetGradientSize(double value) {
    // Kept within 1..1000, so 0 stores 1.
    Assign([&] { f_.GradientSize = button::RoundedInRange(value, 1, 1000); }, "GradientSize");
}
void NimbiFrame::SetPictureSize(double value) {
    Assign([&] { f_.PictureSize = button::RoundedInRange(value, 1, 1000); }, "PictureSize");
}
// Kept within 1..255: 0 stores 1 and 300 stores 255.
void NimbiFrame::SetBorderSize(std::int16_t value) {
    Assign([&] { f_.BorderSize = std::int16_t(ClampValue(value, 1, 255)); }, "BorderSize");
}
// Kept within 0..255, the range of a blend byte, so the & 255 in the layer painters leaves a set
// value unchanged.
void NimbiFrame::SetAlphaValue(std::int16_t value) {
    Assign([&] { f_.AlphaValue = std::int16_t(ClampValue(value, 0, 255)); }, "AlphaValue");
}
void NimbiFrame::SetTextureAlpha(std::int16_t value) {
    Assign([&] { f_.TextureAlpha = std::int16_t(ClampValue(value, 0, 255)); }, "TextureAlpha");
}

// ---- the effect timers -------------------------------------------------------------------------

namespace {

// A period in milliseconds from a stored interval, which the store or a settings string may
// have left at any 16-bit value: halves to even, and a negative result stops the timer as 0
// does.
std::uint32_t periodOf(double milliseconds) {
    // Rounds with halves to even: 12.5 gives 12, 13.5 gives 14, and -7.5 gives -8, which then
    // becomes 0.
    const std::int32_t whole = host::RoundToInt32(milliseconds);
    return whole > 0 ? std::uint32_t(whole) : 0;
}

}  // namespace

// This does not go through Assign. The repaint comes first and already switches the animation on
// or off. The periods are then recomputed from the stored interval, which loading may have left
// outside 500..5000, and the switch is set again.
void NimbiFrame::SetEffectsOn(bool value) {
    f_.EffectsOn = value;
    Redraw();
    tmrAnimate_.SetInterval(periodOf(f_.EffectsInterval));
    // The fade period is a fiftieth of the interval: 500 gives 10 milliseconds.
    tmrFade_.SetInterval(periodOf(f_.EffectsInterval / 50.0));
    tmrAnimate_.SetEnabled(f_.EffectsOn);
    PropertyChanged("EffectsOn");
}

// Limits the interval to 500..5000 (100 stores 500, 9000 stores 5000) and retimes both timers
// without repainting them or switching them on.
void NimbiFrame::SetEffectsInterval(std::int16_t value) {
    f_.EffectsInterval = std::int16_t(ClampValue(value, 500, 5000));
    tmrAnimate_.SetInterval(periodOf(f_.EffectsInterval));
    // Here the fade period is a twenty-fifth of the interval: 500 gives 20 milliseconds.
    tmrFade_.SetInterval(periodOf(f_.EffectsInterval / 25.0));
    PropertyChanged("EffectsInterval");
}

}  // namespace zx::controls
