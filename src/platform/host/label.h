// The toolkit's label on a custom control: a windowless text that can size itself to its text
// in its font. Controls use hidden ones to measure text (the button's caption label) and
// visible ones to show it (the colour picker's captions, the progress bar's percentage); a
// visible label is drawn over its control's surface whenever that is shown.
//
// Rules of this stand-in:
// - Position and size are in the owning control's pixels (floats, as the toolkit reports them).
// - AutoSize makes the size the caption's: the widest line and the lines' heights, in the font
//   (as PictureBox::TextWidth and TextHeight measure), each line as Draw writes it, so that
//   with UseMnemonic a "&" that marks an access key takes no room; it follows every change of
//   caption, font and UseMnemonic, and a width or height given while it is on is replaced by
//   the text's at once.
//   Without AutoSize, WordWrap is not modelled: lines break only at CR/LF.
// - Drawing: the back colour fills the rectangle when BackStyle is opaque (1); the text, in
//   ForeColor, goes in by Alignment (0 left, 1 right, 2 centre), clipped to the rectangle, "&"
//   marking an access key unless UseMnemonic is off. Drawing is not alpha-aware.
// - A change of a label that is visible, or of its visibility, invalidates its owner's window,
//   as a label on a form repaints itself.
#pragma once

#include <string>
#include <string_view>

#include "platform/gdi/color.h"
#include "platform/gdi/types.h"
#include "platform/host/picture_box.h"

namespace zx::host {

class UserControl;

constexpr int vbLeftJustify = 0;
constexpr int vbRightJustify = 1;
constexpr int vbCenter = 2;
constexpr int vbTransparent = 0;
constexpr int vbOpaque = 1;

class Label {
  public:
    // A label that `owner` draws over its surface while visible; none is drawn by nobody.
    explicit Label(UserControl* owner = nullptr);
    ~Label();
    Label(const Label&) = delete;
    Label& operator=(const Label&) = delete;

    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string_view caption);
    const StdFont& Font() const { return font_; }
    void SetFont(const StdFont& font);
    gdi::OLE_COLOR ForeColor() const { return foreColor_; }
    void SetForeColor(gdi::OLE_COLOR color);
    gdi::OLE_COLOR BackColor() const { return backColor_; }
    void SetBackColor(gdi::OLE_COLOR color);
    int BackStyle() const { return backStyle_; }
    void SetBackStyle(int style);  // vbTransparent or vbOpaque; others ignored
    int Alignment() const { return alignment_; }
    void SetAlignment(int alignment);  // vbLeftJustify, vbRightJustify or vbCenter
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    bool UseMnemonic() const { return useMnemonic_; }
    void SetUseMnemonic(bool on);
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);

    float Left() const { return left_; }
    float Top() const { return top_; }
    float Width() const { return width_; }
    float Height() const { return height_; }
    void SetLeft(float x);
    void SetTop(float y);
    void SetWidth(float width);
    void SetHeight(float height);
    void Move(float left, float top, float width, float height);

    // Draws the label at its place, shifted by (dx, dy), whether visible or not.
    void Draw(gdi::HDC dc, int dx = 0, int dy = 0) const;

  private:
    friend class UserControl;
    void fitText();
    void changed();
    // Asks for the owner's window to be repainted when the label is or was visible.
    void askForRepaint(bool wasVisible) const;

    UserControl* owner_;
    std::string caption_;
    StdFont font_;
    gdi::OLE_COLOR foreColor_ = 0x80000012;  // button text
    gdi::OLE_COLOR backColor_ = 0x8000000F;  // button face
    int backStyle_ = vbOpaque;
    int alignment_ = vbLeftJustify;
    bool autoSize_ = false;
    bool useMnemonic_ = true;
    bool visible_ = true;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
};

}  // namespace zx::host
