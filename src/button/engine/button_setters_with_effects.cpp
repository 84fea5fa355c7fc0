// The members with more to do than store, redraw and mark: those held by the control's surface,
// those copied into the caption label, the fade delay with its timer, the built-in theme,
// Refresh and the two action members.
#include "button/core/ranged_values.h"
#include "button/engine/button_engine.h"
#include "button/persistence/theme_fields.h"
#include "platform/host/user_control.h"

namespace zx::button {

bool ButtonEngine::Enabled() const {
    return Surface().Enabled();
}

void ButtonEngine::SetEnabled(bool value) {
    Surface().SetEnabled(value);
    Finish("Enabled", Redraw::None);
}

const host::StdFont& ButtonEngine::Font() const {
    return Surface().Font();
}

void ButtonEngine::SetFont(const host::StdFont& font) {
    Surface().SetFont(font);
    // The label keeps a copy of its own, with the surface's name, bold, italic, size,
    // strikethrough and underline.
    lblCap_.SetFont(Surface().Font());
    Finish("Font", Redraw::Normal);
}

void ButtonEngine::Refresh() {
    Surface().Cls();
    pic_.Cls();
    pic2_.Cls();
    DrawButton(0);
    Surface().Refresh();
}

ColorValue ButtonEngine::CaptionColor() const {
    return ColorValue(lblCap_.ForeColor());
}

void ButtonEngine::SetCaptionColor(ColorValue value) {
    f_.CaptionColor = drawing::TranslateOleColor(value);
    lblCap_.SetForeColor(gdi::OLE_COLOR(f_.CaptionColor));
    Finish("CaptionColor", Redraw::Normal);
}

ColorValue ButtonEngine::MaskColor() const {
    return ColorValue(Surface().MaskColor());
}

void ButtonEngine::SetMaskColor(ColorValue value) {
    Surface().SetMaskColor(gdi::OLE_COLOR(drawing::TranslateOleColor(value)));
    Finish("MaskColor", Redraw::Normal);
}

void ButtonEngine::SetFadeDelay(double value) {
    f_.FadeDelay = RoundedInRange(value, 0, 100);
    // A delay of 0 keeps the timer at 1 ms, so a cross-fade always completes; whether the
    // timer runs is left as it is.
    tmrFade_.SetInterval(f_.FadeDelay > 0 ? std::uint32_t(f_.FadeDelay) : 1);
    Finish("FadeDelay", Redraw::Normal);
}

void ButtonEngine::SetAutoSize(bool value) {
    f_.AutoSize = value;
    resizeStep();
    PropertyChanged("AutoSize");
}

const PicturePtr& ButtonEngine::MouseIcon() const {
    return Surface().MouseIcon();
}

void ButtonEngine::SetMouseIcon(PicturePtr picture) {
    Surface().SetMouseIcon(std::move(picture));
    Finish("MouseIcon", Redraw::None);
}

void ButtonEngine::SetSettings(std::int32_t value) {
    f_.Settings = value;
    SettingsAction(value);
    f_.Settings = 0;
    PropertyChanged("Settings");
}

void ButtonEngine::SetCaption(std::string_view text) {
    f_.Caption = text;
    // The label takes the text's size in its font; the caption painter measures it there.
    lblCap_.SetCaption(text);
    Finish("Caption", Redraw::Normal);
}

void ButtonEngine::SetButtonTheme(std::int32_t value) {
    f_.ButtonTheme = value;
    // Only theme 4 is built in; any other number applies nothing.
    if (value == 4) LoadButtonTheme({}, kBuiltInTheme);
    PropertyChanged("ButtonTheme");
}

void ButtonEngine::SetFreeze(bool value) {
    f_.Freeze = value;
    FreezeStates(value);
    Finish("Freeze", Redraw::Normal);
}

}  // namespace zx::button
