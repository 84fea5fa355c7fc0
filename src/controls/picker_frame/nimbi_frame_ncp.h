// The light skinned frame of the colour picker: its container panel and its small "+"/"-"
// toggle. It paints a gradient, a caption with an optional decoration and a relief border in
// code, straight onto its own surface, and passes its mouse and key input on as events (Click,
// DblClick, KeyDown, KeyPress, KeyUp, MouseDown, MouseMove, MouseUp). FrameStyle 0..7 chooses one
// of eight built-in looks; with UserDrag on, a press with Shift alone moves the control.
//
// Setters store the value as given (no range check), repaint the whole surface and tell the host
// which property changed; only Gradients2ize changes what it is given (0 is stored as 1).
// UserDrag, Enabled, MousePointer and MouseIcon do not repaint. Loading from the property store
// assigns the values straight, without setters, except Picture and MouseIcon.
//
// Painting draws only with the surface's own state: its font, its fore colour (the pen of the
// rounded rectangles and the colour of the caption text, so ForeColor reads back the last of
// those the painter used) and its pen width, which the painter sets before the border and a
// radial gradient and otherwise leaves as the last repaint left it. Nothing is cached: every
// repaint clears the surface and draws everything again, then presents it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/picker_frame/picker_frame_fields.h"
#include "platform/base_types.h"
#include "platform/host/control.h"
#include "platform/host/property_bag.h"

namespace zx::controls {

class NimbiFrameNCP : public host::Control {
  public:
    explicit NimbiFrameNCP(host::UserControl& surface);

    // ---- members, in the order of the control's interface -------------------------------------
    // The surface's own, forwarded both ways.
    ColorValue BackColor() const;
    void SetBackColor(ColorValue value);
    ColorValue ForeColor() const;
    void SetForeColor(ColorValue value);
    bool Enabled() const;
    void SetEnabled(bool value);
    const host::StdFont& Font() const;
    void SetFont(const host::StdFont& font);
    std::int16_t BackStyle() const;
    void SetBackStyle(std::int16_t value);
    // Shows the surface as it stands; does not repaint.
    void Refresh();
    // The number of the look applied last; setting 0..7 applies that look, any other number
    // only repaints.
    std::int32_t FrameStyle() const { return f_.FrameStyle; }
    void SetFrameStyle(std::int32_t value);
    const std::string& Caption() const { return f_.Caption; }
    void SetCaption(std::string_view text);
    // 0 plain, 1 etched line, 2 band, 3 slanted tab, 4 group box.
    std::int32_t CaptionStyle() const { return f_.CaptionStyle; }
    void SetCaptionStyle(std::int32_t value);
    const host::PicturePtr& Picture() const;
    void SetPicture(host::PicturePtr picture);
    // 0..5 relief styles; any other value draws no border.
    std::int32_t BorderStyle() const { return f_.BorderStyle; }
    void SetBorderStyle(std::int32_t value);
    bool UseCustomColor() const { return f_.UseCustomColor; }
    void SetUseCustomColor(bool value);
    bool RoundBorder() const { return f_.RoundBorder; }
    void SetRoundBorder(bool value);
    float RoundSize() const { return f_.RoundSize; }
    void SetRoundSize(float value);
    bool GradientFill() const { return f_.GradientFill; }
    void SetGradientFill(bool value);
    // 0 horizontal, 1 vertical, 2 radial, 3 horizontal stripes, 4 vertical stripes.
    std::int32_t GradientType() const { return f_.GradientType; }
    void SetGradientType(std::int32_t value);
    ColorValue GradientColor1() const { return f_.GradientColor1; }
    void SetGradientColor1(ColorValue value);
    ColorValue GradientColor2() const { return f_.GradientColor2; }
    void SetGradientColor2(ColorValue value);
    ColorValue BorderColor() const { return f_.BorderColor; }
    void SetBorderColor(ColorValue value);
    // The gradient's steepness (types 0..2) or the stripes' period in pixels (types 3, 4).
    float Gradients2ize() const { return f_.Gradients2ize; }
    void SetGradients2ize(float value);
    bool ShowBorder() const { return f_.ShowBorder; }
    void SetShowBorder(bool value);
    std::int16_t BorderSize() const { return f_.BorderSize; }
    void SetBorderSize(std::int16_t value);
    // 0 all sides, 1..4 one side, 5..10 two sides.
    std::int32_t BorderSides() const { return f_.BorderSides; }
    void SetBorderSides(std::int32_t value);
    // 0 left, 1 right, 2 centre.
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
    void SetUserDrag(bool value);
    std::int16_t MousePointer() const;
    void SetMousePointer(std::int16_t value);
    const host::PicturePtr& MouseIcon() const;
    void SetMouseIcon(host::PicturePtr picture);
    platform::HWND hWnd() const;

    // ---- the host's notifications -------------------------------------------------------------
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(host::PropertyBag& PropBag) override;
    void WriteProperties(host::PropertyBag& PropBag) override;
    void Resize() override;
    void Show() override;

    // ---- input, passed on as events -----------------------------------------------------------
    void Click() override;
    void DblClick() override;
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void KeyPress(std::int16_t& KeyAscii) override;
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;
    // With Shift alone and UserDrag on, the custom pointer and a move by the window's caption
    // drag first; MouseDown is raised in every case.
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;

  protected:
    // The full repaint: clears the surface, draws gradient, caption and border from the current
    // values, and presents the surface.
    void PaintFrame();
    // The background gradient over the whole surface, from two translated colours.
    void PaintGradient(ColorValue colour1, ColorValue colour2, std::int32_t gradientType);
    // A computed colour channel held to 0..255 (not a number gives 0); the fraction stays.
    static float ClampByte(float value);

    PickerFrameFields f_;

  private:
    // Stores, repaints, tells the host: the rule of the kept properties' setters.
    template <typename T, typename V>
    void assign(T& field, V&& value, std::string_view key) {
        field = std::forward<V>(value);
        PaintFrame();
        PropertyChanged(key);
    }
    void applyPreset(std::int32_t preset);
};

}  // namespace zx::controls
