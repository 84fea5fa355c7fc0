// The ordinary setters: store (limited or translated where the member says so), redraw the
// states the member names, mark the member changed.
#include "button/core/ranged_values.h"
#include "button/engine/button_engine.h"

namespace zx::button {

namespace {

// Passes a colour through drawing::TranslateOleColor before it is stored. Only CaptionShadowColor,
// ArrowColor and ShadowColor go through it here; the border and button colours below are stored as
// given.
ColorValue translated(ColorValue c) {
    return drawing::TranslateOleColor(c);
}

}  // namespace

// Each setter hands Assign the field, the value to keep, the member name under which the change is
// marked, and the states to redraw. BorderStyle is stored with no range check, as are the other
// Int32 choice members.
void ButtonEngine::SetBorderStyle(std::int32_t value) {
    Assign(f_.BorderStyle, value, "BorderStyle", Redraw::Normal);
}
void ButtonEngine::SetTintBright(std::int16_t value) {
    // TintBright is limited to -100..100 here. The property store and settings strings write the
    // field directly, so this limit covers only this path.
    Assign(f_.TintBright, Int16InRange(value, -100, 100), "TintBright", Redraw::Normal);
}
void ButtonEngine::SetPicNormal(PicturePtr picture) {
    Assign(f_.picNormal, std::move(picture), "PicNormal", Redraw::Normal);
}
void ButtonEngine::SetPicOver(PicturePtr picture) {
    Assign(f_.picOver, std::move(picture), "PicOver", Redraw::Over);
}
void ButtonEngine::SetPicDown(PicturePtr picture) {
    Assign(f_.picDown, std::move(picture), "PicDown", Redraw::Down);
}
void ButtonEngine::SetCustomPic(bool value) {
    Assign(f_.CustomPic, value, "CustomPic", Redraw::Normal);
}
void ButtonEngine::SetButtonIcon(PicturePtr picture) {
    Assign(f_.ButtonIcon, std::move(picture), "ButtonIcon", Redraw::Normal);
}
void ButtonEngine::SetButtonIconShow(bool value) {
    Assign(f_.ButtonIconShow, value, "ButtonIconShow", Redraw::Normal);
}
void ButtonEngine::SetButtonIconPos(std::int32_t value) {
    // Keeps the low 16 bits of the Int32 value and reads them as signed. For example, 65535
    // (0xFFFF) is stored as -1, and 70000 (0x11170) becomes 0x1170, which is 4464.
    Assign(f_.ButtonIconPos, std::int16_t(std::uint16_t(value & 0xFFFF)), "ButtonIconPos",
           Redraw::Normal);
}
void ButtonEngine::SetUpMotion(bool value) {
    Assign(f_.UpMotion, value, "UpMotion", Redraw::None);
}
void ButtonEngine::SetUserDrag(bool value) {
    Assign(f_.UserDrag, value, "UserDrag", Redraw::None);
}
void ButtonEngine::SetFade(bool value) {
    Assign(f_.Fade, value, "Fade", Redraw::Normal);
}
void ButtonEngine::SetCaptionShadow(bool value) {
    Assign(f_.CaptionShadow, value, "CaptionShadow", Redraw::Normal);
}
void ButtonEngine::SetCaptionShadowColor(ColorValue value) {
    Assign(f_.CaptionShadowColor, translated(value), "CaptionShadowColor", Redraw::Normal);
}
void ButtonEngine::SetEffects(std::int32_t value) {
    Assign(f_.Effects, value, "Effects", Redraw::Normal);
}
void ButtonEngine::SetEnableEffects(bool value) {
    Assign(f_.EnableEffects, value, "EnableEffects", Redraw::Normal);
}
// The value is rounded and limited to kButtonIconSizeMin..kButtonIconSizeMax. The field counts
// pixels of icon height on the web button and percent of the layout box on the push button, so the
// same number sizes the icon differently on each kind.
void ButtonEngine::SetButtonIconSize(double value) {
    Assign(f_.ButtonIconSize, RoundedInRange(value, kButtonIconSizeMin, kButtonIconSizeMax),
           "ButtonIconSize", Redraw::Normal);
}
void ButtonEngine::SetAlpha(bool value) {
    Assign(f_.Alpha, value, "Alpha", Redraw::Normal);
}
void ButtonEngine::SetAlphaValue(double value) {
    // AlphaValue is limited to 0..255. The kind's default (100 or 150) lies inside that range.
    Assign(f_.AlphaValue, RoundedInRange(value, 0, 255), "AlphaValue", Redraw::Normal);
}
// RoundWidth and RoundHeight share the kRoundSizeMin..kRoundSizeMax limits.
void ButtonEngine::SetRoundWidth(double value) {
    Assign(f_.RoundWidth, RoundedInRange(value, kRoundSizeMin, kRoundSizeMax), "RoundWidth",
           Redraw::Normal);
}
void ButtonEngine::SetRoundHeight(double value) {
    Assign(f_.RoundHeight, RoundedInRange(value, kRoundSizeMin, kRoundSizeMax), "RoundHeight",
           Redraw::Normal);
}
void ButtonEngine::SetRoundSizeAuto(bool value) {
    Assign(f_.RoundSizeAuto, value, "RoundSizeAuto", Redraw::Normal);
}
void ButtonEngine::SetArrowShow(bool value) {
    Assign(f_.ArrowShow, value, "ArrowShow", Redraw::Normal);
}
void ButtonEngine::SetArrowDirection(std::int32_t value) {
    Assign(f_.ArrowDirection, value, "ArrowDirection", Redraw::Normal);
}
void ButtonEngine::SetArrowColor(ColorValue value) {
    Assign(f_.ArrowColor, translated(value), "ArrowColor", Redraw::Normal);
}
void ButtonEngine::SetArrowPosition(std::int32_t value) {
    Assign(f_.ArrowPosition, value, "ArrowPosition", Redraw::Normal);
}
void ButtonEngine::SetArrowSize(double value) {
    // ArrowSize is rounded and limited to 1..1000 pixels. BorderSize below uses the same range.
    Assign(f_.ArrowSize, RoundedInRange(value, 1, 1000), "ArrowSize", Redraw::Normal);
}
void ButtonEngine::SetCaptionAutoAlign(bool value) {
    Assign(f_.CaptionAutoAlign, value, "CaptionAutoAlign", Redraw::Normal);
}
void ButtonEngine::SetCaptionAlignment(std::int32_t value) {
    Assign(f_.CaptionAlignment, value, "CaptionAlignment", Redraw::Normal);
}
void ButtonEngine::SetArrowSplit(bool value) {
    Assign(f_.ArrowSplit, value, "ArrowSplit", Redraw::Normal);
}
void ButtonEngine::SetDoubleClickEnable(bool value) {
    // DoubleClickEnable, UpMotion and UserDrag ask for no redraw when they change.
    Assign(f_.DoubleClickEnable, value, "DoubleClickEnable", Redraw::None);
}
void ButtonEngine::SetTexture(bool value) {
    Assign(f_.Texture, value, "Texture", Redraw::Normal);
}
void ButtonEngine::SetTextureImage(PicturePtr picture) {
    Assign(f_.TextureImage, std::move(picture), "TextureImage", Redraw::Normal);
}
void ButtonEngine::SetTextureAlpha(double value) {
    Assign(f_.TextureAlpha, RoundedInRange(value, 0, 255), "TextureAlpha", Redraw::Normal);
}
void ButtonEngine::SetTextureType(std::int32_t value) {
    Assign(f_.TextureType, value, "TextureType", Redraw::Normal);
}
// Every sound member, the numbered cues and the two custom paths alike, asks for no redraw.
void ButtonEngine::SetSoundClick(std::int32_t value) {
    Assign(f_.SoundClick, value, "SoundClick", Redraw::None);
}
void ButtonEngine::SetSoundIn(std::int32_t value) {
    Assign(f_.SoundIn, value, "SoundIn", Redraw::None);
}
void ButtonEngine::SetSoundOut(std::int32_t value) {
    Assign(f_.SoundOut, value, "SoundOut", Redraw::None);
}
void ButtonEngine::SetSoundDown(std::int32_t value) {
    Assign(f_.SoundDown, value, "SoundDown", Redraw::None);
}
void ButtonEngine::SetSoundUp(std::int32_t value) {
    Assign(f_.SoundUp, value, "SoundUp", Redraw::None);
}
void ButtonEngine::SetSoundCustom1(std::string_view path) {
    Assign(f_.SoundCustom1, path, "SoundCustom1", Redraw::None);
}
void ButtonEngine::SetSoundCustom2(std::string_view path) {
    Assign(f_.SoundCustom2, path, "SoundCustom2", Redraw::None);
}
void ButtonEngine::SetSound(bool value) {
    Assign(f_.Sound, value, "Sound", Redraw::None);
}
// Only the name is kept. This setter reads nothing from the file; the Settings member's actions
// work with it elsewhere.
void ButtonEngine::SetSettingsFile(std::string_view path) {
    Assign(f_.SettingsFile, path, "SettingsFile", Redraw::None);
}
void ButtonEngine::SetBorderSize(double value) {
    Assign(f_.BorderSize, RoundedInRange(value, 1, 1000), "BorderSize", Redraw::Normal);
}
void ButtonEngine::SetShadow(bool value) {
    Assign(f_.Shadow, value, "Shadow", Redraw::Normal);
}
void ButtonEngine::SetShadowColor(ColorValue value) {
    Assign(f_.ShadowColor, translated(value), "ShadowColor", Redraw::Normal);
}
// ShadowSize takes a float and is stored as given, with no rounding and no limit. Readers of sizes
// bound them at draw time.
void ButtonEngine::SetShadowSize(float value) {
    Assign(f_.ShadowSize, value, "ShadowSize", Redraw::Normal);
}
void ButtonEngine::SetShadowStyle(std::int32_t value) {
    Assign(f_.ShadowStyle, value, "ShadowStyle", Redraw::Normal);
}
void ButtonEngine::SetButtonIconShadow(bool value) {
    Assign(f_.ButtonIconShadow, value, "ButtonIconShadow", Redraw::Normal);
}
// Border colours are stored without TranslateOleColor, so system-colour values arrive in the field
// unchanged.
void ButtonEngine::SetBorderColor1(ColorValue value) {
    Assign(f_.BorderColor1, value, "BorderColor1", Redraw::Normal);
}
void ButtonEngine::SetBorderColor2(ColorValue value) {
    Assign(f_.BorderColor2, value, "BorderColor2", Redraw::Normal);
}
void ButtonEngine::SetButtonColorNormal1(ColorValue value) {
    Assign(f_.ButtonColorNormal1, value, "ButtonColorNormal1", Redraw::Normal);
}
void ButtonEngine::SetButtonColorNormal2(ColorValue value) {
    Assign(f_.ButtonColorNormal2, value, "ButtonColorNormal2", Redraw::Normal);
}
void ButtonEngine::SetButtonColorOver1(ColorValue value) {
    // A change to an over colour redraws the normal state and then the over state. The down
    // colours and styles below follow the same pattern with the down state.
    Assign(f_.ButtonColorOver1, value, "ButtonColorOver1", Redraw::NormalThenOver);
}
void ButtonEngine::SetButtonColorOver2(ColorValue value) {
    Assign(f_.ButtonColorOver2, value, "ButtonColorOver2", Redraw::NormalThenOver);
}
void ButtonEngine::SetButtonColorDown1(ColorValue value) {
    Assign(f_.ButtonColorDown1, value, "ButtonColorDown1", Redraw::NormalThenDown);
}
void ButtonEngine::SetButtonColorDown2(ColorValue value) {
    Assign(f_.ButtonColorDown2, value, "ButtonColorDown2", Redraw::NormalThenDown);
}
void ButtonEngine::SetButtonColorExtra1(ColorValue value) {
    // The extra colours redraw the normal state first and then the state that NormalThenLast
    // names.
    Assign(f_.ButtonColorExtra1, value, "ButtonColorExtra1", Redraw::NormalThenLast);
}
void ButtonEngine::SetButtonColorExtra2(ColorValue value) {
    Assign(f_.ButtonColorExtra2, value, "ButtonColorExtra2", Redraw::NormalThenLast);
}
void ButtonEngine::SetButtonStyleNormal(std::int32_t value) {
    Assign(f_.ButtonStyleNormal, value, "ButtonStyleNormal", Redraw::Normal);
}
void ButtonEngine::SetButtonStyleOver(std::int32_t value) {
    Assign(f_.ButtonStyleOver, value, "ButtonStyleOver", Redraw::NormalThenOver);
}
void ButtonEngine::SetButtonStyleDown(std::int32_t value) {
    Assign(f_.ButtonStyleDown, value, "ButtonStyleDown", Redraw::NormalThenDown);
}
// Neither the blend size nor the split size is range-checked here. Their defaults are 1 and 50.
void ButtonEngine::SetButtonColorBlendSize(std::int32_t value) {
    Assign(f_.ButtonColorBlendSize, value, "ButtonColorBlendSize", Redraw::Normal);
}
void ButtonEngine::SetButtonColorSplitSize(std::int32_t value) {
    Assign(f_.ButtonColorSplitSize, value, "ButtonColorSplitSize", Redraw::Normal);
}
void ButtonEngine::SetTint(bool value) {
    Assign(f_.Tint, value, "Tint", Redraw::Normal);
}
void ButtonEngine::SetTintSaturation(std::int16_t value) {
    // TintSaturation and TintHue are limited to -100..100, like TintBright.
    Assign(f_.TintSaturation, Int16InRange(value, -100, 100), "TintSaturation", Redraw::Normal);
}
void ButtonEngine::SetTintHue(std::int16_t value) {
    Assign(f_.TintHue, Int16InRange(value, -100, 100), "TintHue", Redraw::Normal);
}
// Any shape number is stored as given. The normal state is then redrawn.
void ButtonEngine::SetButtonShape(std::int32_t value) {
    Assign(f_.ButtonShape, value, "ButtonShape", Redraw::Normal);
}

}  // namespace zx::button
