// The button engine: one control class behind the web button (VurUzirur) and the skinned push
// button (NimbiClick). It holds every member of both, their setters' rules (what is stored, which
// states are redrawn, which key is marked changed), the hidden child pictures, timers and caption
// label, the resize step, and the control's side of the host's property store.
//
// Setters store, redraw and mark in that order, and never compare with the old value: setting
// a member to what it holds repaints and marks all the same. Ranged real members are rounded
// (halves to even) and limited; the caption, caption shadow, arrow, shadow and mask colours are
// stored translated from system colours; everything else is stored as given. Loading from the
// property store or a theme or settings string assigns the fields straight instead.
//
// The painters live in folders of their own: pipeline/ (DrawButton, the fade, blends),
// background/ (the 25 background styles), layers/ (border, shadow, texture, arrow),
// decoration/ (icon, caption, hover effects, sound cues, frozen states) and interaction/
// (pointer, keys, events). Until each is built its routine is an empty seam in its own file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "button/decoration/caption_layout.h"
#include "button/engine/button_fields.h"
#include "button/engine/button_kind.h"
#include "button/persistence/line_fields.h"
#include "platform/host/control.h"
#include "platform/host/label.h"
#include "platform/host/picture_box.h"
#include "platform/host/timer.h"

namespace zx::button {

class ButtonEngine : public host::Control {
  public:
    ~ButtonEngine() override;

    // ---- methods -------------------------------------------------------------------------------
    // Applies a theme string, `themeString`, or when that is empty the first line of the file
    // `FileName`: its 32 fields go straight into their members (MaskColor through its setter);
    // then state 0 is redrawn. Every field is read before any is applied. With a file name a
    // field that fails is skipped; without one a failing field changes nothing at all and the
    // call returns false. Missing fields keep their members.
    bool LoadButtonTheme(std::string_view FileName = {}, std::string_view themeString = {});

    // ---- members, in the order of the control's interface -------------------------------------
    bool Enabled() const;
    void SetEnabled(bool value);
    const host::StdFont& Font() const;
    void SetFont(const host::StdFont& font);
    std::int32_t BorderStyle() const { return f_.BorderStyle; }
    void SetBorderStyle(std::int32_t value);
    // Clears the surface, the work picture and the fade buffer, redraws state 0 and shows it.
    void Refresh();
    // The caption label's text colour.
    ColorValue CaptionColor() const;
    void SetCaptionColor(ColorValue value);
    std::int16_t TintBright() const { return f_.TintBright; }
    void SetTintBright(std::int16_t value);
    const PicturePtr& picNormal() const { return f_.picNormal; }
    void SetPicNormal(PicturePtr picture);
    const PicturePtr& picOver() const { return f_.picOver; }
    void SetPicOver(PicturePtr picture);
    const PicturePtr& picDown() const { return f_.picDown; }
    void SetPicDown(PicturePtr picture);
    bool CustomPic() const { return f_.CustomPic; }
    void SetCustomPic(bool value);
    const PicturePtr& ButtonIcon() const { return f_.ButtonIcon; }
    void SetButtonIcon(PicturePtr picture);
    bool ButtonIconShow() const { return f_.ButtonIconShow; }
    void SetButtonIconShow(bool value);
    ColorValue MaskColor() const;
    void SetMaskColor(ColorValue value);
    std::int32_t ButtonIconPos() const { return f_.ButtonIconPos; }
    void SetButtonIconPos(std::int32_t value);  // keeps the low 16 bits
    bool UpMotion() const { return f_.UpMotion; }
    void SetUpMotion(bool value);
    bool UserDrag() const { return f_.UserDrag; }
    void SetUserDrag(bool value);
    bool Fade() const { return f_.Fade; }
    void SetFade(bool value);
    float FadeDelay() const { return f_.FadeDelay; }
    void SetFadeDelay(double value);
    bool CaptionShadow() const { return f_.CaptionShadow; }
    void SetCaptionShadow(bool value);
    ColorValue CaptionShadowColor() const { return f_.CaptionShadowColor; }
    void SetCaptionShadowColor(ColorValue value);
    bool AutoSize() const { return f_.AutoSize; }
    void SetAutoSize(bool value);
    std::int32_t Effects() const { return f_.Effects; }
    void SetEffects(std::int32_t value);
    bool EnableEffects() const { return f_.EnableEffects; }
    void SetEnableEffects(bool value);
    float ButtonIconSize() const { return f_.ButtonIconSize; }
    void SetButtonIconSize(double value);
    bool Alpha() const { return f_.Alpha; }
    void SetAlpha(bool value);
    float AlphaValue() const { return f_.AlphaValue; }
    void SetAlphaValue(double value);
    float RoundWidth() const { return f_.RoundWidth; }
    void SetRoundWidth(double value);
    float RoundHeight() const { return f_.RoundHeight; }
    void SetRoundHeight(double value);
    bool RoundSizeAuto() const { return f_.RoundSizeAuto; }
    void SetRoundSizeAuto(bool value);
    bool ArrowShow() const { return f_.ArrowShow; }
    void SetArrowShow(bool value);
    std::int32_t ArrowDirection() const { return f_.ArrowDirection; }
    void SetArrowDirection(std::int32_t value);
    ColorValue ArrowColor() const { return f_.ArrowColor; }
    void SetArrowColor(ColorValue value);
    std::int32_t ArrowPosition() const { return f_.ArrowPosition; }
    void SetArrowPosition(std::int32_t value);
    float ArrowSize() const { return f_.ArrowSize; }
    void SetArrowSize(double value);
    bool CaptionAutoAlign() const { return f_.CaptionAutoAlign; }
    void SetCaptionAutoAlign(bool value);
    std::int32_t CaptionAlignment() const { return f_.CaptionAlignment; }
    void SetCaptionAlignment(std::int32_t value);
    bool ArrowSplit() const { return f_.ArrowSplit; }
    void SetArrowSplit(bool value);
    bool DoubleClickEnable() const { return f_.DoubleClickEnable; }
    void SetDoubleClickEnable(bool value);
    bool Texture() const { return f_.Texture; }
    void SetTexture(bool value);
    const PicturePtr& TextureImage() const { return f_.TextureImage; }
    void SetTextureImage(PicturePtr picture);
    float TextureAlpha() const { return f_.TextureAlpha; }
    void SetTextureAlpha(double value);
    std::int32_t TextureType() const { return f_.TextureType; }
    void SetTextureType(std::int32_t value);
    std::int32_t SoundClick() const { return f_.SoundClick; }
    void SetSoundClick(std::int32_t value);
    std::int32_t SoundIn() const { return f_.SoundIn; }
    void SetSoundIn(std::int32_t value);
    std::int32_t SoundOut() const { return f_.SoundOut; }
    void SetSoundOut(std::int32_t value);
    std::int32_t SoundDown() const { return f_.SoundDown; }
    void SetSoundDown(std::int32_t value);
    std::int32_t SoundUp() const { return f_.SoundUp; }
    void SetSoundUp(std::int32_t value);
    const std::string& SoundCustom1() const { return f_.SoundCustom1; }
    void SetSoundCustom1(std::string_view path);
    const std::string& SoundCustom2() const { return f_.SoundCustom2; }
    void SetSoundCustom2(std::string_view path);
    bool Sound() const { return f_.Sound; }
    void SetSound(bool value);
    // The settings action: the number is stored, its action runs, and it reads 0 again.
    std::int32_t Settings() const { return f_.Settings; }
    void SetSettings(std::int32_t value);
    const std::string& SettingsFile() const { return f_.SettingsFile; }
    void SetSettingsFile(std::string_view path);
    float BorderSize() const { return f_.BorderSize; }
    void SetBorderSize(double value);
    const PicturePtr& MouseIcon() const;
    void SetMouseIcon(PicturePtr picture);
    bool Shadow() const { return f_.Shadow; }
    void SetShadow(bool value);
    ColorValue ShadowColor() const { return f_.ShadowColor; }
    void SetShadowColor(ColorValue value);
    float ShadowSize() const { return f_.ShadowSize; }
    void SetShadowSize(float value);  // stored exactly as given
    std::int32_t ShadowStyle() const { return f_.ShadowStyle; }
    void SetShadowStyle(std::int32_t value);
    bool ButtonIconShadow() const { return f_.ButtonIconShadow; }
    void SetButtonIconShadow(bool value);
    const std::string& Caption() const { return f_.Caption; }
    void SetCaption(std::string_view text);
    ColorValue BorderColor1() const { return f_.BorderColor1; }
    void SetBorderColor1(ColorValue value);
    ColorValue BorderColor2() const { return f_.BorderColor2; }
    void SetBorderColor2(ColorValue value);
    ColorValue ButtonColorNormal1() const { return f_.ButtonColorNormal1; }
    void SetButtonColorNormal1(ColorValue value);
    ColorValue ButtonColorNormal2() const { return f_.ButtonColorNormal2; }
    void SetButtonColorNormal2(ColorValue value);
    ColorValue ButtonColorOver1() const { return f_.ButtonColorOver1; }
    void SetButtonColorOver1(ColorValue value);
    ColorValue ButtonColorOver2() const { return f_.ButtonColorOver2; }
    void SetButtonColorOver2(ColorValue value);
    ColorValue ButtonColorDown1() const { return f_.ButtonColorDown1; }
    void SetButtonColorDown1(ColorValue value);
    ColorValue ButtonColorDown2() const { return f_.ButtonColorDown2; }
    void SetButtonColorDown2(ColorValue value);
    ColorValue ButtonColorExtra1() const { return f_.ButtonColorExtra1; }
    void SetButtonColorExtra1(ColorValue value);
    ColorValue ButtonColorExtra2() const { return f_.ButtonColorExtra2; }
    void SetButtonColorExtra2(ColorValue value);
    std::int32_t ButtonTheme() const { return f_.ButtonTheme; }
    void SetButtonTheme(std::int32_t value);
    std::int32_t ButtonStyleNormal() const { return f_.ButtonStyleNormal; }
    void SetButtonStyleNormal(std::int32_t value);
    std::int32_t ButtonStyleOver() const { return f_.ButtonStyleOver; }
    void SetButtonStyleOver(std::int32_t value);
    std::int32_t ButtonStyleDown() const { return f_.ButtonStyleDown; }
    void SetButtonStyleDown(std::int32_t value);
    std::int32_t ButtonColorBlendSize() const { return f_.ButtonColorBlendSize; }
    void SetButtonColorBlendSize(std::int32_t value);
    std::int32_t ButtonColorSplitSize() const { return f_.ButtonColorSplitSize; }
    void SetButtonColorSplitSize(std::int32_t value);
    bool Freeze() const { return f_.Freeze; }
    void SetFreeze(bool value);
    bool Tint() const { return f_.Tint; }
    void SetTint(bool value);
    std::int16_t TintSaturation() const { return f_.TintSaturation; }
    void SetTintSaturation(std::int16_t value);
    std::int16_t TintHue() const { return f_.TintHue; }
    void SetTintHue(std::int16_t value);
    std::int32_t ButtonShape() const { return f_.ButtonShape; }
    void SetButtonShape(std::int32_t value);
    // Every member as stored, for reading: an exported picture takes its outline
    // (OutlineOfShape, shape_outline.h) from them as the control's mask does.
    const ButtonFields& Fields() const { return f_; }

    // ---- the host's notifications ---------------------------------------------------------------
    void InitProperties() override;
    void ReadProperties(host::PropertyBag& PropBag) override;
    void WriteProperties(host::PropertyBag& PropBag) override;
    // The resize step: also run by the AutoSize setter.
    void Resize() override;

    // ---- the hidden children, for reading
    // ----------------------------------------------------------
    const host::PictureBox& picShadow() const { return picShadow_; }
    const host::PictureBox& picIcon() const { return picIcon_; }
    const host::PictureBox& picTemp() const { return picTemp_; }
    const host::Timer& tmrFade() const { return tmrFade_; }
    const host::PictureBox& pic2() const { return pic2_; }
    const host::PictureBox& pic() const { return pic_; }
    const host::Timer& OverTimer() const { return OverTimer_; }
    const host::Label& lblCap() const { return lblCap_; }
    const EngineState& State() const { return s_; }
    const ButtonKind& Kind() const { return kind_; }

    // The states DrawButton was asked to draw, oldest first, since the last clear.
    const std::vector<std::int32_t>& DrawLog() const { return drawLog_; }
    void ClearDrawLog() { drawLog_.clear(); }

  protected:
    ButtonEngine(host::UserControl& surface, const ButtonKind& kind);

    // Which states a setter redraws, in order.
    enum class Redraw { None, Normal, Over, Down, NormalThenOver, NormalThenDown, NormalThenLast };
    // Stores `value` in `field`, redraws and marks `key` changed.
    template <typename T, typename V>
    void Assign(T& field, V&& value, std::string_view key, Redraw redraw) {
        field = std::forward<V>(value);
        Finish(key, redraw);
    }
    void Finish(std::string_view key, Redraw redraw);

    // ---- the state pipeline (pipeline/) ---------------------------------------------------------
    // Composes state 0 (normal), 1 (over) or 2 (down) and shows it; never fails to its caller.
    virtual void DrawButton(std::int32_t state);
    // One step of the cross-fade, run by tmrFade.
    void FadeTick();
    // One constant-alpha blend of a rectangle; the push button's does not limit its numbers.
    virtual void AlphaBlendArea(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                                std::int32_t wDest, std::int32_t hDest, gdi::HDC hdcSrc,
                                std::int32_t xSrc, std::int32_t ySrc, std::int32_t wSrc,
                                std::int32_t hSrc, std::int32_t alpha, std::int32_t perPixel);
    // One frame of a fade or hover effect: the buffer onto the surface, then what a frame must
    // draw over it, then the refresh.
    void RepaintFromBuffer();
    // What each frame draws over the buffer. The web button draws nothing: its work picture
    // holds the icon and caption from when the state was composed, and drawing them into it
    // again every frame would thicken them, as their soft edges blend over themselves (a fade
    // would end with a bold caption and a darker icon rim). The push button's caption lies on
    // the surface, which the frame has just covered, so it draws it again.
    virtual void RepaintOverlays() {}
    // The container's background under the control blended over the work picture.
    void DrawAlpha();
    // The steps of DrawButton that have a routine of their own: the chosen custom picture
    // stretched into the work picture, the shape in the mask picture, and the showing (at once,
    // or by starting the cross-fade).
    void paintCustomPicture();
    void drawShapeMask();
    void presentState(std::int32_t state);
    void showWorkPicture();
    // The work picture onto the whole surface, without the refresh that shows it.
    void stretchWorkPicture();
    // The first steps every state picture takes: the base (background and border, or the
    // chosen custom picture) and the shape mask.
    void drawStateBase(std::int32_t state);
    // The optional layers over the base, in their one order: tint, arrow, texture, shadow, alpha.
    void drawLayers();
    // Each DrawButton enters its state in the draw log first.
    void LogDraw(std::int32_t state) { drawLog_.push_back(state); }

    // ---- the layers (background/, layers/) ------------------------------------------------------
    void DrawBackground(std::int32_t state);
    void DrawBorder();
    void DrawShadow();
    void DrawArrow();
    virtual void DrawTextureOverlay();
    // The texture layer both buttons lay: TextureImage stretched over `layer`, then blended over
    // the work picture as TextureType says. The grey type first makes `layer` grey with
    // `makeGrey`, and ends the layer where that fails.
    void layTexture(host::PictureBox& layer, bool (*makeGrey)(host::PictureBox&));

    // ---- icon, caption, hover effects, sound cues, frozen states (decoration/) ---------------
    // The icon of `state` over `target`. Its sides are held within kMaxControlSide pixels, and
    // a size that does not convert, or comes to 0, draws no icon.
    virtual void DrawButtonIcon(host::PictureBox& target, std::int32_t state);
    // The icon geometry (State().IconAspect ... IconTop) that DrawButtonIcon would leave for
    // `target` and `state`, without drawing.
    void MeasureIcon(const host::PictureBox& target, std::int32_t state);
    virtual void DrawCaption();
    // The caption's shadow (with CaptionShadow) and then its text, in the caption label's
    // colour one pixel up and left of `layout`, written on `dc` in `target`'s colours; the
    // rectangle it takes is kept in CaptionRect. "&" marks an access key only where the caption
    // label uses mnemonics (the push button).
    void writeCaption(host::PictureBox& target, gdi::HDC dc,
                      const std::optional<CaptionLayout>& layout);
    virtual void DrawEffect(std::int32_t state);
    // `number` is taken whole: one that does not fit 16 bits has no sound, as has every number
    // but 0 (silence), 1-8 (built in) and 98, 99 (SoundCustom1, SoundCustom2).
    void PlaySoundCue(std::int32_t number, std::string_view name);
    // Pre-renders (true) or discards (false) the three state pictures.
    virtual void FreezeStates(bool freeze);
    // One state composed in the work picture and kept as that state's picture.
    void RenderStateToPicture(std::int32_t state);
    // The web button's icon file and icon effect; the engine alone has neither.
    virtual std::string_view IconFile() const { return {}; }
    virtual std::int32_t IconEffectNumber() const { return 0; }
    // The hover effect's own frame counter, and the buffer's picture that effects 2 and 4 keep
    // while they run and put back at their end.
    std::int32_t effectFrame_ = 0;
    PicturePtr savedBufferPicture_;

    // ---- input and the settings action (interaction/, persistence/) -----------------------------
  public:
    // The theme string of the current members. With a file name it is also written as the
    // file's only line; `fileWritten`, when given, says whether that worked. The string comes
    // back either way.
    std::string SaveButtonTheme(std::string_view FileName = {}, bool* fileWritten = nullptr);
    // The settings string: the push button's 76 fields joined by "##", the web button's 82 by
    // "$$". Written to a file as SaveButtonTheme does.
    std::string SaveButtonSettings(std::string_view FileName = {}, bool* fileWritten = nullptr);
    // Applies a settings string, `SettingsStr`, or when that is empty the first line of the
    // file `FileName`, then redraws state 0. Every field is read before any is applied. With a
    // file name a field that fails is skipped; without one a failing field changes nothing at
    // all and the call returns false. The font's fields (and the web button's own six) are
    // skipped when they fail, in either mode. Missing fields keep their members.
    bool LoadButtonSettings(std::string_view FileName = {}, std::string_view SettingsStr = {});

    // The input the host hands over (see host::Control for the order).
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void Click() override;
    void DblClick() override;
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void KeyPress(std::int16_t& KeyAscii) override;
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void AccessKeyPress(std::int16_t& KeyAscii) override;

  protected:
    // One look at the pointer, run by OverTimer.
    void HoverPoll();
    // The action of a Settings number.
    virtual void SettingsAction(std::int32_t action);

    // What a control's settings string holds: its separator and its fields in order.
    struct SettingsLayout {
        std::string_view separator;
        std::span<const LineField> fields;
    };
    virtual SettingsLayout SettingsFormat() const;
    // Run after a settings string's fields are applied, before the closing redraw.
    virtual void AfterSettingsFields() {}
    // The values of the fields only one control has (OwnField), and their stores.
    virtual FieldValue OwnFieldValue(int id) const;
    virtual void PutOwnFieldValue(int id, FieldValue value);

    // One line of fields joined by `separator`.
    std::string WriteFieldLine(std::span<const LineField> fields, std::string_view separator) const;
    // Reads every field of the line, then applies them all; see LoadButtonSettings for the
    // modes. False, with nothing changed, when a strict read fails.
    bool ReadFieldLine(std::string_view line, std::span<const LineField> fields,
                       std::string_view separator, bool tolerant);
    FieldValue FieldValueOf(const FieldSlot& slot) const;
    // Whether the member's setter takes the value (the sizes and the font refuse some).
    bool AcceptsFieldValue(const FieldSlot& slot, const FieldValue& value) const;
    void PutFieldValue(const FieldSlot& slot, FieldValue value);
    // The line from `given`, else from the file, applied in the mode the file name chooses;
    // `after` runs between the fields and the redraw.
    bool LoadLine(std::string_view FileName, std::string_view given,
                  std::span<const LineField> fields, std::string_view separator,
                  void (ButtonEngine::*after)());
    std::string SaveLine(std::string_view FileName, bool* fileWritten,
                         std::span<const LineField> fields, std::string_view separator) const;
    // The settings dump of a right press with Ctrl and Alt: the settings string into a file
    // of the current folder named after the instance and its caption.
    void SettingsDump();
    // Whether the pointer is over this control's own window.
    bool IsCursorOverButton() const;
    // A sound cue, when Sound is on.
    void Cue(std::int32_t number, std::string_view name);
    // Whether a press at (X, Y) lies in the arrow's zone.
    bool InArrowZone(float X, float Y) const;

    // ---- what the two controls add to the property store --------------------------------------
    virtual void InitOwnProperties() {}
    virtual void ReadOwnProperties(const host::PropertyBag& PropBag) {}
    virtual void WriteOwnProperties(host::PropertyBag& PropBag) const {}

    ButtonFields f_;
    EngineState s_;
    const ButtonKind& kind_;

    host::PictureBox picShadow_;
    host::PictureBox picIcon_;
    host::PictureBox picTemp_;
    host::Timer tmrFade_;
    host::PictureBox pic2_;
    host::PictureBox pic_;
    host::Timer OverTimer_;
    host::Label lblCap_;

    // The custom picture of a state, with CustomPic on, into CurrentPicture, and its offset.
    void chooseCustomPicture(std::int32_t state);

  private:
    void resizeStep();
    void applyAutoSize();

    std::vector<std::int32_t> drawLog_;
};

}  // namespace zx::button
