// The skinned frame: a panel that paints everything it shows itself, into its own persistent
// surface, and shows (and takes the mouse) only inside the mask each paint leaves. It is also a
// container: the host places its own controls on it, above the painted surface.
//
// Setters store, repaint with Redraw and mark their key changed, in that order, and never
// compare with the old value. The seven ranged members are limited (the three real ones made
// whole first, halves to even); every other number, colour and text is stored as given.
// Loading from the property store or a frame settings string assigns the fields straight,
// without the limits, so the painters bound what they use.
//
// The work is split by concern into files of this folder:
//   nimbi_frame.cpp, frame_setters.cpp   members, setters, the host's notifications
//   frame_property_store.cpp             InitProperties, Read/WriteProperties
//   frame_presets.cpp, frame_settings.cpp  the 25 presets, the settings string and file
//   frame_redraw.cpp and the painters    the paint pipeline (the "paint" block below)
//   frame_input.cpp and the handlers     hover poll, effects, mouse and keys (the "input" block)
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "controls/frame/frame_borders.h"
#include "controls/frame/frame_color.h"
#include "controls/frame/frame_fields.h"
#include "controls/frame/frame_gradient.h"
#include "controls/frame/frame_paint_font.h"
#include "platform/gdi/types.h"
#include "platform/host/control.h"
#include "platform/host/picture_box.h"
#include "platform/host/timer.h"
#include "platform/host/user_control.h"

namespace zx::controls {

class NimbiFrame : public host::Control {
  public:
    explicit NimbiFrame(host::UserControl& surface);
    ~NimbiFrame() override;

    // ---- members, in the order of the control's interface --------------------------------------
    // Runs one effect cycle (tmrAnimate's tick; a host may call it too).
    void DrawEffects();
    ColorValue BackColor() const;
    void SetBackColor(ColorValue value);
    // After any repaint this is BodyTextColor: the paint leaves the drawing colour there.
    ColorValue ForeColor() const;
    void SetForeColor(ColorValue value);
    bool Enabled() const;
    void SetEnabled(bool value);
    // The caption's font.
    const host::StdFont& Font() const;
    void SetFont(const host::StdFont& font);
    // Repaints, then shows the surface's image.
    void Refresh();
    // The zone of a point in the frame's pixels: 0 body, 1 caption band, 2 left edge, 3 right
    // edge, 4 bottom edge, 5 anything else.
    std::int32_t GetMousePosition(std::int32_t X, std::int32_t Y);
    const std::string& Caption() const { return f_.Caption; }
    void SetCaption(std::string_view text);
    std::int32_t CaptionStyle() const { return f_.CaptionStyle; }
    void SetCaptionStyle(std::int32_t value);
    const PicturePtr& Picture() const;
    void SetPicture(PicturePtr picture);
    std::int32_t BorderStyle() const { return f_.BorderStyle; }
    void SetBorderStyle(std::int32_t value);
    bool UseCustomColor() const { return f_.UseCustomColor; }
    void SetUseCustomColor(bool value);
    bool RoundBorder() const { return f_.RoundBorder; }
    void SetRoundBorder(bool value);
    float RoundSize() const { return f_.RoundSize; }
    void SetRoundSize(double value);  // made whole, then 0..500
    bool GradientFill() const { return f_.GradientFill; }
    void SetGradientFill(bool value);
    std::int32_t GradientType() const { return f_.GradientType; }
    void SetGradientType(std::int32_t value);
    ColorValue GradientColor1() const { return f_.GradientColor1; }
    void SetGradientColor1(ColorValue value);
    ColorValue GradientColor2() const { return f_.GradientColor2; }
    void SetGradientColor2(ColorValue value);
    ColorValue BorderColor1() const { return f_.BorderColor1; }
    void SetBorderColor1(ColorValue value);
    ColorValue BorderColor2() const { return f_.BorderColor2; }
    void SetBorderColor2(ColorValue value);
    float GradientSize() const { return f_.GradientSize; }
    void SetGradientSize(double value);  // made whole, then 1..1000
    bool BorderShow() const { return f_.BorderShow; }
    void SetBorderShow(bool value);
    std::int16_t BorderSize() const { return f_.BorderSize; }
    void SetBorderSize(std::int16_t value);  // 1..255
    std::int32_t BorderSides() const { return f_.BorderSides; }
    void SetBorderSides(std::int32_t value);
    std::int32_t Alignment() const { return f_.Alignment; }
    void SetAlignment(std::int32_t value);
    ColorValue CaptionColor() const { return f_.CaptionColor; }
    void SetCaptionColor(ColorValue value);
    bool CaptionShadow() const { return f_.CaptionShadow; }
    void SetCaptionShadow(bool value);
    ColorValue CaptionShadowColor() const { return f_.CaptionShadowColor; }
    void SetCaptionShadowColor(ColorValue value);
    bool CaptionShow() const { return f_.CaptionShow; }
    void SetCaptionShow(bool value);
    bool UserDrag() const { return f_.UserDrag; }
    void SetUserDrag(bool value);  // stores only
    ColorValue GradientColor3() const { return f_.GradientColor3; }
    void SetGradientColor3(ColorValue value);
    ColorValue GradientColor4() const { return f_.GradientColor4; }
    void SetGradientColor4(ColorValue value);
    bool Alpha() const { return f_.Alpha; }
    void SetAlpha(bool value);
    std::int16_t AlphaValue() const { return f_.AlphaValue; }
    void SetAlphaValue(std::int16_t value);  // 0..255
    const std::string& BodyText() const { return f_.BodyText; }
    void SetBodyText(std::string_view text);
    ColorValue BodyTextColor() const { return f_.BodyTextColor; }
    void SetBodyTextColor(ColorValue value);
    // The font of the scratch picture Pic.
    const host::StdFont& BodyTextFont() const;
    void SetBodyTextFont(const host::StdFont& font);
    std::int32_t BodyTextAlign() const { return f_.BodyTextAlign; }
    void SetBodyTextAlign(std::int32_t value);
    bool BodyTextShadow() const { return f_.BodyTextShadow; }
    void SetBodyTextShadow(bool value);
    ColorValue BodyTextShadowColor() const { return f_.BodyTextShadowColor; }
    void SetBodyTextShadowColor(ColorValue value);
    bool BarTheme() const { return f_.BarTheme; }
    void SetBarTheme(bool value);
    std::int32_t BarStyle() const { return f_.BarStyle; }
    void SetBarStyle(std::int32_t value);
    bool Texture() const { return f_.Texture; }
    void SetTexture(bool value);
    std::int16_t TextureAlpha() const { return f_.TextureAlpha; }
    void SetTextureAlpha(std::int16_t value);  // 0..255
    std::int32_t TextureStyle() const { return f_.TextureStyle; }
    void SetTextureStyle(std::int32_t value);
    std::int32_t PictureEffect() const { return f_.PictureEffect; }
    void SetPictureEffect(std::int32_t value);
    float PictureSize() const { return f_.PictureSize; }
    void SetPictureSize(double value);  // made whole, then 1..1000
    // The control on the frame that holds the keyboard focus; null when none.
    host::ControlExtender* ActiveControl() const;
    gdi::HDC hdc() const;
    platform::HWND hWnd() const;
    const PicturePtr& MouseIcon() const;
    void SetMouseIcon(PicturePtr picture);  // no repaint
    bool EffectsOn() const { return f_.EffectsOn; }
    void SetEffectsOn(bool value);
    std::int16_t EffectsInterval() const { return f_.EffectsInterval; }
    void SetEffectsInterval(std::int16_t value);  // 500..5000; no repaint
    std::int32_t Effects() const { return f_.Effects; }
    void SetEffects(std::int32_t value);
    std::int32_t FrameStyle() const { return f_.FrameStyle; }
    // 0..24 apply that preset; any other number is only stored.
    void SetFrameStyle(std::int32_t value);
    // The frame settings string, 34 values joined by "##". With a file name the string is also
    // written as the file's only line; `fileWritten`, when given, says whether that worked.
    // The string comes back either way.
    std::string SaveFrameSettings(std::string_view FileName = {}, bool* fileWritten = nullptr);
    // Applies `SettingsStr`, or when that is empty the first line of the file `FileName`, then
    // repaints. Without a file name every field is read before any is applied: one bad field
    // changes nothing, repaints nothing and gives false. With a file name each field that
    // fails is skipped and the others apply; false when the file cannot be read.
    bool LoadFrameSettings(std::string_view FileName = {}, std::string_view SettingsStr = {});
    // The settings action: 1 loads SettingsFile, 2 saves to it, 3 resets the frame. Reads 0.
    std::int32_t Settings() const { return f_.Settings; }
    void SetSettings(std::int32_t value);
    // Whether the last Settings action succeeded: a load or save whose file could not be read
    // or written leaves false here (and the old file in place).
    bool LastSettingsActionSucceeded() const { return lastSettingsOk_; }
    const std::string& SettingsFile() const { return f_.SettingsFile; }
    void SetSettingsFile(std::string_view path);  // no repaint
    std::int32_t PicturePosition() const { return f_.PicturePosition; }
    void SetPicturePosition(std::int32_t value);
    const PicturePtr& TextureImage() const { return f_.TextureImage; }
    void SetTextureImage(PicturePtr picture);
    std::int32_t MousePointer() const;
    void SetMousePointer(std::int32_t value);  // no repaint

    // ---- the host's notifications --------------------------------------------------------------
    void InitProperties() override;
    void ReadProperties(host::PropertyBag& PropBag) override;
    void WriteProperties(host::PropertyBag& PropBag) override;
    void Resize() override;
    void Show() override;

    // ---- the hidden parts, for reading ---------------------------------------------------------
    const host::Timer& OverTimer() const { return OverTimer_; }
    const host::PictureBox& picTexture() const { return picTexture_; }
    const host::PictureBox& picBars() const { return picBars_; }
    const host::PictureBox& Pic() const { return Pic_; }
    const host::Timer& tmrFade() const { return tmrFade_; }
    const host::Timer& tmrAnimate() const { return tmrAnimate_; }
    const FrameFields& Fields() const { return f_; }

    // `value` limited to low..high (high wins when the bounds cross).
    static std::int32_t ClampValue(std::int32_t value, std::int32_t low, std::int32_t high);

    // ==== paint: the pipeline and its painters (frame_redraw.cpp and the painters' files) =======
  public:
    // Calls of Redraw since the frame was made; what repaint-count tests read.
    std::uint64_t RedrawCount() const { return redrawCount_; }

    // One colour of the four-corner fill's ramp, and the ramp (frame_gradient.h).
    using ColorTriple = controls::ColorTriple;
    using ColorRamp = controls::ColorRamp;

  protected:
    // The whole repaint; reports nothing to its caller.
    void Redraw();
    // The caption and body text as the text call takes them (UTF-8, every character kept).
    static std::string ToWideBytes(std::string_view text) { return controls::ToWideBytes(text); }
    // `value` limited to 0..255, fractions kept.
    static float ClampByte(float value) { return controls::ClampByte(value); }
    static ColorValue MixColors(ColorValue colour1, ColorValue colour2) {
        return ColorValue(controls::MixColors(colour1, colour2));
    }
    // The painters over the frame's own members (frame_paint_layers.cpp).
    void DrawGradient(ColorValue colour1, ColorValue colour2, std::int32_t gradientType);
    void DrawSeeThrough();
    void DrawTexture();
    void DrawPicture();
    void DrawBarTheme();
    // A blend with the record's constant alpha and alpha format (the low 8 bits of each),
    // which it leaves in the blend record.
    void BlendImage(gdi::HDC hdcDest, std::int32_t xDest, std::int32_t yDest,
                    std::int32_t widthDest, std::int32_t heightDest, gdi::HDC hdcSrc,
                    std::int32_t xSrc, std::int32_t ySrc, std::int32_t widthSrc,
                    std::int32_t heightSrc, std::int32_t constantAlpha, std::int32_t alphaFormat);
    // With the frame's GradientSize (below 1 counting as 1).
    void FillCornerGradient(gdi::HDC hdc, std::int32_t x, std::int32_t y, std::int32_t width,
                            std::int32_t height, ColorValue topLeft, ColorValue topRight,
                            ColorValue bottomLeft, ColorValue bottomRight);
    ColorRamp BuildColorRamp(std::int32_t count, ColorTriple from, ColorTriple to) const {
        return controls::BuildColorRamp(count, from, to, f_.GradientSize);
    }

    std::uint64_t redrawCount_ = 0;

  private:
    // The text height of the caption in the surface's own font, as the layers measure it.
    double layerTextHeight() const;
    // Steps of Redraw (frame_redraw.cpp).
    void paintShapeMask(const FrameOutline& outline, std::int32_t r);
    // The caption font and the body font, created by the paint and kept selected into the
    // surface until the next paint replaces them.
    PaintFont paintFont_;

    // ==== input: hover poll, effects, mouse and keys (frame_input.cpp and the handlers' files) ==
  public:
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void Click() override;
    void DblClick() override;
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void KeyPress(std::int16_t& KeyAscii) override;
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;

  protected:
    // Whether the pointer is over the frame's own window.
    bool IsMouseOver();
    // The timers' ticks.
    void OverTimerTick();
    void tmrAnimateTick();
    void tmrFadeTick();
    // The settings line of a right press with Ctrl and Alt, into a file named after the
    // instance and its caption.
    void SettingsDump();
    // The input's own private members go here.
    // ---- hover, effects and input: own members (frame_effects.cpp) ----
    // Pic stretched over the whole surface: the snapshot back, or Pic's black.
    void copyPicToSurface();
    // ---- end of hover, effects and input's own members ----

    // ==== the frame's state ======================================================================
  protected:
    // The blend record: operation, flags, constant opacity, alpha format, handed to every blend.
    gdi::BLENDFUNCTION blend_;
    // A copy of the freshly painted frame, taken when effect 2 starts.
    PicturePtr effectSnapshot_;
    // The fade step drawn by the last tmrFade tick, 1..20.
    std::int16_t fadeStep_ = 0;
    // The pointer's screen position the hover test read last.
    gdi::POINT pointerPos_;
    // True after the hover poll raised MouseOut, false again after MouseIn.
    bool pointerOutside_ = false;

    FrameFields f_;

    host::Timer OverTimer_;
    host::PictureBox picTexture_;
    host::PictureBox picBars_;
    host::PictureBox Pic_;
    host::Timer tmrFade_;
    host::Timer tmrAnimate_;

  private:
    // Puts the embedded texture and bar sheets into picTexture and picBars.
    void LoadSkinSheets();
    // Stores through `store`, repaints, marks `key` changed.
    template <typename Store>
    void Assign(Store&& store, std::string_view key, bool repaint = true) {
        store();
        if (repaint) Redraw();
        PropertyChanged(key);
    }

    bool lastSettingsOk_ = true;
};

}  // namespace zx::controls
