/*
 * A label with no window of its own, drawn by the UserControl that owns it: it joins the owner on
 * construction, leaves on destruction, and asks the owner to repaint when it changes while visible
 * or on hiding. Changes to text, font, size, AutoSize and UseMnemonic go through changed, which
 * refits the size first when AutoSize is on, so with AutoSize an explicit width or height is
 * replaced by the measured text. Draw paints the label onto a given DC, shifted by an offset, and
 * restores the DC's font, colour and background mode afterwards.
 */
#include "platform/host/label.h"

#include "platform/gdi/dc.h"
#include "platform/gdi/draw.h"
#include "platform/gdi/owned.h"
#include "platform/gdi/text.h"
#include "platform/host/rounding.h"
#include "platform/host/user_control.h"

namespace zx::host {

namespace {

gdi::COLORREF rgbOf(gdi::OLE_COLOR color) {
    gdi::COLORREF rgb = 0;
    // A colour that cannot be translated draws as black.
    if (gdi::OleTranslateColor(color, 0, &rgb) != gdi::S_OK) return gdi::RGB(0, 0, 0);
    return rgb;
}

}  // namespace

Label::Label(UserControl* owner) : owner_(owner) {
    if (owner_) owner_->addLabel(this);
}

Label::~Label() {
    if (owner_) owner_->removeLabel(this);
}

void Label::changed() {
    if (autoSize_) fitText();
    askForRepaint(visible_);
}

void Label::askForRepaint(bool wasVisible) const {
    // The owner shows its visible labels over its surface: a change of one is a change of what
    // its window shows.
    if (owner_ && (visible_ || wasVisible)) owner_->invalidate();
}

void Label::fitText() {
    // Measured on a throwaway 1 x 1 surface carrying the label's font; the width comes from
    // DT_CALCRECT and the height from TextHeight, both in the pixels that Draw uses.
    PictureBox measure(1, 1);
    measure.SetFont(font_);
    // The width of the text as Draw writes it: where "&" marks an access key, the mark takes no
    // room and "&&" is one "&".
    gdi::RECT text{0, 0, 0, 0};
    gdi::DrawText(measure.hDC(), caption_, &text,
                  gdi::DT_CALCRECT | (useMnemonic_ ? 0u : gdi::DT_NOPREFIX));
    width_ = float(text.right);
    height_ = measure.TextHeight(caption_);
}

void Label::SetCaption(std::string_view caption) {
    caption_ = caption;
    changed();
}

void Label::SetFont(const StdFont& font) {
    font_ = font;
    changed();
}

void Label::SetForeColor(gdi::OLE_COLOR color) {
    foreColor_ = color;
    askForRepaint(visible_);
}

void Label::SetBackColor(gdi::OLE_COLOR color) {
    backColor_ = color;
    askForRepaint(visible_);
}

void Label::SetBackStyle(int style) {
    // A style other than the two known ones is ignored, though a repaint is still asked for.
    if (style == vbTransparent || style == vbOpaque) backStyle_ = style;
    askForRepaint(visible_);
}

void Label::SetAlignment(int alignment) {
    // An unknown alignment leaves the current one in place.
    if (alignment == vbLeftJustify || alignment == vbRightJustify || alignment == vbCenter)
        alignment_ = alignment;
    askForRepaint(visible_);
}

void Label::SetAutoSize(bool on) {
    autoSize_ = on;
    changed();
}

void Label::SetUseMnemonic(bool on) {
    useMnemonic_ = on;
    changed();
}

void Label::SetVisible(bool visible) {
    const bool was = visible_;
    visible_ = visible;
    askForRepaint(was);
}

void Label::SetLeft(float x) {
    left_ = x;
    askForRepaint(visible_);
}

void Label::SetTop(float y) {
    top_ = y;
    askForRepaint(visible_);
}

void Label::SetWidth(float width) {
    width_ = width;
    changed();
}

void Label::SetHeight(float height) {
    height_ = height;
    changed();
}

void Label::Move(float left, float top, float width, float height) {
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    changed();
}

void Label::Draw(gdi::HDC dc, int dx, int dy) const {
    // Positions and sizes are rounded to pixels and shifted by dx and dy; an opaque label fills
    // its rectangle even with an empty caption.
    const int left = RoundToInt32(left_) + dx;
    const int top = RoundToInt32(top_) + dy;
    gdi::RECT rect{left, top, left + RoundToInt32(width_), top + RoundToInt32(height_)};
    if (backStyle_ == vbOpaque) {
        const gdi::OwnedObject brush(gdi::CreateSolidBrush(rgbOf(backColor_)));
        gdi::FillRect(dc, &rect, gdi::HBRUSH(brush.get()));
    }
    if (caption_.empty()) return;
    const gdi::LOGFONT lf = StdFontToLogFont(font_);
    const gdi::OwnedObject font(gdi::CreateFontIndirect(&lf));
    const gdi::HGDIOBJ oldFont = gdi::SelectObject(dc, font.get());
    const gdi::COLORREF oldColor = gdi::SetTextColor(dc, rgbOf(foreColor_));
    const int oldMode = gdi::SetBkMode(dc, gdi::TRANSPARENT);
    // Anything other than centre or right justify draws left-aligned.
    const gdi::UINT align = alignment_ == vbCenter         ? gdi::DT_CENTER
                            : alignment_ == vbRightJustify ? gdi::DT_RIGHT
                                                           : gdi::DT_LEFT;
    // The text wraps at word breaks inside the label's rectangle.
    gdi::DrawText(dc, caption_, &rect,
                  align | gdi::DT_WORDBREAK | (useMnemonic_ ? 0u : gdi::DT_NOPREFIX));
    // Background mode, colour and font are put back in reverse order of setting.
    gdi::SetBkMode(dc, oldMode);
    gdi::SetTextColor(dc, oldColor);
    gdi::SelectObject(dc, oldFont);
}

}  // namespace zx::host
