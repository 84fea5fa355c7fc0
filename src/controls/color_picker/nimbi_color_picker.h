// The program's colour chooser. Collapsed it is a small "+" toggle (21 x 20 pixels); clicked, it
// grows in twenty steps into a 352 x 132 panel with the palette, a red, a green and a blue
// slider with a number box each, three swatches ("Old" the committed colour, "Current" the
// colour under the pointer or in the boxes, "Selected" what "Ok" commits) and an "Ok" button.
// The swatches' back colours are the colour state; ColorValue is what the host reads, and the
// picker raises ColorChange whenever it changes through the user's doing, ColorChangeOk when
// "Ok" commits, and ExpandClick after each opening or closing.
//
// Its parts are controls and windows of their own, made on its surface: the panel and the
// toggle are picker frames (NimbiFrameNCP), the sliders NimbiScrollerV, the "Ok" button a
// NimbiClick, the number boxes the toolkit's text boxes (host::TextBox), the palette and the
// swatches child picture boxes, the captions labels of the panel.
//
// Rules kept beyond the plain steps:
// - Loading (a new instance or the stored one) gives the swatches, the boxes and the sliders
//   the colour at once without raising anything, so the picker starts showing its own colour
//   and raises no ColorChange before the user does something. The hover timer's first tick,
//   before any pointer has been over the palette, only ends the start-up preview state.
// - A channel is taken from a colour as a number; a system colour is translated first, so its
//   boxes show the colour its swatch shows.
// - While the panel grows or shrinks (which yields to the message loop), a click on the toggle
//   or on "Ok" is ignored, and a Contract asked for meanwhile runs once the animation has
//   ended; the control then has the size of the state it reached. Other calls of the host
//   (ColorValue, Caption, CPTheme) take effect at once.
// - A box whose text is clamped ("300" becomes "255") reads its text again after the clamping
//   write, so the slider never takes the unclamped number.
// - When collapsed with ExpandLock off, the toggle is shown, so the picker can always be opened.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/host/child_picture_box.h"
#include "platform/host/control.h"
#include "platform/host/control_site.h"
#include "platform/host/label.h"
#include "platform/host/text_box.h"
#include "platform/host/timer.h"

namespace zx::button {
class NimbiClick;
}

namespace zx::controls {

class NimbiFrameNCP;
class NimbiScrollerV;

class NimbiColorPicker : public host::Control, private host::ChildWindowHandler {
  public:
    static constexpr std::uint32_t kHoverInterval = 5;  // asked; the host's timers tick at 15
    static constexpr int kPanelWidth = 352, kPanelHeight = 132;
    static constexpr int kToggleWidth = 21, kToggleHeight = 20;
    static constexpr int kAnimationSteps = 20;
    static constexpr std::int32_t kDesignColor = std::int32_t(0x80000005);  // the window colour
    static constexpr int kPaletteCursor = 501, kToggleCursor = 502;

    // The values the property store keeps, with a new picker's defaults.
    struct Fields {
        std::int32_t ColorValue = 0xFFFFFF;
        std::string Caption = "Nimbi Color Picker";
        std::int32_t CPTheme = 7;
        bool Expand = false;
        bool ExpandLock = false;
    };

    explicit NimbiColorPicker(host::UserControl& surface);
    ~NimbiColorPicker() override;

    // ---- properties ---------------------------------------------------------------------------
    std::int32_t ColorValue() const { return colorValue_; }
    // Stores, applies the theme (Old and Selected take the colour), marks; the boxes, sliders
    // and Current stay, and nothing is raised.
    void SetColorValue(std::int32_t colour);
    const std::string& Caption() const;
    void SetCaption(std::string_view text);
    std::int32_t CPTheme() const { return cpTheme_; }
    void SetCPTheme(std::int32_t theme);
    bool Expand() const { return expand_; }
    void SetExpand(bool expand);
    bool ExpandLock() const { return expandLock_; }
    void SetExpandLock(bool lock);

    // Closes the panel whatever its state, returning ColorValue to the committed colour.
    void Contract();
    // The size rule, then the theme.
    void Refresh();

    // ---- life cycle ---------------------------------------------------------------------------
    void InitProperties() override;
    void ReadProperties(host::PropertyBag& PropBag) override;
    void WriteProperties(host::PropertyBag& PropBag) override;
    void Resize() override;
    void Show() override;

    // ---- the steps ----------------------------------------------------------------------------
    void ApplyTheme();
    void ShowSelectedColor(std::int32_t colour);
    void ShowCurrentColor();
    void AnimateExpand();
    void ApplySizeRule();

    // ---- input of the parts -------------------------------------------------------------------
    void imgDownClick();
    void imgDownDblClick();
    void imgOkClick();
    void picPaletteMouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void picPaletteMouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    void picPaletteMouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y);
    // Channel 0 red, 1 green, 2 blue.
    void txtChange(int channel);
    void HSChange(int channel);
    void HoverTimerTick();

    // ---- the parts, for hosts and tests -------------------------------------------------------
    NimbiFrameNCP& picContainer() const { return *picContainer_; }
    NimbiFrameNCP& imgDown() const { return *imgDown_; }
    host::ControlSite& imgDownSite() const { return *imgDownSite_; }
    button::NimbiClick& imgOk() const { return *imgOk_; }
    NimbiScrollerV& Slider(int channel) const { return *sliders_[std::size_t(channel)]; }
    host::TextBox& Box(int channel) const { return *boxes_[std::size_t(channel)]; }
    host::ChildPictureBox& picPalette() { return picPalette_; }
    host::ChildPictureBox& picColOld() { return picColOld_; }
    host::ChildPictureBox& picColCur() { return picColCur_; }
    host::ChildPictureBox& picColSel() { return picColSel_; }
    const host::Label& CaptionLabel(int index) const { return *labels_[std::size_t(index)]; }
    static constexpr int kLabelCount = 6;  // Red, Green, Blue, Old, Current, Selected
    const host::Timer& HoverTimer() const { return hoverTimer_; }
    bool Expanded() const { return expanded_; }
    bool Animating() const { return animating_; }
    bool Held() const { return held_; }
    bool Previewing() const { return preview_; }

  private:
    void ChildMouseDown(host::ChildPictureBox& child, std::int16_t& Button, std::int16_t& Shift,
                        float& X, float& Y) override;
    void ChildMouseMove(host::ChildPictureBox& child, std::int16_t& Button, std::int16_t& Shift,
                        float& X, float& Y) override;
    void ChildMouseUp(host::ChildPictureBox& child, std::int16_t& Button, std::int16_t& Shift,
                      float& X, float& Y) override;
    void ChildChange(host::ChildPictureBox& child) override;

    std::unique_ptr<host::ControlSite> makeSite(host::ControlContainer& container,
                                                std::string name);
    void buildParts();
    void toggle();
    void takeColorSilently();
    void setBoxesAndSliders(std::int32_t colour);
    std::int32_t boxesColor() const;
    void setSwatch(host::ChildPictureBox& swatch, std::int32_t colour);
    void sizeTo(double widthPixels, double heightPixels);

    std::int32_t colorValue_ = 0xFFFFFF;
    std::int32_t cpTheme_ = 7;
    bool expand_ = false;
    bool expandLock_ = false;

    bool expanded_ = false;
    bool animating_ = false;
    bool contractPending_ = false;
    bool held_ = false;
    bool preview_ = true;
    bool hovered_ = false;  // the pointer has been over the palette since the last preview ended
    bool silent_ = false;   // boxes set while loading run no change handling
    std::int32_t lastHovered_ = -1;

    // The panel first: every other part lies on its surface and goes before it.
    std::unique_ptr<host::ControlSite> picContainerSite_;
    NimbiFrameNCP* picContainer_ = nullptr;
    host::ChildPictureBox picPalette_;
    host::ChildPictureBox picColOld_, picColCur_, picColSel_;
    std::array<std::unique_ptr<host::TextBox>, 3> boxes_;
    std::array<std::unique_ptr<host::Label>, kLabelCount> labels_;
    std::array<std::unique_ptr<host::ControlSite>, 3> sliderSites_;
    std::array<NimbiScrollerV*, 3> sliders_{};
    std::unique_ptr<host::ControlSite> imgOkSite_;
    button::NimbiClick* imgOk_ = nullptr;
    std::unique_ptr<host::ControlSite> imgDownSite_;
    NimbiFrameNCP* imgDown_ = nullptr;
    host::Timer hoverTimer_;
};

}  // namespace zx::controls
