// NimbiProBar, the segmented progress bar: a rounded box in which a percentage shows as a row of
// shaded blocks, optionally with the percentage as text ("50%"). The blocks are stretched
// copies of one block image (picBlock) that the bar shades itself from BlockColor; BarStyle
// picks one of nine looks at once.
//
// How it paints (PaintBar): the surface filled with BackColor; the blocks from x = 3 at y = 3,
// BlockSize x (height - 6) each, BlockSize + GapSize apart, up to Value percent of the width;
// a rounded outline (corner 5) in RGB(104,104,104); a highlight at y = 2 and y = 3; the label.
// Blocks stay inside the bar: none reaches the three right-hand pixels that mirror the left
// margin, a bar lower than 8 pixels shows no blocks (they would have no height), and no value
// or spacing makes the painting run long.
//
// Setters store and mark their property changed; which of them repaint is listed at each.
// Reading Value repaints too: the bar takes its last painted value as Value, rebuilds the block
// image and paints, as it always has, so a host may read Value to bring the bar up to date.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "controls/progress_bar/block_shading.h"
#include "platform/host/control.h"
#include "platform/host/label.h"
#include "platform/host/picture_box.h"

namespace zx::controls {

class NimbiProBar : public host::Control {
  public:
    explicit NimbiProBar(host::UserControl& surface);
    ~NimbiProBar() override;

    // ---- properties, in the order of the control's interface ----------------------------------
    // The percentage shown; no range. The set repaints; the get repaints with the last painted
    // value and returns it.
    std::int32_t Value();
    void SetValue(std::int32_t value);
    // Rebuilds the block image and repaints. A system colour is translated first.
    std::int32_t BlockColor() const { return blockColor_; }
    void SetBlockColor(std::int32_t color);
    // Feather, Depth, GapSize, BlockSize and MidPoint only store: the look changes at the next
    // build or painting.
    std::int32_t Feather() const { return feather_; }
    void SetFeather(std::int32_t value);
    std::int32_t Depth() const { return depth_; }
    void SetDepth(std::int32_t value);
    // The label's visibility, shown or hidden at once.
    bool ShowValue() const;
    void SetShowValue(bool show);
    // The label's text colour.
    std::int32_t ForeColor() const;
    void SetForeColor(std::int32_t color);
    std::int32_t GapSize() const { return gapSize_; }
    void SetGapSize(std::int32_t value);
    // Applies the look (BarPresetFor) and repaints.
    std::int32_t BarStyle() const { return barStyle_; }
    void SetBarStyle(std::int32_t style);
    // The surface's back colour. The surface clears to it at once, so the bar is painted again
    // rather than left blank until the next painting.
    std::int32_t BackColor() const;
    void SetBackColor(std::int32_t color);
    // Kept and stored, drawn nowhere.
    std::int16_t BackStyle() const { return backStyle_; }
    void SetBackStyle(std::int16_t value);
    std::int32_t BlockSize() const { return blockSize_; }
    void SetBlockSize(std::int32_t value);
    std::int32_t MidPoint() const { return midPoint_; }
    void SetMidPoint(std::int32_t value);
    bool Enabled() const;
    void SetEnabled(bool enabled);
    // The surface's font; the set gives it to the label too.
    const host::StdFont& Font() const;
    void SetFont(const host::StdFont& font);
    // The surface's window border (0 none, 1 single line): kept and stored; this host's
    // control windows draw no border of their own.
    std::int16_t BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(std::int16_t value);
    // Kept and stored, drawn nowhere; the set repaints.
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    // Kept and stored, drawn nowhere.
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool value);

    // Shows the surface as it was last painted; does not paint the bar.
    void Refresh();

    // ---- what tests look at -------------------------------------------------------------------
    const host::PictureBox& picBlock() const { return picBlock_; }
    const host::Label& lblPBar() const { return lblPBar_; }
    // Paintings so far (each fills the surface and draws blocks, outline, highlight and label).
    int PaintCount() const { return paintCount_; }

    // ---- life cycle and input -----------------------------------------------------------------
    void Initialize() override;
    void InitProperties() override;
    void ReadProperties(host::PropertyBag& PropBag) override;
    void WriteProperties(host::PropertyBag& PropBag) override;
    void Resize() override;
    void Show() override;
    void Click() override;
    void DblClick() override;
    void KeyDown(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void KeyPress(std::int16_t& KeyAscii) override;
    void KeyUp(std::int16_t& KeyCode, std::int16_t& Shift) override;
    void MouseDown(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseMove(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;
    void MouseUp(std::int16_t& Button, std::int16_t& Shift, float& X, float& Y) override;

  private:
    // The block image from BlockColor and the shaping values, then a painting with Value: what
    // setting BlockColor does, after marking it changed.
    void buildBlockImage();
    void paintBar(std::int32_t value);
    void measure();
    void placeLabel();
    // Clears the surface and sets the scale and the corner size, as creation and Resize do.
    void resetSurface();

    host::PictureBox picBlock_{1, 1};
    host::Label lblPBar_;

    std::int32_t value_ = 50;
    std::int32_t blockColor_ = 2871848;
    std::int32_t feather_ = 100;
    std::int32_t depth_ = 25;
    std::int32_t gapSize_ = 2;
    std::int32_t barStyle_ = 0;
    std::int16_t backStyle_ = 0;
    std::int32_t blockSize_ = 6;
    std::int32_t midPoint_ = 20;
    std::int16_t borderStyle_ = 0;
    std::string caption_;
    bool transparent_ = false;

    // Inner state: the scale's maximum and the outline's corner, the bar as last measured, the
    // block colour's channels and the last painted value.
    std::int32_t scaleMax_ = 100;
    int cornerSize_ = 5;
    int width_ = 0, height_ = 0;
    int red_ = 40, green_ = 210, blue_ = 43;
    std::int32_t lastValue_ = 50;
    int paintCount_ = 0;
};

}  // namespace zx::controls
